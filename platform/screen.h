// The display adapter: framebuffer pages of attributes, the palette, the 80x25 text grid drawn
// with the CP437 font, and the graphics primitives of the BASIC of the time. The Platform facade
// delegates its display, text and graphics calls here; the presenters read CurrentFrame().
//
// Modes. EGA: two pages of 640x350 attributes 0..15 and a 16-entry palette of EGA colours 0..63
// (bits rgbRGB: bit 0 blue, 1 green, 2 red at intensity 0xAA; bits 3..5 the same at 0x55). CGA:
// one 640x200 page of attributes 0/1, shown black and white; palette calls are ignored. Text:
// 80x25 cells shown as one 640x350 page with the 8x14 font and the default palette.
//
// Text cells are 8x14 pixels (EGA, text) or 8x8 (CGA). Writing a character paints its whole cell:
// glyph pixels in the foreground attribute, the others in attribute 0 (in text mode, the
// background attribute, as a text screen keeps a background per cell).
//
// Graphics coordinates are relative to the viewport origin; everything drawn is clipped to the
// viewport rectangle (the whole screen by default). Choices made where the hardware of the time
// left room:
//  - Tiles (PaintTile). CGA: byte (y mod rows) of the tile is the pixel row, bit 7 - (x mod 8)
//    the pixel. EGA: the tile is planar, four bytes per pixel row for planes 0..3 (a string whose
//    length is not a multiple of four is padded with zero bytes); the attribute of a pixel is
//    sum over planes p of bit (7 - x mod 8) of byte (4 * row + p) shifted to bit p. So a one-byte
//    tile 85 gives alternating attributes 0 and 1 in every row.
//  - Paint and PaintTile fill the 4-connected area around the start point whose pixels are not
//    of the border attribute, inside the clip rectangle. A visited map makes the fill finish even
//    when the tile contains the border attribute. Starting on a border pixel fills nothing.
//  - Circle with aspect < 1 uses radius r horizontally and r * aspect vertically; aspect > 1 uses
//    r / aspect horizontally and r vertically. The outline is the midpoint ellipse, closed
//    without gaps so that a fill from the centre stays inside.
//  - Put with Preset writes 15 - a on EGA/text and 1 - a on CGA. Sprite attributes are masked
//    to the mode (a & 1 on CGA), as the planes of the card would.
//  - The CGA has one bit per pixel: any colour but 0 given to a drawing call draws 1.
//  - Get reads pixels off the screen as 0; PixelAt returns -1 for them. Put and every drawing
//    call clip to the clip rectangle; text output is not clipped (it belongs to the text grid).
//  - The figure language (Draw) knows "M x,y" (absolute, or relative with a sign), the prefixes
//    "B" (move without drawing) and "N" (return afterwards), U D L R E F G H with a length in
//    pixels, "C colour" and "P fill,border"; it stops at anything else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/presenter.h"
#include "platform/sprite.h"

namespace kav5 {

// 0xRRGGBB of an EGA colour number 0..63.
uint32_t EgaColourRgb(int ega_colour);
// The EGA's power-on palette: attribute -> EGA colour.
inline constexpr std::array<uint8_t, 16> kDefaultEgaPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                               56, 57, 58, 59, 60, 61, 62, 63};

class Screen {
 public:
  Screen();  // starts in text mode

  // ---- display modes -------------------------------------------------------------------------
  void SetScreenMode(ScreenMode mode, int draw_page = 0, int shown_page = 0);
  void SetPages(int draw_page, int shown_page);
  ScreenMode mode() const { return mode_; }
  int width_px() const { return width_; }
  int height_px() const { return height_; }
  int cell_height_px() const { return cell_height_; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  int draw_page() const { return draw_page_; }
  int shown_page() const { return shown_page_; }

  void SetPalette(int attribute, int ega_colour);
  int palette(int attribute) const { return palette_[static_cast<size_t>(attribute & 15)]; }

  // ---- text ----------------------------------------------------------------------------------
  void SetColor(int foreground);
  void SetColor(int foreground, int background);
  int foreground() const { return foreground_; }
  void Locate(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  void Print(std::string_view utf8, bool line_end = false);
  void PrintCp437(std::string_view bytes, bool line_end = false);
  void PrintNumber(long value, bool line_end = false);
  void ViewPrint(int top_row, int bottom_row);
  void ViewPrintReset();
  int text_top() const { return text_top_; }
  int text_bottom() const { return text_bottom_; }
  void Cls();

  // ---- graphics ------------------------------------------------------------------------------
  void Line(int x1, int y1, int x2, int y2, int colour = -1);
  void Circle(int x, int y, int radius, int colour, double aspect);
  void Paint(int x, int y, int fill, int border);
  void PaintTile(int x, int y, std::span<const uint8_t> tile, int border);
  void Draw(std::string_view commands);
  [[nodiscard]] Sprite Get(int x1, int y1, int x2, int y2) const;
  void Put(int x, int y, const Sprite& sprite, PutMode mode);
  void View(int x1, int y1, int x2, int y2, bool absolute, std::optional<int> fill = std::nullopt,
            std::optional<int> border = std::nullopt);
  void ViewReset();
  [[nodiscard]] int PixelAt(int x, int y) const;  // drawing page, absolute coordinates
  void PSet(int x, int y, int colour = -1);       // one pixel, viewport coordinates, clipped

  // ---- presenting ----------------------------------------------------------------------------
  // The shown page and the palette as colours. The pixels stay valid until the next mode change.
  Frame CurrentFrame() const;

 private:
  struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive
  };

  uint8_t* draw_pixels() { return pages_[static_cast<size_t>(draw_page_)].data(); }
  const uint8_t* draw_pixels() const { return pages_[static_cast<size_t>(draw_page_)].data(); }
  int MaxAttribute() const { return mode_ == ScreenMode::Cga ? 1 : 15; }
  int ResolveColour(int colour) const;
  // Absolute coordinates, clipped to the clip rectangle.
  void PlotAbsolute(int x, int y, int attribute);
  void PutCellCp437(uint8_t ch);
  void NewLine();
  void ScrollTextWindow();
  void FillArea(int x, int y, int border, const std::vector<uint8_t>& pattern, int pattern_rows);

  ScreenMode mode_ = ScreenMode::Text;
  int width_ = 640;
  int height_ = 350;
  int cell_height_ = 14;
  std::vector<std::vector<uint8_t>> pages_;
  int draw_page_ = 0;
  int shown_page_ = 0;
  std::array<uint8_t, 16> palette_ = kDefaultEgaPalette;

  int foreground_ = 15;
  int background_ = 0;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool wrap_pending_ = false;  // a character went into column 80; wrap at the next one
  int text_top_ = 1;
  int text_bottom_ = 25;

  Rect clip_{0, 0, 639, 349};
  int origin_x_ = 0;
  int origin_y_ = 0;
  int point_x_ = 0;  // current graphics point, viewport coordinates
  int point_y_ = 0;
};

}  // namespace kav5

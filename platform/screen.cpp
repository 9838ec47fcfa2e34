// Display modes, pages, palette and the frame handed to the presenters.
#include "platform/screen.h"

#include <algorithm>
#include <cassert>

namespace kav5 {

uint32_t EgaColourRgb(int ega_colour) {
  // rgbRGB: the primary bits add 0xAA, the secondary (low-intensity) bits 0x55.
  const auto level = [ega_colour](int primary_bit, int secondary_bit) -> uint32_t {
    return ((ega_colour >> primary_bit) & 1 ? 0xAAu : 0u) + ((ega_colour >> secondary_bit) & 1 ? 0x55u : 0u);
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

Screen::Screen() {
  SetScreenMode(ScreenMode::Text);
}

void Screen::SetScreenMode(ScreenMode mode, int draw_page, int shown_page) {
  mode_ = mode;
  width_ = 640;
  height_ = mode == ScreenMode::Cga ? 200 : 350;
  cell_height_ = mode == ScreenMode::Cga ? 8 : 14;
  const size_t page_count = mode == ScreenMode::Ega ? 2 : 1;
  pages_.assign(page_count, std::vector<uint8_t>(static_cast<size_t>(width_ * height_), 0));
  draw_page_ = 0;
  shown_page_ = 0;
  SetPages(draw_page, shown_page);
  palette_ = kDefaultEgaPalette;
  foreground_ = MaxAttribute();
  background_ = 0;
  text_top_ = 1;
  text_bottom_ = 25;
  cursor_row_ = 1;
  cursor_column_ = 1;
  wrap_pending_ = false;
  ViewReset();
  point_x_ = width_ / 2;
  point_y_ = height_ / 2;
}

void Screen::SetPages(int draw_page, int shown_page) {
  // A page the mode does not have is a programming error; page 0 is the safe reading of it.
  assert(draw_page >= 0 && draw_page < page_count() && shown_page >= 0 && shown_page < page_count());
  draw_page_ = draw_page >= 0 && draw_page < page_count() ? draw_page : 0;
  shown_page_ = shown_page >= 0 && shown_page < page_count() ? shown_page : 0;
}

void Screen::SetPalette(int attribute, int ega_colour) {
  if (mode_ == ScreenMode::Cga) return;
  palette_[static_cast<size_t>(attribute & 15)] = static_cast<uint8_t>(ega_colour & 63);
}

void Screen::SetColor(int foreground) {
  foreground_ = ResolveColour(foreground);
}

void Screen::SetColor(int foreground, int background) {
  SetColor(foreground);
  // In the EGA graphics mode the background is not an attribute but the colour that attribute 0
  // shows; a text screen keeps a background attribute per cell instead. The CGA has neither.
  if (mode_ == ScreenMode::Ega) {
    SetPalette(0, background);
  } else if (mode_ == ScreenMode::Text) {
    background_ = background & 15;
  }
}

int Screen::ResolveColour(int colour) const {
  if (colour < 0) return foreground_;
  // The CGA's one bit per pixel: any colour but 0 draws white.
  if (mode_ == ScreenMode::Cga) return colour != 0 ? 1 : 0;
  return colour & 15;
}

Frame Screen::CurrentFrame() const {
  Frame frame;
  frame.pixels = pages_[static_cast<size_t>(shown_page_)].data();
  frame.width = width_;
  frame.height = height_;
  frame.cell_height = cell_height_;
  for (size_t a = 0; a < 16; ++a) {
    if (mode_ == ScreenMode::Cga) {
      frame.palette[a] = a == 0 ? 0x000000u : 0xFFFFFFu;
    } else {
      frame.palette[a] = EgaColourRgb(palette_[a]);
    }
  }
  return frame;
}

}  // namespace kav5

// The machine the program runs on: a PC with an EGA (or CGA) card, a keyboard with soft-string
// function keys, a time-of-day clock, a printer and a disk. Every screen, key, clock and file
// operation of the program goes through one Platform object created in main().
//
// Screen model. The framebuffer holds attributes (0..15), not colours: EGA mode has two pages of
// 640x350 attributes and a 16-entry palette mapping attributes to EGA colours 0..63; CGA mode has
// one 640x200 page of 0/1 pixels; text mode is an 80x25 text screen shown with the 8x14 font.
// Drawing goes to the drawing page, the presenter shows the shown page through the palette, so a
// palette change recolours what is already drawn, as on the real card.
//
// Text in graphics modes sits in an 80x25 grid of cells (8x14 pixels on EGA, 8x8 on CGA). Writing
// a character paints its whole cell: glyph pixels in the foreground attribute, the rest in
// attribute 0. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sprite.h"

namespace kav5 {

class Presenter;
class Screen;
class Keyboard;
class Clock;

enum class ScreenMode { Text, Cga, Ega };

// How Put combines a sprite with the screen.
enum class PutMode {
  Pset,    // replace the pixels
  Preset,  // replace with the inverted attributes (15 - a on EGA, 1 - a on CGA)
  Xor,     // exclusive-or with the pixels already there
  And,
  Or,
};

struct PlatformOptions {
  bool force_cga = false;        // --cga: the EGA mode cannot be entered
  std::optional<uint32_t> seed;  // --seed: fixed random sequence; Randomize() keeps it
  std::string printer_file = "lpt1.txt";
  // --events: when set, one line per beep ("beep") and per key read ("key 0 72") is appended,
  // so that tests can see what the program heard and did.
  std::string events_file;
};

class Platform {
 public:
  Platform(std::unique_ptr<Presenter> presenter, Files files, PlatformOptions options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // ---- display modes -------------------------------------------------------------------------
  // Entering a mode clears every page, resets the palette, the viewport, the text window, the
  // colours (foreground 15 on EGA/text, 1 on CGA; background 0) and puts the text cursor at (1,1).
  void SetScreenMode(ScreenMode mode, int draw_page = 0, int shown_page = 0);
  // Enters EGA mode like SetScreenMode, or returns false without changing anything when the
  // machine has no EGA (--cga). DetectEga is built on it.
  [[nodiscard]] bool TryEnterEga(int draw_page, int shown_page);
  void SetPages(int draw_page, int shown_page);  // switches pages without clearing
  ScreenMode mode() const;
  int width_px() const;
  int height_px() const;
  int cell_height_px() const;  // 14 on EGA and text, 8 on CGA

  // PALETTE attribute, colour (EGA colour number 0..63). Ignored on CGA.
  void SetPalette(int attribute, int ega_colour);

  // ---- text ----------------------------------------------------------------------------------
  // Foreground attribute for text and for graphics calls without a colour.
  void SetColor(int foreground);
  // Foreground and background. On EGA the background is the colour of attribute 0 (palette 0).
  void SetColor(int foreground, int background);
  void Locate(int row, int column);
  int cursor_row() const;
  int cursor_column() const;
  // Writes text at the cursor, one cell per character. `utf8` is UTF-8 and is mapped to the
  // code-page-437 character set ("▌" is character 221); a character outside it shows as "?".
  // Writing past column 80 wraps to the next row; a line end or a wrap on the bottom row of the
  // text window scrolls the window up by one row. A character written in column 80 leaves the
  // cursor there until the next character or line end (so filling the bottom right cell of the
  // screen does not scroll).
  void Print(std::string_view utf8, bool line_end = false);
  // Same, for text that is already in code page 437 (typed input, names read from files).
  void PrintCp437(std::string_view bytes, bool line_end = false);
  // A number as the text output writes it: a sign place ("-" or blank), the digits, one blank.
  void PrintNumber(long value, bool line_end = false);
  // Confines scrolling (and line ends) to rows top..bottom and puts the cursor at (top, 1).
  void ViewPrint(int top_row, int bottom_row);
  void ViewPrintReset();  // the whole screen is the text window again
  // Clears the drawing page to attribute 0 and puts the cursor at the top of the text window.
  void Cls();
  // Writes the prompt (and "? " when asked), then reads a typed line with echo: printable keys
  // are appended, Backspace removes the last one, Enter ends. A click on the prompt's line acts as
  // Enter, a click on the Y or N of a "(Y/N)" prompt as that answer; other clicks type nothing.
  // Returns code-page-437 bytes.
  std::string LineInput(std::string_view prompt, bool question_mark);

  // ---- graphics (pixels from the top-left; coordinates relative to the viewport origin) --------
  // A colour of -1 means the current foreground attribute.
  void Line(int x1, int y1, int x2, int y2, int colour = -1);
  // Aspect < 1 shrinks the vertical radius to r * aspect; aspect > 1 shrinks the horizontal one.
  // The centre becomes the current graphics point.
  void Circle(int x, int y, int radius, int colour, double aspect);
  // Fills the area around (x, y) bounded by pixels of the border attribute.
  void Paint(int x, int y, int fill, int border);
  // Fills with a tile pattern. CGA: one byte per pixel row, bit 7 the leftmost pixel. EGA: the
  // planar tile of the time, four bytes per pixel row (planes 0..3, bit 7 leftmost); a string
  // shorter than four bytes is padded with zero bytes, so a one-byte tile sets plane 0 only.
  void PaintTile(int x, int y, std::span<const uint8_t> tile, int border);
  // Figure commands; supports "P fill,border" (paint at the current graphics point), "M x,y"
  // and "BM x,y" (move/line to a point).
  void Draw(std::string_view commands);
  // Captures the rectangle (x1,y1)-(x2,y2), both corners included.
  [[nodiscard]] Sprite Get(int x1, int y1, int x2, int y2) const;
  void Put(int x, int y, const Sprite& sprite, PutMode mode);
  // VIEW: `absolute` keeps screen coordinates and only clips (VIEW SCREEN); otherwise the
  // rectangle's top-left corner becomes the origin. Optionally fills the rectangle and draws a
  // border around it.
  void View(int x1, int y1, int x2, int y2, bool absolute, std::optional<int> fill = std::nullopt,
            std::optional<int> border = std::nullopt);
  void ViewReset();
  [[nodiscard]] int PixelAt(int x, int y) const;  // attribute on the drawing page, absolute coords

  // ---- pictures -------------------------------------------------------------------------------
  // Loads a picture file of the working directory (format in platform/picture_file.h).
  [[nodiscard]] Sprite LoadPicture(std::string_view name);

  // ---- keyboard -------------------------------------------------------------------------------
  // Key texts: "" when no key is waiting; one character for an ordinary key (CP437) or for a
  // function key whose soft string is set (only the first character of a soft string is used);
  // "\0" followed by the scan code for an extended key (Up 72, Down 80, Left 75, Right 77,
  // unassigned F1..F10 59..68).
  void SetSoftKey(int function_key, std::string text);
  // Never waits; costs almost nothing, so the search may call it at every node.
  [[nodiscard]] std::string Poll();
  // Waits for a key without using the CPU.
  [[nodiscard]] std::string Wait();
  void Beep();

  // ---- clock and random numbers ---------------------------------------------------------------
  std::string TimeText();      // "hh:mm:ss"
  int SecondsSinceMidnight();  // ss + 60 mm + 3600 hh
  // Whole seconds since the platform started, on a monotonic clock: what the turn clocks measure
  // with, since the time of day may jump (midnight, summer time, a clock set by hand).
  int64_t TimerSeconds();
  void Randomize();  // reseed from the clock (no-op with a fixed --seed)
  double Rnd();      // uniform in [0, 1)

  // ---- files and printer ----------------------------------------------------------------------
  Files& files();
  // Appends to the printer file (lpt1.txt or --printer), CR LF for a line end.
  void PrinterWrite(std::string_view text, bool line_end);

  // Shows the current frame now. The presenter does it at every key read and, while a busy loop
  // polls the keyboard, every few milliseconds; work that reads no keys (the endgame solver, the
  // computer's turn up to its first poll) calls this after drawing, or nothing would show.
  void Present();

  Screen& screen();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Text output of numbers: a sign place ("-" or blank), the digits, one trailing blank.
std::string FormatNumber(long value);
// Reals as the text output writes them: whole values without a decimal point (" 1 "), others
// with up to seven significant digits and no leading zero (" .5 ", "-1.25 ").
std::string FormatReal(double value);

}  // namespace kav5

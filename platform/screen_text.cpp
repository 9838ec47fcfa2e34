// The 80x25 text grid in the graphics modes: cursor, line ends, wrapping and scrolling inside the
// text window, as a text screen of the time behaves.
#include <algorithm>
#include <cstring>

#include "platform/font.h"
#include "platform/fontgen/cp437_unicode.h"
#include "platform/screen.h"

namespace kav5 {
namespace {
constexpr int kRows = 25;
constexpr int kColumns = 80;
}  // namespace

void Screen::Locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, kRows);
  cursor_column_ = std::clamp(column, 1, kColumns);
  wrap_pending_ = false;
}

void Screen::Print(std::string_view utf8, bool line_end) {
  PrintCp437(Utf8ToCp437(utf8), line_end);
}

void Screen::PrintCp437(std::string_view bytes, bool line_end) {
  for (char c : bytes) {
    // A character written into column 80 leaves the cursor there; the wrap happens only when
    // another character follows, so the bottom right cell can be filled without a scroll.
    if (wrap_pending_) NewLine();
    PutCellCp437(static_cast<uint8_t>(c));
    if (cursor_column_ < kColumns) {
      ++cursor_column_;
    } else {
      wrap_pending_ = true;
    }
  }
  if (line_end) NewLine();
}

void Screen::PrintNumber(long value, bool line_end) {
  PrintCp437(FormatNumber(value), line_end);
}

void Screen::ViewPrint(int top_row, int bottom_row) {
  top_row = std::clamp(top_row, 1, kRows);
  bottom_row = std::clamp(bottom_row, top_row, kRows);
  text_top_ = top_row;
  text_bottom_ = bottom_row;
  Locate(text_top_, 1);
}

void Screen::ViewPrintReset() {
  ViewPrint(1, kRows);
}

void Screen::Cls() {
  const uint8_t blank = mode_ == ScreenMode::Text ? static_cast<uint8_t>(background_) : 0;
  std::fill(pages_[static_cast<size_t>(draw_page_)].begin(), pages_[static_cast<size_t>(draw_page_)].end(),
            blank);
  Locate(text_top_, 1);
}

void Screen::NewLine() {
  wrap_pending_ = false;
  cursor_column_ = 1;
  if (cursor_row_ == text_bottom_) {
    ScrollTextWindow();
  } else if (cursor_row_ < kRows) {
    ++cursor_row_;
  }
  // Below the window on the last row there is nowhere to go: the cursor stays on that row.
}

void Screen::ScrollTextWindow() {
  const auto row_bytes = static_cast<size_t>(width_ * cell_height_);
  uint8_t* pixels = draw_pixels();
  uint8_t* top = pixels + static_cast<size_t>(text_top_ - 1) * row_bytes;
  const auto rows = static_cast<size_t>(text_bottom_ - text_top_);
  std::memmove(top, top + row_bytes, rows * row_bytes);
  const uint8_t blank = mode_ == ScreenMode::Text ? static_cast<uint8_t>(background_) : 0;
  std::memset(top + rows * row_bytes, blank, row_bytes);
}

void Screen::PutCellCp437(uint8_t ch) {
  const uint8_t* glyph = Glyph(cell_height_, ch);
  const auto on = static_cast<uint8_t>(foreground_);
  const uint8_t off = mode_ == ScreenMode::Text ? static_cast<uint8_t>(background_) : 0;
  const int x0 = (cursor_column_ - 1) * 8;
  const int y0 = (cursor_row_ - 1) * cell_height_;
  uint8_t* pixels = draw_pixels();
  for (int dy = 0; dy < cell_height_; ++dy) {
    uint8_t* row = pixels + static_cast<size_t>((y0 + dy) * width_ + x0);
    for (int dx = 0; dx < 8; ++dx) row[dx] = (glyph[dy] & (0x80u >> dx)) ? on : off;
  }
}

}  // namespace kav5

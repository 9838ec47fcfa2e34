// The picture of a terminal: the 640x350 (or 640x200) frame shown in 80x25 character cells, one
// terminal character per 8xh text cell of the card.
//
//  - A cell that holds a glyph of the font (text) is shown as that character (the UTF-8 of its
//    code-page-437 glyph) in its two colours, so text stays sharp and readable.
//  - Any other cell (the board, the discs, the pictures) is shown as one upper half block "▀":
//    its foreground is the average colour of the cell's upper pixel rows, its background the
//    average of the lower rows. Averaging rather than sampling keeps thin lines and small
//    details visible as a tint instead of making them flicker in and out of existence.
//  - Labels and check boxes that a picture carries off the grid read as characters
//    (terminal_cells.h).
//  - Colours are 24-bit (SGR 38;2 and 48;2).
//
// The renderer remembers what it last drew and emits only the cells that changed, positioned
// with cursor moves, so a key press that moves the cursor costs a few dozen bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace kav5 {

// One character cell of the terminal: the UTF-8 text and its colours (0xRRGGBB).
struct TerminalCell {
  std::string text = " ";
  uint32_t foreground = 0;
  uint32_t background = 0;
  bool operator==(const TerminalCell&) const = default;
};

inline constexpr int kTerminalColumns = 80;
inline constexpr int kTerminalRows = 25;

// The terminal cell for the text cell at (row, column), both from 0.
TerminalCell RenderCell(const Frame& frame, int row, int column);

// A message broken into lines of at most `width` characters at the blanks between words, for a
// terminal too small for the picture. A word longer than a line is cut where the line ends.
std::vector<std::string> WrapWords(std::string_view text, int width);

class TerminalRenderer {
 public:
  // The escape sequences that bring the terminal from what was last drawn to `frame`, with the
  // picture's top-left cell at (top, left) of the terminal (0-based). Empty when nothing changed.
  std::string Render(const Frame& frame, int top, int left);
  // Forget what was drawn (the screen was cleared or resized): the next Render draws it all.
  void Invalidate();

 private:
  std::vector<TerminalCell> drawn_;   // kTerminalRows * kTerminalColumns, empty = nothing drawn
  std::vector<uint8_t> last_pixels_;  // the frame behind drawn_, to skip unchanged cells cheaply
  Frame last_frame_;                  // its size, cell height and palette
  int top_ = -1;
  int left_ = -1;
};

}  // namespace kav5

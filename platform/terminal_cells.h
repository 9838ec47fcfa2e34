// What a terminal cell can say in characters about a picture: the labels and check boxes that
// the program's pictures carry off the text grid (the menu picture, the key caps of the game's
// footer, the book numbers), found in the pixels of the shown page the way the text read-back
// finds text, so the pictures stay the program's own and the terminal still reads them.
//
//  - A check box is a 10-pixel-wide frame of one colour around an inside of another. Its inside
//    holding a mark of a third colour (or of the frame's) makes it checked, shown as "✓" in the
//    mark's colour on the inside's colour; an empty one is "☐" in the frame's colour on the
//    inside's. The cell that shows it is the one holding the box's centre.
//  - A letter or digit drawn anywhere in a picture (not on the cell grid, in a bar lower than a
//    cell, in any two colours) is found by the rows its capitals ink, and shown in the cell that
//    holds the centre of its glyph block. Only letters and digits count, and a full stop between
//    them, so lines and dots of a drawing are never taken for punctuation.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/presenter.h"

namespace kav5 {

// A character found in a picture, in two attributes of the frame.
struct PictureCell {
  char32_t character = U' ';
  uint8_t foreground = 0;
  uint8_t background = 0;
  bool operator==(const PictureCell&) const = default;
};

inline constexpr char32_t kCheckedBox = U'\u2713';  // ✓
inline constexpr char32_t kEmptyBox = U'\u2610';    // ☐

// The check box whose centre lies in the text cell at (row, column), both from 0, if any.
std::optional<PictureCell> CheckBoxAt(const Frame& frame, int row, int column);

// The letter or digit whose glyph block has its centre in the cell at (row, column), if any.
std::optional<PictureCell> PictureGlyphAt(const Frame& frame, int row, int column);

// A cell between the letters of such a label, holding only parts of its neighbours' glyph blocks
// and their background on the label's rows: a blank in that background, so a word does not
// break into stripes where its letters sit between two cells.
std::optional<PictureCell> TextGapAt(const Frame& frame, int row, int column);

}  // namespace kav5

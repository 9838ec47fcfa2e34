// Reads the text grid back from the pixels of a frame, as a person reading the screen would: the
// headless runs write it for <text NAME>, and tests compare it with what was written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/presenter.h"

namespace kav5 {

// 25 lines of 80 characters (UTF-8). Each cell of the frame's cell height is matched against the
// font of that height. A cell of two attribute values is read with "on = not the background" for
// each of the two as background: attribute 0 first, then the inverted background (15, or 1 on a
// two-colour frame), so text put back inverted reads as the same text; between two other colours
// the one covering more of the cell first. A cell of one value is a blank when it is attribute 0
// or the inverted background (an inverted blank) and a full block otherwise. A cell that matches
// no glyph, or holds more than two values, reads as a blank. On a two-colour frame an inverted
// half block is its opposite half block; nothing in a single cell tells them apart.
std::vector<std::string> ReadBackText(const Frame& frame);

// A text cell that holds a character of the font: the character (code page 437) and the two
// attributes it is drawn in. A cell of one attribute is a blank (or, in any colour but the
// backgrounds, a full block) with both attributes equal.
struct CellGlyph {
  uint8_t ch = ' ';
  uint8_t foreground = 0;
  uint8_t background = 0;
};

// The cell at (row, column), both from 0, matched as ReadBackText matches it; nullopt when the
// cell holds no glyph of the font (graphics) or lies outside the frame.
std::optional<CellGlyph> MatchCell(const Frame& frame, int row, int column);

// The pixel scan behind matching a glyph, shared with the terminal's renderer: an 8-pixel-wide
// block of `rows` rows whose top-left pixel is (x, top), inside the frame.
struct BlockValues {
  std::array<int, 2> values = {-1, -1};  // the values met, in order; values[1] is -1 for one value
  std::array<int, 2> counts = {0, 0};    // how many pixels hold each
};
// The block's two values; nullopt when it holds three or more (a picture, not text).
std::optional<BlockValues> ScanBlockValues(const Frame& frame, int x, int top, int rows);
// The block's rows as font bytes (leftmost pixel 0x80), every pixel not `background` set.
std::string BlockBits(const Frame& frame, int x, int top, int rows, int background);

}  // namespace kav5

// The 42 opening lines of the supplied books: for each book, its name and the moves that open it.
//
// Every line is written in the books' frame: Black's first disc goes to (4,3), left of the centre,
// and White answers it in one of three shapes, named here by where White's disc lands:
//   Slant  (3,3)  diagonally next to Black's new disc,
//   Cross  (3,5)  across the top of the centre, at right angles to Black's line of three,
//   Rail   (5,3)  under Black's new disc, parallel to Black's line of three.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "search/board.h"

namespace kav5::books {

struct OpeningLine {
  int16_t bookColour = 0;  // White (file prefix "wht") or Black ("blk")
  int number = 0;          // 1..21
  std::string_view name;   // the line of "names.pos" (at most 45 characters)
  // The forced opening moves from the book's root, alternately the book's colour and the other
  // colour, as 10 * row + column; the book's root already holds Black's (4,3) for a white book.
  std::vector<int> moves;
};

// White books 1..21, then black books 1..21: the order of the lines of "names.pos".
std::span<const OpeningLine> OpeningLines();

}  // namespace kav5::books

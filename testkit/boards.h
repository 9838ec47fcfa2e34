// Boards written as text in tests and fixtures (search/board_text.h: X Black, O White, - empty,
// row 1 first, blanks and line ends between squares allowed).
#pragma once

#include <string>
#include <string_view>

#include "search/board.h"

namespace kav5::test {

// The board of a text that must be well formed: a malformed one is a fault of the test, and
// throws std::invalid_argument naming it.
Board BoardOf(std::string_view text);

// The board as eight rows of eight characters separated by blanks ("-------- ... ---OX--- ...").
std::string BoardText(const Board& board);

}  // namespace kav5::test

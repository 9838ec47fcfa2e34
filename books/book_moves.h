// The book's own move rule: a move on a board as the book screen, the flashcards and the book
// builder play it (every outflanked run turned, in a fixed order of directions).
#pragma once

#include <array>

#include "search/board.h"

namespace kav5 {

// The book screen's eight directions, as (row step, column step), in the order the flips are made.
inline constexpr std::array<std::array<int, 2>, 8> kBookDirections = {
    {{-1, -1}, {-1, 0}, {-1, +1}, {0, -1}, {0, +1}, {+1, -1}, {+1, 0}, {+1, +1}}};

// Plays `colour` on (row, column) of `board` with every outflanked run turned. Returns false and
// leaves the board unchanged when the square is taken or the move turns nothing.
bool PlayBookMoveOn(Board& board, int row, int column, int colour);
// Whether `colour` has any move on `board` that turns a disc.
bool HasBookMove(const Board& board, int colour);

}  // namespace kav5

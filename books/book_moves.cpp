/*
 * Plays a move under the book's rule: from an empty square, each direction of kBookDirections is
 * walked over the opponent's discs, and a run closed by one of the mover's own discs is turned.
 * HasBookMove tries this on a copy of the board at every square.
 */
#include "books/book_moves.h"

namespace kav5 {

namespace {

bool OnBoard(int row, int column) {
  return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

}  // namespace

bool PlayBookMoveOn(Board& board, int row, int column, int colour) {
  if (!OnBoard(row, column) || board(row, column) != 0) return false;
  bool flipped = false;
  for (const auto& direction : kBookDirections) {
    int r = row + direction[0];
    int c = column + direction[1];
    int run = 0;
    while (OnBoard(r, c) && board(r, c) == -colour) {
      r += direction[0];
      c += direction[1];
      ++run;
    }
    // A run that reaches the edge or an empty square turns nothing. For example, White at (4, 3)
    // with Black on (4, 4) and White on (4, 5) gets run 1 in direction (0, +1).
    if (run == 0 || !OnBoard(r, c) || board(r, c) != colour) continue;
    for (int k = 1; k <= run; ++k) {
      board(row + k * direction[0], column + k * direction[1]) = static_cast<int16_t>(colour);
    }
    flipped = true;
  }
  // The disc goes down only after all eight scans, so no scan sees it, and a move that turns
  // nothing leaves the board unchanged.
  if (flipped) board(row, column) = static_cast<int16_t>(colour);
  return flipped;
}

bool HasBookMove(const Board& board, int colour) {
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      Board trial = board;
      if (PlayBookMoveOn(trial, r, c, colour)) return true;
    }
  }
  return false;
}

}  // namespace kav5

// PlayMove: the move rule of Quimbas on the game's Board, with the discs turned one by one on
// screen and the move written into the records.
#include "game/rules.h"

#include "game/display.h"
#include "game/game.h"

namespace kav5 {

namespace {

// The directions in the order in which they are examined, which is also the order in which the
// user sees the discs turn: north, north-east, east, south-east, south, south-west, west,
// north-west. North is towards row 1.
struct Direction {
  int row;
  int column;
};
constexpr Direction kDirections[8] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

bool OnBoard(int row, int column) {
  return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// Number of opponent discs between (a, b) and a closing disc of `me` in direction d, or 0 when the
// line is not closed (it meets an empty square or the edge first). Every square is tested against
// the edge before it is read.
int ClosedLineLength(const Board& board, int a, int b, Direction d, int16_t me) {
  int row = a + d.row;
  int column = b + d.column;
  int length = 0;
  while (OnBoard(row, column) && board(row, column) == -me) {
    ++length;
    row += d.row;
    column += d.column;
  }
  if (length == 0 || !OnBoard(row, column) || board(row, column) != me) return 0;
  return length;
}

}  // namespace

bool IsLegalMove(const Board& board, int row, int column, int16_t me) {
  if (!OnBoard(row, column) || board(row, column) != 0) return false;
  for (const Direction d : kDirections) {
    if (ClosedLineLength(board, row, column, d, me) > 0) return true;
  }
  return false;
}

int16_t PlayMove(Game& game) {
  const int16_t me = game.sideToMove;
  const int a = game.moveRow;
  const int b = game.moveCol;
  int16_t legal = 0;

  // Every move fills a square, so the history's room for 64 moves never runs out in a game that
  // can exist; a caller that got here anyway is refused rather than let write past it.
  if (!OnBoard(a, b) || game.board(a, b) != 0 || game.moveNumber < 0 || game.moveNumber >= kHistoryMoves) {
    return 0;
  }

  for (const Direction d : kDirections) {
    const int length = ClosedLineLength(game.board, a, b, d, me);
    if (length == 0) continue;
    // The placed disc is drawn again for every direction that turns discs, then the line's discs
    // from the nearest outwards.
    game.board(a, b) = me;
    DrawSquare(game, a, b, me);
    for (int i = 1; i <= length; ++i) {
      game.board(a + i * d.row, b + i * d.column) = me;
      DrawSquare(game, a + i * d.row, b + i * d.column, me);
    }
    legal = 1;
  }

  if (legal == 1) {
    game.moveNumber = static_cast<int16_t>(game.moveNumber + 1);
    game.moveRecord[static_cast<size_t>(game.moveNumber)] = {
        static_cast<int16_t>(me * game.moveValue), static_cast<int16_t>(me * a), static_cast<int16_t>(b)};
    game.positionHistory[static_cast<size_t>(game.moveNumber)] = game.board;
    game.moveNumberMap()(a, b) = game.moveNumber;
  }
  return legal;
}

}  // namespace kav5

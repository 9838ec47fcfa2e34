// The engine as the book builder asks it: the computer's own move in a position (what the game
// plays at its deepest level), and the other colour's moves ranked from its own point of view.
// Both answers depend on the position alone, so they are kept and reused across the books of a run.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/data_file.h"
#include "search/board.h"

namespace kav5::books {

class BuilderEngine {
 public:
  // replyPlies: the depth of the computer's replies (the game's turn: a 2-ply ordering search,
  // then the deep one); rankPlies: the depth of the search that ranks the other colour's moves.
  BuilderEngine(const DataFile& data, int replyPlies, int rankPlies);

  // The computer's move for `side` in `board`, as the game's computer turn at replyPlies finds it
  // without a book. {0, 0} when `side` has no move.
  Square Reply(const Board& board, int16_t side);

  // The moves of `side` after which the other colour still has a move, best first for `side`:
  // each is scored by the other colour's best value in the position it leaves, searched at
  // rankPlies; equal scores keep the data file's square order.
  std::vector<Square> RankedMoves(const Board& board, int16_t side);

  long searches() const { return searches_; }

 private:
  using Key = std::pair<std::array<int16_t, 9>, int16_t>;

  // One SearchMove for `side` at `plies`; returns its value for `side`.
  int16_t SearchValue(const Board& board, int16_t side, int plies);

  DataFile data_;
  int replyPlies_;
  int rankPlies_;
  long searches_ = 0;
  std::map<Key, Square> replies_;
  std::map<Key, std::vector<Square>> rankings_;
};

// The legal moves of `side` in the data file's square order.
std::vector<Square> LegalMoves(const Board& board, int16_t side, const SquareOrder& order);
int EmptySquares(const Board& board);

}  // namespace kav5::books

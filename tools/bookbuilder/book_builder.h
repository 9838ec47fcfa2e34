// Grows one opening book the way a patient user would build it in the editor: first the book's
// own line from the root to the last position the game consults, then, in order of interest, the
// other colour's deviations from it and the engine's answers to them, up to the supplied size.
#pragma once

#include <cstdint>
#include <vector>

#include "books/book_file.h"
#include "search/board.h"
#include "tools/bookbuilder/builder_engine.h"

namespace kav5::books {

// A supplied book stops well short of the editor's table, so that players can add positions of
// their own to any of them with MOVE without first deleting some of ours.
constexpr int kSuppliedBookEntries = 150;
static_assert(kSuppliedBookEntries + 50 <= kEditorBookCapacity, "room for 50 of the player's positions");

struct BuildSettings {
  int maxEntries = kSuppliedBookEntries;
  int minEmpty = 27;    // the game consults the book only with this many empty squares or more
  int broadLevels = 2;  // entries of the first levels get every legal move of the other colour
  int fewMoves = 3;     // deeper, only the other colour's best few
  // The cost of a position is its level plus these penalties along its path; cheaper positions
  // are added first, so the book is deep along its own line and shallower off it.
  int leavePenalty = 1;  // for leaving the book's main line
  int rankPenalty = 2;   // per place below the other colour's best move
};

struct BuiltBook {
  BookTable table;
  int mainLineLength = 0;  // entries 1..mainLineLength form the main line, each reached from the last
};

// `forcedMoves` are the opening moves from the root, alternately the book colour's reply and the
// other colour's move (10 * row + column). Throws std::runtime_error for a forced move that is not
// legal or that leaves the book's colour without a move, and for a line whose forced moves of the
// book's colour are all the engine's own choices (up to symmetry).
BuiltBook BuildBook(BuilderEngine& engine, const Board& root, int16_t bookColour,
                    const std::vector<int>& forcedMoves, const BuildSettings& settings);

// The position after `side` plays `move` (which must be legal).
Board AfterMove(const Board& board, Square move, int16_t side);
// The smallest of the four symmetric variants' row codes: equal for positions that the book lookup
// treats as one.
std::array<int16_t, 9> CanonicalCodes(const Board& board);

}  // namespace kav5::books

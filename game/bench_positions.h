// The fixed positions of the engine benchmarks and of the node-count signature printed by
// `kav5tool bench`: games played from the start position with pseudo-random legal moves from a
// fixed integer generator, so every build on every machine gets the same positions. The tests use
// them too, as positions any engine change must still play the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "game/solve_endgame.h"
#include "search/board.h"
#include "search/engine_position.h"
#include "search/search_move.h"

namespace kav5::bench {

struct BenchPosition {
  Board board;
  int16_t side = Black;
};

// The square order of the supplied data file (the candidate lists follow it).
SquareOrder StandardSquareOrder();

// The engine's view of a position in the standard square order.
EnginePosition EngineView(const BenchPosition& pos);

// Plays pseudo-random games (seeded by `seed`) and returns the first position of each game with
// exactly `empties` empty squares and a legal move for the side to move.
std::vector<BenchPosition> RandomPositions(int count, int empties, uint32_t seed);

// A search of `plies` plies with all weights 1, and a solve that shows at most 7 moves.
SearchMoveArgs MakeSearch(const BenchPosition& pos, int plies);
SolveEndgameArgs MakeSolve(const BenchPosition& pos);

// The midgame positions of the search benchmarks (20..40 empty squares).
std::vector<BenchPosition> MidgamePositions();

struct EngineSignature {
  uint64_t searchNodes = 0;
  uint64_t solverNodes = 0;
  uint64_t signature = 0;  // a hash of every node count, move and value
};

// Searches every midgame position at 4..7 plies and solves positions with 10..14 empty squares.
EngineSignature ComputeEngineSignature();

}  // namespace kav5::bench

// A straightforward version of the engine, written as close to the algorithms' own description as
// possible: 2-D boards with a border, direction walks, the per-ply and per-level tables, one step
// after the other. It is slow on purpose; the tests and the benchmarks check the real engine
// against it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/solve_endgame.h"
#include "search/board.h"
#include "search/search_move.h"

namespace kav5::reference {

int16_t EvaluateLeaf(const Board& board, int16_t me, int16_t candidateCount, const EdgeLines& edgeLines,
                     const EvalWeights& weights);

// One call of each root improvement: value and the root's best line at that moment.
using RootImprovement = std::function<void(const SearchMoveArgs&)>;

// quitRequested is asked once per tree node (the key poll); returning true stops the search as F1
// does. Returns the number of tree nodes visited (key polls).
uint64_t SearchMove(SearchMoveArgs& args, const std::function<bool()>& quitRequested = {},
                    const RootImprovement& onImprovement = {});

// Returns the number of solver nodes (levels entered, the root and the last-square case included).
uint64_t SolveEndgame(SolveEndgameArgs& args);

// Leaves at `depth` plies; a forced pass is a ply and a finished game before the depth one leaf.
uint64_t Perft(const Board& board, int16_t side, int depth);

}  // namespace kav5::reference

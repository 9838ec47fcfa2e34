// The static evaluation of a horizon position: disc ratio, safe discs, mobility, corners, edges,
// frontier and quadrant parity, combined with the five weights.
#pragma once

#include <cstdint>

#include "search/board.h"

namespace kav5 {

// The score of `board` for colour `me`, in -29999..29999. `candidateCount` is the number of empty
// squares at the root of the search (>= 1), not on this board: it scales the disc and safe-disc
// terms and gates the parity term. The edge lines must start on the eight squares next to a corner
// along an edge (as DeriveEdgeLines makes them from the data file).
int16_t EvaluateLeaf(const Board& board, int16_t me, int16_t candidateCount, const EdgeLines& edgeLines,
                     const EvalWeights& weights);

}  // namespace kav5

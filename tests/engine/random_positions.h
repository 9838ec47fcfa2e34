// Positions for the engine tests: random games from the start position, and boards written as text.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "search/board.h"
#include "testkit/boards.h"

namespace kav5::test {

struct EnginePosition {
  Board board;
  int16_t side = Black;
};

// Random games cut off at a random number of empty squares in [minEmpties, maxEmpties] (or where
// the game ended earlier). The side to move may have to pass.
std::vector<EnginePosition> RandomEnginePositions(int count, int minEmpties, int maxEmpties, uint32_t seed);

// Random positions made symmetric (a mirror image of themselves, left to right or through the
// centre), where many moves tie; only those with [minEmpties, maxEmpties] empty squares are kept.
std::vector<EnginePosition> SymmetricEnginePositions(int count, int minEmpties, int maxEmpties,
                                                     uint32_t seed);

}  // namespace kav5::test

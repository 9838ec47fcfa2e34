// Move-generation check: the number of leaves of the game tree to a fixed depth.
#pragma once

#include <cstdint>

#include "search/board.h"

namespace kav5 {

// Leaves `depth` plies below the position; a forced pass counts as a ply and a game that ends
// before the depth counts as one leaf.
uint64_t Perft(const Board& board, int16_t side, int depth);

}  // namespace kav5

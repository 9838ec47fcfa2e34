// The box at the left of the board that shows the search's current best value and line.
#pragma once

#include <array>
#include <cstdint>

#include "search/board.h"
#include "search/search_move.h"

namespace kav5 {

class Platform;

// Draws the box in rows 11..plies+15, columns 3..13, and blanks rows 17..22 first so that a box
// drawn after a deeper one is shortened. `line[q]` is the list position of the move at ply q
// (q = plies is the root move, drawn on row 15). Colours 11 then 6 unless displayMode is 99.
void DrawSearchBox(Platform& platform, int16_t moveValue, int16_t plies,
                   const std::array<int16_t, kMaxPlies + 1>& line, const CandidateArray& candidateRows,
                   const CandidateArray& candidateCols, int16_t displayMode);

}  // namespace kav5

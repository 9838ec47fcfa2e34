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
// The box is shown at once: the search polls the keyboard, which shows the picture only every
// few milliseconds, and the last box of a search would otherwise wait for that.
void DrawSearchBox(Platform& platform, int16_t moveValue, int16_t plies,
                   const std::array<int16_t, kMaxPlies + 1>& line, const CandidateArray& candidateRows,
                   const CandidateArray& candidateCols, int16_t displayMode);

// Row 13 of a box, shared with the solver's result box: "▌  ", the value as a number, four
// blanks, and the right side written again at column 13. The blanks clear the digits of a longer
// value drawn before; after a value of five digits they run on to column 16, past the box's right
// side and onto the board's left edge (x 126), so the cells past the right side keep the pixels
// they held and the board is never cut.
void DrawBoxValueRow(Platform& platform, int16_t value);

}  // namespace kav5

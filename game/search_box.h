// The box at the left of the board that shows the search's current best value and line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/board.h"
#include "search/search_move.h"

namespace kav5 {

class Platform;

// A box at the left of the board, in columns 3..13: the top edge on row 11, three header rows,
// one body row per entry from row 15 down, and the bottom edge below the last.
struct LeftBox {
  // With a value the header is "Value", the value row (DrawBoxValueRow) and "ROW  COL";
  // without one it is the three lines of `title`.
  std::optional<int16_t> value;
  std::array<const char*, 3> title{};
  // A move prints as its row and column; nullopt leaves the row empty between the sides.
  std::vector<std::optional<Square>> body;
  // The rows below the bottom edge down to this one are blanked, so that a shorter box never
  // leaves the tail of a longer one standing.
  int clearToRow = 0;
};

// Draws the box in colour 11, then sets colour 6 again (neither on CGA), and shows it at once.
void DrawLeftBox(Platform& platform, DisplayMode displayMode, const LeftBox& box);

// Draws the box in rows 11..plies+15, columns 3..13, and blanks rows 17..22 first so that a box
// drawn after a deeper one is shortened. `line[q]` is the list position of the move at ply q
// (q = plies is the root move, drawn on row 15). Colours 11 then 6 unless the display is CGA.
// The box is shown at once: the search polls the keyboard, which shows the picture only every
// few milliseconds, and the last box of a search would otherwise wait for that.
void DrawSearchBox(Platform& platform, int16_t moveValue, int16_t plies,
                   const std::array<int16_t, kMaxPlies + 1>& line, const CandidateArray& candidateRows,
                   const CandidateArray& candidateCols, DisplayMode displayMode);

// Row 13 of a box, shared with the solver's result box: "▌  ", the value as a number, four
// blanks, and the right side written again at column 13. The blanks clear the digits of a longer
// value drawn before; after a value of five digits they run on to column 16, past the box's right
// side and onto the board's left edge (x 126), so the cells past the right side keep the pixels
// they held and the board is never cut.
void DrawBoxValueRow(Platform& platform, int16_t value);

}  // namespace kav5

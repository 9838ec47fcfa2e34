// The solver's two boxes at the left of the board: "Perfect Endgame Solving." while it works, then
// the value and the expected line.
#pragma once

#include "game/solve_endgame.h"

namespace kav5 {

class Platform;

// Both boxes are shown as soon as they are drawn.
void DrawSolverWorkingBox(Platform& platform, const SolveEndgameArgs& args);
// Shows args.moveValue and the first min(plies, candidateCount) moves of args.line.
void DrawSolverResultBox(Platform& platform, const SolveEndgameArgs& args);

}  // namespace kav5

// The endgame solver's answers found by a modern alpha-beta search.
//
// The solver's rules fix what it reports (the earliest best move in list order, its exact final
// margin, the pass flag and the principal line in which every level takes its earliest best
// move), not the tree it walks. This search finds the same answers with full and null windows, a
// transposition table, fastest-first ordering far from the end and parity ordering near it;
// docs/engine.md shows why the answers are the same.
#pragma once

#include <cstdint>

#include "game/solve_endgame.h"

namespace kav5 {

// Solves `args` (1..kMaxAnalysisEmpties empty squares, listed exactly once each) and reports
// through its outputs as SolveEndgameQuiet describes, with `threads` threads (the outputs are the
// same for any number). Returns the number of nodes searched (with more than one thread it varies
// from run to run).
uint64_t SolveExact(SolveEndgameArgs& args, int threads = 1);

}  // namespace kav5

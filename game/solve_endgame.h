// The perfect endgame solver: a depth-first minimax over the last empty squares, scoring every
// finished game by its exact disc difference, with the parent-only cutoff and no key poll.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_mode.h"
#include "search/board.h"

namespace kav5 {

class Platform;

constexpr int kMaxSolverEmpties = 15;
constexpr int16_t kSolverNothingFound = -100;

// The entry parameters in their fixed order.
struct SolveEndgameArgs {
  int16_t moveValue = 0;  // out: final disc difference of the chosen move, for the colour to move
  DisplayMode displayMode = DisplayMode::Ega;  // in: CGA draws the boxes without colour changes
  PassState passState = PassState::None;       // out: after the move (left alone by some solves)
                                          // Not set on entry: a call that never decides it leaves it alone.
  Board board;                     // in (not changed)
  int16_t sideToMove = 0;          // in
  int16_t moveRow = 0;             // in/out: the caller passes 0; 0 when the colour to move must pass
  int16_t moveCol = 0;             // out
  CandidateArray candidateRows{};  // in: entries 1..candidateCount, exactly the empty squares
  CandidateArray candidateCols{};
  int16_t candidateCount = 0;  // in: E, 1..15
  int16_t plies = 0;           // in: the level's depth; at most this many moves are shown
  int16_t showThinking = 0;    // in: non-zero draws the working box, then the result box

  // Also reported: the whole expected line, line[k] = list position of the move made at level k
  // (k = candidateCount is the solver's own move, one level per move); 0 where no move was made.
  std::array<int16_t, kMaxSolverEmpties + 1> line{};
};

void SolveEndgame(Platform& platform, SolveEndgameArgs& args);

// The same solve without any screen output (showThinking is ignored); returns the number of
// solver nodes visited.
uint64_t SolveEndgameQuiet(SolveEndgameArgs& args);

}  // namespace kav5

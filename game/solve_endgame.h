// The perfect endgame solver: a depth-first minimax over the last empty squares, scoring every
// finished game by its exact disc difference, with the parent-only cutoff and no key poll.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_mode.h"
#include "search/board.h"
#include "search/engine_position.h"

namespace kav5 {

constexpr int kMaxSolverEmpties = 15;    // the game's own limit
constexpr int kMaxAnalysisEmpties = 24;  // kav5tool's deeper analysis
constexpr int16_t kSolverNothingFound = -100;

// The entry parameters in their fixed order.
struct SolveEndgameArgs {
  int16_t moveValue = 0;  // out: final disc difference of the chosen move, for the colour to move
  DisplayMode displayMode = DisplayMode::Ega;  // in: CGA draws the boxes without colour changes
  // out: after the move. Not set on entry: a call that never decides it (some solves) leaves it alone.
  PassState passState = PassState::None;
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
  std::array<int16_t, kMaxAnalysisEmpties + 1> line{};
};

// What the solver shows while it works; the game draws its two boxes at the left of the board.
class SolverHooks {
 public:
  virtual ~SolverHooks() = default;
  // Before the solve, when args.showThinking is non-zero: "Perfect Endgame Solving.".
  virtual void SolveStarts(const SolveEndgameArgs& args) = 0;
  // After it, likewise: the value and the expected line.
  virtual void SolveDone(const SolveEndgameArgs& args) = 0;
};

void SolveEndgame(SolverHooks& hooks, SolveEndgameArgs& args);

// The arguments of a solve of the position that shows at most `plies` moves of its line; the
// outputs are at their entry values.
inline SolveEndgameArgs SolveArgsFor(const EnginePosition& position, int16_t plies) {
  SolveEndgameArgs args;
  CopyPositionInto(position, args);
  args.plies = plies;
  return args;
}

// The same solve without any screen output (showThinking is ignored); returns the number of
// solver nodes visited. More than one thread (kav5tool's deeper analysis) gives the same outputs
// sooner where cores are free; the game solves with one.
uint64_t SolveEndgameQuiet(SolveEndgameArgs& args, int threads = 1);

}  // namespace kav5

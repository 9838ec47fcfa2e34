// The engine part of the computer's turn, from the count of empty squares on: the short ordering
// search and the deep search, the endgame solver, the pass-state correction and the last-square
// rule. The game's computer turn, kav5tool and the book builder all run it, so there is one copy of
// this logic.
#pragma once

#include <cstdint>

#include "game/solve_endgame.h"
#include "platform/display_mode.h"
#include "search/board.h"
#include "search/engine_position.h"
#include "search/search_core.h"

namespace kav5 {

// What the engine needs from the machine while it thinks: the searches poll for F1 and report new
// best root moves, the solver reports its start and its result. The game implements it over the
// platform (keyboard and the boxes at the left of the board); QuietEngineHost is the host of the
// tools, which never stops and shows nothing.
class EngineHost : public SearchHooks, public SolverHooks {};

class QuietEngineHost final : public EngineHost {
 public:
  bool QuitRequested() override { return false; }
  void NewBestRootMove(const SearchMoveArgs&) override {}
  void SolveStarts(const SolveEndgameArgs&) override {}
  void SolveDone(const SolveEndgameArgs&) override {}
};

// How the computer plays at its level.
struct EngineSettings {
  int16_t searchDepth = 2;
  int16_t endgameThreshold = 0;
  EvalWeights evalWeights{0, 1, 1, 1, 1, 1};
  int16_t showThinking = 0;
};

struct EngineTurnArgs {
  // in: the position. The ordering search may exchange candidate 1 with its best candidate (out:
  // the list as searched); candidateCount is set to 64 - White discs - Black discs.
  EnginePosition position;
  EngineSettings settings;  // in
  // in/out
  DisplayMode displayMode =
      DisplayMode::Ega;                   // out: Quit when F1 stopped a search (the caller ends the program)
  PassState passState = PassState::None;  // in: the value before the turn (a solve may leave it unchanged)
  // out (the book gave no move: set to 0 on entry)
  int16_t moveRow = 0;
  int16_t moveCol = 0;
  int16_t moveValue = 0;
};

// Runs the turn's move sources for a position where the opening book gave no move. With one empty
// square the move is that square and, when it is legal for the mover, the value is the final disc
// difference for the mover.
void RunEngineTurn(EngineHost& host, EngineTurnArgs& args);

}  // namespace kav5

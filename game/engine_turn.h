// The engine part of the computer's turn, from the count of empty squares on: the short ordering
// search and the deep search, the endgame solver, the pass-state correction and the last-square
// rule. The game's computer turn and kav5tool both run it, so there is one copy of this logic.
#pragma once

#include <cstdint>

#include "platform/display_mode.h"
#include "search/board.h"

namespace kav5 {

class Platform;

struct EngineTurnArgs {
  // in
  Board board;
  int16_t sideToMove = 0;
  CandidateArray candidateRows{};  // the turn's candidate list; the ordering search may exchange
  CandidateArray candidateCols{};  // entry 1 with its best entry (out: the list as searched)
  int16_t candidateCount = 0;      // out: set to 64 - White discs - Black discs
  EdgeLines edgeLines;
  int16_t searchDepth = 2;
  int16_t endgameThreshold = 0;
  EvalWeights evalWeights{0, 1, 1, 1, 1, 1};
  int16_t showThinking = 0;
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
void RunEngineTurn(Platform& platform, EngineTurnArgs& args);

}  // namespace kav5

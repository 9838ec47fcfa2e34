// The midgame search: a fixed-depth minimax over the candidate list that prunes only against the
// immediate parent's best value, scores the horizon with EvaluateLeaf, polls the keyboard at every
// node so F1 can stop it, and draws the search box at each new best root move.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_mode.h"
#include "search/board.h"

namespace kav5 {

class SearchHooks;

constexpr int kMaxPlies = 10;
// Values of the search, for the colour to move where they are stored.
constexpr int16_t kNothingFound = -30000;
constexpr int16_t kGameWon = 29999;

// The entry parameters in their fixed order; the caller fills the inputs, the search reports
// through the outputs (see the comments).
struct SearchMoveArgs {
  int16_t bestCandidate = 0;                   // out: list position of the best root move found so far
  int16_t moveValue = 0;                       // out: value of the best root move, for the colour to move
  DisplayMode displayMode = DisplayMode::Ega;  // in: EGA or CGA; out: Quit when F1 stopped the search
  PassState passState = PassState::None;       // out: after the root move
  Board board;                                 // in: the position (not changed)
  int16_t sideToMove = 0;                      // in
  int16_t moveRow = 0;                         // out: 0 stays when no move is returned
  int16_t moveCol = 0;                         // out
  CandidateArray candidateRows{};              // in: entries 1..candidateCount, the empty squares
  CandidateArray candidateCols{};
  int16_t candidateCount = 0;             // in
  EdgeLines edgeLines;                    // in: for the evaluation
  int16_t plies = 2;                      // in: 2..10
  EvalWeights weights{0, 1, 1, 1, 1, 1};  // in
  int16_t showThinking = 0;               // in: non-zero draws the search box at each new best root move

  // Also reported: the root's best line, bestLine[q] = the list position of the move at ply q
  // (q = plies is the root move, q = 1 the move just above the horizon); 0 where the game ended
  // on the line and for every ply after that.
  std::array<int16_t, kMaxPlies + 1> bestLine{};
};

// Runs one search: tells the hooks it starts (the game sets the F1 soft string to character 24
// for the search and leaves it so), then asks them at every node whether to stop and shows them
// every new best root move (search_core.h).
void SearchMove(SearchHooks& hooks, SearchMoveArgs& args);

}  // namespace kav5

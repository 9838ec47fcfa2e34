// The engine part of the computer's turn (after the book has given no move).
#include "game/engine_turn.h"

#include <cstddef>
#include <utility>

#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "search/search_move.h"

namespace kav5 {
namespace {

// A search or a solve continues from the turn's results so far (a move found, its value, the pass
// state and the display mode), and its results become the turn's.
template <class Args>
void GiveTurnState(const EngineTurnArgs& t, Args& a) {
  a.moveValue = t.moveValue;
  a.displayMode = t.displayMode;
  a.passState = t.passState;
  a.moveRow = t.moveRow;
  a.moveCol = t.moveCol;
  a.showThinking = t.settings.showThinking;
}

template <class Args>
void TakeTurnState(const Args& a, EngineTurnArgs& t) {
  t.moveValue = a.moveValue;
  t.displayMode = a.displayMode;
  t.passState = a.passState;
  t.moveRow = a.moveRow;
  t.moveCol = a.moveCol;
}

// A search of the turn's position.
SearchMoveArgs MakeSearchArgs(const EngineTurnArgs& t, int16_t plies) {
  SearchMoveArgs s = SearchArgsFor(t.position, plies, t.settings.evalWeights);
  GiveTurnState(t, s);
  return s;
}

}  // namespace

void RunEngineTurn(EngineHost& host, EngineTurnArgs& t) {
  EnginePosition& position = t.position;
  t.moveRow = 0;
  t.moveCol = 0;
  t.moveValue = 0;
  int16_t whiteCount = 0, blackCount = 0;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      whiteCount = static_cast<int16_t>(whiteCount + (position.board(r, c) == White));
      blackCount = static_cast<int16_t>(blackCount + (position.board(r, c) == Black));
    }
  }
  const int16_t empties = static_cast<int16_t>(64 - whiteCount - blackCount);
  position.candidateCount = empties;

  // Midgame: at the deeper levels a 2-ply search first puts its choice at the head of the list,
  // because the deep search prunes against the best value found so far.
  if (empties > t.settings.endgameThreshold) {
    if (t.settings.searchDepth > 4) {
      SearchMoveArgs shortSearch = MakeSearchArgs(t, 2);
      SearchMove(host, shortSearch);
      TakeTurnState(shortSearch, t);
      if (t.moveRow != 0) {
        const auto best = static_cast<std::size_t>(shortSearch.bestCandidate);
        std::swap(position.candidateRows[1], position.candidateRows[best]);
        std::swap(position.candidateCols[1], position.candidateCols[best]);
      }
    }
    SearchMoveArgs deepSearch = MakeSearchArgs(t, t.settings.searchDepth);
    SearchMove(host, deepSearch);
    TakeTurnState(deepSearch, t);
  }
  if (t.displayMode == DisplayMode::Quit) return;  // F1: the caller ends the program

  if (empties > 0 && empties <= t.settings.endgameThreshold) {
    SolveEndgameArgs solve = SolveArgsFor(position, t.settings.searchDepth);
    GiveTurnState(t, solve);
    SolveEndgame(host, solve);
    TakeTurnState(solve, t);  // the solver leaves the display mode as it was
  }

  // A source that found no move for the computer may leave the opponent's pass flag behind.
  if (t.passState == PassState::MustPass && t.moveRow == 0) t.passState = PassState::None;

  // The last square: whatever the solver said, the move named is that square.
  if (empties <= 1) {
    for (int r = 1; r <= 8; ++r) {
      for (int c = 1; c <= 8; ++c) {
        if (position.board(r, c) != 0) continue;
        t.moveRow = static_cast<int16_t>(r);
        t.moveCol = static_cast<int16_t>(c);
      }
    }
    // When the computer can take it, the move's value is the game's final margin for the mover.
    bits::BitPosition after = bits::FromBoard(position.board);
    if (t.moveRow != 0 && bits::Play(after, bits::SquareIndex(t.moveRow, t.moveCol), position.sideToMove))
      t.moveValue = static_cast<int16_t>(position.sideToMove * after.DiscDifference());
  }
}

}  // namespace kav5

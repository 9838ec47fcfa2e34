// The engine part of the computer's turn (after the book has given no move).
#include "game/engine_turn.h"

#include <cstddef>
#include <utility>

#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "search/search_move.h"

namespace kav5 {
namespace {

SearchMoveArgs MakeSearchArgs(const EngineTurnArgs& t, int16_t plies) {
  SearchMoveArgs s;
  s.moveValue = t.moveValue;
  s.displayMode = t.displayMode;
  s.passState = t.passState;
  s.board = t.board;
  s.sideToMove = t.sideToMove;
  s.moveRow = t.moveRow;
  s.moveCol = t.moveCol;
  s.candidateRows = t.candidateRows;
  s.candidateCols = t.candidateCols;
  s.candidateCount = t.candidateCount;
  s.edgeLines = t.edgeLines;
  s.plies = plies;
  s.weights = t.evalWeights;
  s.showThinking = t.showThinking;
  return s;
}

void TakeSearchResults(const SearchMoveArgs& s, EngineTurnArgs& t) {
  t.moveValue = s.moveValue;
  t.displayMode = s.displayMode;
  t.passState = s.passState;
  t.moveRow = s.moveRow;
  t.moveCol = s.moveCol;
}

}  // namespace

void RunEngineTurn(Platform& platform, EngineTurnArgs& t) {
  t.moveRow = 0;
  t.moveCol = 0;
  t.moveValue = 0;
  int16_t whiteCount = 0, blackCount = 0;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      whiteCount = static_cast<int16_t>(whiteCount + (t.board(r, c) == White));
      blackCount = static_cast<int16_t>(blackCount + (t.board(r, c) == Black));
    }
  }
  const int16_t empties = static_cast<int16_t>(64 - whiteCount - blackCount);
  t.candidateCount = empties;

  // Midgame: at the deeper levels a 2-ply search first puts its choice at the head of the list,
  // because the deep search prunes against the best value found so far.
  if (empties > t.endgameThreshold) {
    if (t.searchDepth > 4) {
      SearchMoveArgs shortSearch = MakeSearchArgs(t, 2);
      SearchMove(platform, shortSearch);
      TakeSearchResults(shortSearch, t);
      if (t.moveRow != 0) {
        const auto best = static_cast<std::size_t>(shortSearch.bestCandidate);
        std::swap(t.candidateRows[1], t.candidateRows[best]);
        std::swap(t.candidateCols[1], t.candidateCols[best]);
      }
    }
    SearchMoveArgs deepSearch = MakeSearchArgs(t, t.searchDepth);
    SearchMove(platform, deepSearch);
    TakeSearchResults(deepSearch, t);
  }
  if (t.displayMode == DisplayMode::Quit) return;  // F1: the caller ends the program

  if (empties > 0 && empties <= t.endgameThreshold) {
    SolveEndgameArgs solve;
    solve.moveValue = t.moveValue;
    solve.displayMode = t.displayMode;
    solve.passState = t.passState;
    solve.board = t.board;
    solve.sideToMove = t.sideToMove;
    solve.moveRow = t.moveRow;
    solve.moveCol = t.moveCol;
    solve.candidateRows = t.candidateRows;
    solve.candidateCols = t.candidateCols;
    solve.candidateCount = empties;
    solve.plies = t.searchDepth;
    solve.showThinking = t.showThinking;
    SolveEndgame(platform, solve);
    t.moveValue = solve.moveValue;
    t.passState = solve.passState;
    t.moveRow = solve.moveRow;
    t.moveCol = solve.moveCol;
  }

  // A source that found no move for the computer may leave the opponent's pass flag behind.
  if (t.passState == PassState::MustPass && t.moveRow == 0) t.passState = PassState::None;

  // The last square: whatever the solver said, the move named is that square.
  if (empties <= 1) {
    for (int r = 1; r <= 8; ++r) {
      for (int c = 1; c <= 8; ++c) {
        if (t.board(r, c) != 0) continue;
        t.moveRow = static_cast<int16_t>(r);
        t.moveCol = static_cast<int16_t>(c);
      }
    }
    // When the computer can take it, the move's value is the game's final margin for the mover.
    bits::BitPosition after = bits::FromBoard(t.board);
    if (t.moveRow != 0 && bits::Play(after, bits::SquareIndex(t.moveRow, t.moveCol), t.sideToMove))
      t.moveValue = static_cast<int16_t>(t.sideToMove * after.DiscDifference());
  }
}

}  // namespace kav5

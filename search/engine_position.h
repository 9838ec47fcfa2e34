// The position as the engine sees it: the board, the colour to move, the candidate list (the
// empty squares in the data file's square order) and the edge lines of the evaluation. Every
// engine entry (the computer's turn, one search, one solve) starts from one of these, copied whole,
// so no entry can miss a field of it.
#pragma once

#include <cstdint>

#include "search/board.h"
#include "search/search_move.h"

namespace kav5 {

struct EnginePosition {
  Board board;
  int16_t sideToMove = 0;
  CandidateArray candidateRows{};  // entries 1..candidateCount
  CandidateArray candidateCols{};
  int16_t candidateCount = 0;
  EdgeLines edgeLines;
};

// Copies the position's fields every engine entry shares into its argument block (a search's
// or a solve's): the one place they are copied, so no entry can miss one.
template <class Args>
void CopyPositionInto(const EnginePosition& position, Args& args) {
  args.board = position.board;
  args.sideToMove = position.sideToMove;
  args.candidateRows = position.candidateRows;
  args.candidateCols = position.candidateCols;
  args.candidateCount = position.candidateCount;
}

// The arguments of one search of `plies` plies over the position with `weights`; the outputs are
// at their entry values (no move, value 0, pass state 0, EGA, no box).
inline SearchMoveArgs SearchArgsFor(const EnginePosition& position, int16_t plies,
                                    const EvalWeights& weights) {
  SearchMoveArgs args;
  CopyPositionInto(position, args);
  args.edgeLines = position.edgeLines;
  args.plies = plies;
  args.weights = weights;
  return args;
}

}  // namespace kav5

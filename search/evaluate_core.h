// The evaluation on bit boards, as the search calls it: the edge-line squares are worked out once
// per search instead of once per evaluation.
#pragma once

#include <array>
#include <cstdint>

#include "search/bitboard.h"
#include "search/board.h"

namespace kav5 {

// The squares of one edge line as bit indices: the near corner K, P(0..6) along the edge from the
// start square S = P(0), the far X-square FX, FY and I1 one step into the board, and the squares
// beyond FX going further into the board (the walk of the edge rules).
struct EdgeLineSquares {
  int8_t corner = 0;
  std::array<int8_t, 7> along{};
  int8_t farX = 0, farY = 0, inner1 = 0;
  std::array<int8_t, 8> beyondFarX{};
  int8_t beyondFarXCount = 0;
  bool valid = false;  // false when the line does not run along an edge from a corner's neighbour
};

struct EvalGeometry {
  std::array<EdgeLineSquares, 9> lines{};  // 1..8
  // The same lines by edge (row 1, row 8, column 1, column 8) and by end (the line from the
  // corner on the edge's first square, then the one from its last square), when the lines are
  // exactly these eight, each once; then the edge term is looked up edge by edge in `edgeTable`.
  bool linesByEdge = false;
  std::array<EdgeLineSquares, 8> byEdge{};
  const int16_t* edgeTable = nullptr;
  const int16_t (*parityDelta)[9][9] = nullptr;  // [empty squares][my moves][their moves]
};

EvalGeometry MakeEvalGeometry(const EdgeLines& edgeLines);

// The seven terms before they are combined (for the colour whose discs are `me`).
struct EvalTerms {
  int16_t discTerm = 0, safeTerm = 0, mobilityTerm = 0, cornerTerm = 0, edgeTerm = 0, frontierTerm = 0,
          parityTerm = 0;
};

// The terms, computed whatever the disc counts (the caller checks the shortcuts first: `me` needs
// at least 2 discs and `opp` at least 4 for the divisions).
EvalTerms EvaluateTerms(bits::Bitboard me, bits::Bitboard opp, int16_t candidateCount,
                        const EvalGeometry& geometry);

// The weighted sum of the terms, clamped to -29999..29999.
int16_t CombineTerms(const EvalTerms& terms, int16_t candidateCount, const EvalWeights& weights);

// The score of the position for the colour whose discs are `me`.
int16_t EvaluateBits(bits::Bitboard me, bits::Bitboard opp, int16_t candidateCount,
                     const EvalGeometry& geometry, const EvalWeights& weights);

}  // namespace kav5

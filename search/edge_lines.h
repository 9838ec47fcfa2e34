// The edge-line rules of the evaluation: the pattern rules of one line read square by square, and
// the sum over all eight lines, looked up edge by edge in a table of those same rules.
#pragma once

#include <cstdint>
#include <vector>

#include "search/bitboard.h"
#include "search/evaluate_core.h"

namespace kav5 {

// What the edge rules read of the evaluated board, for the colour whose discs are `me`. `exposed`
// holds the discs of either colour that some opponent move would turn.
struct EdgeInputs {
  bits::Bitboard me = 0, opp = 0, exposed = 0, movesMe = 0, movesOpp = 0;
  int At(int square) const {
    return static_cast<int>((me >> square) & 1) - static_cast<int>((opp >> square) & 1);
  }
  bool Exposed(int square) const { return (exposed >> square) & 1; }
};

// The rules of one line as they are written, with me = +1 and opp = -1.
int EdgeLineTerm(const EdgeInputs& in, const EdgeLineSquares& line);

// The eight lines' contributions to the edge term. When the geometry has each of the eight lines
// once (as the data file's square order always gives), each edge is looked up in the table;
// otherwise every line is worked through square by square.
int EdgeLinesTerm(const EdgeInputs& in, const EvalGeometry& geometry);

// The table behind EdgeLinesTerm. A line is indexed by its eight edge squares in line order
// (K, P(0)..P(6); base 3: 0 empty, 1 me, 2 opp) and three exposure bits (S, P(1), P(2)):
// entry[exposure * 6561 + pattern] is value * 8 + kind. The value is the line's contribution when
// the squares off the edge are empty; the kind says what else the line depends on.
namespace edge_table {
enum Kind : int {
  kComplete = 0,            // nothing else
  kPlus35IfInnerOpp = 1,    // +35 when I1 holds an opp disc
  kMinus35IfInnerMe = 2,    // -35 when I1 holds a me disc
  kMinus100IfFarXSafe = 3,  // -100 when FX holds an opp disc that is not exposed
  kByRules = 4,             // FX, FY, the walk beyond FX or the moves on P(5) count: use the rules
};
constexpr int kPatterns = 6561;
const std::vector<int16_t>& Entries();
// The canonical line of the table's coordinates (row 1, from its first corner).
const EdgeLineSquares& TableLine();
}  // namespace edge_table

}  // namespace kav5

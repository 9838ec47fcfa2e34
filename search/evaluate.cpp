// The static evaluation, done with bit operations: the move scans of both colours, the exposure of
// discs to the opponent's moves, the frontier and the parity counts are computed for all squares at
// once; only the eight edge lines are looked at square by square.
#include "search/evaluate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "search/edge_lines.h"
#include "search/evaluate_core.h"

namespace kav5 {
namespace {

using bits::Bitboard;
using bits::Count;
using bits::Fill;
using bits::Shift;

// Moves of `mover`, and the discs of `other` those moves would turn.
struct Scan {
  Bitboard moves = 0;
  Bitboard exposedOther = 0;
};

// Both colours' scans at once: lane 0 holds my discs walking over the opponent's, lane 1 the
// opponent's walking over mine. Every step is the same shift for both lanes, so a pair of 64-bit
// lanes does the two scans in the time of one.
using Lanes = uint64_t __attribute__((vector_size(16)));

template <int Dir>
inline Lanes LaneShift(Lanes b, int steps = 1) {
  constexpr int kStep[8] = {-8, -7, 1, 9, 8, 7, -1, -9};
  const int amount = kStep[Dir] * steps;
  return amount > 0 ? b << amount : b >> -amount;
}

// The discs of `run` reachable from `from` by steps in direction Dir over discs of `run` only (as
// bits::Fill), for both lanes. `from` itself is kept in the result when `keepFrom` is set, which
// saves a step where the caller cannot mistake those squares for run discs anyway.
template <int Dir, bool KeepFrom = false>
inline Lanes LaneFill(Lanes from, Lanes run) {
  const Lanes r = run & bits::RunMask<Dir>();
  Lanes pass = r;
  Lanes reach = from | (pass & LaneShift<Dir>(from));
  pass &= LaneShift<Dir>(pass);
  reach |= pass & LaneShift<Dir>(reach, 2);
  pass &= LaneShift<Dir>(pass, 2);
  reach |= pass & LaneShift<Dir>(reach, 4);
  if constexpr (KeepFrom)
    return reach;
  else
    return reach & r;
}

struct BothScans {
  Scan me, opp;
};

// One line direction (Dir and its opposite) of both scans. A move lands one step beyond a run
// reached from a mover's disc; the runs of the sideways and diagonal directions hold no square of
// columns 1 and 8, so that step never wraps round the board. A disc is turned by a move when its
// run reaches a mover's disc one way and an empty square the other way (the fills from the empty
// squares keep those squares, which are never in a fill from the movers).
template <int Dir>
inline void ScanBothLine(Lanes movers, Lanes runs, Lanes empties, Lanes& moves, Lanes& exposed) {
  constexpr int kBack = Dir + 4;
  const Lanes fromMover = LaneFill<Dir>(movers, runs), fromMoverBack = LaneFill<kBack>(movers, runs);
  const Lanes fromEmpty = LaneFill<Dir, true>(empties, runs),
              fromEmptyBack = LaneFill<kBack, true>(empties, runs);
  moves |= LaneShift<Dir>(fromMover) | LaneShift<kBack>(fromMoverBack);
  exposed |= (fromMover & fromEmptyBack) | (fromMoverBack & fromEmpty);
}

[[gnu::always_inline]] inline BothScans ScanBoth(Bitboard me, Bitboard opp, Bitboard empty) {
  const Lanes movers = {me, opp}, runs = {opp, me}, empties = {empty, empty};
  Lanes moves = {0, 0}, exposed = {0, 0};
  ScanBothLine<0>(movers, runs, empties, moves, exposed);
  ScanBothLine<1>(movers, runs, empties, moves, exposed);
  ScanBothLine<2>(movers, runs, empties, moves, exposed);
  ScanBothLine<3>(movers, runs, empties, moves, exposed);
  moves &= empties;
  BothScans s;
  s.me = Scan{moves[0], exposed[0]};
  s.opp = Scan{moves[1], exposed[1]};
  return s;
}

// Pairs of neighbouring squares with one square in `a` and the other in `b`, over all eight
// directions from `a`.
inline int NeighbourPairs(Bitboard a, Bitboard b) {
  return Count(Shift<2>(a) & b) + Count(Shift<3>(a) & b) + Count(Shift<4>(a) & b) + Count(Shift<5>(a) & b) +
         Count(Shift<2>(b) & a) + Count(Shift<3>(b) & a) + Count(Shift<4>(b) & a) + Count(Shift<5>(b) & a);
}

// A quadrant with e (2..8) empty squares adds round(4000 div 5^e * 3^x), x = mm - mo for odd e and
// mo - mm for even e. The running parity term is a whole number and the added real is never a
// half, so rounding each addition on its own gives the same sum.
struct ParityTable {
  int16_t delta[9][9][9] = {};  // [e][mm][mo]
  ParityTable() {
    for (int e = 1; e <= 8; ++e) {
      const int f = 4000 / static_cast<int>(std::lround(std::pow(5.0, e)));
      for (int mm = 0; mm <= e; ++mm) {
        for (int mo = 0; mo <= e; ++mo) {
          if (e == 1) {
            delta[e][mm][mo] = static_cast<int16_t>(800 * (mm - mo));
          } else {
            double power = (e % 2 == 0) ? std::pow(3.0, mo - mm) : std::pow(3.0, mm - mo);
            delta[e][mm][mo] = static_cast<int16_t>(std::nearbyint(f * power));
          }
        }
      }
    }
  }
};

const ParityTable& Parity() {
  static const ParityTable table;
  return table;
}

constexpr Bitboard kQuadrants[4] = {0x000000000F0F0F0FULL, 0x0F0F0F0F00000000ULL, 0x00000000F0F0F0F0ULL,
                                    0xF0F0F0F000000000ULL};

// `delta` is ParityTable::delta, looked up once per search rather than once per evaluation.
int16_t ParityTerm(const int16_t (*delta)[9][9], Bitboard empty, Bitboard movesMe, Bitboard movesOpp) {
  int parity = 0;
  for (Bitboard quadrant : kQuadrants) {
    int e = Count(empty & quadrant);
    if (e == 0 || e > 8) continue;
    parity = static_cast<int16_t>(parity + delta[e][Count(movesMe & quadrant)][Count(movesOpp & quadrant)]);
  }
  return static_cast<int16_t>(parity);
}

int16_t Clamp(long v, long lo, long hi) {
  return static_cast<int16_t>(std::clamp(v, lo, hi));
}

// n div d for 0 <= n < 2^20 and 1 <= d <= 64 by a multiplication: with M = floor(2^40 / d) + 1 the
// product overshoots n / d by less than n / 2^40 < 1 / d, too little to reach the next whole
// number. Hardware division would cost more than the rest of a term.
constexpr auto kReciprocal = [] {
  std::array<uint64_t, 65> m{};
  for (uint64_t d = 1; d <= 64; ++d) m[d] = (1ULL << 40) / d + 1;
  return m;
}();

inline int Div(int n, int d) {
  return static_cast<int>((static_cast<uint64_t>(n) * kReciprocal[static_cast<size_t>(d)]) >> 40);
}

}  // namespace

EvalGeometry MakeEvalGeometry(const EdgeLines& edgeLines) {
  EvalGeometry g;
  auto on = [](int r, int c) { return r >= 1 && r <= 8 && c >= 1 && c <= 8; };
  for (int k = 1; k <= 8; ++k) {
    EdgeLineSquares& line = g.lines[k];
    const int sr = edgeLines(1, 1, k), sc = edgeLines(2, 1, k), dr = edgeLines(1, 2, k),
              dc = edgeLines(2, 2, k);
    // A line runs along row 1/8 or column 1/8; N steps from that edge into the board.
    int nr = 0, nc = 0;
    if (dr == 0 && dc != 0 && (sr == 1 || sr == 8))
      nr = sr == 1 ? 1 : -1;
    else if (dc == 0 && dr != 0 && (sc == 1 || sc == 8))
      nc = sc == 1 ? 1 : -1;
    else
      continue;
    if (!on(sr - dr, sc - dc) || !on(sr + 6 * dr, sc + 6 * dc)) continue;
    line.valid = true;
    line.corner = static_cast<int8_t>(bits::SquareIndex(sr - dr, sc - dc));
    for (int t = 0; t <= 6; ++t)
      line.along[t] = static_cast<int8_t>(bits::SquareIndex(sr + t * dr, sc + t * dc));
    const int fxr = sr + 5 * dr + nr, fxc = sc + 5 * dc + nc;
    line.farX = static_cast<int8_t>(bits::SquareIndex(fxr, fxc));
    line.farY = static_cast<int8_t>(bits::SquareIndex(sr + 4 * dr + nr, sc + 4 * dc + nc));
    line.inner1 = static_cast<int8_t>(bits::SquareIndex(sr + dr + nr, sc + dc + nc));
    for (int r = fxr + nr, c = fxc + nc; on(r, c); r += nr, c += nc)
      line.beyondFarX[line.beyondFarXCount++] = static_cast<int8_t>(bits::SquareIndex(r, c));
  }
  // Each line by its edge and end: the edge's squares run along row 1, row 8, column 1 or
  // column 8 from the square with the lower number; the line from that end starts on the
  // edge's second square.
  std::array<int, 8> seen{};
  for (int k = 1; k <= 8; ++k) {
    const EdgeLineSquares& line = g.lines[k];
    if (!line.valid) continue;
    const int row = line.corner / 8, column = line.corner % 8;
    const bool alongRow = line.along[0] / 8 == row;
    const int edge = alongRow ? (row == 0 ? 0 : 1) : (column == 0 ? 2 : 3);
    const int end = (alongRow ? column : row) == 0 ? 0 : 1;
    g.byEdge[static_cast<size_t>(2 * edge + end)] = line;
    ++seen[static_cast<size_t>(2 * edge + end)];
  }
  g.linesByEdge = std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
  g.edgeTable = edge_table::Entries().data();
  g.parityDelta = Parity().delta;
  return g;
}

namespace {

// Inlined into the evaluation so the terms stay in registers (a returned struct of 16-bit fields
// is packed into one register through memory, and reading it back stalls).
[[gnu::always_inline]] inline EvalTerms Terms(Bitboard me, Bitboard opp, int16_t candidateCount,
                                              const EvalGeometry& geometry) {
  const int discsMe = std::max(1, Count(me)), discsOpp = std::max(1, Count(opp));
  const Bitboard empty = ~(me | opp);
  const BothScans scans = ScanBoth(me, opp, empty);
  const Scan& scanOpp = scans.opp;  // the opponent's moves turn my discs
  const Scan& scanMe = scans.me;
  const Bitboard exposedMe = scanOpp.exposedOther, exposedOpp = scanMe.exposedOther;

  EvalTerms t;
  const int mobilityMe = Count(scanMe.moves & ~bits::kXSquares);
  const int mobilityOpp = std::max(1, Count(scanOpp.moves & ~bits::kXSquares));  // no mobility counts as 1
  const int safeMe = Count(me & ~exposedMe), safeOpp = Count(opp & ~exposedOpp);
  // Each disc counts its neighbours that are not its colour: 1 for an enemy disc, 3 (me) or 2
  // (opp) for an empty square.
  const int pairsMeOpp = NeighbourPairs(me, opp);
  const int frontierMe = pairsMeOpp + 3 * NeighbourPairs(me, empty);
  const int frontierOpp = pairsMeOpp + 2 * NeighbourPairs(opp, empty);

  t.parityTerm = candidateCount <= 30 ? ParityTerm(geometry.parityDelta, empty, scanMe.moves, scanOpp.moves)
                                      : int16_t{0};

  int edge = 0;
  if (((me | scanMe.moves) & bits::kEdgeSquares) == 0) edge -= 100;
  if (((opp | scanOpp.moves) & bits::kEdgeSquares) == 0) edge += 100;
  const EdgeInputs in{me, opp, exposedMe | exposedOpp, scanMe.moves, scanOpp.moves};
  edge += EdgeLinesTerm(in, geometry);
  t.edgeTerm = static_cast<int16_t>(edge);

  t.discTerm = Clamp(Div(discsOpp * 100, discsMe) - 100, -100, 100);
  t.safeTerm = static_cast<int16_t>(Div(safeMe * 100, discsMe) - Div(safeOpp * 100, discsOpp));
  t.mobilityTerm = Clamp(Div(mobilityMe * 170, mobilityOpp) - 170, -250, 250);

  // Corners count for their owner; the X- and C-squares of an empty corner count against theirs.
  constexpr Bitboard kCorners = 0x8100000000000081ULL;
  Bitboard xCopy = 0, cCopy = 0;
  if (empty & bits::SquareBit(1, 1))
    xCopy |= bits::SquareBit(2, 2), cCopy |= bits::SquareBit(1, 2) | bits::SquareBit(2, 1);
  if (empty & bits::SquareBit(1, 8))
    xCopy |= bits::SquareBit(2, 7), cCopy |= bits::SquareBit(1, 7) | bits::SquareBit(2, 8);
  if (empty & bits::SquareBit(8, 1))
    xCopy |= bits::SquareBit(7, 2), cCopy |= bits::SquareBit(7, 1) | bits::SquareBit(8, 2);
  if (empty & bits::SquareBit(8, 8))
    xCopy |= bits::SquareBit(7, 7), cCopy |= bits::SquareBit(7, 8) | bits::SquareBit(8, 7);
  const int cornerBalance = Count(me & kCorners) - Count(opp & kCorners);
  const int xBalance = Count(me & xCopy) - Count(opp & xCopy);
  const int cBalance = Count(me & cCopy) - Count(opp & cCopy);
  t.cornerTerm = static_cast<int16_t>(cornerBalance * 250 - xBalance * 200 - cBalance * 10);

  t.frontierTerm = static_cast<int16_t>(Div(frontierOpp * 100, discsOpp) - Div(frontierMe * 100, discsMe));
  return t;
}

[[gnu::always_inline]] inline int16_t Combine(const EvalTerms& t, int16_t candidateCount,
                                              const EvalWeights& weights) {
  long v = static_cast<long>(candidateCount) * t.discTerm;
  if (weights[1] == 1) {
    // Unweighted: the other four weights are not consulted.
    v = v / 5 + (100 * t.safeTerm) / candidateCount + 8 * (t.edgeTerm + t.cornerTerm) + 3 * t.mobilityTerm +
        t.frontierTerm + t.parityTerm;
  } else {
    // These sums and products are 16-bit values.
    const int16_t positional = static_cast<int16_t>(3 * t.mobilityTerm + 8 * (t.edgeTerm + t.cornerTerm));
    const int16_t safe100 = static_cast<int16_t>(100 * t.safeTerm);
    const int16_t frontierWeighted = static_cast<int16_t>(weights[4] * t.frontierTerm);
    const int16_t parityWeighted = static_cast<int16_t>(weights[5] * t.parityTerm);
    v = (v / 5) * weights[1] + static_cast<long>(safe100 / candidateCount) * weights[2] +
        static_cast<long>(positional) * weights[3] + frontierWeighted + parityWeighted;
  }
  return Clamp(v, -29999, 29999);
}

}  // namespace

EvalTerms EvaluateTerms(Bitboard me, Bitboard opp, int16_t candidateCount, const EvalGeometry& geometry) {
  return Terms(me, opp, candidateCount, geometry);
}

int16_t CombineTerms(const EvalTerms& terms, int16_t candidateCount, const EvalWeights& weights) {
  return Combine(terms, candidateCount, weights);
}

int16_t EvaluateBits(Bitboard me, Bitboard opp, int16_t candidateCount, const EvalGeometry& geometry,
                     const EvalWeights& weights) {
  // The disc-count shortcuts decide before anything else is looked at; an opponent with fewer
  // than 4 discs wins over a side to move with fewer than 2.
  if (Count(opp) < 4) return 25000;
  if (Count(me) < 2) return -25000;
  return Combine(Terms(me, opp, candidateCount, geometry), candidateCount, weights);
}

int16_t EvaluateLeaf(const Board& board, int16_t me, int16_t candidateCount, const EdgeLines& edgeLines,
                     const EvalWeights& weights) {
  const bits::BitPosition p = bits::FromBoard(board);
  return EvaluateBits(p.Of(me), p.Of(static_cast<int16_t>(-me)), candidateCount, MakeEvalGeometry(edgeLines),
                      weights);
}

}  // namespace kav5

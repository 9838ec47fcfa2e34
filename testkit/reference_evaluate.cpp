// The reference engine: the evaluation. See reference_engine.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "testkit/reference_common.h"
#include "testkit/reference_engine.h"

namespace kav5::reference {
namespace {

// Scratch tables filled by ScanMoves and the disc loop of EvaluateLeaf, indexed by colour slot.
// Rows and columns are 1..8, and index 0 is left unused.
struct EvalTables {
  const Board* board = nullptr;
  int mobility[2] = {0, 0};    // [colour slot]
  // For a disc of this slot's colour, the number of (move, direction) pairs of the other colour
  // that would flip it. Non-zero means the disc can be flipped next move.
  int exposure[2][9][9] = {};  // [colour slot][row][column]
  // 1 where this slot's colour has a legal move.
  int legal[2][9][9] = {};
  int discs[2] = {0, 0};
  int safe[2] = {0, 0};
  int frontier[2] = {0, 0};
};

// Colours are +1 and -1 (opp is -me): 1 goes to slot 1, and every other value to slot 0.
int Slot(int colour) {
  return colour == 1 ? 1 : 0;
}

bool IsXSquare(int r, int c) {
  return (r == 2 || r == 7) && (c == 2 || c == 7);
}

// For each empty square, walks all eight directions over other's discs. A run of n >= 1 closed by
// a mover disc makes the square legal and adds 1 to the exposure of each of those n discs.
// Mobility counts legal squares other than the four X-squares.
void ScanMoves(EvalTables& t, int mover) {
  const Board& b = *t.board;
  int other = -mover;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (b(r, c) != 0) continue;
      bool any = false;
      for (int d = 1; d <= 8; ++d) {
        int rr = r + kDirRow[d], cc = c + kDirCol[d], n = 0;
        while (OnBoard(rr, cc) && b(rr, cc) == other) {
          ++n;
          rr += kDirRow[d];
          cc += kDirCol[d];
        }
        if (n >= 1 && OnBoard(rr, cc) && b(rr, cc) == mover) {
          for (int i = 1; i <= n; ++i) t.exposure[Slot(other)][r + i * kDirRow[d]][c + i * kDirCol[d]] += 1;
          any = true;
        }
      }
      if (any) {
        t.legal[Slot(mover)][r][c] = 1;
        if (!IsXSquare(r, c)) t.mobility[Slot(mover)] += 1;
      }
    }
  }
}

// Clamps in long before narrowing, so an out-of-range value saturates instead of wrapping.
int16_t Clamp16(long v, long lo, long hi) {
  return static_cast<int16_t>(std::clamp(v, lo, hi));
}

// For each of the eight edge lines, e[0..6] are the squares from the start (sr, sc) along step
// (dr, dc). K is the square just behind the start, and FX, FY and I1 are one step inward from
// e[5], e[4] and e[1]. Pattern scores are added in the me branch and mirrored with opposite signs
// in the opp branch.
int16_t EdgeLinesTerm(const EvalTables& t, int me, const EdgeLines& el) {
  const Board& b = *t.board;
  int opp = -me;
  int edge = 0;
  auto at = [&](int r, int c) { return static_cast<int>(b(r, c)); };
  auto exposed = [&](int r, int c) { return b(r, c) != 0 && t.exposure[Slot(b(r, c))][r][c] != 0; };
  for (int k = 1; k <= 8; ++k) {
    // el(1, ·, k) holds rows and el(2, ·, k) holds columns; entry 1 is the start square and entry
    // 2 the step along the line.
    int sr = el(1, 1, k), sc = el(2, 1, k), dr = el(1, 2, k), dc = el(2, 2, k);
    int nr = 0, nc = 0;  // into the board, perpendicular to the edge
    // On a line along a row (dr == 0), inward is +1 from row 1 and -1 otherwise. On a line along a
    // column, inward is +1 from column 1 and -1 otherwise.
    if (dr == 0)
      nr = sr == 1 ? 1 : -1;
    else
      nc = sc == 1 ? 1 : -1;
    int kr = sr - dr, kc = sc - dc;
    int pr[7], pc[7], e[7];
    for (int i = 0; i <= 6; ++i) {
      pr[i] = sr + i * dr;
      pc[i] = sc + i * dc;
      e[i] = at(pr[i], pc[i]);
    }
    int fxr = pr[5] + nr, fxc = pc[5] + nc, fyr = pr[4] + nr, fyc = pc[4] + nc;
    int i1r = pr[1] + nr, i1c = pc[1] + nc;
    int K = at(kr, kc), S = e[0], FX = at(fxr, fxc), FY = at(fyr, fyc), I1 = at(i1r, i1c);
    // Steps inward from FX over discs of `over` and reports whether the first other square holds
    // `target`. For example, from FX over opp discs it asks whether a me disc closes the run.
    auto walkReaches = [&](int over, int target) {
      int r = fxr, c = fxc;
      while (OnBoard(r, c) && b(r, c) == over) {
        r += nr;
        c += nc;
      }
      return OnBoard(r, c) && b(r, c) == target;
    };
    // With an empty start, only e[1] matters. s gives its owner the sign: if e[1] is opp, s = -1,
    // the +35 becomes -35 and the -15 becomes +15.
    if (S == 0) {
      if (e[1] == 0) continue;
      int s = e[1] == me ? 1 : -1;
      if (I1 != 0 && I1 == -e[1] && !exposed(pr[1], pc[1])) edge += 35 * s;
      if (exposed(pr[1], pc[1]) && !exposed(pr[2], pc[2])) edge -= 15 * s;
    } else if (S == me) {
      if (K == opp && !exposed(sr, sc)) edge += 45;
      // Any disc behind the start ends the line's scoring here.
      if (K != 0) continue;
      if (exposed(sr, sc)) {
        // f[1] starts at 1 and is cleared by any empty square among e[1..6], so it survives only
        // when those six squares are full.
        int f[6] = {0, 1, 0, 0, 0, 0};
        for (int i = 1; i <= 3; ++i) {
          if (e[i] == 0) f[1] = 0;
          if (e[i] == opp) {
            // f[2] needs f[1] still set at this point, that is, no empty square yet between the
            // start and this opp disc.
            if (f[1] == 1 && e[i + 1] == me) f[2] = 1;
            if (e[i + 1] == 0) {
              if (e[i + 2] == opp) f[3] = 1;
              if (e[i + 2] == 0 && e[i + 3] == me) f[4] = 1;
            }
          }
        }
        for (int i = 4; i <= 5; ++i) {
          if (e[i] == 0) f[1] = 0;
          if (e[i] == opp && f[1] == 1 && e[i + 1] == me) f[2] = 1;
        }
        if (e[6] == 0) f[1] = 0;
        if (e[6] == opp) f[5] = 1;
        // f[2] costs 70 on top of the 300 that every flag brings. With no flag set, the line costs
        // only 10.
        if (f[2] == 1) edge -= 70;
        if (f[1] || f[2] || f[3] || f[4] || f[5])
          edge -= 300;
        else
          edge -= 10;
      } else {
        int f[5] = {0, 0, 0, 0, 0};
        if (e[1] == 0) {
          if (e[2] == 0 && e[3] == 0 && e[4] == opp) edge -= 25;
          if (e[2] == me) f[1] = 1;
          if (e[2] == opp && e[3] == 0 && e[4] == opp) f[4] = 1;
        }
        if (e[2] == 0 && e[1] == me && e[3] == me) f[1] = 1;
        if (e[3] == 0 && e[2] == me && e[4] == me) f[1] = 1;
        if (e[4] == 0 && e[3] == me && e[5] == me) f[1] = 1;
        // An occupied e[5] earns 35 and skips the e[4] patterns.
        if (e[5] != 0) {
          edge += 35;
        } else if (e[4] == me) {
          if (e[6] == me) f[1] = 1;
          if (e[1] == me && e[2] == me && e[3] == me) {
            if (FY == opp) {
              if (FX != me) f[1] = 0;
              if (e[6] != me && FX == opp && walkReaches(opp, me)) edge -= 200;
            }
            if (FY == me) {
              edge -= 50;
              if (FX == opp)
                edge -= 200;
              else if (FX == me)
                edge -= 100;
            }
          }
        }
        if (e[6] == opp) f[2] = 1;
        if (f[1] || f[2])
          edge -= 300;
        else
          edge -= 10;
        // f[3] is tried only when neither f[1] nor f[2] was set, and then it costs a further 100.
        if (f[1] == 0 && f[2] == 0 && FX == opp && !exposed(fxr, fxc) && e[5] == 0) {
          if ((e[4] == 0 && e[3] == me) || (e[4] == opp && e[3] == 0 && e[2] == me) ||
              (e[4] == opp && e[3] == opp && e[2] == 0 && e[1] == me) ||
              (e[4] == opp && e[3] == opp && e[2] == opp && e[1] == 0))
            f[3] = 1;
          if (f[3] == 1) edge -= 100;
        }
      }
    } else {  // S holds opp
      // This branch mirrors the me-start branch with the signs reversed: flags add 300 here
      // instead of subtracting it.
      if (K == me && !exposed(sr, sc)) edge -= 45;
      int f[5] = {0, 0, 0, 0, 0};
      if (exposed(sr, sc)) f[1] = 1;
      if (e[6] == me) f[3] = 1;
      if (f[1] == 0 && f[3] == 0 && e[1] == 0) {
        if (e[2] == opp) f[4] = 1;
        if (e[2] == 0) {
          if (e[3] == me) f[2] = 1;
          if (e[3] == 0 && e[4] == me) edge += 25;
        }
      }
      if (e[1] == opp && e[2] == 0) {
        if (e[3] == 0 && e[4] == me) f[2] = 1;
        if (e[3] == opp) f[4] = 1;
      }
      if (e[2] == opp && e[3] == 0) {
        if (e[4] == opp) f[4] = 1;
        if (e[4] == 0 && e[5] == me) f[2] = 1;
      }
      if (e[3] == opp && e[4] == 0 && e[5] == opp) f[4] = 1;
      if (e[4] == opp) {
        if (e[5] == me && e[6] == opp) edge += 70;
        if (e[5] == 0 && e[6] == opp) f[4] = 1;
        if (e[5] == opp) {
          edge -= 35;
        } else if (e[1] == opp && e[2] == opp && e[3] == opp) {
          if (FY == me) {
            if (FX != opp) f[4] = 0;
            if (e[6] != opp && FX == me && walkReaches(me, opp)) edge += 200;
          }
          if (FY == opp) {
            edge += 50;
            if (FX == me)
              edge += 200;
            else if (FX == opp)
              edge += 100;
            // Uses both colours' legal tables at e[5]: the case where only opp can play there
            // costs 100.
            if (e[6] == opp && FX == opp && t.legal[Slot(me)][pr[5]][pc[5]] == 0 &&
                t.legal[Slot(opp)][pr[5]][pc[5]] == 1)
              edge -= 100;
          }
        }
      }
      if (f[1] || f[2] || f[3] || f[4])
        edge += 300;
      else
        edge += 10;
    }
  }
  return static_cast<int16_t>(edge);
}

}  // namespace

// Fills the move, exposure and legality tables for both colours, counts discs, safe discs and
// frontier, then combines disc, safety, mobility, corner, edge, frontier and parity terms from
// me's side. The sum is clamped to -29999..29999.
int16_t EvaluateLeaf(const Board& b, int16_t me, int16_t candidateCount, const EdgeLines& edgeLines,
                     const EvalWeights& weights) {
  // 1-3: moves, exposure and legality of both colours.
  int opp = -me;
  EvalTables t;
  t.board = &b;
  // Each call writes only its own colour's legality and mobility and the other colour's exposure,
  // so the two calls touch disjoint slots.
  ScanMoves(t, opp);
  ScanMoves(t, me);
  // 4: discs, safe discs, frontier.
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      int x = b(r, c);
      if (x == 0) continue;
      // A disc with zero exposure cannot be flipped by any single reply, and counts as safe.
      if (t.exposure[Slot(x)][r][c] == 0) t.safe[Slot(x)] += 1;
      for (int d = 1; d <= 8; ++d) {
        int rr = r + kDirRow[d], cc = c + kDirCol[d];
        if (!OnBoard(rr, cc)) continue;
        // Each on-board neighbour not of x's colour adds 1, and an empty one adds 2 more for me or
        // 1 more for opp: an empty neighbour of a me disc counts 3, and of an opp disc 2.
        if (b(rr, cc) != x) t.frontier[Slot(x)] += 1;
        if (b(rr, cc) == 0) t.frontier[Slot(x)] += (x == me ? 2 : 1);
      }
      t.discs[Slot(x)] += 1;
    }
  }
  // 5: parity.
  int16_t parity = 0;
  // Parity is counted only when there are 30 or fewer candidates (empty squares).
  if (candidateCount <= 30) {
    const int quadrantRow[4] = {1, 5, 1, 5}, quadrantCol[4] = {1, 1, 5, 5};
    for (int q = 0; q < 4; ++q) {
      int e = 0, mm = 0, mo = 0;
      for (int r = quadrantRow[q]; r < quadrantRow[q] + 4; ++r) {
        for (int c = quadrantCol[q]; c < quadrantCol[q] + 4; ++c) {
          if (b(r, c) == 0) ++e;
          if (t.legal[Slot(me)][r][c]) ++mm;
          if (t.legal[Slot(opp)][r][c]) ++mo;
        }
      }
      // Quadrants with no empty square or more than eight are skipped.
      if (e == 0 || e > 8) continue;
      if (e == 1) {
        parity = static_cast<int16_t>(parity + 800 * (mm - mo));
      } else {
        // f = 4000 / 5^e: e = 2 gives 160, e = 3 gives 32, e = 4 gives 6, e = 5 gives 1, and e >=
        // 6 gives 0. For e = 2, mm = 1 and mo = 0: 160 * 3^-1 = 53.3, which rounds to a 53 gain.
        int f = 4000 / static_cast<int>(std::pow(5, e));
        double power = (e % 2 == 0) ? std::pow(3.0, mo - mm) : std::pow(3.0, mm - mo);
        parity = static_cast<int16_t>(std::nearbyint(parity + f * power));
      }
    }
  }
  // 6: edge access.
  int edge = 0;
  bool meOnEdge = false, oppOnEdge = false;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      // Only the 28 squares of the outer ring are looked at.
      if (r != 1 && r != 8 && c != 1 && c != 8) continue;
      if (b(r, c) == me || t.legal[Slot(me)][r][c]) meOnEdge = true;
      if (b(r, c) == opp || t.legal[Slot(opp)][r][c]) oppOnEdge = true;
    }
  }
  // A colour with neither a disc nor a legal move on the ring moves the value by 100: down for me,
  // up for opp.
  if (!meOnEdge) edge -= 100;
  if (!oppOnEdge) edge += 100;
  // 7: edge lines.
  int16_t edgeTerm = static_cast<int16_t>(edge + EdgeLinesTerm(t, me, edgeLines));

  // Combination.
  int dMe = t.discs[Slot(me)], dOpp = t.discs[Slot(opp)];
  long v = 0;
  // Both checks run, so with dMe < 2 and dOpp < 4 the value is 25000. Reaching the division below
  // guarantees dMe >= 2 and dOpp >= 4.
  if (dMe < 2) v = -25000;
  if (dOpp < 4) v = 25000;
  if (v == 0) {
    // dMe = 20 and dOpp = 30 give 30 * 100 / 20 - 100 = 50.
    int16_t discTerm = Clamp16(dOpp * 100 / dMe - 100, -100, 100);
    int16_t safeTerm = static_cast<int16_t>(t.safe[Slot(me)] * 100 / dMe - t.safe[Slot(opp)] * 100 / dOpp);
    // A zero opp mobility is replaced by 1 so that it can divide.
    int mobOpp = t.mobility[Slot(opp)] == 0 ? 1 : t.mobility[Slot(opp)];
    // Me 6 and opp 4 give 6 * 170 / 4 - 170 = 85. The result is held to -250..250.
    int16_t mobilityTerm = Clamp16(t.mobility[Slot(me)] * 170 / mobOpp - 170, -250, 250);
    int cornerSum = b(1, 1) + b(1, 8) + b(8, 1) + b(8, 8);
    // Each corner of me's colour adds 250, and each of opp's subtracts 250.
    int16_t cornerTerm = static_cast<int16_t>(cornerSum * me * 250);
    std::array<std::array<int, 9>, 9> cornerCopy{};
    const int cr[4] = {1, 1, 8, 8}, cc[4] = {1, 8, 1, 8};
    const int xr[4] = {2, 2, 7, 7}, xc[4] = {2, 7, 2, 7};
    int xSum = 0, cSum = 0;
    for (int i = 0; i < 4; ++i) {
      int rowStep = cr[i] == 1 ? 1 : -1, colStep = cc[i] == 1 ? 1 : -1;
      bool empty = b(cr[i], cc[i]) == 0;
      // X- and C-squares count only beside an empty corner, and are otherwise copied as 0. Each me
      // disc on one costs 200 (X-square) or 10 (C-square), and each opp disc gains the same.
      cornerCopy[xr[i]][xc[i]] = empty ? b(xr[i], xc[i]) : 0;
      cornerCopy[cr[i]][cc[i] + colStep] = empty ? b(cr[i], cc[i] + colStep) : 0;
      cornerCopy[cr[i] + rowStep][cc[i]] = empty ? b(cr[i] + rowStep, cc[i]) : 0;
      xSum += cornerCopy[xr[i]][xc[i]];
      cSum += cornerCopy[cr[i]][cc[i] + colStep] + cornerCopy[cr[i] + rowStep][cc[i]];
    }
    cornerTerm = static_cast<int16_t>(cornerTerm - xSum * me * 200);
    cornerTerm = static_cast<int16_t>(cornerTerm - cSum * me * 10);
    int16_t frontierTerm =
        static_cast<int16_t>(t.frontier[Slot(opp)] * 100 / dOpp - t.frontier[Slot(me)] * 100 / dMe);
    // The disc term is scaled by the number of candidates, so it weighs more with more empty
    // squares.
    v = static_cast<long>(candidateCount) * discTerm;
    // With weights[1] == 1 the other weights are ignored. Otherwise each term is multiplied by its
    // weight, with intermediates narrowed to int16_t first.
    if (weights[1] == 1) {
      v = v / 5 + (100 * safeTerm) / candidateCount + 8 * (edgeTerm + cornerTerm) + 3 * mobilityTerm +
          frontierTerm + parity;
    } else {
      int16_t positional = static_cast<int16_t>(3 * mobilityTerm + 8 * (edgeTerm + cornerTerm));
      int16_t safe100 = static_cast<int16_t>(100 * safeTerm);
      int16_t frontierWeighted = static_cast<int16_t>(weights[4] * frontierTerm);
      int16_t parityWeighted = static_cast<int16_t>(weights[5] * parity);
      v = (v / 5) * weights[1] + static_cast<long>(safe100 / candidateCount) * weights[2] +
          static_cast<long>(positional) * weights[3] + frontierWeighted + parityWeighted;
    }
  }
  return Clamp16(v, -29999, 29999);
}

}  // namespace kav5::reference

// The reference engine: see reference_engine.h.
#include "tests/engine/reference_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kav5::reference {
namespace {

// Direction 0 is unused; directions 1-8 run clockwise from one row up through all eight
// neighbours, matching the 1..8 loops below.
constexpr int kDirRow[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDirCol[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};

// Squares are addressed 1-based, with rows and columns 1..8.
bool OnBoard(int r, int c) { return r >= 1 && r <= 8 && c >= 1 && c <= 8; }

// ---------------------------------------------------------------------------------------------
// Evaluation

struct EvalTables {
  // Every table below describes the board this points to, so it must be set before ScanMoves runs.
  const Board* board = nullptr;
  int mobility[2] = {0, 0};         // [colour slot]
  // For the disc on [row][column], the count of (move, direction) pairs of the other colour that
  // would flip it; zero means no current move turns it.
  int exposure[2][9][9] = {};       // [colour slot][row][column]
  // 1 at each empty square where that colour has a legal move.
  int legal[2][9][9] = {};
  int discs[2] = {0, 0};
  // Discs of that colour whose exposure is zero.
  int safe[2] = {0, 0};
  // Weighted count of differing or empty neighbours, filled in EvaluateLeaf.
  int frontier[2] = {0, 0};
};

// Colour 1 maps to slot 1; every other value, including -1, maps to slot 0.
int Slot(int colour) { return colour == 1 ? 1 : 0; }

// The four squares diagonally next to a corner.
bool IsXSquare(int r, int c) { return (r == 2 || r == 7) && (c == 2 || c == 7); }

// For each empty square and direction, a run of at least one other-colour disc closed by a mover's
// disc makes a move; each disc in that run gains one exposure. X-squares are marked legal but left
// out of mobility.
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

// Clamps in long before narrowing, so the int16 cast cannot wrap.
int16_t Clamp16(long v, long lo, long hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

// For each of the eight lines in el, reads a start square (row el(1,1,k), column el(2,1,k)) and a
// step, then scores patterns on the seven squares from the start. The result is from me's view:
// opponent-favouring patterns on my start square subtract and the mirrored patterns on the
// opponent's add.
int16_t EdgeLinesTerm(const EvalTables& t, int me, const EdgeLines& el) {
  const Board& b = *t.board;
  int opp = -me;
  int edge = 0;
  auto at = [&](int r, int c) { return static_cast<int>(b(r, c)); };
  auto exposed = [&](int r, int c) { return b(r, c) != 0 && t.exposure[Slot(b(r, c))][r][c] != 0; };
  for (int k = 1; k <= 8; ++k) {
    int sr = el(1, 1, k), sc = el(2, 1, k), dr = el(1, 2, k), dc = el(2, 2, k);
    int nr = 0, nc = 0;  // into the board, perpendicular to the edge
    // A line running along a row gets a vertical inward step, +1 when it starts on row 1 and -1
    // otherwise; a line along a column gets a horizontal one in the same way.
    if (dr == 0) nr = sr == 1 ? 1 : -1; else nc = sc == 1 ? 1 : -1;
    // K is the square one step back from the start along the line.
    int kr = sr - dr, kc = sc - dc;
    int pr[7], pc[7], e[7];
    for (int i = 0; i <= 6; ++i) {
      pr[i] = sr + i * dr;
      pc[i] = sc + i * dc;
      e[i] = at(pr[i], pc[i]);
    }
    // FX and FY are the squares one step inward from e[5] and e[4]; I1 is inward from e[1].
    int fxr = pr[5] + nr, fxc = pc[5] + nc, fyr = pr[4] + nr, fyc = pc[4] + nc;
    int i1r = pr[1] + nr, i1c = pc[1] + nc;
    int K = at(kr, kc), S = e[0], FX = at(fxr, fxc), FY = at(fyr, fyc), I1 = at(i1r, i1c);
    // Starting at FX itself and moving inward, skips discs of colour over and tells whether the
    // first square after them holds target.
    auto walkReaches = [&](int over, int target) {
      int r = fxr, c = fxc;
      while (OnBoard(r, c) && b(r, c) == over) {
        r += nr;
        c += nc;
      }
      return OnBoard(r, c) && b(r, c) == target;
    };
    // Start square empty: scored for whoever owns e[1], +35 when the inward neighbour is the other
    // colour and e[1] cannot be flipped, -15 when e[1] can be flipped but e[2] cannot.
    if (S == 0) {
      if (e[1] == 0) continue;
      int s = e[1] == me ? 1 : -1;
      if (I1 != 0 && I1 == -e[1] && !exposed(pr[1], pc[1])) edge += 35 * s;
      if (exposed(pr[1], pc[1]) && !exposed(pr[2], pc[2])) edge -= 15 * s;
    } else if (S == me) {
      if (K == opp && !exposed(sr, sc)) edge += 45;
      // With K occupied the rest of this line is not scored.
      if (K != 0) continue;
      if (exposed(sr, sc)) {
        // f[1] starts set and is cleared by any empty square among e[1..6], so it survives only on
        // a full run; f[2] marks an opponent disc followed by mine with no empty before it.
        int f[6] = {0, 1, 0, 0, 0, 0};
        for (int i = 1; i <= 3; ++i) {
          if (e[i] == 0) f[1] = 0;
          if (e[i] == opp) {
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
        if (f[2] == 1) edge -= 70;
        // Any flag costs 300 (f[2] a further 70); an exposed start square with no flag still costs
        // 10.
        if (f[1] || f[2] || f[3] || f[4] || f[5]) edge -= 300; else edge -= 10;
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
        // An occupied e[5] earns +35 and skips the e[4] patterns.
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
              if (FX == opp) edge -= 200; else if (FX == me) edge -= 100;
            }
          }
        }
        if (e[6] == opp) f[2] = 1;
        if (f[1] || f[2]) edge -= 300; else edge -= 10;
        // An extra 100 is taken only when no main flag was set, FX is an unflippable opponent disc
        // and e[5] is empty.
        if (f[1] == 0 && f[2] == 0 && FX == opp && !exposed(fxr, fxc) && e[5] == 0) {
          if ((e[4] == 0 && e[3] == me) || (e[4] == opp && e[3] == 0 && e[2] == me) ||
              (e[4] == opp && e[3] == opp && e[2] == 0 && e[1] == me) ||
              (e[4] == opp && e[3] == opp && e[2] == opp && e[1] == 0))
            f[3] = 1;
          if (f[3] == 1) edge -= 100;
        }
      }
    } else {  // S holds opp
      // Mirror of the branch above with the signs reversed; unlike it, a non-empty K does not stop
      // the line.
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
            if (FX == me) edge += 200; else if (FX == opp) edge += 100;
            // A further 100 comes back when e[5] is a legal square for the opponent only.
            if (e[6] == opp && FX == opp && t.legal[Slot(me)][pr[5]][pc[5]] == 0 &&
                t.legal[Slot(opp)][pr[5]][pc[5]] == 1)
              edge -= 100;
          }
        }
      }
      // Any flag gives +300, otherwise +10.
      if (f[1] || f[2] || f[3] || f[4]) edge += 300; else edge += 10;
    }
  }
  return static_cast<int16_t>(edge);
}

}  // namespace

// Scores b for me in [-29999, 29999] from scanned moves, discs, parity, edge and corner terms,
// combined either in a fixed mix when weights[1] is 1 or with weights[1..5]. Both ScanMoves calls
// must run before the disc loop, which reads exposure written by both.
int16_t EvaluateLeaf(const Board& b, int16_t me, int16_t candidateCount, const EdgeLines& edgeLines,
                     const EvalWeights& weights) {
  // 1-3: moves, exposure and legality of both colours.
  int opp = -me;
  EvalTables t;
  t.board = &b;
  ScanMoves(t, opp);
  ScanMoves(t, me);
  // 4: discs, safe discs, frontier.
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      int x = b(r, c);
      if (x == 0) continue;
      if (t.exposure[Slot(x)][r][c] == 0) t.safe[Slot(x)] += 1;
      for (int d = 1; d <= 8; ++d) {
        int rr = r + kDirRow[d], cc = c + kDirCol[d];
        if (!OnBoard(rr, cc)) continue;
        // Each on-board neighbour of another value adds 1, and an empty neighbour adds again: 2
        // more for me, 1 more for the opponent, so an empty neighbour counts 3 for me and 2 for
        // the opponent.
        if (b(rr, cc) != x) t.frontier[Slot(x)] += 1;
        if (b(rr, cc) == 0) t.frontier[Slot(x)] += (x == me ? 2 : 1);
      }
      t.discs[Slot(x)] += 1;
    }
  }
  // 5: parity.
  int16_t parity = 0;
  // Parity is scored only when candidateCount is at most 30.
  if (candidateCount <= 30) {
    // Quadrant corners: top-left, bottom-left, top-right, bottom-right.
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
      // Full quadrants and quadrants with more than 8 empties add nothing.
      if (e == 0 || e > 8) continue;
      if (e == 1) {
        parity = static_cast<int16_t>(parity + 800 * (mm - mo));
      } else {
        // 4000 / 5^e gives 160, 32, 6 and 1 for e = 2..5 and 0 from 6 up. For e = 3 with mm = 2
        // and mo = 1 the odd case gives 32 * 3^1 = 96.
        int f = 4000 / static_cast<int>(std::pow(5, e));
        double power = (e % 2 == 0) ? std::pow(3.0, mo - mm) : std::pow(3.0, mm - mo);
        parity = static_cast<int16_t>(std::nearbyint(parity + f * power));
      }
    }
  }
  // 6: edge access.
  int edge = 0;
  // A side with neither a disc nor a legal move on any edge square costs me 100 when it is me and
  // earns 100 when it is the opponent.
  bool meOnEdge = false, oppOnEdge = false;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (r != 1 && r != 8 && c != 1 && c != 8) continue;
      if (b(r, c) == me || t.legal[Slot(me)][r][c]) meOnEdge = true;
      if (b(r, c) == opp || t.legal[Slot(opp)][r][c]) oppOnEdge = true;
    }
  }
  if (!meOnEdge) edge -= 100;
  if (!oppOnEdge) edge += 100;
  // 7: edge lines.
  int16_t edgeTerm = static_cast<int16_t>(edge + EdgeLinesTerm(t, me, edgeLines));

  // Combination.
  int dMe = t.discs[Slot(me)], dOpp = t.discs[Slot(opp)];
  long v = 0;
  // Near-wipeouts are decided outright; the opponent check runs second and wins when both hold.
  // Both also keep dMe and dOpp nonzero for the divisions below.
  if (dMe < 2) v = -25000;
  if (dOpp < 4) v = 25000;
  if (v == 0) {
    // For dMe = 20 and dOpp = 30: 3000 / 20 - 100 = 50, so this term grows as the opponent holds
    // more discs.
    int16_t discTerm = Clamp16(dOpp * 100 / dMe - 100, -100, 100);
    int16_t safeTerm = static_cast<int16_t>(t.safe[Slot(me)] * 100 / dMe - t.safe[Slot(opp)] * 100 / dOpp);
    // An opponent without mobility counts as 1, so dividing by it is always defined. For 6 against
    // 4 moves: 6 * 170 / 4 - 170 = 85.
    int mobOpp = t.mobility[Slot(opp)] == 0 ? 1 : t.mobility[Slot(opp)];
    int16_t mobilityTerm = Clamp16(t.mobility[Slot(me)] * 170 / mobOpp - 170, -250, 250);
    int cornerSum = b(1, 1) + b(1, 8) + b(8, 1) + b(8, 8);
    // With colours ±1, each corner of mine adds 250 and each of the opponent's subtracts 250.
    int16_t cornerTerm = static_cast<int16_t>(cornerSum * me * 250);
    std::array<std::array<int, 9>, 9> cornerCopy{};
    const int cr[4] = {1, 1, 8, 8}, cc[4] = {1, 8, 1, 8};
    const int xr[4] = {2, 2, 7, 7}, xc[4] = {2, 7, 2, 7};
    int xSum = 0, cSum = 0;
    for (int i = 0; i < 4; ++i) {
      int rowStep = cr[i] == 1 ? 1 : -1, colStep = cc[i] == 1 ? 1 : -1;
      bool empty = b(cr[i], cc[i]) == 0;
      // The X-square and the two edge neighbours of a corner count only while that corner is
      // empty; otherwise cornerCopy holds 0 there. Each X disc then weighs 200 and each edge
      // neighbour 10, against its owner.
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
    v = static_cast<long>(candidateCount) * discTerm;
    // Both branches divide by candidateCount, which must be nonzero here.
    if (weights[1] == 1) {
      v = v / 5 + (100 * safeTerm) / candidateCount + 8 * (edgeTerm + cornerTerm) + 3 * mobilityTerm +
          frontierTerm + parity;
    } else {
      // These intermediates are narrowed to int16 before the weights multiply them.
      int16_t positional = static_cast<int16_t>(3 * mobilityTerm + 8 * (edgeTerm + cornerTerm));
      int16_t safe100 = static_cast<int16_t>(100 * safeTerm);
      int16_t frontierWeighted = static_cast<int16_t>(weights[4] * frontierTerm);
      int16_t parityWeighted = static_cast<int16_t>(weights[5] * parity);
      v = (v / 5) * weights[1] + static_cast<long>(safe100 / candidateCount) * weights[2] +
          static_cast<long>(positional) * weights[3] + frontierWeighted + parityWeighted;
    }
  }
  // The clamp keeps every evaluation above the -30000 starting best used by the searches.
  return Clamp16(v, -29999, 29999);
}

// ---------------------------------------------------------------------------------------------
// Midgame search

namespace {

// Ply args->plies is the root and ply 0 the leaf; a move at ply p writes its board into p-1.
// plyState is 0 before any move, -1 once one was played and 1 after the side passed and flipped.
// bestLines[p][q] is the candidate played at ply q in p's best line.
struct SearchTables {
  SearchMoveArgs* args = nullptr;
  const std::function<bool()>* quit = nullptr;
  const RootImprovement* onImprovement = nullptr;
  uint64_t nodes = 0;
  bool stopped = false;
  int16_t plyBoards[11][10][10] = {};
  int16_t plySide[11] = {};
  int16_t plyBest[11] = {};
  int16_t plyCandidate[11] = {};
  int16_t plyState[11] = {};
  int16_t bestLines[11][11] = {};
};

// The board is copied to p-1 only at the first direction that flips, so an illegal candidate
// leaves p-1 untouched. Runs are read from ply p while flips go to p-1, so flipping in one
// direction does not change the scan of the next.
bool ApplyMove(SearchTables& t, int p, int k) {
  int me = t.plySide[p], opp = -me;
  int r0 = t.args->candidateRows[k], c0 = t.args->candidateCols[k];
  bool legal = false;
  for (int d = 1; d <= 8; ++d) {
    int r = r0 + kDirRow[d], c = c0 + kDirCol[d], n = 0;
    while (OnBoard(r, c) && t.plyBoards[p][r][c] == opp) {
      ++n;
      r += kDirRow[d];
      c += kDirCol[d];
    }
    if (n == 0 || !OnBoard(r, c) || t.plyBoards[p][r][c] != me) continue;
    if (!legal) std::copy(&t.plyBoards[p][0][0], &t.plyBoards[p][0][0] + 100, &t.plyBoards[p - 1][0][0]);
    t.plyBoards[p - 1][r0][c0] = static_cast<int16_t>(me);
    for (int i = 1; i <= n; ++i) t.plyBoards[p - 1][r0 + i * kDirRow[d]][c0 + i * kDirCol[d]] = static_cast<int16_t>(me);
    legal = true;
  }
  return legal;
}

Board BoardOfPly(const SearchTables& t, int p) {
  Board b;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) b(r, c) = t.plyBoards[p][r][c];
  return b;
}

// A disc margin times 5,000,000 saturates: a one-disc win already gives 29999, and only a draw
// gives 0.
int16_t GameOverScore(const SearchTables& t, int p) {
  long s = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s += t.plyBoards[p][r][c];
  return static_cast<int16_t>(std::clamp(s * 500 * 10000, -29999L, 29999L));
}

// Counts one node per call; once the quit callback returns true, stopped stays set and displayMode
// becomes 999.
bool Poll(SearchTables& t) {
  ++t.nodes;
  if (*t.quit && (*t.quit)()) {
    t.args->displayMode = 999;
    t.stopped = true;
  }
  return t.stopped;
}

void SearchNode(SearchTables& t, int p);

// The child's best is from its own side's view; for colours ±1 the side product is +1 when the
// same side moved again after a pass and -1 otherwise, which negates the value.
int16_t ChildValue(SearchTables& t, int p) {
  return static_cast<int16_t>(t.plySide[p - 1] * t.plySide[p] * t.plyBest[p - 1]);
}

void RunChild(SearchTables& t, int p) {
  auto& a = *t.args;
  // At ply 1 the child is a leaf: board 0 is evaluated for the side opposite ply 1 without
  // checking for a pass, and the line is the candidates currently chosen at each ply.
  if (p - 1 == 0) {
    t.plySide[0] = static_cast<int16_t>(-t.plySide[1]);
    t.plyBest[0] = EvaluateLeaf(BoardOfPly(t, 0), t.plySide[0], a.candidateCount, a.edgeLines, a.weights);
    for (int q = 1; q <= a.plies; ++q) t.bestLines[0][q] = t.plyCandidate[q];
  } else {
    SearchNode(t, p - 1);
  }
}

void SearchRoot(SearchTables& t) {
  auto& a = *t.args;
  int p = a.plies;
  if (Poll(t)) return;
  t.plyState[p] = 0;
  t.plySide[p] = a.sideToMove;
  t.plyBest[p] = -30000;
  for (;;) {
    t.plyCandidate[p] = 0;
    for (;;) {
      t.plyCandidate[p] += 1;
      if (t.plyCandidate[p] > a.candidateCount) break;
      bool legal = ApplyMove(t, p, t.plyCandidate[p]);
      // After the root side has passed, the first legal reply of the other side ends the search
      // without setting a move or value.
      if (t.plyState[p] == 1 && legal) return;
      if (!legal) continue;
      t.plyState[p] = -1;
      SearchNode(t, p - 1);
      if (t.stopped) return;
      int16_t v = ChildValue(t, p);
      // Strict > keeps the earliest of tied root moves, while SearchNode's >= lets later ties win.
      if (v > t.plyBest[p]) {
        t.plyBest[p] = v;
        // 1 when the reply ply has the same side, meaning the opponent had to pass in this line.
        a.passState = t.plySide[p - 1] == t.plySide[p] ? 1 : 0;
        a.moveValue = v;
        for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = t.bestLines[p - 1][q];
        a.bestCandidate = t.bestLines[p][p];
        for (int q = 0; q <= kMaxPlies; ++q) a.bestLine[q] = q >= 1 && q <= a.plies ? t.bestLines[p][q] : 0;
        // Called on every root improvement with args already updated.
        if (*t.onImprovement) (*t.onImprovement)(a);
      }
    }
    // Neither colour could move: passState 2 and no move.
    if (t.plyState[p] == 1) {
      a.passState = 2;
      return;
    }
    if (t.plyState[p] == -1) {
      a.moveRow = a.candidateRows[t.bestLines[p][p]];
      a.moveCol = a.candidateCols[t.bestLines[p][p]];
      return;
    }
    t.plyState[p] = 1;
    t.plySide[p] = static_cast<int16_t>(-t.plySide[p]);
  }
}

// Same candidate loop as SearchRoot, but a candidate already played higher in the current line is
// skipped, since ApplyMove never checks that the square is empty.
void SearchNode(SearchTables& t, int p) {
  auto& a = *t.args;
  if (p == a.plies) return SearchRoot(t);
  if (Poll(t)) return;
  t.plyState[p] = 0;
  t.plySide[p] = static_cast<int16_t>(-t.plySide[p + 1]);
  t.plyBest[p] = -30000;
  for (;;) {
    t.plyCandidate[p] = 0;
    for (;;) {
      t.plyCandidate[p] += 1;
      if (t.plyCandidate[p] > a.candidateCount) break;
      bool played = false;
      for (int q = p + 1; q <= a.plies; ++q) played = played || t.plyCandidate[q] == t.plyCandidate[p];
      if (played) continue;
      if (!ApplyMove(t, p, t.plyCandidate[p])) continue;
      t.plyState[p] = -1;
      RunChild(t, p);
      if (t.stopped) return;
      int16_t v = ChildValue(t, p);
      // When the parent is the other side and this value cannot beat the parent's best, the index
      // jumps to candidateCount so the loop ends after this move.
      if (t.plySide[p + 1] != t.plySide[p] && -v <= t.plyBest[p + 1]) t.plyCandidate[p] = a.candidateCount;
      if (v >= t.plyBest[p]) {
        t.plyBest[p] = v;
        for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = t.bestLines[p - 1][q];
      }
    }
    // A played move ends the node; with none, the side flips and every candidate is tried again.
    if (t.plyState[p] == -1) return;
    if (t.plyState[p] == 0) {
      t.plyState[p] = 1;
      t.plySide[p] = static_cast<int16_t>(-t.plySide[p]);
      continue;
    }
    // Neither colour can move: the game ended here. No move at this ply or below it.
    t.plyBest[p] = static_cast<int16_t>(GameOverScore(t, p) * t.plySide[p]);
    // Plies above p keep their current candidates; p and below get 0.
    for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = q > p ? t.plyCandidate[q] : 0;
    return;
  }
}

}  // namespace

// The tables live on the heap because of their size; plies indexes arrays of 11, so it must be at
// most 10. Returns the nodes counted by Poll.
uint64_t SearchMove(SearchMoveArgs& args, const std::function<bool()>& quitRequested,
                    const RootImprovement& onImprovement) {
  auto t = std::make_unique<SearchTables>();
  t->args = &args;
  t->quit = &quitRequested;
  t->onImprovement = &onImprovement;
  args.passState = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) t->plyBoards[args.plies][r][c] = args.board(r, c);
  SearchNode(*t, args.plies);
  return t->nodes;
}

// ---------------------------------------------------------------------------------------------
// Endgame solver

namespace {

// Levels are numbered by empties left: level E is the root and level 1 the last square.
// levelSquares[L][1..L] lists the candidate indices still empty at level L and levelIndex is the
// position taken in that list.
struct SolverTables {
  SolveEndgameArgs* args = nullptr;
  int E = 0;
  uint64_t nodes = 0;
  int16_t levelBoards[16][9][9] = {};
  int16_t levelSide[16] = {};
  int16_t levelBest[16] = {};
  int16_t levelIndex[16] = {};
  int16_t levelState[16] = {};
  int16_t levelTry[16] = {};
  int16_t levelSquares[21][21] = {};
  int16_t levelLines[16][16] = {};
};

// Same move routine as ApplyMove, on 9x9 boards (81 values).
bool TryMove(SolverTables& t, int L, int s) {
  int me = t.levelSide[L], opp = -me;
  int a = t.args->candidateRows[s], b = t.args->candidateCols[s];
  bool legal = false;
  for (int d = 1; d <= 8; ++d) {
    int r = a + kDirRow[d], c = b + kDirCol[d], n = 0;
    while (OnBoard(r, c) && t.levelBoards[L][r][c] == opp) {
      ++n;
      r += kDirRow[d];
      c += kDirCol[d];
    }
    if (n == 0 || !OnBoard(r, c) || t.levelBoards[L][r][c] != me) continue;
    if (!legal) std::copy(&t.levelBoards[L][0][0], &t.levelBoards[L][0][0] + 81, &t.levelBoards[L - 1][0][0]);
    t.levelBoards[L - 1][a][b] = static_cast<int16_t>(me);
    for (int i = 1; i <= n; ++i) t.levelBoards[L - 1][a + i * kDirRow[d]][b + i * kDirCol[d]] = static_cast<int16_t>(me);
    legal = true;
  }
  return legal;
}

// Signed disc sum; positive favours colour 1.
int CountDiscs(const SolverTables& t, int L) {
  int s = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s += t.levelBoards[L][r][c];
  return s;
}

// With one square left, it is the entry of level 2's two-entry list that level 2 did not take. The
// side opposite level 2 tries it first and then the other side; if neither can play, board 1 is
// scored unchanged.
void LastSquare(SolverTables& t) {
  ++t.nodes;
  t.levelState[1] = 0;
  t.levelSide[1] = static_cast<int16_t>(-t.levelSide[2]);
  for (;;) {
    t.levelIndex[1] = 0;
    t.levelSquares[1][1] = t.levelIndex[2] == 1 ? t.levelSquares[2][2] : t.levelSquares[2][1];
    t.levelTry[1] = t.levelSquares[1][1];
    if (TryMove(t, 1, t.levelTry[1])) t.levelState[1] = -1;
    if (t.levelState[1] == -1) {
      t.levelBest[1] = static_cast<int16_t>(t.levelSide[1] * CountDiscs(t, 0));
      t.levelLines[1][1] = t.levelTry[1];
      for (int k = 2; k <= t.E; ++k) t.levelLines[1][k] = t.levelSquares[k][t.levelIndex[k]];
      return;
    }
    if (t.levelState[1] == 1) {
      t.levelBest[1] = static_cast<int16_t>(t.levelSide[1] * CountDiscs(t, 1));
      t.levelLines[1][1] = 0;  // nobody could take the last square
      for (int k = 2; k <= t.E; ++k) t.levelLines[1][k] = t.levelSquares[k][t.levelIndex[k]];
      return;
    }
    t.levelState[1] = 1;
    t.levelSide[1] = static_cast<int16_t>(-t.levelSide[1]);
  }
}

// Builds level L's list by dropping the entry taken at level L+1, e.g. {3, 5, 7} with index 2
// taken becomes {3, 7}. -100 lies below every disc margin (-64..64), so any move replaces it.
void SolveNode(SolverTables& t, int L) {
  ++t.nodes;
  t.levelState[L] = 0;
  t.levelSide[L] = static_cast<int16_t>(-t.levelSide[L + 1]);
  t.levelBest[L] = -100;
  for (;;) {
    t.levelIndex[L] = 0;
    int n = 0;
    for (int i = 1; i <= L + 1; ++i)
      if (i != t.levelIndex[L + 1]) t.levelSquares[L][++n] = t.levelSquares[L + 1][i];
    for (;;) {
      t.levelIndex[L] += 1;
      if (t.levelIndex[L] > L) break;
      t.levelTry[L] = t.levelSquares[L][t.levelIndex[L]];
      if (!TryMove(t, L, t.levelTry[L])) continue;
      t.levelState[L] = -1;
      if (L - 1 == 1) LastSquare(t); else SolveNode(t, L - 1);
      int16_t v = static_cast<int16_t>(t.levelSide[L - 1] * t.levelSide[L] * t.levelBest[L - 1]);
      // Same cutoff as SearchNode; setting the index to E, which is above L, ends the loop.
      if (t.levelSide[L + 1] != t.levelSide[L] && -v <= t.levelBest[L + 1]) t.levelIndex[L] = static_cast<int16_t>(t.E);
      if (v > t.levelBest[L]) {
        t.levelBest[L] = v;
        for (int k = 1; k <= t.E; ++k) t.levelLines[L][k] = t.levelLines[L - 1][k];
      }
    }
    if (t.levelState[L] == -1) return;
    if (t.levelState[L] == 0) {
      t.levelState[L] = 1;
      t.levelSide[L] = static_cast<int16_t>(-t.levelSide[L]);
      continue;
    }
    // Neither side could move at this level: the exact margin on board L, from this level's side.
    t.levelBest[L] = static_cast<int16_t>(t.levelSide[L] * CountDiscs(t, L));
    for (int k = 1; k <= L; ++k) t.levelLines[L][k] = 0;  // no move at or below the game's end
    for (int k = L + 1; k <= t.E; ++k) t.levelLines[L][k] = t.levelSquares[k][t.levelIndex[k]];
    return;
  }
}

}  // namespace

// E is candidateCount and indexes arrays of 16, so it must be at most 15; the root list is
// candidate indices 1..E.
uint64_t SolveEndgame(SolveEndgameArgs& a) {
  auto t = std::make_unique<SolverTables>();
  t->args = &a;
  int E = t->E = a.candidateCount;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) t->levelBoards[E][r][c] = a.board(r, c);
  // With no empties, one node is reported and the score is the final margin.
  if (E == 0) {  // a full board: the game is over
    a.passState = 2;
    a.moveValue = static_cast<int16_t>(a.sideToMove * CountDiscs(*t, 0));
    a.line = {};
    return 1;
  }
  t->nodes = 1;
  t->levelSide[E] = a.sideToMove;
  t->levelBest[E] = -100;
  for (;;) {
    t->levelIndex[E] = 0;
    for (int i = 1; i <= E; ++i) t->levelSquares[E][i] = static_cast<int16_t>(i);
    for (;;) {
      t->levelIndex[E] += 1;
      if (t->levelIndex[E] > E) break;
      t->levelTry[E] = t->levelSquares[E][t->levelIndex[E]];
      if (!TryMove(*t, E, t->levelTry[E])) continue;
      t->levelState[E] = -1;
      if (E == 1) continue;
      if (E - 1 == 1) LastSquare(*t); else SolveNode(*t, E - 1);
      int16_t v = static_cast<int16_t>(t->levelSide[E - 1] * t->levelSide[E] * t->levelBest[E - 1]);
      if (v > t->levelBest[E]) {
        t->levelBest[E] = v;
        a.passState = t->levelSide[E - 1] == t->levelSide[E] ? 1 : 0;
        for (int k = 1; k <= E; ++k) t->levelLines[E][k] = t->levelLines[E - 1][k];
      }
    }
    // Neither colour could move at the root.
    if (t->levelState[E] == 1) {
      a.passState = 2;
      a.moveRow = 0;  // no move: the game is over
      a.moveCol = 0;
      break;
    }
    // moveRow 99 marks that the root side already passed; when the opponent then has a move, the
    // result is kept but no move is reported. The caller's moveRow must not start at 99 for this
    // to hold.
    if (a.moveRow == 99) {
      a.moveRow = 0;
      a.moveCol = 0;
      break;
    }
    if (t->levelState[E] == -1) {
      a.moveRow = a.candidateRows[t->levelLines[E][E]];
      a.moveCol = a.candidateCols[t->levelLines[E][E]];
      break;
    }
    t->levelState[E] = 1;
    a.moveRow = 99;
    t->levelSide[E] = static_cast<int16_t>(-t->levelSide[E]);
  }
  a.moveValue = t->levelBest[E];
  // Entries outside 1..E are zeroed.
  for (int k = 0; k <= kMaxSolverEmpties; ++k) a.line[k] = k >= 1 && k <= E ? t->levelLines[E][k] : 0;
  return t->nodes;
}

// ---------------------------------------------------------------------------------------------
// Perft

namespace {

// Runs are read from an unchanged copy, so flips in one direction do not affect scans in the next.
// The target square is not checked for emptiness; callers do that.
bool PlayOn(Board& b, int r0, int c0, int me) {
  bool legal = false;
  Board before = b;
  for (int d = 1; d <= 8; ++d) {
    int r = r0 + kDirRow[d], c = c0 + kDirCol[d], n = 0;
    while (OnBoard(r, c) && before(r, c) == -me) {
      ++n;
      r += kDirRow[d];
      c += kDirCol[d];
    }
    if (n == 0 || !OnBoard(r, c) || before(r, c) != me) continue;
    b(r0, c0) = static_cast<int16_t>(me);
    for (int i = 1; i <= n; ++i) b(r0 + i * kDirRow[d], c0 + i * kDirCol[d]) = static_cast<int16_t>(me);
    legal = true;
  }
  return legal;
}

// Counts leaves at depth plies; a forced pass uses up one ply and passed marks that the previous
// ply was a pass.
uint64_t PerftRec(const Board& b, int side, int depth, bool passed) {
  if (depth == 0) return 1;
  uint64_t total = 0;
  bool any = false;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (b(r, c) != 0) continue;
      Board next = b;
      if (!PlayOn(next, r, c, side)) continue;
      any = true;
      total += PerftRec(next, -side, depth - 1, false);
    }
  }
  if (any) return total;
  if (passed) return 1;  // neither side can move: a finished game is one leaf
  // A forced pass is a ply; if the opponent cannot move either, the game is over here.
  bool opponentCanMove = false;
  // Stops at the first legal move of the opponent.
  for (int r = 1; r <= 8 && !opponentCanMove; ++r)
    for (int c = 1; c <= 8 && !opponentCanMove; ++c) {
      Board next = b;
      opponentCanMove = b(r, c) == 0 && PlayOn(next, r, c, -side);
    }
  // The game ends here and counts as one leaf whatever depth remains.
  if (!opponentCanMove) return 1;
  // The pass spends one ply of depth.
  return PerftRec(b, -side, depth - 1, true);
}

}  // namespace

// Starts with no pass pending.
uint64_t Perft(const Board& board, int16_t side, int depth) { return PerftRec(board, side, depth, false); }

}  // namespace kav5::reference

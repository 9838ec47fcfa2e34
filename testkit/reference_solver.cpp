// The reference engine: the endgame solver and perft. See reference_engine.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "testkit/reference_common.h"
#include "testkit/reference_engine.h"

namespace kav5::reference {

namespace {

// Per-level state for the exact solve. Level L has L empty candidate squares left, from E =
// candidateCount at the root down to 1 at the last square, and levelBoards[0] is the board after
// that last square.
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
  // levelSquares[L][1..L] lists the candidate numbers still empty at level L; levelIndex[L] is the
  // position in that list being tried, and levelTry[L] is its candidate.
  int16_t levelSquares[21][21] = {};
  // levelLines[L][k] is the candidate played at level k in the best line below L, or 0 where no
  // move was made.
  int16_t levelLines[16][16] = {};
};

// Uses the same move rule as the search. The result goes into levelBoards[L - 1], copied only when
// a first direction flips, so an illegal try leaves it unchanged.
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
    for (int i = 1; i <= n; ++i)
      t.levelBoards[L - 1][a + i * kDirRow[d]][b + i * kDirCol[d]] = static_cast<int16_t>(me);
    legal = true;
  }
  return legal;
}

// Sums the square values over the board, giving the disc difference before any side's sign is
// applied.
int CountDiscs(const SolverTables& t, int L) {
  int s = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s += t.levelBoards[L][r][c];
  return s;
}

// Level 1: the one empty square left is tried for the side to move, then for the other side. If
// neither can take it, the board at level 1 is scored as the game's end.
void LastSquare(SolverTables& t) {
  ++t.nodes;
  t.levelState[1] = 0;
  t.levelSide[1] = static_cast<int16_t>(-t.levelSide[2]);
  for (;;) {
    t.levelIndex[1] = 0;
    // Takes whichever of level 2's two squares level 2 is not trying: index 1 there leaves square
    // 2.
    t.levelSquares[1][1] = t.levelIndex[2] == 1 ? t.levelSquares[2][2] : t.levelSquares[2][1];
    t.levelTry[1] = t.levelSquares[1][1];
    if (TryMove(t, 1, t.levelTry[1])) t.levelState[1] = -1;
    if (t.levelState[1] == -1) {
      // A move was made, so the score is the disc difference of level 0 from levelSide[1]'s view.
      t.levelBest[1] = static_cast<int16_t>(t.levelSide[1] * CountDiscs(t, 0));
      t.levelLines[1][1] = t.levelTry[1];
      // Each level above 1 records the square it is trying now.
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

// Solves one level, with the same pass and cutoff rules as SearchNode.
void SolveNode(SolverTables& t, int L) {
  ++t.nodes;
  t.levelState[L] = 0;
  t.levelSide[L] = static_cast<int16_t>(-t.levelSide[L + 1]);
  // -100 is below any disc difference, which lies within ±64.
  t.levelBest[L] = -100;
  for (;;) {
    t.levelIndex[L] = 0;
    int n = 0;
    // Copies level L + 1's list without the square tried there. For example, list {2,4,7,9,11}
    // with index 3 gives {2,4,9,11}.
    for (int i = 1; i <= L + 1; ++i)
      if (i != t.levelIndex[L + 1]) t.levelSquares[L][++n] = t.levelSquares[L + 1][i];
    for (;;) {
      t.levelIndex[L] += 1;
      if (t.levelIndex[L] > L) break;
      t.levelTry[L] = t.levelSquares[L][t.levelIndex[L]];
      if (!TryMove(t, L, t.levelTry[L])) continue;
      t.levelState[L] = -1;
      if (L - 1 == 1)
        LastSquare(t);
      else
        SolveNode(t, L - 1);
      int16_t v = static_cast<int16_t>(t.levelSide[L - 1] * t.levelSide[L] * t.levelBest[L - 1]);
      // Cutoff: levelIndex jumps to E, which is at least L, so the next increment ends the loop.
      if (t.levelSide[L + 1] != t.levelSide[L] && -v <= t.levelBest[L + 1])
        t.levelIndex[L] = static_cast<int16_t>(t.E);
      // Strict >, so the first of several equal moves keeps the line.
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
    // Neither side can move, so the board at this level is final, scored from levelSide[L]'s view.
    t.levelBest[L] = static_cast<int16_t>(t.levelSide[L] * CountDiscs(t, L));
    for (int k = 1; k <= L; ++k) t.levelLines[L][k] = 0;  // no move at or below the game's end
    for (int k = L + 1; k <= t.E; ++k) t.levelLines[L][k] = t.levelSquares[k][t.levelIndex[k]];
    return;
  }
}

}  // namespace

// Solves from the root level E. The candidate list starts as 1..E, and each level removes the
// square tried above it.
uint64_t SolveEndgame(SolveEndgameArgs& a) {
  auto t = std::make_unique<SolverTables>();
  t->args = &a;
  int E = t->E = a.candidateCount;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) t->levelBoards[E][r][c] = a.board(r, c);
  // With E zero the board was copied into level 0, which is what CountDiscs reads.
  if (E == 0) {  // a full board: the game is over
    a.passState = PassState::GameOver;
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
      if (E - 1 == 1)
        LastSquare(*t);
      else
        SolveNode(*t, E - 1);
      int16_t v = static_cast<int16_t>(t->levelSide[E - 1] * t->levelSide[E] * t->levelBest[E - 1]);
      if (v > t->levelBest[E]) {
        t->levelBest[E] = v;
        // The next level has the root side again only when the opponent had no reply, so the
        // opponent must pass.
        a.passState = t->levelSide[E - 1] == t->levelSide[E] ? PassState::MustPass : PassState::None;
        for (int k = 1; k <= E; ++k) t->levelLines[E][k] = t->levelLines[E - 1][k];
      }
    }
    // State 1 after a pass round means neither side has a move.
    if (t->levelState[E] == 1) {
      a.passState = PassState::GameOver;
      a.moveRow = 0;  // no move: the game is over
      a.moveCol = 0;
      break;
    }
    // 99, set below after the root side found no move, means this round was the opponent's turn:
    // the root side passes and has no move.
    if (a.moveRow == 99) {
      a.moveRow = 0;
      a.moveCol = 0;
      break;
    }
    if (t->levelState[E] == -1) {
      // The root move is the entry of the best line played at level E.
      a.moveRow = a.candidateRows[t->levelLines[E][E]];
      a.moveCol = a.candidateCols[t->levelLines[E][E]];
      break;
    }
    // The root side has no move: mark the pass with moveRow 99 and scan again for the other side.
    t->levelState[E] = 1;
    a.moveRow = 99;
    t->levelSide[E] = static_cast<int16_t>(-t->levelSide[E]);
  }
  a.moveValue = t->levelBest[E];
  // Entries outside 1..E are zeroed; a.line[E] is the root move and a.line[1] is the last square.
  for (int k = 0; k <= kMaxSolverEmpties; ++k) a.line[k] = k >= 1 && k <= E ? t->levelLines[E][k] : 0;
  return t->nodes;
}

// ---------------------------------------------------------------------------------------------
// Perft

namespace {

// Plays (r0, c0) for me on b in place. Directions are scanned on the unchanged copy, so flips in
// one direction cannot change another direction's scan, and b is written only when a direction
// flips.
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

// Counts the positions reached after depth plies. A forced pass uses one ply, and a finished game
// counts as one leaf however much depth is left.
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
  // Tries the opponent's moves on copies until one is legal.
  for (int r = 1; r <= 8 && !opponentCanMove; ++r)
    for (int c = 1; c <= 8 && !opponentCanMove; ++c) {
      Board next = b;
      opponentCanMove = b(r, c) == 0 && PlayOn(next, r, c, -side);
    }
  if (!opponentCanMove) return 1;
  // Example: at depth 1 with no move for side but one for the opponent, the pass calls
  // PerftRec(..., 0, true), which counts one leaf.
  return PerftRec(b, -side, depth - 1, true);
}

}  // namespace

uint64_t Perft(const Board& board, int16_t side, int depth) {
  return PerftRec(board, side, depth, false);
}

}  // namespace kav5::reference

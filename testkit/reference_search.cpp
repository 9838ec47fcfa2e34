// The reference engine: the midgame search. See reference_engine.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "testkit/reference_common.h"
#include "testkit/reference_engine.h"

namespace kav5::reference {

namespace {

// Per-ply state for the search, indexed by ply p from args.plies at the root down to 0 at the
// leaf. The default member initializers zero every table.
struct SearchTables {
  SearchMoveArgs* args = nullptr;
  const std::function<bool()>* quit = nullptr;
  const RootImprovement* onImprovement = nullptr;
  uint64_t nodes = 0;
  bool stopped = false;
  // plyBoards[p] is the position with plySide[p] to move. ApplyMove writes the result of its move
  // into plyBoards[p - 1], and only rows and columns 1 to 8 are read as squares.
  int16_t plyBoards[11][10][10] = {};
  int16_t plySide[11] = {};
  int16_t plyBest[11] = {};
  int16_t plyCandidate[11] = {};
  // 0 while no move has been found for plySide[p], -1 once one was played, and 1 after the side
  // was flipped for a pass.
  int16_t plyState[11] = {};
  // bestLines[p][q] is the candidate number played at ply q in the best line found below ply p; 0
  // marks no move.
  int16_t bestLines[11][11] = {};
};

// Plays candidate k for plySide[p]. The board is copied into ply p - 1 only at the first direction
// that flips, so an illegal move leaves plyBoards[p - 1] as it was and returns false.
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
    for (int i = 1; i <= n; ++i)
      t.plyBoards[p - 1][r0 + i * kDirRow[d]][c0 + i * kDirCol[d]] = static_cast<int16_t>(me);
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

// The disc sum is scaled by 5,000,000 and clamped, so any margin saturates: a one-disc lead gives
// 29999 and a draw gives 0.
int16_t GameOverScore(const SearchTables& t, int p) {
  long s = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) s += t.plyBoards[p][r][c];
  return static_cast<int16_t>(std::clamp(s * 500 * 10000, -29999L, 29999L));
}

// Counts the node. Once quit answers true, stopped stays set and every later call returns true.
bool Poll(SearchTables& t) {
  ++t.nodes;
  if (*t.quit && (*t.quit)()) {
    t.args->displayMode = DisplayMode::Quit;
    t.stopped = true;
  }
  return t.stopped;
}

void SearchNode(SearchTables& t, int p);

// plyBest[p - 1] is from plySide[p - 1]'s view. The product of both sides negates it when the
// sides differ and keeps it after a pass, so a child's 40 becomes -40.
int16_t ChildValue(SearchTables& t, int p) {
  return static_cast<int16_t>(t.plySide[p - 1] * t.plySide[p] * t.plyBest[p - 1]);
}

void RunChild(SearchTables& t, int p) {
  auto& a = *t.args;
  // Ply 0 is the leaf. It is evaluated for the side opposite ply 1, and its line is the candidates
  // now chosen at every ply.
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
  // This starting value lies below the clamped score range, so the first legal move always
  // improves on it.
  t.plyBest[p] = -30000;
  for (;;) {
    t.plyCandidate[p] = 0;
    for (;;) {
      t.plyCandidate[p] += 1;
      if (t.plyCandidate[p] > a.candidateCount) break;
      bool legal = ApplyMove(t, p, t.plyCandidate[p]);
      // Once the root side has passed (state 1), the other side's first legal move ends the search
      // at once, before any child is searched.
      if (t.plyState[p] == 1 && legal) return;
      if (!legal) continue;
      t.plyState[p] = -1;
      SearchNode(t, p - 1);
      if (t.stopped) return;
      int16_t v = ChildValue(t, p);
      if (v > t.plyBest[p]) {
        t.plyBest[p] = v;
        // The next ply has the same side only when the opponent had no move, so the opponent must
        // pass.
        a.passState = t.plySide[p - 1] == t.plySide[p] ? PassState::MustPass : PassState::None;
        a.moveValue = v;
        for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = t.bestLines[p - 1][q];
        a.bestCandidate = t.bestLines[p][p];
        for (int q = 0; q <= kMaxPlies; ++q) a.bestLine[q] = q >= 1 && q <= a.plies ? t.bestLines[p][q] : 0;
        // Each strict improvement is copied into args and reported, but only when a callback is
        // set.
        if (*t.onImprovement) (*t.onImprovement)(a);
      }
    }
    if (t.plyState[p] == 1) {
      a.passState = PassState::GameOver;
      return;
    }
    if (t.plyState[p] == -1) {
      a.moveRow = a.candidateRows[t.bestLines[p][p]];
      a.moveCol = a.candidateCols[t.bestLines[p][p]];
      return;
    }
    // The root side has no legal move: flip it and scan the candidates again.
    t.plyState[p] = 1;
    t.plySide[p] = static_cast<int16_t>(-t.plySide[p]);
  }
}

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
      // A candidate already played at a higher ply of the current line is an occupied square, so
      // it is skipped.
      for (int q = p + 1; q <= a.plies; ++q) played = played || t.plyCandidate[q] == t.plyCandidate[p];
      if (played) continue;
      if (!ApplyMove(t, p, t.plyCandidate[p])) continue;
      t.plyState[p] = -1;
      RunChild(t, p);
      if (t.stopped) return;
      int16_t v = ChildValue(t, p);
      // Cutoff: when the parent is the other side and -v is already no better for it than its
      // best, plyCandidate jumps to candidateCount so the loop ends. Example: parent best 10 and v
      // = -8 give 8 <= 10.
      if (t.plySide[p + 1] != t.plySide[p] && -v <= t.plyBest[p + 1]) t.plyCandidate[p] = a.candidateCount;
      // >= lets a later equal move replace the line, unlike the strict > used at the root.
      if (v >= t.plyBest[p]) {
        t.plyBest[p] = v;
        for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = t.bestLines[p - 1][q];
      }
    }
    if (t.plyState[p] == -1) return;
    // This side has no move, so the other side moves from the same board at this ply.
    if (t.plyState[p] == 0) {
      t.plyState[p] = 1;
      t.plySide[p] = static_cast<int16_t>(-t.plySide[p]);
      continue;
    }
    // Neither colour can move: the game ended here. No move at this ply or below it.
    t.plyBest[p] = static_cast<int16_t>(GameOverScore(t, p) * t.plySide[p]);
    // Plies above p keep the candidates that led here.
    for (int q = 1; q <= a.plies; ++q) t.bestLines[p][q] = q > p ? t.plyCandidate[q] : 0;
    return;
  }
}

}  // namespace

// Copies the board into the root ply, clears passState, runs the search and returns the nodes
// counted by Poll.
uint64_t SearchMove(SearchMoveArgs& args, const std::function<bool()>& quitRequested,
                    const RootImprovement& onImprovement) {
  auto t = std::make_unique<SearchTables>();
  t->args = &args;
  t->quit = &quitRequested;
  t->onImprovement = &onImprovement;
  args.passState = PassState::None;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) t->plyBoards[args.plies][r][c] = args.board(r, c);
  SearchNode(*t, args.plies);
  return t->nodes;
}

}  // namespace kav5::reference

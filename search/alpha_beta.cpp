// The midgame search by alpha-beta, with the rules' tie order replayed along the reported lines.
//
// A node's value is the negamax value of the rules' tree: a fixed number of plies, a pass keeps
// the ply and hands the move to the other colour, a finished game scores +-29999 or 0, and the
// horizon is EvaluateLeaf for the colour to move there. Everything the search reports follows
// from these values (docs/engine.md has the proof):
//   1. the root improves exactly at the root moves whose value is above every earlier root
//      move's: one search per root move with the window above the best so far, exact when the
//      move improves on it;
//   2. a line is found from the top down: at a node of value M the earliest move of value M is
//      the candidate, and a later move k takes its place when the rules' walk would stop that
//      reply's node at a value equal to -M: when the reply's first answer (in list order) that
//      reaches -M reaches it exactly. The last such move wins, as inner nodes take the later of
//      equal moves.
// Every question is a window test that the table answers cheaply; only the nodes on the reported
// lines are looked at move by move.
#include "search/alpha_beta.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "search/bitboard.h"
#include "search/evaluate_core.h"

namespace kav5 {
namespace {

using bits::Bitboard;

constexpr int kInfinity = 30000;  // above every value (values lie in -29999..29999)
// Nodes between key polls. A node costs 0.25 us on average here, but a stretch of nodes that each
// sort their moves by the evaluation costs up to 2 us a node: 64 nodes keep the polls within
// 0.15 ms of each other here, and within a millisecond on a processor several times slower (a
// phone running the browser build). The poll itself costs a few nanoseconds.
constexpr unsigned kPollEvery = 64;
// Move ordering: the table's move first, then, with this many plies to go or more, by the
// evaluation of the position after the move (worst for the opponent first); with fewer, by the
// number of replies the opponent has (fewest first), then in list order.
constexpr int kSortByEvaluationFrom = 5;

struct Entry {
  Bitboard mover = 0;
  Bitboard other = 0;
  int16_t lower = -kInfinity;
  int16_t upper = kInfinity;
  int8_t plies = -1;
  uint8_t move = 64;  // the best move found, a square; 64 for none
};

int TableBits(int plies) {
  // Small enough to stay in the processor's second-level cache at the game's depths.
  return std::clamp(2 * plies, 12, 20);
}

using Line = std::array<int16_t, kMaxPlies + 1>;

class AlphaBeta {
 public:
  AlphaBeta(SearchMoveArgs& args, SearchHooks* hooks)
      : args_(args),
        hooks_(hooks),
        geometry_(MakeEvalGeometry(args.edgeLines)),
        table_(std::size_t{1} << TableBits(args.plies)),
        shift_(64 - TableBits(args.plies)) {
    // The list ends early at an entry that is no square of the board (a broken list).
    const int listed = std::clamp<int>(args.candidateCount, 0, 64);
    for (int k = 1; k <= listed; ++k) {
      const int row = args.candidateRows[static_cast<std::size_t>(k)];
      const int column = args.candidateCols[static_cast<std::size_t>(k)];
      if (row < 1 || row > 8 || column < 1 || column > 8) break;
      square_[static_cast<std::size_t>(k)] = static_cast<int8_t>(bits::SquareIndex(row, column));
      position_[static_cast<std::size_t>(bits::SquareIndex(row, column))] = static_cast<int8_t>(k);
      listedSquares_ |= 1ULL << bits::SquareIndex(row, column);
      count_ = k;
    }
  }

  uint64_t Run() {
    args_.passState = PassState::None;
    ++nodes_;
    if (Poll()) return nodes_;
    const bits::BitPosition root = bits::FromBoard(args_.board);
    const Bitboard mover = root.Of(args_.sideToMove),
                   other = root.Of(static_cast<int16_t>(-args_.sideToMove));
    const int p = args_.plies;
    const Bitboard moves = Moves(mover, other);
    if (!moves) {
      // The root colour must pass and the game goes on: nothing is reported. Or the game is over.
      if (!Moves(other, mover)) args_.passState = PassState::GameOver;
      return nodes_;
    }
    // Lines are worked out for every new best root move only when a box shows them.
    const bool everyLine = hooks_ != nullptr && hooks_->ShowsEveryLine(args_);
    int best = kNothingFound;
    Child bestChild{};
    for (int k = 1; k <= count_; ++k) {
      const int square = square_[static_cast<std::size_t>(k)];
      if (!((moves >> square) & 1)) continue;
      const Bitboard flips = bits::Flips(square, mover, other);
      const Bitboard childMover = other & ~flips, childOther = mover | flips | (1ULL << square);
      // The key poll also comes before every later root move, however small the search.
      if (best != kNothingFound && Poll()) return nodes_;
      // Exact when above `best`; otherwise only known not to be. Of equal moves the earliest
      // stays: only a value above `best` is an improvement.
      const int value =
          -Value(childMover, childOther, p - 1, -kInfinity, best == kNothingFound ? kInfinity : -best);
      if (stopped_) return nodes_;
      if (value <= best) continue;
      Line line{};
      line[static_cast<std::size_t>(p)] = static_cast<int16_t>(k);
      if (everyLine) FindLine(childMover, childOther, p - 1, -value, line);
      if (stopped_) return nodes_;
      best = value;
      bestChild = {childMover, childOther};
      args_.passState = Moves(childMover, childOther) == 0 ? PassState::MustPass : PassState::None;
      args_.moveValue = static_cast<int16_t>(value);
      args_.bestCandidate = static_cast<int16_t>(k);
      args_.bestLine = line;
      if (hooks_) hooks_->NewBestRootMove(args_);
    }
    if (!everyLine) {  // only the chosen move's line is wanted
      FindLine(bestChild.mover, bestChild.other, p - 1, -best, args_.bestLine);
      if (stopped_) return nodes_;
    }
    args_.moveRow = args_.candidateRows[static_cast<std::size_t>(args_.bestCandidate)];
    args_.moveCol = args_.candidateCols[static_cast<std::size_t>(args_.bestCandidate)];
    return nodes_;
  }

 private:
  bool Poll() {
    if (hooks_ && !stopped_ && hooks_->QuitRequested()) {
      args_.displayMode = DisplayMode::Quit;
      stopped_ = true;
    }
    return stopped_;
  }

  // Legal moves on listed squares: the rules only ever try the candidate list.
  Bitboard Moves(Bitboard mover, Bitboard other) const {
    return bits::LegalMoves(mover, other) & listedSquares_;
  }

  struct Child {
    Bitboard mover, other;
  };
  static Child Play(int square, Bitboard mover, Bitboard other) {
    const Bitboard flips = bits::Flips(square, mover, other);
    return {other & ~flips, mover | flips | (1ULL << square)};
  }

  // The horizon's value for the colour that just moved: EvaluateLeaf is for the colour to move
  // there, its opponent's value is the negation.
  int Leaf(const Child& c) const {
    return -EvaluateBits(c.mover, c.other, args_.candidateCount, geometry_, args_.weights);
  }

  // Neither colour can move: won, lost or drawn whatever the margin.
  static int GameOver(Bitboard mover, Bitboard other) {
    const int s = bits::Count(mover) - bits::Count(other);
    return s > 0 ? kGameWon : s < 0 ? -kGameWon : 0;
  }

  Entry& Slot(Bitboard mover, Bitboard other, int plies) {
    const uint64_t h =
        ((mover ^ (other * 0x9E3779B97F4A7C15ULL)) + static_cast<uint64_t>(plies)) * 0xC2B2AE3D27D4EB4FULL;
    return table_[static_cast<std::size_t>(h >> shift_)];
  }

  // The value for `mover` of the node with `plies` plies to go (1 or more), fail-soft in
  // (alpha, beta). After a stop the result means nothing and the caller unwinds.
  int Value(Bitboard mover, Bitboard other, int plies, int alpha, int beta, bool passed = false) {
    if (++nodes_ % kPollEvery == 0 && Poll()) return 0;
    if (stopped_) return 0;
    const Bitboard moves = Moves(mover, other);
    if (!moves) {
      if (passed) return GameOver(mover, other);
      return -Value(other, mover, plies, -beta, -alpha, true);
    }
    Entry& entry = Slot(mover, other, plies);
    int tableMove = 64;
    if (entry.mover == mover && entry.other == other) {
      if (entry.plies == plies) {
        if (entry.lower >= beta) return entry.lower;
        if (entry.upper <= alpha) return entry.upper;
        if (entry.lower == entry.upper) return entry.lower;
      }
      tableMove = entry.move;  // a good first try at any depth
    }
    if (plies == 1) {
      // The horizon's positions, the table's best first.
      int best = -kInfinity, bestSquare = 64;
      Bitboard rest = moves;
      int square = tableMove < 64 && ((moves >> tableMove) & 1) ? tableMove : std::countr_zero(rest);
      rest &= ~(1ULL << square);
      for (; square < 64;) {
        const int v = Leaf(Play(square, mover, other));
        if (v > best) {
          best = v;
          bestSquare = square;
          if (v >= beta) break;
        }
        square = rest ? std::countr_zero(rest) : 64;
        rest &= rest - 1;
      }
      Store(mover, other, plies, alpha, beta, best, bestSquare);
      return best;
    }
    struct Move {
      int square;
      int score;
      Child child;
    };
    std::array<Move, 32> list;
    int count = 0;
    for (Bitboard m = moves; m; m &= m - 1) {
      Move& move = list[static_cast<std::size_t>(count++)];
      move.square = std::countr_zero(m);
      move.child = Play(move.square, mover, other);
      __builtin_prefetch(&Slot(move.child.mover, move.child.other, plies - 1));  // looked at soon
      if (move.square == tableMove)
        move.score = -2 * kInfinity;
      else if (plies >= kSortByEvaluationFrom)
        move.score =
            EvaluateBits(move.child.mover, move.child.other, args_.candidateCount, geometry_, args_.weights);
      else
        move.score = 64 * bits::Count(Moves(move.child.mover, move.child.other)) +
                     position_[static_cast<std::size_t>(move.square)];
    }
    for (int i = 1; i < count; ++i)
      for (int j = i;
           j > 0 && list[static_cast<std::size_t>(j)].score < list[static_cast<std::size_t>(j - 1)].score;
           --j)
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(j - 1)]);
    int best = -kInfinity, bestSquare = 64;
    for (int i = 0; i < count; ++i) {
      const Child& c = list[static_cast<std::size_t>(i)].child;
      const int window = std::max(alpha, best);
      int v;
      if (i == 0) {
        v = -Value(c.mover, c.other, plies - 1, -beta, -window);
      } else {
        v = -Value(c.mover, c.other, plies - 1, -window - 1, -window);
        if (v > window && v < beta && !stopped_) v = -Value(c.mover, c.other, plies - 1, -beta, -window);
      }
      if (stopped_) return 0;
      if (v > best) {
        best = v;
        bestSquare = list[static_cast<std::size_t>(i)].square;
        if (v >= beta) break;
      }
    }
    Store(mover, other, plies, alpha, beta, best, bestSquare);
    return best;
  }

  // Keeps what a search of (alpha, beta) found out; the slot's previous position is replaced.
  void Store(Bitboard mover, Bitboard other, int plies, int alpha, int beta, int best, int bestSquare) {
    Entry& slot = Slot(mover, other, plies);
    if (slot.mover == mover && slot.other == other && slot.plies > plies) return;  // keep the deeper result
    slot.mover = mover;
    slot.other = other;
    slot.plies = static_cast<int8_t>(plies);
    slot.lower = static_cast<int16_t>(best > alpha ? best : -kInfinity);
    slot.upper = static_cast<int16_t>(best < beta ? best : kInfinity);
    slot.move = static_cast<uint8_t>(bestSquare);
  }

  // Whether the value of `c` (plies to go) for the colour that moved into it reaches `value`:
  // the node's value for its own mover is at most -value.
  bool Reaches(const Child& c, int plies, int value) {
    if (plies == 0) return Leaf(c) >= value;
    return Value(c.mover, c.other, plies, -value, -value + 1) <= -value;
  }

  // How the rules' walk of the reply `h` (plies to go), stopped at the threshold -M, ends up
  // against its parent's running best M: tied (its report is exactly -M) or below. On a tie
  // `answer` is the list position of the reply's move that stopped it (0 when the reply has no
  // move of its own and reports its exact value).
  bool TiesAt(const Child& h, int plies, int M, int& answer) {
    answer = 0;
    const Bitboard moves = Moves(h.mover, h.other);
    if (!moves) return Reaches(h, plies, M);  // a pass or the game's end reports its exact value
    for (int k = 1; k <= count_; ++k) {
      const int square = square_[static_cast<std::size_t>(k)];
      if (!((moves >> square) & 1)) continue;
      const Child g = Play(square, h.mover, h.other);
      // The answer's value u for the reply's mover, against -M.
      int u;
      if (plies - 1 == 0) {
        u = Leaf(g);
      } else {
        const int r = Value(g.mover, g.other, plies - 1, M - 1, M + 1);
        if (stopped_) return false;
        u = r >= M + 1 ? -M - 1 : r <= M - 1 ? -M + 1 : -M;  // only the side of -M matters
      }
      if (u < -M) continue;
      answer = k;
      return u == -M;
    }
    return false;  // cannot happen: the reply's value is at least -M
  }

  // The best line below a node with `plies` to go, whose value for `mover` is M, searched without
  // a threshold (as every node on a reported line is): entries plies..1 of `line`.
  void FindLine(Bitboard mover, Bitboard other, int plies, int M, Line& line) {
    while (plies > 0 && !stopped_) {
      Bitboard moves = Moves(mover, other);
      if (!moves) {
        if (!Moves(other, mover)) return;  // the game ends: no move here or below
        std::swap(mover, other);           // a pass: the other colour moves at the same ply, in full
        M = -M;
        moves = Moves(mover, other);
      }
      if (plies == 1) {  // the horizon: the last move of value M
        for (int k = 1; k <= count_; ++k) {
          const int square = square_[static_cast<std::size_t>(k)];
          if (((moves >> square) & 1) && Leaf(Play(square, mover, other)) == M)
            line[1] = static_cast<int16_t>(k);
        }
        return;
      }
      int chosen = 0, chosenAnswer = 0;
      Child chosenChild{};
      for (int k = 1; k <= count_ && !stopped_; ++k) {
        const int square = square_[static_cast<std::size_t>(k)];
        if (!((moves >> square) & 1)) continue;
        const Child c = Play(square, mover, other);
        if (chosen == 0) {
          if (Reaches(c, plies - 1, M)) {
            chosen = k;
            chosenChild = c;
          }
          continue;
        }
        int answer = 0;
        if (TiesAt(c, plies - 1, M, answer)) {
          chosen = k;
          chosenChild = c;
          chosenAnswer = answer;
        }
      }
      if (stopped_ || chosen == 0) return;
      line[static_cast<std::size_t>(plies)] = static_cast<int16_t>(chosen);
      mover = chosenChild.mover;
      other = chosenChild.other;
      M = -M;
      --plies;
      if (chosenAnswer != 0) {
        // A tied reply stopped at its first answer reaching the threshold; that answer's node was
        // searched in full, and the line goes on from there.
        line[static_cast<std::size_t>(plies)] = static_cast<int16_t>(chosenAnswer);
        const Child g = Play(square_[static_cast<std::size_t>(chosenAnswer)], mover, other);
        mover = g.mover;
        other = g.other;
        M = -M;
        --plies;
      }
    }
  }

  SearchMoveArgs& args_;
  SearchHooks* hooks_;
  EvalGeometry geometry_;
  std::vector<Entry> table_;
  int shift_;
  int count_ = 0;
  Bitboard listedSquares_ = 0;
  std::array<int8_t, 65> square_{};
  std::array<int8_t, 64> position_{};
  uint64_t nodes_ = 0;
  bool stopped_ = false;
};

}  // namespace

uint64_t SearchAlphaBeta(SearchMoveArgs& args, SearchHooks* hooks) {
  AlphaBeta search(args, hooks);
  return search.Run();
}

}  // namespace kav5

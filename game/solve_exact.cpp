// The endgame solver's answers by alpha-beta search.
//
// Values are final disc differences for the colour to move (squares left empty count for nobody).
// Every search below is fail-soft: a result at or below alpha is an upper bound of the true value,
// one at or above beta a lower bound, and one in between exact. That is all the answers need:
//   1. the root's value V, from a full window;
//   2. the move the solver's rules pick at a node of value v: its earliest move (list order) whose
//      value reaches v. A move's value never exceeds v, so one null-window test per move in list
//      order finds it;
//   3. the line: the same, level after level, along the chosen moves.
// Far from the end the moves are tried fastest first (fewest replies for the opponent) after the
// table's move; near the end they go by quadrant parity without a table, and the last square is
// counted from a table of line patterns.
//
// With more than one thread (kav5tool's deeper analysis) the threads share the table, each bucket
// behind a spin lock, and split the work at the nodes of the leftmost path: those are searched
// with the full window, so they never cut off. The first child is searched first (it sets the
// bound the others are tested against), then the threads take the other children one by one,
// each testing its child against the best value found so far at that node. A child's value is
// exact when it beats that best, a bound when it does not, whichever thread found it and
// whenever; so the node's value is the same exact value, and the moves and the line, found
// afterwards by one thread, are the same.
#include "game/solve_exact.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "game/solver_last_flip.h"
#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;

constexpr int kInfinity = 100;        // beyond every margin
constexpr int kDeepFrom = 8;          // nodes with this many empty squares or more use the table
constexpr int kCutoffCheckFrom = 10;  // and from here look for a child the table already refutes
constexpr int kSplitFrom = 12;        // threads share the work of leftmost-path nodes from here up
constexpr Bitboard kCorners = 0x8100000000000081ULL;
constexpr std::array<Bitboard, 4> kQuadrants = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                                0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

// A table entry: the position (mover's and opponent's discs) and bounds of its value.
struct Entry {
  Bitboard mover = 0;
  Bitboard other = 0;
  int8_t lower = -kInfinity;
  int8_t upper = kInfinity;
  uint8_t move = 64;  // the best move found, a square; 64 for none
  uint8_t empties = 0;
};

// Two entries per slot: the first keeps the position with the most empty squares (the costliest
// to search again), the second the latest of the others. `busy` locks the slot when threads share
// the table.
struct alignas(64) Bucket {
  Entry deep, recent;
  std::atomic<uint8_t> busy{0};
};

int TableBits(int empties) {
  // Most positions the table keeps have few empty squares; a table that stays in the processor's
  // caches serves the search better than a larger one.
  return std::clamp(empties - 4, 10, 20);
}

// The table of one solve, shared by its threads.
class Table {
 public:
  Table(int empties, bool shared)
      : buckets_(std::size_t{1} << TableBits(empties)), shift_(64 - TableBits(empties)), shared_(shared) {}

  Bucket& Slot(Bitboard mover, Bitboard other) {
    const uint64_t h = (mover ^ (other * 0x9E3779B97F4A7C15ULL)) * 0xC2B2AE3D27D4EB4FULL;
    return buckets_[static_cast<std::size_t>(h >> shift_)];
  }
  bool shared() const { return shared_; }

 private:
  std::vector<Bucket> buckets_;
  int shift_;
  bool shared_;
};

// Holds a slot for the lifetime of the guard when the table is shared; does nothing otherwise.
class SlotGuard {
 public:
  SlotGuard(Bucket& bucket, bool shared) : busy_(shared ? &bucket.busy : nullptr) {
    if (!busy_) return;
    // A slot is held for a few nanoseconds, unless the thread holding it lost its processor to
    // another program: then spinning on would waste this thread's time slice too.
    while (busy_->exchange(1, std::memory_order_acquire))
      for (int tries = 0; busy_->load(std::memory_order_relaxed); ++tries)
        if (tries >= 64) std::this_thread::yield();
  }
  ~SlotGuard() {
    if (busy_) busy_->store(0, std::memory_order_release);
  }
  SlotGuard(const SlotGuard&) = delete;
  SlotGuard& operator=(const SlotGuard&) = delete;

 private:
  std::atomic<uint8_t>* busy_;
};

struct Move {
  int square;
  int score;
  Bitboard childMover, childOther;
};
using MoveList = std::array<Move, 32>;

// A node whose remaining children the threads share: the best value so far (exact), its move,
// and the next child to take.
struct SplitNode {
  const MoveList* list = nullptr;
  int count = 0;
  std::atomic<int> next{1};
  // Per child: being searched (a thread without a child of its own may search it too), and
  // done (the other thread searching it gives up: its result is known).
  std::array<std::atomic<bool>, 32> taken{};
  std::array<std::atomic<bool>, 32> helped{};
  std::array<std::atomic<bool>, 32> done{};
  std::mutex mutex;
  int best = -kInfinity;
  int bestSquare = 64;

  int Best() {
    const std::lock_guard<std::mutex> hold(mutex);
    return best;
  }
  void Offer(int value, int square) {
    const std::lock_guard<std::mutex> hold(mutex);
    if (value > best) {
      best = value;
      bestSquare = square;
    }
  }
};

class ExactSolver {
 public:
  ExactSolver(const SolveEndgameArgs& args, Table& table) : table_(table) {
    for (int i = 1; i <= args.candidateCount; ++i)
      square_[static_cast<std::size_t>(i)] = static_cast<int8_t>(bits::SquareIndex(
          args.candidateRows[static_cast<std::size_t>(i)], args.candidateCols[static_cast<std::size_t>(i)]));
    count_ = args.candidateCount;
  }

  // The value for `mover` of the position, fail-soft within (alpha, beta).
  int Value(Bitboard mover, Bitboard other, int alpha, int beta) {
    const Bitboard empty = ~(mover | other);
    const int n = bits::Count(empty);
    if (n >= kDeepFrom) return Deep(mover, other, alpha, beta, false);
    if (n >= 3) return Shallow(mover, other, empty, alpha, beta, false);
    if (n == 2)
      return Two(mover, other, std::countr_zero(empty), 63 - std::countl_zero(empty), alpha, beta, false);
    if (n == 1) return Last(mover, std::countr_zero(empty));
    return 2 * bits::Count(mover) - 64;
  }

  // Writes the line from a node of value `value` at `level` empty squares: at every level the
  // earliest move in list order that reaches the level's value (a pass keeps the level).
  void Line(Bitboard mover, Bitboard other, int level, int value,
            std::array<int16_t, kMaxAnalysisEmpties + 1>& line) {
    while (level > 0) {
      Bitboard moves = bits::LegalMoves(mover, other);
      if (!moves) {
        if (!bits::LegalMoves(other, mover)) return;  // the game ends: no move here or below
        std::swap(mover, other);
        value = -value;
        moves = bits::LegalMoves(mover, other);
      }
      bool found = false;
      for (int i = 1; i <= count_ && !found; ++i) {
        const int square = square_[static_cast<std::size_t>(i)];
        if (!((moves >> square) & 1)) continue;
        const Bitboard flips = bits::Flips(square, mover, other);
        const Bitboard childMover = other & ~flips, childOther = mover | flips | (1ULL << square);
        if (Value(childMover, childOther, -value, -value + 1) > -value) continue;  // worth less than `value`
        line[static_cast<std::size_t>(level)] = static_cast<int16_t>(i);
        mover = childMover;
        other = childOther;
        value = -value;
        found = true;
      }
      if (!found) return;  // cannot happen: some move reaches the node's value
      --level;
    }
  }

  // The exact value of a position on the leftmost path (searched with the full window), the work
  // shared with `helpers` (other solvers over the same table, one per extra thread).
  int Split(Bitboard mover, Bitboard other, bool passed, const std::vector<ExactSolver*>& helpers) {
    const int empties = 64 - bits::Count(mover | other);
    if (empties < kSplitFrom) return Value(mover, other, -kInfinity, kInfinity);
    ++nodes_;
    Entry known;
    int tableMove = 64;
    if (Probe(mover, other, known)) {
      if (known.lower == known.upper) return known.lower;
      tableMove = known.move;
    }
    if (!bits::LegalMoves(mover, other)) {
      if (passed) return bits::Count(mover) - bits::Count(other);  // neither colour can move
      return -Split(other, mover, true, helpers);
    }
    MoveList list;
    const int count = Generate(mover, other, empties, tableMove, list);
    Sort(list, count);
    SplitNode node;
    node.list = &list;
    node.count = count;
    node.best = -Split(list[0].childMover, list[0].childOther, false, helpers);
    node.bestSquare = list[0].square;
    if (count > 1) {
      std::vector<std::thread> threads;
      threads.reserve(helpers.size());
      try {
        for (ExactSolver* helper : helpers) threads.emplace_back([helper, &node] { helper->Share(node); });
      } catch (const std::system_error&) {
        // No thread to be had: the threads already started and this one do the work.
      }
      Share(node);
      for (std::thread& thread : threads) thread.join();
    }
    Store(mover, other, empties, -kInfinity, kInfinity, node.best, node.bestSquare);
    return node.best;
  }

  uint64_t nodes() const { return nodes_; }

 private:
  // The last empty square: the colour to move takes it if it can, else the other colour, else
  // nobody; then the board is counted.
  int Last(Bitboard mover, int square) {
    ++nodes_;
    const solver::LastFlips flips = solver::LastMoveFlipsBoth(square, mover);
    const int discs = bits::Count(mover);
    if (flips.mover) return 2 * (discs + flips.mover) - 62;
    if (flips.other) return 2 * (discs - flips.other) - 64;
    return 2 * discs - 63;
  }

  // A few empty squares: tried by quadrant parity (squares in quadrants with an odd number of
  // empty squares first), no table.
  int Shallow(Bitboard mover, Bitboard other, Bitboard empty, int alpha, int beta, bool passed) {
    ++nodes_;
    Bitboard odd = 0;
    for (Bitboard quadrant : kQuadrants)
      if (bits::Count(empty & quadrant) & 1) odd |= quadrant;
    int best = -kInfinity;
    bool any = false;
    for (Bitboard set : {empty & odd, empty & ~odd}) {
      for (; set; set &= set - 1) {
        const int square = std::countr_zero(set);
        const Bitboard flips = bits::Flips(square, mover, other);
        if (!flips) continue;
        any = true;
        const Bitboard childMover = other & ~flips, childOther = mover | flips | (1ULL << square);
        const Bitboard childEmpty = empty & ~(1ULL << square);
        const int window = std::max(alpha, best);
        const Bitboard rest = childEmpty & (childEmpty - 1);
        const int v = (rest & (rest - 1))
                          ? -Shallow(childMover, childOther, childEmpty, -beta, -window, false)
                      : rest ? -Two(childMover, childOther, std::countr_zero(childEmpty),
                                    std::countr_zero(rest), -beta, -window, false)
                             : -Last(childMover, std::countr_zero(childEmpty));
        if (v > best) {
          best = v;
          if (v >= beta) return best;
        }
      }
    }
    if (any) return best;
    if (passed) return bits::Count(mover) - bits::Count(other);  // neither colour can move
    return -Shallow(other, mover, empty, -beta, -alpha, true);
  }

  // Two empty squares: each move is followed by the last square's count.
  int Two(Bitboard mover, Bitboard other, int a, int b, int alpha, int beta, bool passed) {
    ++nodes_;
    int best = -kInfinity;
    const Bitboard flipsA = bits::Flips(a, mover, other), flipsB = bits::Flips(b, mover, other);
    if (flipsA) {
      best = -Last(other & ~flipsA, b);
      if (best >= beta) return best;
    }
    if (flipsB) best = std::max(best, -Last(other & ~flipsB, a));
    if (flipsA | flipsB) return best;
    if (passed) return bits::Count(mover) - bits::Count(other);  // neither colour can move
    return -Two(other, mover, a, b, -beta, -alpha, true);
  }

  // Takes children of a split node until none is left: a null-window test against the node's
  // best so far, and where the child beats it, its exact value above that best.
  //
  // When no child is left to take, a thread searches a child another thread is still on (the
  // shared table lets each use what the other has found); whichever finishes first reports, and
  // the other abandons its search, storing nothing of it in the table.
  void Share(SplitNode& node) {
    for (;;) {
      int i = node.next.fetch_add(1);
      if (i >= node.count) {
        i = -1;
        for (int k = 1; k < node.count && i < 0; ++k) {
          const auto at = static_cast<std::size_t>(k);
          if (node.taken[at].load() && !node.done[at].load() && !node.helped[at].exchange(true)) i = k;
        }
        if (i < 0) return;
      }
      const auto at = static_cast<std::size_t>(i);
      node.taken[at].store(true);
      abandon_ = &node.done[at];
      const Move& move = (*node.list)[at];
      const int window = node.Best();
      const int v = -Value(move.childMover, move.childOther, -window - 1, -window);
      int exact = -kInfinity;
      if (!Abandoned() && v > window) {
        // Worth v or more: searched above v, or above the node's best if that has grown past v.
        // A result at or below that bound is then the bound itself (v exactly) or does not count.
        const int bound = std::max(node.Best(), v);
        exact = -Value(move.childMover, move.childOther, -kInfinity, -bound);
      }
      abandon_ = nullptr;
      if (node.done[at].exchange(true)) continue;  // the other thread finished it first
      node.Offer(exact, move.square);              // not above the node's best: not taken
    }
  }

  bool Abandoned() const { return abandon_ != nullptr && abandon_->load(std::memory_order_relaxed); }

  Bucket& Slot(Bitboard mover, Bitboard other) { return table_.Slot(mover, other); }

  // Copies the entry of the position, if the table holds one.
  bool Probe(Bitboard mover, Bitboard other, Entry& out) {
    Bucket& bucket = Slot(mover, other);
    const SlotGuard hold(bucket, table_.shared());
    const Entry* entry = Find(bucket, mover, other);
    if (entry) out = *entry;
    return entry != nullptr;
  }

  static const Entry* Find(const Bucket& bucket, Bitboard mover, Bitboard other) {
    if (bucket.deep.mover == mover && bucket.deep.other == other) return &bucket.deep;
    if (bucket.recent.mover == mover && bucket.recent.other == other) return &bucket.recent;
    return nullptr;
  }

  void Store(Bitboard mover, Bitboard other, int empties, int alpha, int beta, int best, int bestSquare) {
    Bucket& bucket = Slot(mover, other);
    const SlotGuard hold(bucket, table_.shared());
    Entry* slot = &bucket.recent;
    if (bucket.deep.mover == mover && bucket.deep.other == other) {
      slot = &bucket.deep;
    } else if (!(bucket.recent.mover == mover && bucket.recent.other == other) &&
               empties >= bucket.deep.empties) {
      bucket.recent = bucket.deep;
      slot = &bucket.deep;
    }
    slot->mover = mover;
    slot->other = other;
    slot->lower = static_cast<int8_t>(best > alpha ? best : -kInfinity);
    slot->upper = static_cast<int8_t>(best < beta ? best : kInfinity);
    slot->move = static_cast<uint8_t>(bestSquare);
    slot->empties = static_cast<uint8_t>(empties);
  }

  int Deep(Bitboard mover, Bitboard other, int alpha, int beta, bool passed) {
    ++nodes_;
    const int empties = 64 - bits::Count(mover | other);
    int tableMove = 64;
    Entry known;
    if (Probe(mover, other, known)) {
      if (known.lower >= beta) return known.lower;
      if (known.upper <= alpha) return known.upper;
      if (known.lower == known.upper) return known.lower;
      tableMove = known.move;
    }
    if (!bits::LegalMoves(mover, other)) {
      if (passed) return bits::Count(mover) - bits::Count(other);  // neither colour can move
      return -Deep(other, mover, -beta, -alpha, true);
    }
    MoveList list;
    const int count = Generate(mover, other, empties, tableMove, list);
    if (empties >= kCutoffCheckFrom) {
      // A child already known to be worth beta or more ends the node at once.
      for (int i = 0; i < count; ++i) {
        const Move& move = list[static_cast<std::size_t>(i)];
        if (Probe(move.childMover, move.childOther, known) && -known.upper >= beta) return -known.upper;
      }
    }
    Sort(list, count);
    int best = -kInfinity, bestSquare = 64;
    for (int i = 0; i < count; ++i) {
      const Move& move = list[static_cast<std::size_t>(i)];
      const int window = std::max(alpha, best);
      int v;
      if (i == 0) {
        v = -Value(move.childMover, move.childOther, -beta, -window);
      } else {
        v = -Value(move.childMover, move.childOther, -window - 1, -window);
        if (v > window && v < beta && !Abandoned()) v = -Value(move.childMover, move.childOther, -beta, -v);
      }
      if (Abandoned()) return 0;  // meaningless: stored nowhere, and the caller gives up too
      if (v > best) {
        best = v;
        bestSquare = move.square;
        if (v >= beta) break;
      }
    }
    Store(mover, other, empties, alpha, beta, best, bestSquare);
    return best;
  }

  // The legal moves with their children and ordering scores, the table's move scored first.
  int Generate(Bitboard mover, Bitboard other, int empties, int tableMove, MoveList& list) {
    int count = 0;
    for (Bitboard m = bits::LegalMoves(mover, other); m; m &= m - 1) {
      const int square = std::countr_zero(m);
      const Bitboard flips = bits::Flips(square, mover, other);
      Move& move = list[static_cast<std::size_t>(count++)];
      move.square = square;
      move.childMover = other & ~flips;
      move.childOther = mover | flips | (1ULL << square);
      if (empties > kDeepFrom) __builtin_prefetch(&Slot(move.childMover, move.childOther));  // looked at soon
      const Bitboard replies = bits::LegalMoves(move.childMover, move.childOther);
      // Fastest first: the fewer replies (corners counted twice) and the fewer empty squares
      // next to the mover's discs (the opponent's later replies) the sooner.
      const Bitboard mine = move.childOther;
      const Bitboard around =
          ((mine << 8) | (mine >> 8) | ((mine << 1) & ~bits::kColumn1) | ((mine >> 1) & ~bits::kColumn8) |
           ((mine << 9) & ~bits::kColumn1) | ((mine >> 9) & ~bits::kColumn8) |
           ((mine << 7) & ~bits::kColumn8) | ((mine >> 7) & ~bits::kColumn1)) &
          ~(move.childMover | mine);
      const int score =
          16 * (bits::Count(replies) + bits::Count(replies & kCorners)) + 2 * bits::Count(around);
      move.score = square == tableMove ? -1000 : score;
    }
    return count;
  }

  // Lowest score first; equal scores keep their order (the order of the squares).
  static void Sort(MoveList& list, int count) {
    for (int i = 1; i < count; ++i)
      for (int j = i;
           j > 0 && list[static_cast<std::size_t>(j)].score < list[static_cast<std::size_t>(j - 1)].score;
           --j)
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(j - 1)]);
  }

  Table& table_;
  const std::atomic<bool>* abandon_ = nullptr;  // set: the search in hand may stop, its result unused
  int count_ = 0;
  std::array<int8_t, kMaxAnalysisEmpties + 1> square_{};
  uint64_t nodes_ = 0;
};

}  // namespace

uint64_t SolveExact(SolveEndgameArgs& args, int threads) {
  const int E = args.candidateCount;
  const bits::BitPosition root = bits::FromBoard(args.board);
  Bitboard mover = root.Of(args.sideToMove), other = root.Of(static_cast<int16_t>(-args.sideToMove));
  args.line.fill(0);
  args.moveRow = 0;
  args.moveCol = 0;
  args.moveValue = kSolverNothingFound;
  const bool moverCanMove = bits::LegalMoves(mover, other) != 0;
  if (!moverCanMove && bits::LegalMoves(other, mover) == 0) {
    args.passState = PassState::GameOver;  // neither colour can move
    return 1;
  }
  // With one square left nothing is searched below the root: no value, no line, and the pass
  // flag stays as it was.
  if (E == 1) return 1;
  if (!moverCanMove) std::swap(mover, other);  // the opponent's moves are searched in its place

  Table table(E, threads > 1);
  ExactSolver solver(args, table);
  std::vector<std::unique_ptr<ExactSolver>> helpers;
  std::vector<ExactSolver*> helperList;
  for (int t = 1; t < threads; ++t) {
    helpers.push_back(std::make_unique<ExactSolver>(args, table));
    helperList.push_back(helpers.back().get());
  }
  const int value = threads > 1 ? solver.Split(mover, other, false, helperList)
                                : solver.Value(mover, other, -kInfinity, kInfinity);
  solver.Line(mover, other, E, value, args.line);
  const int chosen = args.line[static_cast<std::size_t>(E)];
  const int square = bits::SquareIndex(args.candidateRows[static_cast<std::size_t>(chosen)],
                                       args.candidateCols[static_cast<std::size_t>(chosen)]);
  const Bitboard flips = bits::Flips(square, mover, other);
  // The pass flag: the opponent of the colour that moved has no reply on the new board.
  args.passState = bits::LegalMoves(other & ~flips, mover | flips | (1ULL << square)) == 0
                       ? PassState::MustPass
                       : PassState::None;
  args.moveValue = static_cast<int16_t>(value);
  if (moverCanMove) {
    args.moveRow = args.candidateRows[static_cast<std::size_t>(chosen)];
    args.moveCol = args.candidateCols[static_cast<std::size_t>(chosen)];
  }
  uint64_t nodes = solver.nodes() + 1;
  for (const auto& helper : helpers) nodes += helper->nodes();
  return nodes;
}

}  // namespace kav5

// The endgame solver's tree walk.
//
// Each level is the board with that many empty squares; a move goes one level down and a pass
// stays on the level with the other colour. At every level the moves are tried in candidate-list
// order. A level stops as soon as its value shows that the parent already has a move at least as
// good (only the parent's value is looked at), and equal values keep the earlier move.
//
// The walk is written from the point of view of the colour to move: a level gets the mover's and
// the opponent's discs and returns its value for that mover, so no colour signs are carried
// around. After a pass the level works for the other colour and hands its value back negated.
#include "game/solve_endgame.h"

#include <array>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <thread>
#include <utility>

#include "game/solver_box.h"
#include "game/solver_last_flip.h"
#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;
// A best line: the list position (1..15, 0 for no move) chosen at level k in bits 4k..4k+3. A
// level's row holds only the moves at and below it; the moves above are the current path, which
// the levels above put in as they take the row over.
using LineRow = uint64_t;

// With the flips done in vector registers, level 2 fits into level 3's loop and runs there without
// a call; the scalar flips need too many registers for that, and there the call is cheaper.
#if defined(__AVX2__)
constexpr bool kTwoSquaresInline = true;
#else
constexpr bool kTwoSquaresInline = false;
#endif

static_assert(4 * kMaxSolverEmpties + 4 <= 64 && kMaxSolverEmpties <= 15, "a line fits one word");

constexpr int LineEntry(LineRow row, int level) {
  return static_cast<int>((row >> (4 * level)) & 0xF);
}
constexpr LineRow WithEntry(LineRow row, int level, int position) {
  return row | (static_cast<LineRow>(position) << (4 * level));
}

class Solver {
 public:
  explicit Solver(SolveEndgameArgs& args) : args_(args), empties_(args.candidateCount) {
    for (int i = 1; i <= empties_; ++i)
      square_[i] = static_cast<int8_t>(bits::SquareIndex(args.candidateRows[i], args.candidateCols[i]));
  }

  uint64_t Run() {
    const bits::BitPosition root = bits::FromBoard(args_.board);
    const int E = empties_;
    const uint32_t allPositions = (1u << (E + 1)) - 2;  // list positions 1..E
    int16_t side = args_.sideToMove;
    int best = kSolverNothingFound;
    LineRow bestLine = 0;
    bool anyMove = false;
    nodes_ = 1;
    for (int attempt = 0; attempt < 2 && !anyMove; ++attempt) {
      if (attempt == 1) side = static_cast<int16_t>(-side);  // no legal move: search the opponent in full
      const Bitboard mover = root.Of(side), other = root.Of(static_cast<int16_t>(-side));
      const Bitboard legal = bits::LegalMoves(mover, other);
      for (int i = 1; i <= E; ++i) {
        if (!((legal >> square_[i]) & 1)) continue;
        anyMove = true;
        if (E == 1) continue;  // nothing is searched below a single square
        const Bitboard flips = bits::Flips(square_[i], mover, other);
        const Bitboard newMover = mover | flips | (1ULL << square_[i]), newOther = other & ~flips;
        LineRow childLine = 0;
        const int v = -Descend(E - 1, newOther, newMover, allPositions & ~(1u << i), -best, childLine);
        if (v > best) {  // of equal moves the earliest in list order stays
          best = v;
          bestLine = WithEntry(childLine, E, i);
          // The opponent passes at once exactly when it has no move on the new board.
          args_.passState = bits::LegalMoves(newOther, newMover) == 0 ? PassState::MustPass : PassState::None;
        }
      }
      if (!anyMove && attempt == 1) args_.passState = PassState::GameOver;  // neither colour can move
    }
    const bool passed = side != args_.sideToMove;
    if (passed || !anyMove) {
      args_.moveRow = 0;  // the colour to move passes (or the game is over)
      args_.moveCol = 0;
    } else {
      args_.moveRow = args_.candidateRows[static_cast<std::size_t>(LineEntry(bestLine, E))];
      args_.moveCol = args_.candidateCols[static_cast<std::size_t>(LineEntry(bestLine, E))];
    }
    args_.moveValue = static_cast<int16_t>(best);
    args_.line.fill(0);
    for (int k = 1; k <= E; ++k)
      args_.line[static_cast<std::size_t>(k)] = static_cast<int16_t>(LineEntry(bestLine, k));
    return nodes_;
  }

 private:
  // Solves level L for `mover`; `positions` holds the list positions still empty, as bits.
  int Descend(int L, Bitboard mover, Bitboard other, uint32_t positions, int beta, LineRow& line) {
    static constexpr auto kNode = []<int... Ls>(std::integer_sequence<int, Ls...>) {
      return std::array{&Solver::Node<Ls + 1>...};
    }
    (std::make_integer_sequence<int, kMaxSolverEmpties - 1>{});
    return (this->*kNode[static_cast<std::size_t>(L - 1)])(mover, other, positions, beta, line);
  }

  // Level L for `mover`: its value for `mover`, and its best line in `line`. The level stops at a
  // value of `beta` or more (the parent already holds a move at least as good); after a pass it
  // searches the other colour's moves in full.
  template <int L>
  int Node(Bitboard mover, Bitboard other, uint32_t positions, int beta, LineRow& line) {
    if constexpr (L == 1) {
      return LastSquare(mover, positions, line);
    } else if constexpr (L == 2) {
      return TwoSquares(mover, other, positions, beta, line);
    } else {
      ++nodes_;
      int best = kSolverNothingFound;
      if (Moves<L, true>(mover, other, positions, beta, best, line)) return best;
      if (Moves<L, false>(other, mover, positions, beta, best, line)) return -best;
      // Neither colour can move: the game ends with squares left empty.
      line = 0;
      return bits::Count(mover) - bits::Count(other);
    }
  }

  // Tries the moves of `mover` at level L in list order; false when it has none. A level has
  // exactly L empty squares; their flips are all worked out first, so that the work for one
  // square overlaps the others' instead of waiting behind each child's search.
  template <int L, bool kMayCut>
  bool Moves(Bitboard mover, Bitboard other, uint32_t positions, int beta, int& best, LineRow& line) {
    std::array<int, L> index;
    std::array<Bitboard, L> flips;
    Bitboard anyFlips = 0;
    uint32_t m = positions;
    for (int k = 0; k < L; ++k, m &= m - 1) {
      index[k] = std::countr_zero(m);
      flips[k] = bits::Flips(square_[index[k]], mover, other);
      anyFlips |= flips[k];
    }
    if (!anyFlips) return false;
    for (int k = 0; k < L; ++k) {
      if (!flips[k]) continue;
      const int i = index[k];
      LineRow childLine = 0;
      const Bitboard childMover = other & ~flips[k], childOther = mover | flips[k] | (1ULL << square_[i]);
      int v;
      if constexpr (L == 3 && kTwoSquaresInline)
        v = -TwoSquares(childMover, childOther, positions & ~(1u << i), -best, childLine);
      else
        v = -Node<L - 1>(childMover, childOther, positions & ~(1u << i), -best, childLine);
      if (v > best) {
        best = v;
        line = WithEntry(childLine, L, i);
      }
      if (kMayCut && v >= beta) break;
    }
    return true;
  }

  // The value for `mover` after it played on one of the last two squares (`flips` turned) and the
  // game is played out on `last`: the opponent takes it if it can, else the mover, else nobody.
  // Sets `taken` to the last square's list position, or 0 when nobody could take it.
  [[gnu::always_inline]] static int PlayOut(Bitboard mover, Bitboard other, Bitboard flips, int square,
                                            int last, int lastPosition, int& taken) {
    const Bitboard afterMover = mover | flips | (1ULL << square), afterOther = other & ~flips;
    const int moverDiscs = bits::Count(afterMover);  // the opponent holds the other 63 - moverDiscs
    const solver::LastFlips flips1 = solver::LastMoveFlipsBoth(last, afterOther);
    const int replyFlips = flips1.mover, ownFlips = flips1.other;
    taken = (replyFlips | ownFlips) ? lastPosition : 0;
    if (replyFlips) return 2 * (moverDiscs - replyFlips) - 64;
    if (ownFlips) return 2 * (moverDiscs + ownFlips) - 62;
    return 2 * moverDiscs - 63;
  }

  // Level 2 with the last-square level folded in, where most of the nodes of a solve lie.
  template <bool kMayCut>
  [[gnu::always_inline]] bool TwoSquareMoves(Bitboard mover, Bitboard other, int first, int second, int beta,
                                             int& best, LineRow& line) {
    const int a = square_[first], b = square_[second];
    const Bitboard flipsA = bits::Flips(a, mover, other), flipsB = bits::Flips(b, mover, other);
    if (!(flipsA | flipsB)) return false;
    if (flipsA) {
      ++nodes_;  // the last-square level
      int taken;
      best = PlayOut(mover, other, flipsA, a, b, second, taken);
      line = WithEntry(WithEntry(0, 1, taken), 2, first);
      if (kMayCut && best >= beta) return true;
    }
    if (flipsB) {
      ++nodes_;
      int taken;
      const int v = PlayOut(mover, other, flipsB, b, a, first, taken);
      if (v > best) {
        best = v;
        line = WithEntry(WithEntry(0, 1, taken), 2, second);
      }
    }
    return true;
  }

  [[gnu::always_inline]] int TwoSquares(Bitboard mover, Bitboard other, uint32_t positions, int beta,
                                        LineRow& line) {
    ++nodes_;
    const int first = std::countr_zero(positions);
    const int second = std::countr_zero(positions & (positions - 1));
    int best = kSolverNothingFound;
    if (TwoSquareMoves<true>(mover, other, first, second, beta, best, line)) return best;
    if (TwoSquareMoves<false>(other, mover, first, second, beta, best, line)) return -best;
    line = 0;  // neither colour can move with two squares left
    return bits::Count(mover) - bits::Count(other);
  }

  // Level 1 (reached only from a root with two empty squares): the colour to move takes the last
  // square if it can, else the other colour, else nobody; the board is then counted.
  int LastSquare(Bitboard mover, uint32_t positions, LineRow& line) {
    ++nodes_;
    const int position = std::countr_zero(positions);
    const int square = square_[position];
    const int moverDiscs = bits::Count(mover);
    const solver::LastFlips lastFlips = solver::LastMoveFlipsBoth(square, mover);
    const int ownFlips = lastFlips.mover, replyFlips = lastFlips.other;
    line = (ownFlips | replyFlips) ? WithEntry(0, 1, position) : 0;
    if (ownFlips) return 2 * (moverDiscs + ownFlips) - 62;
    if (replyFlips) return 2 * (moverDiscs - replyFlips) - 64;
    return 2 * moverDiscs - 63;
  }

  SolveEndgameArgs& args_;
  int empties_;
  std::array<int8_t, kMaxSolverEmpties + 1> square_{};
  uint64_t nodes_ = 0;
};

// The solver's counting relies on the list naming each empty square of the board once.
bool ListNamesTheEmptySquares(const SolveEndgameArgs& args) {
  Bitboard listed = 0;
  for (int i = 1; i <= args.candidateCount; ++i) {
    const int row = args.candidateRows[static_cast<std::size_t>(i)];
    const int column = args.candidateCols[static_cast<std::size_t>(i)];
    if (row < 1 || row > 8 || column < 1 || column > 8) return false;
    listed |= bits::SquareBit(row, column);
  }
  return listed == bits::FromBoard(args.board).Empty() && bits::Count(listed) == args.candidateCount;
}

// For tests of what the window and the terminal show while the computer solves: a solve takes
// a few milliseconds, too short to be seen from outside. KAV5_TEST_SOLVE_DELAY_MS=N makes every
// solve of the game wait N milliseconds (at most a minute) after its working box is shown.
std::chrono::milliseconds TestSolveDelay() {
  static const std::chrono::milliseconds delay = [] {
    const char* text = std::getenv("KAV5_TEST_SOLVE_DELAY_MS");
    const long ms = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
    return std::chrono::milliseconds(ms < 0 ? 0 : ms > 60'000 ? 60'000 : ms);
  }();
  return delay;
}

}  // namespace
uint64_t SolveEndgameQuiet(SolveEndgameArgs& args) {
  if (args.candidateCount <= 0) {
    // A full board (or no list): the game is over; report its margin for the colour to move.
    const bits::BitPosition p = bits::FromBoard(args.board);
    args.passState = PassState::GameOver;
    args.moveRow = 0;
    args.moveCol = 0;
    args.moveValue = static_cast<int16_t>(args.sideToMove * p.DiscDifference());
    args.line.fill(0);
    return 1;
  }
  if (args.candidateCount > kMaxSolverEmpties || !ListNamesTheEmptySquares(args)) {
    assert(!"the candidate list must name exactly the empty squares, at most 15");
    return 0;  // nothing is solved; the outputs keep their entry values
  }
  Solver solver(args);
  return solver.Run();
}

void SolveEndgame(Platform& platform, SolveEndgameArgs& args) {
  if (args.showThinking != 0) DrawSolverWorkingBox(platform, args);
  if (TestSolveDelay().count() > 0) std::this_thread::sleep_for(TestSolveDelay());
  SolveEndgameQuiet(args);
  if (args.showThinking != 0) DrawSolverResultBox(platform, args);
}

}  // namespace kav5

// The endgame solver's tree walk.
//
// Each level is the board with that many empty squares; a move goes one level down and a pass
// stays on the level with the other colour. At every level the moves are tried in candidate-list
// order; a legal-move mask of the level picks out the empty squares where the colour to move
// turns something, which are exactly the squares the level's own square list would find legal.
// A level stops as soon as its value shows that the parent already has a move at least as good
// (only the parent's value is looked at), and equal values keep the earlier move.
#include "game/solve_endgame.h"

#include <cassert>
#include <array>
#include <cstddef>
#include <utility>

#include "game/solver_box.h"
#include "game/solver_last_flip.h"
#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;
// A best line: the list position (1..15, 0 for no move) chosen at level k in bits 4k..4k+3. Rows
// live in registers and are taken over with a mask and a shift instead of byte copies.
using LineRow = uint64_t;

static_assert(4 * kMaxSolverEmpties + 4 <= 64 && kMaxSolverEmpties <= 15, "a line fits one word");

constexpr int LineEntry(LineRow row, int level) {
  return static_cast<int>((row >> (4 * level)) & 0xF);
}
constexpr LineRow WithEntry(LineRow row, int level, int position) {
  return (row & ~(LineRow{0xF} << (4 * level))) | (static_cast<LineRow>(position) << (4 * level));
}

class Solver {
 public:
  explicit Solver(SolveEndgameArgs& args) : args_(args), empties_(args.candidateCount) {
    for (int i = 1; i <= empties_; ++i) {
      square_[i] = static_cast<int8_t>(bits::SquareIndex(args.candidateRows[i], args.candidateCols[i]));
      position_[square_[i]] = static_cast<int8_t>(i);
    }
  }

  uint64_t Run() {
    const bits::BitPosition root = bits::FromBoard(args_.board);
    const int E = empties_;
    const uint32_t allPositions = (1u << (E + 1)) - 2;  // list positions 1..E
    nodes_ = 1;
    side_[E] = args_.sideToMove;
    best_[E] = kSolverNothingFound;
    int state = 0;  // 0 no legal move yet, -1 a move searched, 1 the colour had to pass
    for (;;) {
      const Bitboard mover = root.Of(side_[E]), other = root.Of(static_cast<int16_t>(-side_[E]));
      const Bitboard legal = bits::LegalMoves(mover, other);
      for (int i = 1; i <= E; ++i) {
        if (!((legal >> square_[i]) & 1)) continue;
        state = -1;
        path_[E] = static_cast<int8_t>(i);
        if (E == 1) continue;  // nothing is searched below a single square
        Descend(E, i, mover, other, allPositions);
        const int16_t v = ChildValue(E);
        if (v > best_[E]) {
          best_[E] = v;
          args_.passState = side_[E - 1] == side_[E] ? 1 : 0;
          TakeLine(E);
        }
      }
      if (passedAtRoot_ && state == 1) {  // neither colour can move
        args_.passState = 2;
        args_.moveRow = 0;
        args_.moveCol = 0;
        break;
      }
      if (passedAtRoot_) {  // the colour to move passes; the opponent has a move
        args_.moveRow = 0;
        args_.moveCol = 0;
        break;
      }
      if (state == -1) {
        args_.moveRow = args_.candidateRows[static_cast<std::size_t>(LineEntry(lines_[E], E))];
        args_.moveCol = args_.candidateCols[static_cast<std::size_t>(LineEntry(lines_[E], E))];
        break;
      }
      // No legal move: search the opponent's moves in full, to tell a pass from the game's end.
      passedAtRoot_ = true;
      state = 1;
      side_[E] = static_cast<int16_t>(-side_[E]);
    }
    args_.moveValue = best_[E];
    args_.line.fill(0);
    for (int k = 1; k <= E; ++k) args_.line[static_cast<std::size_t>(k)] = static_cast<int16_t>(LineEntry(lines_[E], k));
    return nodes_;
  }

 private:
  int16_t ChildValue(int L) const { return static_cast<int16_t>(side_[L - 1] * side_[L] * best_[L - 1]); }

  // Plays list position i for the colour to move at level L and solves level L - 1. `positions`
  // holds the list positions still empty at level L, as bits.
  // Each level is its own instance of Play and Node, so the level's tests and offsets are
  // settled at compile time; the root picks the instance for its number of empty squares.
  void Descend(int L, int i, Bitboard mover, Bitboard other, uint32_t positions) {
    static constexpr auto kPlay = []<int... Ls>(std::integer_sequence<int, Ls...>) {
      return std::array{&Solver::Play<Ls + 2>...};
    }(std::make_integer_sequence<int, kMaxSolverEmpties - 1>{});
    (this->*kPlay[static_cast<std::size_t>(L - 2)])(i, mover, other, bits::Flips(square_[i], mover, other),
                                                     positions);
  }

  template <int L>
  void Play(int i, Bitboard mover, Bitboard other, Bitboard flips, uint32_t positions) {
    const Bitboard newMover = mover | flips | (1ULL << square_[i]);
    const Bitboard newOther = other & ~flips;
    const Bitboard white = side_[L] == White ? newMover : newOther;
    const Bitboard black = side_[L] == White ? newOther : newMover;
    if constexpr (L - 1 == 1)
      LastSquare(white, black);
    else if constexpr (L - 1 == 2)
      NodeTwo(white, black, positions & ~(1u << i));
    else
      Node<L - 1>(white, black, positions & ~(1u << i));
  }

  // Near the end few squares are empty, and testing each of them costs less than a move mask.
  static constexpr int kMaskAbove = 6;

  template <int L>
  void Node(Bitboard white, Bitboard black, uint32_t positions) {
    ++nodes_;
    side_[L] = static_cast<int16_t>(-side_[L + 1]);
    best_[L] = kSolverNothingFound;
    bool passed = false;
    for (;;) {
      const Bitboard mover = side_[L] == White ? white : black;
      const Bitboard other = side_[L] == White ? black : white;
      const bool parentDiffers = side_[L + 1] != side_[L];
      bool any = false;
      if constexpr (L > kMaskAbove) {
        const Bitboard legal = bits::LegalMoves(mover, other);
        for (uint32_t m = legal ? positions : 0; m; m &= m - 1) {
          const int i = std::countr_zero(m);
          if (!((legal >> square_[i]) & 1)) continue;
          any = true;
          path_[L] = static_cast<int8_t>(i);
          Play<L>(i, mover, other, bits::Flips(square_[i], mover, other), positions);
          if (Update(L, parentDiffers)) break;
        }
      } else {
        for (uint32_t m = positions; m; m &= m - 1) {
          const int i = std::countr_zero(m);
          if (!(bits::kNeighbours[square_[i]] & other)) continue;  // nothing next to it to turn
          const Bitboard flips = bits::Flips(square_[i], mover, other);
          if (!flips) continue;
          any = true;
          path_[L] = static_cast<int8_t>(i);
          Play<L>(i, mover, other, flips, positions);
          if (Update(L, parentDiffers)) break;
        }
      }
      if (any) return;
      if (!passed) {
        passed = true;
        side_[L] = static_cast<int16_t>(-side_[L]);
        continue;
      }
      // Neither colour can move: the game ends with squares left empty.
      best_[L] = static_cast<int16_t>(side_[L] * (bits::Count(white) - bits::Count(black)));
      EndLine(L, false);
      return;
    }
  }

  // Level 2 with the last-square level folded in: the same steps as Node and LastSquare, for the
  // levels where most of the nodes of a solve lie. Values are counted on the full board directly.
  void NodeTwo(Bitboard white, Bitboard black, uint32_t positions) {
    ++nodes_;
    const int first = std::countr_zero(positions);
    const int second = std::countr_zero(positions & (positions - 1));
    const int16_t parentSide = side_[3], parentBest = best_[3];
    int16_t side = static_cast<int16_t>(-parentSide);
    for (int attempt = 0; attempt < 2; ++attempt, side = static_cast<int16_t>(-side)) {
      const Bitboard mover = side == White ? white : black;
      const Bitboard other = side == White ? black : white;
      const bool parentDiffers = parentSide != side;
      bool any = false;
      int16_t best = kSolverNothingFound;
      LineRow row = 0;
      for (int pick = 0; pick < 2; ++pick) {
        const int i = pick ? second : first, j = pick ? first : second;
        const int square = square_[i], last = square_[j];
        if (!(bits::kNeighbours[square] & other)) continue;
        const Bitboard flips = bits::Flips(square, mover, other);
        if (!flips) continue;
        any = true;
        ++nodes_;  // the last-square level
        const Bitboard afterMover = mover | flips | (1ULL << square), afterOther = other & ~flips;
        int v;  // the child's value seen from this level
        int taken = j;
        const int replyFlips = solver::LastMoveFlips(last, afterOther);
        if (replyFlips) {  // the opponent fills the board
          v = 64 - 2 * (bits::Count(afterOther) + replyFlips + 1);
        } else {
          const int ownFlips = solver::LastMoveFlips(last, afterMover);
          if (ownFlips) {  // the opponent passes and this colour fills the board
            v = 2 * (bits::Count(afterMover) + ownFlips + 1) - 64;
          } else {  // nobody can take the last square
            v = bits::Count(afterMover) - bits::Count(afterOther);
            taken = 0;
          }
        }
        if (v > best) {
          best = static_cast<int16_t>(v);
          row = WithEntry(WithEntry(0, 1, taken), 2, i);
        }
        if (parentDiffers && -v <= parentBest) break;
      }
      if (any) {
        side_[2] = side;
        best_[2] = best;
        lines_[2] = row;
        return;
      }
      side_[2] = side;
    }
    // Neither colour can move with two squares left.
    const Bitboard mover = side_[2] == White ? white : black, other = side_[2] == White ? black : white;
    best_[2] = static_cast<int16_t>(bits::Count(mover) - bits::Count(other));
    lines_[2] = 0;
  }

  // Takes the child's value at level L; true when the parent needs nothing more from this level.
  bool Update(int L, bool parentDiffers) {
    const int16_t v = ChildValue(L);
    if (v > best_[L]) {  // of equal moves the earliest in list order stays
      best_[L] = v;
      TakeLine(L);
    }
    return parentDiffers && -v <= best_[L + 1];
  }

  // Level 1: the colour to move takes the last square if it can, else the other colour, else
  // nobody; the board is then counted.
  void LastSquare(Bitboard white, Bitboard black) {
    ++nodes_;
    const int square = std::countr_zero(~(white | black));
    side_[1] = static_cast<int16_t>(-side_[2]);
    for (int attempt = 0; attempt < 2; ++attempt) {
      const Bitboard mover = side_[1] == White ? white : black;
      const Bitboard other = side_[1] == White ? black : white;
      const Bitboard flips = bits::Flips(square, mover, other);
      if (flips) {
        // The board is full: the disc difference follows from the mover's discs alone.
        const int moverDiscs = bits::Count(mover | flips) + 1;
        const int moverMargin = 2 * moverDiscs - 64;
        best_[1] = static_cast<int16_t>(moverMargin);
        path_[1] = position_[square];
        EndLine(1, true);
        return;
      }
      if (attempt == 0) side_[1] = static_cast<int16_t>(-side_[1]);
    }
    best_[1] = static_cast<int16_t>(side_[1] * (bits::Count(white) - bits::Count(black)));
    EndLine(1, false);
  }

  // Best lines. Row L holds the best line known at level L; its entries above L would only repeat
  // the moves of the current path (which do not change while level L is being searched), so they
  // are filled in from the path when a row is taken over by the level above.
  void TakeLine(int L) {
    lines_[L] = WithEntry(lines_[L - 1], L, path_[L]);
  }

  // The line of a finished game: at L either the last square (when it was taken) or no move, and
  // no move below.
  void EndLine(int L, bool lastSquareTaken) {
    lines_[L] = lastSquareTaken ? WithEntry(0, 1, path_[1]) : 0;
  }

  SolveEndgameArgs& args_;
  int empties_;
  std::array<int8_t, kMaxSolverEmpties + 1> square_{};
  std::array<int8_t, 64> position_{};
  std::array<int16_t, kMaxSolverEmpties + 2> side_{};
  std::array<int16_t, kMaxSolverEmpties + 2> best_{};
  std::array<int8_t, kMaxSolverEmpties + 2> path_{};
  std::array<LineRow, kMaxSolverEmpties + 2> lines_{};
  bool passedAtRoot_ = false;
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

}  // namespace

uint64_t SolveEndgameQuiet(SolveEndgameArgs& args) {
  if (args.candidateCount <= 0) {
    // A full board (or no list): the game is over; report its margin for the colour to move.
    const bits::BitPosition p = bits::FromBoard(args.board);
    args.passState = 2;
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
  SolveEndgameQuiet(args);
  if (args.showThinking != 0) DrawSolverResultBox(platform, args);
}

}  // namespace kav5

// The endgame solver's tree walk.
//
// Each level is the board with that many empty squares; a move goes one level down and a pass
// stays on the level with the other colour. At every level the moves are tried in candidate-list
// order; a legal-move mask of the level picks out the empty squares where the colour to move
// turns something, which are exactly the squares the level's own square list would find legal.
// A level stops as soon as its value shows that the parent already has a move at least as good
// (only the parent's value is looked at), and equal values keep the earlier move.
#include "game/solve_endgame.h"

#include <cstddef>

#include "game/solver_box.h"
#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;
using LineRow = std::array<int8_t, kMaxSolverEmpties + 2>;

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
        Descend(E, i, mover, other);
        const int16_t v = ChildValue(E);
        if (v > best_[E]) {
          best_[E] = v;
          args_.passState = side_[E - 1] == side_[E] ? 1 : 0;
          lines_[E] = lines_[E - 1];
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
        args_.moveRow = args_.candidateRows[static_cast<std::size_t>(lines_[E][E])];
        args_.moveCol = args_.candidateCols[static_cast<std::size_t>(lines_[E][E])];
        break;
      }
      // No legal move: search the opponent's moves in full, to tell a pass from the game's end.
      passedAtRoot_ = true;
      state = 1;
      side_[E] = static_cast<int16_t>(-side_[E]);
    }
    args_.moveValue = best_[E];
    args_.line.fill(0);
    for (int k = 1; k <= E; ++k) args_.line[static_cast<std::size_t>(k)] = lines_[E][k];
    return nodes_;
  }

 private:
  int16_t ChildValue(int L) const { return static_cast<int16_t>(side_[L - 1] * side_[L] * best_[L - 1]); }

  // Plays list position i for the colour to move at level L and solves level L - 1.
  void Descend(int L, int i, Bitboard mover, Bitboard other) {
    const Bitboard flips = bits::Flips(square_[i], mover, other);
    const Bitboard newMover = mover | flips | (1ULL << square_[i]);
    const Bitboard newOther = other & ~flips;
    const Bitboard white = side_[L] == White ? newMover : newOther;
    const Bitboard black = side_[L] == White ? newOther : newMover;
    if (L - 1 == 1) LastSquare(white, black); else Node(L - 1, white, black);
  }

  void Node(int L, Bitboard white, Bitboard black) {
    ++nodes_;
    side_[L] = static_cast<int16_t>(-side_[L + 1]);
    best_[L] = kSolverNothingFound;
    bool passed = false;
    for (;;) {
      const Bitboard mover = side_[L] == White ? white : black;
      const Bitboard other = side_[L] == White ? black : white;
      const Bitboard legal = bits::LegalMoves(mover, other);
      if (legal) {
        const bool parentDiffers = side_[L + 1] != side_[L];
        for (int i = 1; i <= empties_; ++i) {
          if (!((legal >> square_[i]) & 1)) continue;
          path_[L] = static_cast<int8_t>(i);
          Descend(L, i, mover, other);
          const int16_t v = ChildValue(L);
          if (v > best_[L]) {
            best_[L] = v;
            lines_[L] = lines_[L - 1];
          }
          if (parentDiffers && -v <= best_[L + 1]) break;
        }
        return;
      }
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

  // The line of a finished game: the moves of the current path above level L, and at L either the
  // last square (when it was taken) or no move.
  void EndLine(int L, bool lastSquareTaken) {
    LineRow& row = lines_[L];
    for (int k = 1; k <= L; ++k) row[k] = 0;
    if (lastSquareTaken) row[1] = path_[1];
    for (int k = L + 1; k <= empties_; ++k) row[k] = path_[k];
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
  if (args.candidateCount > kMaxSolverEmpties) return 0;
  Solver solver(args);
  return solver.Run();
}

void SolveEndgame(Platform& platform, SolveEndgameArgs& args) {
  if (args.showThinking != 0) DrawSolverWorkingBox(platform, args);
  SolveEndgameQuiet(args);
  if (args.showThinking != 0) DrawSolverResultBox(platform, args);
}

}  // namespace kav5

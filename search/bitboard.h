// Boards as two 64-bit words, one bit per square: bit (row - 1) * 8 + (column - 1), so row 1 is the
// low byte and column 1 the low bit of each byte. Shifts move every disc one square in a direction
// at once; the file masks stop a shift from wrapping a disc round to the other side of the board.
#pragma once

#include <bit>
#include <cstdint>

#include "search/board.h"

namespace kav5::bits {

using Bitboard = uint64_t;

constexpr Bitboard kColumn1 = 0x0101010101010101ULL;
constexpr Bitboard kColumn8 = 0x8080808080808080ULL;
constexpr Bitboard kInnerColumns = ~(kColumn1 | kColumn8);
constexpr Bitboard kEdgeSquares = 0xFF818181818181FFULL;
constexpr Bitboard kXSquares = (1ULL << 9) | (1ULL << 14) | (1ULL << 49) | (1ULL << 54);

constexpr int SquareIndex(int row, int column) { return (row - 1) * 8 + (column - 1); }
constexpr Bitboard SquareBit(int row, int column) { return 1ULL << SquareIndex(row, column); }

inline int Count(Bitboard b) { return std::popcount(b); }

// The eight directions in the order the move rule examines them: up, up-right, right, down-right,
// down, down-left, left, up-left (up decreases the row).
template <int Dir>
constexpr Bitboard Shift(Bitboard b) {
  if constexpr (Dir == 0) return b >> 8;
  if constexpr (Dir == 1) return (b >> 7) & ~kColumn1;
  if constexpr (Dir == 2) return (b << 1) & ~kColumn1;
  if constexpr (Dir == 3) return (b << 9) & ~kColumn1;
  if constexpr (Dir == 4) return b << 8;
  if constexpr (Dir == 5) return (b << 7) & ~kColumn8;
  if constexpr (Dir == 6) return (b >> 1) & ~kColumn8;
  if constexpr (Dir == 7) return (b >> 9) & ~kColumn8;
}

// The discs of `run` reachable from `from` by steps in direction Dir over discs of `run` only.
template <int Dir>
constexpr Bitboard Fill(Bitboard from, Bitboard run) {
  Bitboard x = Shift<Dir>(from) & run;
  x |= Shift<Dir>(x) & run;
  x |= Shift<Dir>(x) & run;
  x |= Shift<Dir>(x) & run;
  x |= Shift<Dir>(x) & run;
  x |= Shift<Dir>(x) & run;
  return x;
}

namespace detail {
template <int Dir>
constexpr Bitboard MovesInDirection(Bitboard mover, Bitboard other) {
  return Shift<Dir>(Fill<Dir>(mover, other));
}
template <int Dir>
constexpr Bitboard FlipsInDirection(Bitboard move, Bitboard mover, Bitboard other) {
  Bitboard flips = 0;
  Bitboard x = Shift<Dir>(move);
  while (x & other) {
    flips |= x;
    x = Shift<Dir>(x);
  }
  return (x & mover) ? flips : 0;
}
}  // namespace detail

// Empty squares where `mover` turns at least one disc of `other`.
constexpr Bitboard LegalMoves(Bitboard mover, Bitboard other) {
  using namespace detail;
  Bitboard moves = MovesInDirection<0>(mover, other) | MovesInDirection<1>(mover, other) |
                   MovesInDirection<2>(mover, other) | MovesInDirection<3>(mover, other) |
                   MovesInDirection<4>(mover, other) | MovesInDirection<5>(mover, other) |
                   MovesInDirection<6>(mover, other) | MovesInDirection<7>(mover, other);
  return moves & ~(mover | other);
}

// The discs of `other` that a move of `mover` on the empty square `square` turns (0: illegal).
constexpr Bitboard Flips(int square, Bitboard mover, Bitboard other) {
  using namespace detail;
  Bitboard m = 1ULL << square;
  return FlipsInDirection<0>(m, mover, other) | FlipsInDirection<1>(m, mover, other) |
         FlipsInDirection<2>(m, mover, other) | FlipsInDirection<3>(m, mover, other) |
         FlipsInDirection<4>(m, mover, other) | FlipsInDirection<5>(m, mover, other) |
         FlipsInDirection<6>(m, mover, other) | FlipsInDirection<7>(m, mover, other);
}

// A Board as White and Black bit sets.
struct BitPosition {
  Bitboard white = 0;
  Bitboard black = 0;
  Bitboard Of(int16_t colour) const { return colour == White ? white : black; }
  Bitboard Empty() const { return ~(white | black); }
  // White discs minus Black discs.
  int DiscDifference() const { return Count(white) - Count(black); }
};

inline BitPosition FromBoard(const Board& board) {
  BitPosition p;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (board(r, c) == White) p.white |= SquareBit(r, c);
      if (board(r, c) == Black) p.black |= SquareBit(r, c);
    }
  }
  return p;
}

inline Board ToBoard(const BitPosition& p) {
  Board board;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (p.white & SquareBit(r, c)) board(r, c) = White;
      if (p.black & SquareBit(r, c)) board(r, c) = Black;
    }
  }
  return board;
}

// Plays `square` for `colour` when legal; returns false (and changes nothing) otherwise.
inline bool Play(BitPosition& p, int square, int16_t colour) {
  Bitboard& mover = colour == White ? p.white : p.black;
  Bitboard& other = colour == White ? p.black : p.white;
  if (((mover | other) >> square) & 1) return false;
  Bitboard flips = Flips(square, mover, other);
  if (flips == 0) return false;
  mover |= flips | (1ULL << square);
  other &= ~flips;
  return true;
}

}  // namespace kav5::bits

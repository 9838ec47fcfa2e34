// The number of discs the last move of a game turns: with one empty square left every other
// square holds a disc, so the discs turned on each line through the square follow from the
// mover's discs on that line alone, looked up by the line's 8-bit pattern.
#pragma once

#include <array>
#include <cstdint>

#include "search/bitboard.h"

namespace kav5::solver {

// Flips[x][p]: discs turned on an 8-square line by a move on position x, when the mover holds the
// positions of pattern p and the opponent holds every other position. Positions beyond the ends of
// a short (diagonal) line never hold the mover's discs, so they close nothing.
inline constexpr auto kLineFlips = [] {
  std::array<std::array<uint8_t, 256>, 8> t{};
  for (int x = 0; x < 8; ++x) {
    for (int p = 0; p < 256; ++p) {
      int n = 0;
      for (int i = x - 1; i >= 0; --i)
        if (p & (1 << i)) {
          n += x - 1 - i;
          break;
        }
      for (int i = x + 1; i < 8; ++i)
        if (p & (1 << i)) {
          n += i - x - 1;
          break;
        }
      t[x][p] = static_cast<uint8_t>(n);
    }
  }
  return t;
}();

struct DiagonalMasks {
  std::array<bits::Bitboard, 64> down{}, up{};  // through each square: row and column rising together / not
  std::array<uint8_t, 64> downColumns{}, upColumns{};  // the columns each of them crosses
};

inline constexpr auto kDiagonals = [] {
  DiagonalMasks m{};
  for (int sq = 0; sq < 64; ++sq) {
    const int r = sq / 8, c = sq % 8;
    for (int rr = 0; rr < 8; ++rr) {
      const int c1 = c + (rr - r), c2 = c - (rr - r);
      if (c1 >= 0 && c1 < 8) {
        m.down[sq] |= 1ULL << (rr * 8 + c1);
        m.downColumns[sq] = static_cast<uint8_t>(m.downColumns[sq] | (1 << c1));
      }
      if (c2 >= 0 && c2 < 8) {
        m.up[sq] |= 1ULL << (rr * 8 + c2);
        m.upColumns[sq] = static_cast<uint8_t>(m.upColumns[sq] | (1 << c2));
      }
    }
  }
  return m;
}();

// The discs turned on `square`, the only empty square of the board, by the colour holding `mover`
// (first) and by the colour holding every other disc (second). Each line is gathered once: on a
// full line the other colour's pattern is the complement of the mover's.
struct LastFlips {
  int mover;
  int other;
};
[[gnu::always_inline]] inline LastFlips LastMoveFlipsBoth(int square, bits::Bitboard mover) {
  constexpr bits::Bitboard kColumn = 0x0101010101010101ULL;
  const int row = square >> 3, column = square & 7;
  const unsigned rowPattern = static_cast<unsigned>(mover >> (row * 8)) & 0xFF;
  // Gathers the column's bits (row i -> bit i) into the top byte.
  const unsigned columnPattern =
      static_cast<unsigned>((((mover >> column) & kColumn) * 0x0102040810204080ULL) >> 56);
  // A diagonal has one square per column: adding its rows together gathers it by column.
  const unsigned downPattern = static_cast<unsigned>(((mover & kDiagonals.down[square]) * kColumn) >> 56);
  const unsigned upPattern = static_cast<unsigned>(((mover & kDiagonals.up[square]) * kColumn) >> 56);
  const unsigned rowBit = 1u << column, columnBit = 1u << row;
  return {kLineFlips[column][rowPattern] + kLineFlips[row][columnPattern] + kLineFlips[column][downPattern] +
              kLineFlips[column][upPattern],
          kLineFlips[column][rowPattern ^ 0xFF ^ rowBit] + kLineFlips[row][columnPattern ^ 0xFF ^ columnBit] +
              kLineFlips[column][downPattern ^ kDiagonals.downColumns[square] ^ rowBit] +
              kLineFlips[column][upPattern ^ kDiagonals.upColumns[square] ^ rowBit]};
}

// Discs turned when `mover` plays on `square`, the only empty square of the board.
inline int LastMoveFlips(int square, bits::Bitboard mover) {
  return LastMoveFlipsBoth(square, mover).mover;
}

}  // namespace kav5::solver

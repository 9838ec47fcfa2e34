// The number of discs the last move of a game turns: with one empty square left every other
// square holds a disc, so the discs turned on each line through the square follow from the
// mover's discs on that line alone, looked up by the line's pattern.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "search/bitboard.h"

#if defined(__BMI2__)
#include <immintrin.h>
#endif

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
      t[static_cast<std::size_t>(x)][static_cast<std::size_t>(p)] = static_cast<uint8_t>(n);
    }
  }
  return t;
}();

// Gathering a line's bits without a bit-gathering instruction: a row, or a diagonal (one square per
// column), is added up into the top byte by one multiplication, bit c from column c; a column's
// bits are lined up there by another (row r to bit r).
#if defined(__BMI2__) && !defined(__znver1__) && !defined(__znver2__)
#define KAV5_LAST_FLIPS_BY_PEXT 1  // the processor gathers bits quickly (slowly on the older AMD cores)
#endif
inline constexpr bits::Bitboard kAddColumns = 0x0101010101010101ULL;
inline constexpr bits::Bitboard kColumnToByte = 0x0102040810204080ULL;

// One entry per pattern of a line of n squares (n = 1..8) with the move on position x, the lines
// of every length and position end to end: the discs turned by the colour holding the pattern's
// squares in the low byte, by the colour holding the line's other squares in the high byte. The
// move's own square is empty, so half the entries are never looked at; the table stays small.
constexpr int BothFlipsOffset(int n, int x) {
  int offset = 0;
  for (int m = 1; m < n; ++m) offset += m << m;
  return offset + (x << n);
}

inline constexpr auto kBothFlips = [] {
  std::array<uint16_t, BothFlipsOffset(9, 0)> t{};
  for (int n = 1; n <= 8; ++n) {
    for (int x = 0; x < n; ++x) {
      const int line = ((1 << n) - 1) & ~(1 << x);
      for (int p = 0; p < (1 << n); ++p) {
        const int own = p & line;
        const int ownFlips = kLineFlips[static_cast<std::size_t>(x)][static_cast<std::size_t>(own)];
        const int otherFlips = kLineFlips[static_cast<std::size_t>(x)][static_cast<std::size_t>(own ^ line)];
        t[static_cast<std::size_t>(BothFlipsOffset(n, x) + p)] =
            static_cast<uint16_t>(ownFlips | (otherFlips << 8));
      }
    }
  }
  return t;
}();

// The four lines through a square: row, column, and the two diagonals.
struct alignas(64) LastLines {
  std::array<bits::Bitboard, 4> mask{};  // the line's squares, the square itself included
  bits::Bitboard columnGather = 0;       // the multiplier that lines the column up in the top byte
  std::array<uint16_t, 4> offset{};      // where the line's entries start in kBothFlips
  std::array<uint8_t, 4> shift{};        // brings the gathered line down to bit 0
};

inline constexpr auto kLastLines = [] {
  std::array<LastLines, 64> t{};
  constexpr int dr[4] = {0, 1, 1, 1}, dc[4] = {1, 0, 1, -1};
  for (int sq = 0; sq < 64; ++sq) {
    LastLines& lines = t[static_cast<std::size_t>(sq)];
    const int r = sq / 8, c = sq % 8;
    lines.columnGather = kColumnToByte >> c;
    for (std::size_t d = 0; d < 4; ++d) {
      int n = 0, lowColumn = 8;
      for (int rr = 0; rr < 8; ++rr) {
        for (int cc = 0; cc < 8; ++cc) {
          const int steps = dr[d] ? rr - r : cc - c;
          if (rr == r + steps * dr[d] && cc == c + steps * dc[d]) {
            lines.mask[d] |= 1ULL << (rr * 8 + cc);
            lowColumn = cc < lowColumn ? cc : lowColumn;
            ++n;
          }
        }
      }
#if defined(KAV5_LAST_FLIPS_BY_PEXT)
      // Gathered in bit order: along the row by column, along the others by row.
      const int x = d == 0 ? c : d == 1 ? r : d == 2 ? c - lowColumn : lowColumn + n - 1 - c;
      lines.shift[d] = 0;
#else
      // Gathered by column (the column itself by row), the line's lowest column at bit 0.
      const int x = d == 1 ? r : c - lowColumn;
      lines.shift[d] = static_cast<uint8_t>(56 + (d == 1 ? 0 : lowColumn));
#endif
      lines.offset[d] = static_cast<uint16_t>(BothFlipsOffset(n, x));
    }
  }
  return t;
}();

// The discs turned on `square`, the only empty square of the board, by the colour holding `mover`
// and by the colour holding every other disc: each line is gathered once, and one entry answers
// for both colours (a line's counts are at most 6, so four of them add up without carrying).
struct LastFlips {
  int mover;
  int other;
};
[[gnu::always_inline]] inline LastFlips LastMoveFlipsBoth(int square, bits::Bitboard mover) {
  const LastLines& lines = kLastLines[static_cast<std::size_t>(square)];
#if defined(KAV5_LAST_FLIPS_BY_PEXT)
  const auto pattern = [&](std::size_t d) { return _pext_u64(mover, lines.mask[d]); };
#else
  const auto pattern = [&](std::size_t d) {
    return ((mover & lines.mask[d]) * (d == 1 ? lines.columnGather : kAddColumns)) >> lines.shift[d];
  };
#endif
  const unsigned both = kBothFlips[lines.offset[0] + pattern(0)] + kBothFlips[lines.offset[1] + pattern(1)] +
                        kBothFlips[lines.offset[2] + pattern(2)] + kBothFlips[lines.offset[3] + pattern(3)];
  return {static_cast<int>(both & 0xFF), static_cast<int>(both >> 8)};
}

// Discs turned when `mover` plays on `square`, the only empty square of the board.
inline int LastMoveFlips(int square, bits::Bitboard mover) {
  return LastMoveFlipsBoth(square, mover).mover;
}

}  // namespace kav5::solver

// Boards as two 64-bit words, one bit per square: bit (row - 1) * 8 + (column - 1), so row 1 is the
// low byte and column 1 the low bit of each byte. Shifts move every disc one square in a direction
// at once; the file masks stop a shift from wrapping a disc round to the other side of the board.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "search/board.h"

namespace kav5::bits {

using Bitboard = uint64_t;

constexpr Bitboard kColumn1 = 0x0101010101010101ULL;
constexpr Bitboard kColumn8 = 0x8080808080808080ULL;
constexpr Bitboard kInnerColumns = ~(kColumn1 | kColumn8);
constexpr Bitboard kEdgeSquares = 0xFF818181818181FFULL;
constexpr Bitboard kXSquares = (1ULL << 9) | (1ULL << 14) | (1ULL << 49) | (1ULL << 54);

constexpr int SquareIndex(int row, int column) {
  return (row - 1) * 8 + (column - 1);
}
constexpr Bitboard SquareBit(int row, int column) {
  return 1ULL << SquareIndex(row, column);
}

inline int Count(Bitboard b) {
  return std::popcount(b);
}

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

// Shift by Dir without the file mask: for runs that have already been kept off the wrapping file.
template <int Dir>
constexpr Bitboard ShiftRaw(Bitboard b, int steps = 1) {
  constexpr int kStep[8] = {-8, -7, 1, 9, 8, 7, -1, -9};
  const int amount = kStep[Dir] * steps;
  return amount > 0 ? b << amount : b >> -amount;
}

// The column mask that stops a run from wrapping in direction Dir: the runs of the horizontal and
// diagonal directions can never hold a square of column 1 or 8 between two other squares.
template <int Dir>
constexpr Bitboard RunMask() {
  return (Dir == 0 || Dir == 4) ? ~0ULL : kInnerColumns;
}

// The discs of `run` reachable from `from` by steps in direction Dir over discs of `run` only,
// as a parallel prefix: after each round `pass` marks the squares whose 1, 2, 4 predecessors are
// all in the run, so three rounds reach as far as a run can be long (6).
template <int Dir>
constexpr Bitboard Fill(Bitboard from, Bitboard run) {
  Bitboard pass = run & RunMask<Dir>();
  Bitboard reach = from | (pass & ShiftRaw<Dir>(from));
  pass &= ShiftRaw<Dir>(pass);
  reach |= pass & ShiftRaw<Dir>(reach, 2);
  pass &= ShiftRaw<Dir>(pass, 2);
  reach |= pass & ShiftRaw<Dir>(reach, 4);
  return reach & run & RunMask<Dir>();
}

namespace detail {
template <int Dir>
constexpr Bitboard MovesInDirection(Bitboard mover, Bitboard other) {
  return Shift<Dir>(Fill<Dir>(mover, other));
}

// Rays: the squares beyond each square in each direction, nearest first.
struct Rays {
  Bitboard ray[8][64] = {};
  constexpr Rays() {
    constexpr int dr[8] = {-1, -1, 0, 1, 1, 1, 0, -1}, dc[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    for (int d = 0; d < 8; ++d) {
      for (int sq = 0; sq < 64; ++sq) {
        int r = sq / 8 + dr[d], c = sq % 8 + dc[d];
        while (r >= 0 && r < 8 && c >= 0 && c < 8) {
          ray[d][sq] |= 1ULL << (r * 8 + c);
          r += dr[d];
          c += dc[d];
        }
      }
    }
  }
};
inline constexpr Rays kRays{};

// Directions 2, 3, 4, 5 walk towards higher bit numbers, the others towards lower ones. The first
// square along the ray that is not an opponent's disc closes the line when it holds a mover's disc;
// every ray square before it is then turned.
template <int Dir>
inline Bitboard FlipsInDirection(int square, Bitboard mover, Bitboard other) {
  const Bitboard ray = kRays.ray[Dir][square];
  const Bitboard stops = ray & ~other;
  if constexpr (Dir >= 2 && Dir <= 5) {
    const Bitboard closing = stops & (0 - stops) & mover;
    return (closing - static_cast<Bitboard>(closing != 0)) & ray;
  } else {
    // With no stop on the ray, `first` lands on square 0, which `stops` then does not hold.
    const Bitboard closing = (1ULL << (63 - std::countl_zero(stops | 1))) & stops & mover;
    return ray & ~((closing << 1) - 1);
  }
}
}  // namespace detail

#if defined(__AVX2__)
namespace detail {
// The four shift amounts (right/left, down/up, and the two diagonals) in vector lanes, each
// shifted both ways: the same runs as MovesInDirection, four directions at a time.
[[gnu::always_inline]] inline Bitboard LegalMovesVector(Bitboard mover, Bitboard other) {
  const __m256i shift = _mm256_set_epi64x(7, 9, 8, 1);
  const __m256i shift2 = _mm256_add_epi64(shift, shift);
  // A disc on column 1 or 8 is never inside a horizontal or diagonal run.
  const __m256i inner =
      _mm256_set_epi64x(static_cast<long long>(kInnerColumns), static_cast<long long>(kInnerColumns), -1LL,
                        static_cast<long long>(kInnerColumns));
  const __m256i p = _mm256_set1_epi64x(static_cast<long long>(mover));
  const __m256i o = _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(other)), inner);
  // Runs of the opponent's discs starting next to a mover's disc, grown two steps at a time.
  __m256i up = _mm256_and_si256(o, _mm256_sllv_epi64(p, shift));
  __m256i down = _mm256_and_si256(o, _mm256_srlv_epi64(p, shift));
  up = _mm256_or_si256(up, _mm256_and_si256(o, _mm256_sllv_epi64(up, shift)));
  down = _mm256_or_si256(down, _mm256_and_si256(o, _mm256_srlv_epi64(down, shift)));
  const __m256i pairsUp = _mm256_and_si256(o, _mm256_sllv_epi64(o, shift));
  const __m256i pairsDown = _mm256_srlv_epi64(pairsUp, shift);
  up = _mm256_or_si256(up, _mm256_and_si256(pairsUp, _mm256_sllv_epi64(up, shift2)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairsDown, _mm256_srlv_epi64(down, shift2)));
  up = _mm256_or_si256(up, _mm256_and_si256(pairsUp, _mm256_sllv_epi64(up, shift2)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairsDown, _mm256_srlv_epi64(down, shift2)));
  // One step beyond each run.
  const __m256i moves = _mm256_or_si256(_mm256_sllv_epi64(up, shift), _mm256_srlv_epi64(down, shift));
  const __m128i half = _mm_or_si128(_mm256_castsi256_si128(moves), _mm256_extracti128_si256(moves, 1));
  return static_cast<Bitboard>(_mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half)))) &
         ~(mover | other);
}
}  // namespace detail
#endif

// Empty squares where `mover` turns at least one disc of `other`.
constexpr Bitboard LegalMoves(Bitboard mover, Bitboard other) {
  using namespace detail;
#if defined(__AVX2__)
  if (!std::is_constant_evaluated()) return LegalMovesVector(mover, other);
#endif
  Bitboard moves = MovesInDirection<0>(mover, other) | MovesInDirection<1>(mover, other) |
                   MovesInDirection<2>(mover, other) | MovesInDirection<3>(mover, other) |
                   MovesInDirection<4>(mover, other) | MovesInDirection<5>(mover, other) |
                   MovesInDirection<6>(mover, other) | MovesInDirection<7>(mover, other);
  return moves & ~(mover | other);
}

namespace detail {
// The rays of a square as two rows of four, 64 bytes per square: the directions that walk towards
// higher bit numbers (right, down-right, down, down-left) and those that walk towards lower ones.
struct alignas(64) SquareRays {
  Bitboard rising[4];
  Bitboard falling[4];
};
inline constexpr auto kSquareRays = [] {
  std::array<SquareRays, 64> t{};
  for (int sq = 0; sq < 64; ++sq) {
    const int rising[4] = {2, 3, 4, 5}, falling[4] = {0, 1, 6, 7};
    for (int k = 0; k < 4; ++k) {
      t[sq].rising[k] = kRays.ray[rising[k]][sq];
      t[sq].falling[k] = kRays.ray[falling[k]][sq];
    }
  }
  return t;
}();

#if defined(__AVX2__)
// Four directions at once, one per 64-bit lane: the same steps as FlipsInDirection.
[[gnu::always_inline]] inline Bitboard FlipsVector(int square, Bitboard mover, Bitboard other) {
  const __m256i p = _mm256_set1_epi64x(static_cast<long long>(mover));
  const __m256i o = _mm256_set1_epi64x(static_cast<long long>(other));
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi64x(1);
  const __m256i rising = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSquareRays[square].rising));
  const __m256i falling = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSquareRays[square].falling));
  // Rising rays: the lowest square that is not the opponent's closes the line if it is the mover's.
  const __m256i stops = _mm256_andnot_si256(o, rising);
  const __m256i closing = _mm256_and_si256(_mm256_and_si256(stops, _mm256_sub_epi64(zero, stops)), p);
  const __m256i up = _mm256_andnot_si256(_mm256_cmpeq_epi64(closing, zero),
                                         _mm256_and_si256(_mm256_sub_epi64(closing, one), rising));
  // Falling rays: the highest such square.
  const __m256i fallStops = _mm256_andnot_si256(o, falling);
#if defined(__AVX512VL__) && defined(__AVX512CD__)
  const __m256i highest = _mm256_sllv_epi64(
      one, _mm256_sub_epi64(_mm256_set1_epi64x(63), _mm256_lzcnt_epi64(_mm256_or_si256(fallStops, one))));
  const __m256i fallClosing = _mm256_and_si256(_mm256_and_si256(highest, fallStops), p);
  const __m256i down =
      _mm256_andnot_si256(_mm256_sub_epi64(_mm256_add_epi64(fallClosing, fallClosing), one), falling);
#else
  // Every bit at or below the highest stop, then the stop itself.
  __m256i below = fallStops;
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 1));
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 2));
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 4));
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 8));
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 16));
  below = _mm256_or_si256(below, _mm256_srli_epi64(below, 32));
  const __m256i highest = _mm256_xor_si256(below, _mm256_srli_epi64(below, 1));
  const __m256i open = _mm256_cmpeq_epi64(_mm256_and_si256(highest, p), zero);
  const __m256i down = _mm256_andnot_si256(open, _mm256_andnot_si256(below, falling));
#endif
  const __m256i both = _mm256_or_si256(up, down);
  const __m128i half = _mm_or_si128(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
  return static_cast<Bitboard>(_mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
}
#endif
}  // namespace detail

// The discs of `other` that a move of `mover` on the empty square `square` turns (0: illegal).
[[gnu::always_inline]] inline Bitboard Flips(int square, Bitboard mover, Bitboard other) {
  using namespace detail;
#if defined(__AVX2__)
  return FlipsVector(square, mover, other);
#else
  return FlipsInDirection<0>(square, mover, other) | FlipsInDirection<1>(square, mover, other) |
         FlipsInDirection<2>(square, mover, other) | FlipsInDirection<3>(square, mover, other) |
         FlipsInDirection<4>(square, mover, other) | FlipsInDirection<5>(square, mover, other) |
         FlipsInDirection<6>(square, mover, other) | FlipsInDirection<7>(square, mover, other);
#endif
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

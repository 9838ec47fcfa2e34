// The last-square counts of the solver against the general flip routine, on full boards.
#include "game/solver_last_flip.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;

// Every square as the last one, on random fillings and on the fillings whose long runs reach the
// ends of every line (one colour everywhere, and stripes of each direction).
TEST(LastMoveFlips, CountsBothColoursLikeTheFlipRoutine) {
  std::mt19937_64 random(20261212);
  const Bitboard patterns[] = {0,
                               ~0ULL,
                               0x5555555555555555ULL,
                               0x00FF00FF00FF00FFULL,
                               0x8040201008040201ULL,
                               0x0102040810204080ULL,
                               0xFF818181818181FFULL,
                               0x0000001818000000ULL};
  for (int square = 0; square < 64; ++square) {
    const Bitboard bit = 1ULL << square;
    for (int k = 0; k < 200; ++k) {
      const Bitboard mover = (k < 8 ? patterns[k] : random()) & ~bit;
      const Bitboard other = ~mover & ~bit;
      const solver::LastFlips counts = solver::LastMoveFlipsBoth(square, mover);
      ASSERT_EQ(counts.mover, std::popcount(bits::Flips(square, mover, other))) << square << " " << mover;
      ASSERT_EQ(counts.other, std::popcount(bits::Flips(square, other, mover))) << square << " " << mover;
    }
  }
}

}  // namespace
}  // namespace kav5

// Move generation: leaf counts from the start position (a pass is a ply, a finished game a leaf).
#include "search/perft.h"

#include <gtest/gtest.h>

#include "game/bench_positions.h"

namespace kav5 {
namespace {

TEST(Perft, StartPositionToDepthEleven) {
  const uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288, 24571284, 212258800};
  for (int depth = 0; depth <= 11; ++depth)
    EXPECT_EQ(Perft(StartBoard(), Black, depth), expected[depth]) << "depth " << depth;
}

}  // namespace
}  // namespace kav5

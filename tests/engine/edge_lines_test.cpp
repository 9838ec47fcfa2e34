// The edge term looked up edge by edge must equal the line rules applied square by square: every
// pattern of a line's eight squares with every exposure of its first three, on each of the eight
// lines, in random surroundings (the squares off the edge that some patterns also read).
#include "search/edge_lines.h"

#include <gtest/gtest.h>

#include <random>

#include "game/bench_positions.h"
#include "game/data_file.h"
#include "search/evaluate_core.h"

namespace kav5 {
namespace {

using bits::Bitboard;

int LineRules(const EdgeInputs& in, const EvalGeometry& geometry) {
  int sum = 0;
  for (int k = 1; k <= 8; ++k) sum += EdgeLineTerm(in, geometry.lines[static_cast<size_t>(k)]);
  return sum;
}

// A random board: discs of both colours and empty squares, some discs exposed, some empty squares
// with moves of either colour.
EdgeInputs RandomSurroundings(std::mt19937_64& random) {
  EdgeInputs in;
  for (int square = 0; square < 64; ++square) {
    const Bitboard bit = 1ULL << square;
    const int roll = static_cast<int>(random() % 10);
    if (roll < 3)
      in.me |= bit;
    else if (roll < 6)
      in.opp |= bit;
    else if (random() % 3 == 0)
      in.movesMe |= bit;
    if (roll >= 6 && random() % 3 == 0) in.movesOpp |= bit;
    if (roll < 6 && random() % 2 == 0) in.exposed |= bit;
  }
  return in;
}

void Put(EdgeInputs& in, int square, int content, bool exposed) {
  const Bitboard bit = 1ULL << square;
  in.me &= ~bit;
  in.opp &= ~bit;
  in.exposed &= ~bit;
  in.movesMe &= ~bit;
  in.movesOpp &= ~bit;
  if (content == 1) in.me |= bit;
  if (content == -1) in.opp |= bit;
  if (content != 0 && exposed) in.exposed |= bit;
}

TEST(EdgeLines, LookupEqualsTheRulesForEveryLinePattern) {
  const EvalGeometry geometry = MakeEvalGeometry(DeriveEdgeLines(bench::StandardSquareOrder()));
  ASSERT_TRUE(geometry.linesByEdge);
  std::mt19937_64 random(17);
  for (int k = 1; k <= 8; ++k) {
    const EdgeLineSquares& line = geometry.lines[static_cast<size_t>(k)];
    for (int pattern = 0; pattern < edge_table::kPatterns; ++pattern) {
      for (int exposure = 0; exposure < 8; ++exposure) {
        EdgeInputs in = RandomSurroundings(random);
        for (int i = 0, rest = pattern; i < 8; ++i, rest /= 3) {
          const int content = rest % 3 == 0 ? 0 : rest % 3 == 1 ? 1 : -1;
          const int square = i == 0 ? line.corner : line.along[static_cast<size_t>(i - 1)];
          Put(in, square, content, i >= 1 && i <= 3 && ((exposure >> (i - 1)) & 1));
        }
        ASSERT_EQ(EdgeLinesTerm(in, geometry), LineRules(in, geometry))
            << "line " << k << " pattern " << pattern << " exposure " << exposure;
      }
    }
  }
}

TEST(EdgeLines, LinesGivenInAnyOrderOrTwiceStillCount) {
  // The sum is the same whatever order the data file lists the lines in; a list that names a line
  // twice (and so misses another) is worked through line by line.
  const EdgeLines standard = DeriveEdgeLines(bench::StandardSquareOrder());
  EdgeLines reversed = standard, doubled = standard;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      for (int k = 1; k <= 8; ++k) reversed(i, j, k) = standard(i, j, 9 - k);
      doubled(i, j, 2) = standard(i, j, 1);
    }
  const EvalGeometry g1 = MakeEvalGeometry(standard), g2 = MakeEvalGeometry(reversed),
                     g3 = MakeEvalGeometry(doubled);
  EXPECT_TRUE(g2.linesByEdge);
  EXPECT_FALSE(g3.linesByEdge);
  std::mt19937_64 random(5);
  for (int n = 0; n < 2000; ++n) {
    const EdgeInputs in = RandomSurroundings(random);
    ASSERT_EQ(EdgeLinesTerm(in, g2), EdgeLinesTerm(in, g1));
    ASSERT_EQ(EdgeLinesTerm(in, g3), LineRules(in, g3));
  }
}

}  // namespace
}  // namespace kav5

// The evaluation's rules on small hand-made boards: the disc-count shortcuts, the mobility floor,
// the parity gate, the weights, and edge-line cases for each content of the line's start square.
#include "search/evaluate.h"

#include <gtest/gtest.h>

#include "game/bench_positions.h"
#include "game/data_file.h"
#include "search/bitboard.h"
#include "search/evaluate_core.h"
#include "tests/engine/random_positions.h"

namespace kav5 {
namespace {

const EdgeLines kLines = DeriveEdgeLines(bench::StandardSquareOrder());
const EvalWeights kOnes{0, 1, 1, 1, 1, 1};

EvalTerms Terms(const char* board, int16_t me, int16_t candidateCount = 40) {
  const bits::BitPosition p = bits::FromBoard(test::BoardOf(board));
  return EvaluateTerms(p.Of(me), p.Of(static_cast<int16_t>(-me)), candidateCount, MakeEvalGeometry(kLines));
}

TEST(EvaluateLeaf, DiscCountShortcuts) {
  struct Case {
    const char* board;
    int16_t expected;  // for White (O) to move
  } cases[] = {
      // White has one disc: -25000.
      {"O-------"
       "XXXX----"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------",
       -25000},
      // Black has three discs: +25000.
      {"OO------"
       "XXX-----"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------",
       25000},
      // Both hold: the opponent's test comes second and wins.
      {"O-------"
       "XXX-----"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------",
       25000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EvaluateLeaf(test::BoardOf(c.board), White, 30, kLines, kOnes), c.expected) << c.board;
}

// White on (1,3) with Black below it on (2,3): Black has no move at all.
constexpr const char* kLonelyEdgeDisc =
    "--O-----"
    "--X-----"
    "--------"
    "--------"
    "--------"
    "--------"
    "--------"
    "--------";

TEST(EvaluateLeaf, OpponentWithoutMovesCountsAsMobilityOne) {
  // White's single move (3,3) against Black's floor of 1: 1 * 170 / 1 - 170 = 0.
  EXPECT_EQ(Terms(kLonelyEdgeDisc, White).mobilityTerm, 0);
  // Two moves for White: 2 * 170 / 1 - 170.
  EXPECT_EQ(Terms("--O---O-"
                  "--X---X-"
                  "--------"
                  "--------"
                  "--------"
                  "--------"
                  "--------"
                  "--------",
                  White)
                .mobilityTerm,
            170);
}

TEST(EvaluateLeaf, MoveOnXSquareIsLegalButNotMobility) {
  // White can move only on (2,2) (flipping (3,3) towards (4,4)): no mobility, floor for Black.
  const char* board =
      "--------"
      "--------"
      "--X-----"
      "---O----"
      "--------"
      "--------"
      "--------"
      "--------";
  EXPECT_EQ(Terms(board, White).mobilityTerm, -170);
}

TEST(EvaluateLeaf, ParityOnlyWithThirtyOrFewerEmptySquaresAtTheRoot) {
  // The top-left quadrant has one empty square, (1,1), where only White can move: 800.
  const char* board =
      "-XOO----"
      "OOOO----"
      "OOOO----"
      "OOOO----"
      "--------"
      "--------"
      "--------"
      "--------";
  EXPECT_EQ(Terms(board, White, 30).parityTerm, 800);
  EXPECT_EQ(Terms(board, Black, 30).parityTerm, -800);
  EXPECT_EQ(Terms(board, White, 31).parityTerm, 0);
}

TEST(EvaluateLeaf, ParityRoundsTheFractionalShares) {
  // Two empty squares (1,1) and (4,4) in the quadrant; only White can move, on (1,1):
  // even count, 160 * 3^(0 - 1) = 53.33 -> 53.
  const char* board =
      "-XOO----"
      "OOOO----"
      "OOOO----"
      "OOO-----"
      "--------"
      "--------"
      "--------"
      "--------";
  EXPECT_EQ(Terms(board, White, 20).parityTerm, 53);
}

TEST(EvaluateLeaf, WeightOneOfOneIgnoresTheOtherWeights) {
  const EvalWeights sixes{0, 1, 6, 6, 6, 6};
  for (const auto& pos : test::RandomEnginePositions(300, 10, 50, 4))
    for (int16_t me : {White, Black})
      ASSERT_EQ(EvaluateLeaf(pos.board, me, 25, kLines, sixes),
                EvaluateLeaf(pos.board, me, 25, kLines, kOnes));
}

TEST(EvaluateLeaf, EdgeLineCases) {
  struct Case {
    const char* name;
    const char* board;
    int16_t me;
    int16_t edgeTerm;
  } cases[] = {
      // S (1,2) empty; P(1) = (1,3) mine, I1 = (2,3) the opponent's, not exposed: +35; the
      // opponent has no disc and no move on an edge: +100.
      {"S empty, P(1) held against I1", kLonelyEdgeDisc, White, 135},
      // The same with colours swapped: the P(1) disc is the opponent's (-35), and I have no edge
      // access (-100).
      {"S empty, P(1) the opponent's", kLonelyEdgeDisc, Black, -135},
      // S (1,2) mine and not exposed, the corner K (1,1) the opponent's: +45 and the line is done;
      // the line from (1,7) has its corner occupied: nothing.
      {"S mine, corner the opponent's",
       "XOOOOOOO"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------",
       White, 45},
      // S (1,2) the opponent's with my corner: -45, E(4) and E(5) the opponent's: -35, no flag: +10.
      // From (1,7): S the opponent's, E(4) and E(5) the opponent's: -35, E(6) = (1,1) mine sets a
      // flag: +300.
      {"S the opponent's, corner mine",
       "OXXXXXXX"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------"
       "--------",
       White, 195},
  };
  for (const Case& c : cases) EXPECT_EQ(Terms(c.board, c.me).edgeTerm, c.edgeTerm) << c.name;
}

TEST(EvaluateLeaf, ValuesAreClamped) {
  // Huge weights push the sum beyond the 16-bit range of a value.
  const EvalWeights heavy{0, 100, 100, 100, 100, 100};
  const Board board = test::BoardOf(
      "--------"
      "--------"
      "--OOO---"
      "--OXXO--"
      "--OXXO--"
      "--OOO---"
      "--------"
      "--------");
  const int16_t v = EvaluateLeaf(board, Black, 60, kLines, heavy);
  EXPECT_TRUE(v == 29999 || v == -29999) << v;
}

}  // namespace
}  // namespace kav5

// The engine against the straightforward reference version on thousands of random positions:
// every output must agree: moves, values, pass flags, best lines and every search-box update.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/bench_positions.h"
#include "game/data_file.h"
#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "search/evaluate.h"
#include "search/perft.h"
#include "search/search_core.h"
#include "testkit/reference_engine.h"
#include "tests/engine/random_positions.h"

namespace kav5 {
namespace {

const SquareOrder kOrder = bench::StandardSquareOrder();
const EdgeLines kEdgeLines = DeriveEdgeLines(kOrder);

EvalWeights RandomWeights(std::mt19937& random) {
  EvalWeights w{0, 1, 1, 1, 1, 1};
  const int kind = std::uniform_int_distribution<int>(0, 2)(random);
  if (kind == 0) return w;
  std::uniform_int_distribution<int> level1(1, 6), level2(-2, 8);
  for (int k = 1; k <= 5; ++k)
    w[static_cast<size_t>(k)] = static_cast<int16_t>(kind == 1 ? level1(random) : level2(random));
  return w;
}

TEST(EngineDifferential, EvaluateLeafMatchesReference) {
  std::mt19937 random(7);
  const auto positions = test::RandomEnginePositions(4000, 0, 60, 11);
  for (const auto& pos : positions) {
    for (int16_t me : {White, Black}) {
      const int16_t count = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 60)(random));
      const EvalWeights w = RandomWeights(random);
      ASSERT_EQ(EvaluateLeaf(pos.board, me, count, kEdgeLines, w),
                reference::EvaluateLeaf(pos.board, me, count, kEdgeLines, w))
          << "me " << me << " count " << count;
    }
  }
}

using Improvements = std::vector<std::pair<int16_t, std::array<int16_t, kMaxPlies + 1>>>;

struct Recorder final : SearchHooks {
  Improvements improvements;
  bool QuitRequested() override { return false; }
  void NewBestRootMove(const SearchMoveArgs& a) override {
    improvements.emplace_back(a.moveValue, a.bestLine);
  }
};

// What a set of cases covered, so a set that stopped reaching the hard cases is noticed.
struct Coverage {
  int cases = 0;
  int passAfterMove = 0;   // the chosen move leaves the opponent without a reply
  int rootPasses = 0;      // the root colour had no move
  int gameEndsOnLine = 0;  // the line stops before its last entry
  int rootTies = 0;        // two root moves of the best value (searched: several box updates)
};

// The search against the reference on `positions`: the outputs and every box update with its line.
Coverage CompareSearches(const std::vector<test::EnginePosition>& positions, int minPlies, int maxPlies,
                         uint32_t seed) {
  std::mt19937 random(seed);
  Coverage seen;
  int index = 0;
  for (const auto& pos : positions) {
    ++index;
    const int plies = std::uniform_int_distribution<int>(minPlies, maxPlies)(random);
    SearchMoveArgs a = bench::MakeSearch({pos.board, pos.side}, plies);
    a.weights = RandomWeights(random);
    SearchMoveArgs b = a;
    Recorder recorder;
    Improvements refImprovements;
    RunSearch(a, &recorder);
    reference::SearchMove(
        b, {}, [&](const SearchMoveArgs& s) { refImprovements.emplace_back(s.moveValue, s.bestLine); });
    SCOPED_TRACE(testing::Message() << "position " << index << " plies " << plies << " side " << pos.side);
    EXPECT_EQ(a.bestCandidate, b.bestCandidate);
    EXPECT_EQ(a.moveValue, b.moveValue);
    EXPECT_EQ(a.displayMode, b.displayMode);
    EXPECT_EQ(a.passState, b.passState);
    EXPECT_EQ(a.moveRow, b.moveRow);
    EXPECT_EQ(a.moveCol, b.moveCol);
    EXPECT_EQ(a.bestLine, b.bestLine);
    EXPECT_EQ(recorder.improvements, refImprovements);
    if (testing::Test::HasFailure()) return seen;
    ++seen.cases;
    seen.passAfterMove += b.passState == PassState::MustPass;
    seen.rootPasses += b.moveRow == 0;
    seen.gameEndsOnLine += b.moveRow != 0 && b.bestLine[1] == 0;
    seen.rootTies += refImprovements.size() >= 2;
  }
  return seen;
}

// The solver (with `threads` threads) against the reference; passState starts at 0 or 1, since
// some solves leave it.
Coverage CompareSolves(const std::vector<test::EnginePosition>& positions, int threads = 1) {
  Coverage seen;
  int index = 0;
  for (const auto& pos : positions) {
    ++index;
    SolveEndgameArgs a = bench::MakeSolve({pos.board, pos.side});
    if (a.candidateCount == 0 || a.candidateCount > kMaxSolverEmpties) continue;  // games that ended early
    a.passState =
        index % 2 == 0 ? PassState::None : PassState::MustPass;  // left alone by some solves: must stay alike
    SolveEndgameArgs b = a;
    SolveEndgameQuiet(a, threads);
    reference::SolveEndgame(b);
    SCOPED_TRACE(testing::Message() << "position " << index << " empties " << a.candidateCount << " side "
                                    << pos.side);
    EXPECT_EQ(a.moveValue, b.moveValue);
    EXPECT_EQ(a.passState, b.passState);
    EXPECT_EQ(a.moveRow, b.moveRow);
    EXPECT_EQ(a.moveCol, b.moveCol);
    EXPECT_EQ(a.line, b.line);
    if (testing::Test::HasFailure()) return seen;
    ++seen.cases;
    seen.passAfterMove += b.passState == PassState::MustPass;
    seen.rootPasses += b.moveRow == 0;
    seen.gameEndsOnLine += b.moveRow != 0 && b.line[1] == 0;
  }
  return seen;
}

// A sample in every run; the whole set (DifferentialSlow) runs under the slow label.
TEST(EngineDifferential, SearchRandomPositions) {
  const Coverage seen = CompareSearches(test::RandomEnginePositions(600, 1, 58, 21), 2, 4, 3);
  EXPECT_GT(seen.passAfterMove, 0);
}

TEST(EngineDifferential, SearchDeep) {
  EXPECT_EQ(CompareSearches(test::RandomEnginePositions(4, 8, 44, 33), 5, 5, 4).cases, 4);
}

TEST(EngineDifferential, SearchSymmetricPositions) {
  EXPECT_GT(CompareSearches(test::SymmetricEnginePositions(200, 4, 58, 22), 2, 4, 5).rootTies, 0);
}

TEST(EngineDifferential, SearchLateGame) {
  const Coverage seen = CompareSearches(test::RandomEnginePositions(200, 1, 12, 23), 2, 5, 6);
  EXPECT_GT(seen.gameEndsOnLine, 0);
  EXPECT_GT(seen.rootPasses, 0);
}

TEST(EngineDifferential, SolveRandomPositions) {
  const Coverage seen = CompareSolves(test::RandomEnginePositions(1500, 1, 10, 5));
  EXPECT_GT(seen.passAfterMove, 0);
  EXPECT_GT(seen.rootPasses, 0);
  EXPECT_GT(seen.gameEndsOnLine, 0);
}

TEST(EngineDifferential, SolveSymmetricPositions) {
  EXPECT_GT(CompareSolves(test::SymmetricEnginePositions(300, 1, 10, 6)).cases, 250);
}

TEST(EngineDifferential, SolveDeep) {
  EXPECT_EQ(CompareSolves(test::RandomEnginePositions(3, 12, 12, 7)).cases, 3);
}

// Two threads split the nodes of 12 or more empty squares; the answers may not change.
TEST(EngineDifferential, SolveDeepWithTwoThreads) {
  EXPECT_EQ(CompareSolves(test::RandomEnginePositions(3, 12, 13, 8), 2).cases, 3);
}

TEST(DifferentialSlow, SearchRandomPositions) {
  EXPECT_EQ(CompareSearches(test::RandomEnginePositions(3000, 1, 58, 121), 2, 5, 103).cases, 3000);
}

TEST(DifferentialSlow, SearchDeep) {
  EXPECT_EQ(CompareSearches(test::RandomEnginePositions(150, 6, 50, 133), 6, 7, 104).cases, 150);
}

TEST(DifferentialSlow, SearchSymmetricPositions) {
  EXPECT_EQ(CompareSearches(test::SymmetricEnginePositions(1000, 2, 58, 122), 2, 6, 105).cases, 1000);
}

TEST(DifferentialSlow, SearchLateGame) {
  EXPECT_EQ(CompareSearches(test::RandomEnginePositions(1000, 1, 14, 123), 2, 7, 106).cases, 1000);
}

TEST(DifferentialSlow, SolveRandomPositions) {
  EXPECT_GT(CompareSolves(test::RandomEnginePositions(4000, 1, 12, 105)).cases, 3900);
}

TEST(DifferentialSlow, SolveSymmetricPositions) {
  EXPECT_GT(CompareSolves(test::SymmetricEnginePositions(1000, 1, 12, 106)).cases, 900);
}

TEST(DifferentialSlow, SolveDeep) {
  EXPECT_GT(CompareSolves(test::RandomEnginePositions(80, 13, 14, 107)).cases, 75);
}

TEST(DifferentialSlow, SolveDeepWithTwoThreads) {
  EXPECT_GT(CompareSolves(test::RandomEnginePositions(30, 13, 14, 108), 2).cases, 25);
}

TEST(EngineDifferential, PerftMatchesReference) {
  for (const auto& pos : test::RandomEnginePositions(60, 4, 50, 9)) {
    for (int depth = 1; depth <= 4; ++depth)
      ASSERT_EQ(Perft(pos.board, pos.side, depth), reference::Perft(pos.board, pos.side, depth));
  }
}

}  // namespace
}  // namespace kav5

namespace kav5 {
namespace {

// The node counts, moves and values of the fixed benchmark searches and solves (printed by
// `kav5tool bench`). A change here means the tree itself changed.
TEST(EngineSignature, BenchmarkTreesAreUnchanged) {
  const bench::EngineSignature s = bench::ComputeEngineSignature();
  EXPECT_EQ(s.searchNodes, 165432u);
  EXPECT_EQ(s.solverNodes, 493902u);
  EXPECT_EQ(s.signature, 10649304641339528860ULL);
}

}  // namespace
}  // namespace kav5

// The engine against the straightforward reference version on thousands of random positions:
// every output must agree, the best lines and the node counts included.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bench/bench_positions.h"
#include "game/data_file.h"
#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "search/evaluate.h"
#include "search/perft.h"
#include "search/search_core.h"
#include "tests/engine/random_positions.h"
#include "tests/engine/reference_engine.h"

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

struct Recorder final : SearchHooks {
  std::vector<std::pair<int16_t, std::array<int16_t, kMaxPlies + 1>>> improvements;
  bool QuitRequested() override { return false; }
  void NewBestRootMove(const SearchMoveArgs& a) override {
    improvements.emplace_back(a.moveValue, a.bestLine);
  }
};

void ExpectSameSearch(const SearchMoveArgs& fast, const SearchMoveArgs& ref) {
  EXPECT_EQ(fast.bestCandidate, ref.bestCandidate);
  EXPECT_EQ(fast.moveValue, ref.moveValue);
  EXPECT_EQ(fast.displayMode, ref.displayMode);
  EXPECT_EQ(fast.passState, ref.passState);
  EXPECT_EQ(fast.moveRow, ref.moveRow);
  EXPECT_EQ(fast.moveCol, ref.moveCol);
  EXPECT_EQ(fast.bestLine, ref.bestLine);
}

TEST(EngineDifferential, SearchMoveMatchesReference) {
  std::mt19937 random(3);
  const auto positions = test::RandomEnginePositions(1000, 1, 58, 21);
  int index = 0;
  for (const auto& pos : positions) {
    SearchMoveArgs a = bench::MakeSearch({pos.board, pos.side}, 2 + index++ % 3);
    a.weights = RandomWeights(random);
    SearchMoveArgs b = a;
    Recorder recorder;
    std::vector<std::pair<int16_t, std::array<int16_t, kMaxPlies + 1>>> refImprovements;
    const uint64_t fastNodes = RunSearch(a, &recorder);
    const uint64_t refNodes = reference::SearchMove(
        b, {}, [&](const SearchMoveArgs& s) { refImprovements.emplace_back(s.moveValue, s.bestLine); });
    SCOPED_TRACE(testing::Message() << "position " << index << " plies " << a.plies);
    ExpectSameSearch(a, b);
    EXPECT_EQ(fastNodes, refNodes);
    EXPECT_EQ(recorder.improvements, refImprovements);
    if (HasFailure()) return;
  }
}

TEST(EngineDifferential, DeepSearchesMatchReference) {
  const auto positions = test::RandomEnginePositions(12, 8, 44, 33);
  int index = 0;
  for (const auto& pos : positions) {
    SearchMoveArgs a = bench::MakeSearch({pos.board, pos.side}, 5 + index++ % 3);
    SearchMoveArgs b = a;
    const uint64_t fastNodes = RunSearch(a, nullptr);
    const uint64_t refNodes = reference::SearchMove(b);
    SCOPED_TRACE(testing::Message() << "position " << index << " plies " << a.plies);
    ExpectSameSearch(a, b);
    EXPECT_EQ(fastNodes, refNodes);
    if (HasFailure()) return;
  }
}

TEST(EngineDifferential, SolveEndgameMatchesReference) {
  const auto positions = test::RandomEnginePositions(2000, 1, 10, 5);
  int index = 0;
  for (const auto& pos : positions) {
    ++index;
    SolveEndgameArgs a = bench::MakeSolve({pos.board, pos.side});
    if (a.candidateCount == 0 || a.candidateCount > kMaxSolverEmpties) continue;  // games that ended early
    a.passState =
        index % 2 == 0 ? PassState::None : PassState::MustPass;  // left alone by some solves: must stay alike
    SolveEndgameArgs b = a;
    const uint64_t fastNodes = SolveEndgameQuiet(a);
    const uint64_t refNodes = reference::SolveEndgame(b);
    SCOPED_TRACE(testing::Message() << "position " << index << " empties " << a.candidateCount);
    EXPECT_EQ(a.moveValue, b.moveValue);
    EXPECT_EQ(a.passState, b.passState);
    EXPECT_EQ(a.moveRow, b.moveRow);
    EXPECT_EQ(a.moveCol, b.moveCol);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(fastNodes, refNodes);
    if (HasFailure()) return;
  }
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
  EXPECT_EQ(s.searchNodes, 623236u);
  EXPECT_EQ(s.solverNodes, 19040484u);
  EXPECT_EQ(s.signature, 1559247364111489336ULL);
}

}  // namespace
}  // namespace kav5

// Engine benchmarks: EvaluateLeaf per call, SearchMove at 4..7 plies on fixed midgame positions,
// SolveEndgame at 10..14 empty squares, perft, and a whole MASTER 7-ply game between two
// computers; each next to the straightforward reference version on the same inputs.
//
//   cmake --build build --target kav5_bench && build/bench/kav5_bench
//
// After the Google Benchmark table the program prints a summary: medians per position, the
// speed-ups over the reference, and the node-count signature (also printed by `kav5tool bench`).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_game.h"
#include "game/bench_positions.h"
#include "game/data_file.h"
#include "search/evaluate_core.h"
#include "search/perft.h"
#include "testkit/reference_engine.h"

namespace kav5::bench {
namespace {

// One evaluation case: the board as a Board for the reference evaluator and as a BitPosition for
// EvaluateBits, plus the side the score is taken for.
struct EvalInput {
  Board board;
  bits::BitPosition bits;
  int16_t me;
};

// Built once on first use: 40 random positions at each of 20, 24, ..., 44 empty squares, 280 in
// all. Each band is seeded 900 + empties, so every run sees the same boards. The side alternates:
// k = 0 gives Black, k = 1 White.
const std::vector<EvalInput>& EvalInputs() {
  static const std::vector<EvalInput> inputs = [] {
    std::vector<EvalInput> v;
    int k = 0;
    for (int empties = 20; empties <= 44; empties += 4)
      for (const BenchPosition& p : RandomPositions(40, empties, static_cast<uint32_t>(900 + empties)))
        v.push_back({p.board, bits::FromBoard(p.board), (k++ % 2) ? White : Black});
    return v;
  }();
  return inputs;
}

// Derived once and shared by both evaluation benchmarks, so both score with the same edge lines.
const EdgeLines& Lines() {
  static const EdgeLines lines = DeriveEdgeLines(StandardSquareOrder());
  return lines;
}

void BM_EvaluateLeaf(benchmark::State& state) {
  const auto& inputs = EvalInputs();
  // Built before the timed loop, so its cost is not measured.
  const EvalGeometry geometry = MakeEvalGeometry(Lines());
  const EvalWeights weights{0, 1, 1, 1, 1, 1};
  for (auto _ : state) {
    for (const EvalInput& in : inputs) {
      // The opponent's bits are taken for -me; the 26 and the weights match the reference call, so
      // both score the same inputs.
      benchmark::DoNotOptimize(
          EvaluateBits(in.bits.Of(in.me), in.bits.Of(static_cast<int16_t>(-in.me)), 26, geometry, weights));
    }
  }
  // Counts single evaluations, iterations times the 280 inputs, so the two benchmarks report
  // comparable per-call rates.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * inputs.size()));
}
BENCHMARK(BM_EvaluateLeaf);

void BM_EvaluateLeaf_Reference(benchmark::State& state) {
  const auto& inputs = EvalInputs();
  const EvalWeights weights{0, 1, 1, 1, 1, 1};
  for (auto _ : state)
    for (const EvalInput& in : inputs)
      benchmark::DoNotOptimize(reference::EvaluateLeaf(in.board, in.me, 26, Lines(), weights));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * inputs.size()));
}
BENCHMARK(BM_EvaluateLeaf_Reference);

void ReportNodes(benchmark::State& state, uint64_t nodes) {
  // kAvgIterations divides the node total by the iteration count, and kIsRate divides it by the
  // elapsed time, so runs with different iteration counts still compare.
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_SearchMove(benchmark::State& state) {
  const auto positions = MidgamePositions();
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const BenchPosition& p : positions) {
      // Fresh arguments for every position and pass, so no search state carries over; range(0) is
      // the depth in plies. The node counts are summed over all passes for ReportNodes.
      SearchMoveArgs a = MakeSearch(p, static_cast<int>(state.range(0)));
      nodes += RunSearch(a, nullptr);
      benchmark::DoNotOptimize(a.moveValue);
    }
  }
  ReportNodes(state, nodes);
}
// DenseRange(4, 7) runs depths 4, 5, 6 and 7.
BENCHMARK(BM_SearchMove)->DenseRange(4, 7)->Unit(benchmark::kMillisecond);

void BM_SearchMove_Reference(benchmark::State& state) {
  const auto positions = MidgamePositions();
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const BenchPosition& p : positions) {
      SearchMoveArgs a = MakeSearch(p, static_cast<int>(state.range(0)));
      nodes += reference::SearchMove(a);
      benchmark::DoNotOptimize(a.moveValue);
    }
  }
  ReportNodes(state, nodes);
}
// Iterations(1) runs each reference depth for a single pass, so its nodes counter is one pass over
// the positions.
BENCHMARK(BM_SearchMove_Reference)->DenseRange(4, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

std::vector<BenchPosition> SolvePositions(int empties) {
  // Four positions per empty count, seeded 500 + empties, so each size has its own fixed set.
  return RandomPositions(4, empties, static_cast<uint32_t>(500 + empties));
}

void BM_SolveEndgame(benchmark::State& state) {
  const auto positions = SolvePositions(static_cast<int>(state.range(0)));
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const BenchPosition& p : positions) {
      SolveEndgameArgs a = MakeSolve(p);
      nodes += SolveEndgameQuiet(a);
      benchmark::DoNotOptimize(a.moveValue);
    }
  }
  ReportNodes(state, nodes);
}
BENCHMARK(BM_SolveEndgame)->DenseRange(10, 14)->Unit(benchmark::kMillisecond);

void BM_SolveEndgame_Reference(benchmark::State& state) {
  const auto positions = SolvePositions(static_cast<int>(state.range(0)));
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const BenchPosition& p : positions) {
      SolveEndgameArgs a = MakeSolve(p);
      nodes += reference::SolveEndgame(a);
      benchmark::DoNotOptimize(a.moveValue);
    }
  }
  ReportNodes(state, nodes);
}
// A step of 2 runs the reference at 10, 12 and 14 empty squares only, against 10 to 14 for
// BM_SolveEndgame.
BENCHMARK(BM_SolveEndgame_Reference)->DenseRange(10, 14, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Perft(benchmark::State& state) {
  uint64_t leaves = 0;
  // Counts the leaves of the move tree from the start position with Black to move, to the depth
  // given by range(0).
  for (auto _ : state) leaves += Perft(StartBoard(), Black, static_cast<int>(state.range(0)));
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_Perft_Reference(benchmark::State& state) {
  uint64_t leaves = 0;
  for (auto _ : state) leaves += reference::Perft(StartBoard(), Black, static_cast<int>(state.range(0)));
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
// The reference runs at depth 7 against 9 above, so compare the leaves/s rates rather than the
// times.
BENCHMARK(BM_Perft_Reference)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_MasterGame(benchmark::State& state) {
  uint64_t nodes = 0;
  // Passing nullptr makes PlayMasterGame build its own platform, whose presenter counts key polls
  // into the result's nodes.
  for (auto _ : state) nodes += PlayMasterGame(nullptr).nodes;
  ReportNodes(state, nodes);
}
BENCHMARK(BM_MasterGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kav5::bench

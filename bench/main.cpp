// The benchmark program: the Google Benchmark table, then a summary of the engine's targets.
//   kav5_bench                      both
//   kav5_bench --summary-only       the summary alone
//   kav5_bench --table-only         the table alone
//   kav5_bench --benchmark_filter=Search   (any Google Benchmark option)
// Times in the summary are processor time of this single-threaded process, medians per position.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/engine_game.h"
#include "game/bench_positions.h"
#include "game/data_file.h"
#include "search/evaluate_core.h"
#include "search/perft.h"
#include "testkit/reference_engine.h"

namespace kav5::bench {
namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double Timed(F&& f) {
  const double start = CpuSeconds();
  f();
  return CpuSeconds() - start;
}

// Which of the engine's instruction paths this build compiled in: a native build on a current
// processor takes the vector ones, a portable build (-DKAV5_NATIVE=OFF) the plain ones.
const char* BuildKind() {
#if defined(__AVX2__) && defined(__BMI2__)
  return "vector flips and moves, bit gathering";
#elif defined(__AVX2__)
  return "vector flips and moves";
#else
  return "portable";
#endif
}

void PrintSummary() {
  std::printf("\nEngine summary (processor time, medians; %s build)\n", BuildKind());

  // Evaluation: 7 batches over the same inputs.
  std::vector<BenchPosition> evalPositions;
  std::vector<bits::BitPosition> evalBits;
  for (int empties = 20; empties <= 44; empties += 4)
    for (const BenchPosition& p : RandomPositions(40, empties, static_cast<uint32_t>(900 + empties))) {
      evalPositions.push_back(p);
      evalBits.push_back(bits::FromBoard(p.board));
    }
  const EdgeLines lines = DeriveEdgeLines(StandardSquareOrder());
  const EvalGeometry geometry = MakeEvalGeometry(lines);
  const EvalWeights weights{0, 1, 1, 1, 1, 1};
  std::vector<double> evalNs, evalRefNs;
  long sink = 0;
  for (int batch = 0; batch < 7; ++batch) {
    const int repeats = 200;
    evalNs.push_back(Timed([&] {
                       for (int r = 0; r < repeats; ++r)
                         for (size_t i = 0; i < evalPositions.size(); ++i) {
                           const int16_t me = evalPositions[i].side;
                           sink += EvaluateBits(evalBits[i].Of(me), evalBits[i].Of(static_cast<int16_t>(-me)),
                                                26, geometry, weights);
                         }
                     }) *
                     1e9 / (repeats * static_cast<double>(evalPositions.size())));
    evalRefNs.push_back(Timed([&] {
                          for (const BenchPosition& p : evalPositions)
                            sink += reference::EvaluateLeaf(p.board, p.side, 26, lines, weights);
                        }) *
                        1e9 / static_cast<double>(evalPositions.size()));
  }
  std::printf("  EvaluateLeaf             %8.1f ns/call   reference %8.1f ns   x%.1f\n", Median(evalNs),
              Median(evalRefNs), Median(evalRefNs) / Median(evalNs));

  // 7-ply searches, each midgame position on its own.
  std::vector<double> searchMs, searchRefMs, searchRatio;
  for (const BenchPosition& p : MidgamePositions()) {
    SearchMoveArgs a = MakeSearch(p, 7), b = a;
    const double fast = Timed([&] { RunSearch(a, nullptr); });
    const double ref = Timed([&] { reference::SearchMove(b); });
    searchMs.push_back(fast * 1e3);
    searchRefMs.push_back(ref * 1e3);
    searchRatio.push_back(ref / fast);
  }
  std::printf("  SearchMove 7 plies       %8.1f ms/move   reference %8.1f ms   x%.1f (median ratio)\n",
              Median(searchMs), Median(searchRefMs), Median(searchRatio));

  // 14-empty solves.
  std::vector<double> solveMs, solveRefMs, solveRatio;
  for (const BenchPosition& p : RandomPositions(4, 14, 514)) {
    SolveEndgameArgs a = MakeSolve(p), b = a;
    const double fast = Timed([&] { SolveEndgameQuiet(a); });
    const double ref = Timed([&] { reference::SolveEndgame(b); });
    solveMs.push_back(fast * 1e3);
    solveRefMs.push_back(ref * 1e3);
    solveRatio.push_back(ref / fast);
  }
  std::printf("  SolveEndgame 14 empties  %8.1f ms/solve  reference %8.1f ms   x%.1f (median ratio)\n",
              Median(solveMs), Median(solveRefMs), Median(solveRatio));

  // 20-empty solves, as kav5tool's deeper analysis runs them (no reference: it would take hours).
  std::vector<double> deepSolveMs;
  for (const BenchPosition& p : RandomPositions(10, 20, 2020)) {
    SolveEndgameArgs a = MakeSolve(p);
    deepSolveMs.push_back(Timed([&] { SolveEndgameQuiet(a); }) * 1e3);
  }
  std::printf("  SolveEndgame 20 empties  %8.1f ms/solve  (median of 10, slowest %.1f ms)\n",
              Median(deepSolveMs), *std::max_element(deepSolveMs.begin(), deepSolveMs.end()));

  uint64_t leaves = 0;
  const double perftSeconds = Timed([&] { leaves = Perft(StartBoard(), Black, 10); });
  std::printf("  Perft 10                 %8.1f M leaves/s\n",
              static_cast<double>(leaves) / perftSeconds / 1e6);

  const GameResult game = PlayMasterGame(nullptr);
  const double slowestSolve = game.solveMoveSeconds.empty() ? 0
                                                            : *std::max_element(game.solveMoveSeconds.begin(),
                                                                                game.solveMoveSeconds.end());
  std::printf(
      "  MASTER-7 game            %8.2f s thinking in %d moves; 7-ply move median %.1f ms, slowest solver "
      "move %.1f ms\n",
      game.totalSeconds, game.moves, Median(game.searchMoveSeconds) * 1e3, slowestSolve * 1e3);

  const GameResult shown = PlayMasterGame(nullptr, 1);
  std::printf(
      "  MASTER-7 game, thinking shown %6.2f s thinking (the boxes are drawn at new best root moves only)\n",
      shown.totalSeconds);

  const EngineSignature s = ComputeEngineSignature();
  std::printf("  Signature                searches %llu nodes, solves %llu nodes, hash %llu\n",
              static_cast<unsigned long long>(s.searchNodes), static_cast<unsigned long long>(s.solverNodes),
              static_cast<unsigned long long>(s.signature));
  if (sink == 42) std::printf(" ");
}

}  // namespace
}  // namespace kav5::bench

int main(int argc, char** argv) {
  bool summaryOnly = false, tableOnly = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--summary-only") == 0)
      summaryOnly = true;
    else if (std::strcmp(argv[i], "--table-only") == 0)
      tableOnly = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (!summaryOnly) benchmark::RunSpecifiedBenchmarks();
  if (!tableOnly) kav5::bench::PrintSummary();
  benchmark::Shutdown();
  return 0;
}

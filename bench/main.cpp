// The benchmark program: the Google Benchmark table, then a summary of the engine's targets.
//   kav5_bench                      both
//   kav5_bench --summary-only       the summary alone
//   kav5_bench --table-only         the table alone
//   kav5_bench --benchmark_filter=Search   (any Google Benchmark option)
//   kav5_bench --summary-only --save FILE            also writes the summary's figures to FILE
//   kav5_bench --summary-only --compare NAME=FILE    also sets them beside figures saved by another
//                                                    build (repeatable: portable, WebAssembly...)
// Times in the summary are processor time of one thread, medians per position; the 20-empty
// solves with kav5tool's threads are also timed on the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_game.h"
#include "game/bench_positions.h"
#include "game/data_file.h"
#include "search/evaluate_core.h"
#include "search/perft.h"
#include "testkit/reference_engine.h"

namespace kav5::bench {
namespace {

// One figure of the summary, as --save writes it and --compare reads it: "key value" per line.
struct Figure {
  std::string key;   // one word
  std::string what;  // for the comparison table
  double value = 0;
  bool higherIsFaster = false;
};

struct SavedFigures {
  std::string name;
  std::vector<std::pair<std::string, double>> values;
};

// The figures of this run.
struct Summary {
  std::vector<Figure> figures;
  void Record(const char* key, const char* what, double value, bool higherIsFaster = false) {
    figures.push_back({key, what, value, higherIsFaster});
  }
};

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

void PrintSummary(Summary& summary) {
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
  summary.Record("evaluate_ns", "EvaluateLeaf, ns per call", Median(evalNs));
  summary.Record("evaluate_reference_ns", "EvaluateLeaf reference, ns", Median(evalRefNs));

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
  summary.Record("search7_ms", "SearchMove 7 plies, ms", Median(searchMs));
  summary.Record("search7_reference_ms", "SearchMove 7 plies reference, ms", Median(searchRefMs));
  summary.Record("search7_ratio", "SearchMove 7 plies, x reference", Median(searchRatio), true);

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
  summary.Record("solve14_ms", "SolveEndgame 14 empties, ms", Median(solveMs));
  summary.Record("solve14_reference_ms", "SolveEndgame 14 empties reference, ms", Median(solveRefMs));
  summary.Record("solve14_ratio", "SolveEndgame 14 empties, x reference", Median(solveRatio), true);

  // 20-empty solves, as kav5tool's deeper analysis runs them (no reference: it would take hours):
  // on one thread, in processor time and on the wall clock, and with kav5tool's threads on the
  // wall clock. The wall clock shows the load of the machine: compare the two wall figures.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  std::vector<double> deepSolveMs, deepOneWallMs, deepWallMs;
  const auto wallMs = [](auto&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (const BenchPosition& p : RandomPositions(10, 20, 2020)) {
    SolveEndgameArgs a = MakeSolve(p), b = a;
    double cpuMs = 0;
    deepOneWallMs.push_back(wallMs([&] { cpuMs = Timed([&] { SolveEndgameQuiet(a); }) * 1e3; }));
    deepSolveMs.push_back(cpuMs);
    deepWallMs.push_back(wallMs([&] { SolveEndgameQuiet(b, threads); }));
  }
  std::printf("  SolveEndgame 20 empties  %8.1f ms/solve  (median of 10, slowest %.1f ms)\n",
              Median(deepSolveMs), *std::max_element(deepSolveMs.begin(), deepSolveMs.end()));
  std::printf("    wall clock, 1 thread   %8.1f ms/solve  (median of 10, slowest %.1f ms)\n",
              Median(deepOneWallMs), *std::max_element(deepOneWallMs.begin(), deepOneWallMs.end()));
  std::printf(
      "    wall clock, %d threads  %8.1f ms/solve  (median of 10, slowest %.1f ms), as kav5tool solves\n",
      threads, Median(deepWallMs), *std::max_element(deepWallMs.begin(), deepWallMs.end()));
  summary.Record("solve20_ms", "SolveEndgame 20 empties, ms", Median(deepSolveMs));
  summary.Record("solve20_wall_ms", "SolveEndgame 20 empties, wall ms", Median(deepOneWallMs));
  summary.Record("solve20_threads_wall_ms", "SolveEndgame 20 empties, kav5tool's threads, wall ms",
                 Median(deepWallMs));

  uint64_t leaves = 0;
  const double perftSeconds = Timed([&] { leaves = Perft(StartBoard(), Black, 10); });
  std::printf("  Perft 10                 %8.1f M leaves/s\n",
              static_cast<double>(leaves) / perftSeconds / 1e6);
  summary.Record("perft_mleaves_per_s", "Perft, M leaves/s", static_cast<double>(leaves) / perftSeconds / 1e6,
                 true);

  const GameResult game = PlayMasterGame(nullptr);
  const double slowestSolve = game.solveMoveSeconds.empty() ? 0
                                                            : *std::max_element(game.solveMoveSeconds.begin(),
                                                                                game.solveMoveSeconds.end());
  std::printf(
      "  MASTER-7 game            %8.2f s thinking in %d moves; 7-ply move median %.1f ms, slowest solver "
      "move %.1f ms\n",
      game.totalSeconds, game.moves, Median(game.searchMoveSeconds) * 1e3, slowestSolve * 1e3);
  summary.Record("game_s", "MASTER-7 game, s thinking", game.totalSeconds);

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

bool SaveFigures(const Summary& summary, const char* path) {
  std::ofstream out(path);
  out << "# kav5_bench figures, " << BuildKind() << " build\n";
  for (const Figure& f : summary.figures) out << f.key << " " << f.value << "\n";
  return static_cast<bool>(out);
}

// NAME=FILE: figures saved by another build.
bool LoadFigures(const char* argument, SavedFigures& saved) {
  const char* equals = std::strchr(argument, '=');
  if (equals == nullptr) return false;
  saved.name.assign(argument, equals);
  std::ifstream in(equals + 1);
  if (!in) return false;
  std::string key;
  double value = 0;
  while (in >> key) {
    if (key[0] == '#') {
      std::getline(in, key);
      continue;
    }
    if (!(in >> value)) return false;
    saved.values.emplace_back(key, value);
  }
  return true;
}

// This build's figures beside the others', each with how many times slower the other is ("x2.0":
// takes twice the time, or does half the work per second).
void PrintComparison(const Summary& summary, const std::vector<SavedFigures>& others) {
  std::printf("\nAgainst other builds (this build: %s)\n  %-52s %10s", BuildKind(), "", "this");
  for (const SavedFigures& o : others) std::printf(" %16s", o.name.c_str());
  std::printf("\n");
  for (const Figure& f : summary.figures) {
    std::printf("  %-52s %10.2f", f.what.c_str(), f.value);
    for (const SavedFigures& o : others) {
      const auto it =
          std::find_if(o.values.begin(), o.values.end(), [&](const auto& kv) { return kv.first == f.key; });
      if (it == o.values.end() || it->second == 0 || f.value == 0) {
        std::printf(" %16s", "-");
        continue;
      }
      const double slower = f.higherIsFaster ? f.value / it->second : it->second / f.value;
      std::printf(" %9.2f (x%.1f)", it->second, slower);
    }
    std::printf("\n");
  }
}

}  // namespace
}  // namespace kav5::bench

int main(int argc, char** argv) {
  bool summaryOnly = false, tableOnly = false;
  const char* savePath = nullptr;
  std::vector<kav5::bench::SavedFigures> others;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--summary-only") == 0) {
      summaryOnly = true;
    } else if (std::strcmp(argv[i], "--table-only") == 0) {
      tableOnly = true;
    } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
      savePath = argv[++i];
    } else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc) {
      others.emplace_back();
      if (!kav5::bench::LoadFigures(argv[++i], others.back())) {
        std::fprintf(stderr, "kav5_bench: --compare needs NAME=FILE with figures saved by --save: %s\n",
                     argv[i]);
        return 2;
      }
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (!summaryOnly) benchmark::RunSpecifiedBenchmarks();
  if (!tableOnly) {
    kav5::bench::Summary summary;
    kav5::bench::PrintSummary(summary);
    if (!others.empty()) kav5::bench::PrintComparison(summary, others);
    if (savePath != nullptr && !kav5::bench::SaveFigures(summary, savePath)) {
      std::fprintf(stderr, "kav5_bench: cannot write %s\n", savePath);
      return 1;
    }
  }
  benchmark::Shutdown();
  return 0;
}

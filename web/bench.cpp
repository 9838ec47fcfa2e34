// The engine's speed in a browser: a 7-ply SearchMove on the benchmark's eight midgame positions
// and a 14-empty SolveEndgame on its four, each position timed alone, medians printed. The search
// runs twice: without hooks, and with hooks whose key poll yields to the browser every 30 ms as
// the page's presenter does (platform/web_presenter.cpp), so the price of yielding shows; then a
// whole MASTER-7 game polls through the platform's keyboard pump, as the page plays.
// Built by scripts/build-web into build/web-wasm/web/ (kav5bench.js with Asyncify, as the page is
// built, and kav5bench_plain.js without it and without the yielding run); bench.html there runs
// one of them (?plain for the second). Not part of the page.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/bench_positions.h"
#include "game/engine_turn.h"
#include "game/platform_engine_host.h"
#include "platform/platform.h"
#include "platform/presenter.h"
#include "search/bitboard.h"
#include "search/search_core.h"

#ifndef KAV5_BENCH_PLAIN
// One turn of the browser's event loop, as the page's presenter yields: a message to ourselves,
// which is not held back as a timer of zero is.
EM_ASYNC_JS(void, kav5_bench_yield, (), {
  await new Promise(function(resume) {
    const channel = new MessageChannel();
    channel.port1.onmessage = function() {
      resume();
    };
    channel.port2.postMessage(0);
  });
});
#else
void kav5_bench_yield() {}
#endif

namespace kav5::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class YieldingHooks final : public SearchHooks {
 public:
  bool QuitRequested() override {
    if (Clock::now() - last_ >= std::chrono::milliseconds(30)) {
      kav5_bench_yield();
      ++yields;
      last_ = Clock::now();
    }
    return false;
  }
  void NewBestRootMove(const SearchMoveArgs&) override {}
  int yields = 0;

 private:
  Clock::time_point last_ = Clock::now();
};

#ifndef KAV5_BENCH_PLAIN
// The page's presenter as the search sees it: asked through the platform's keyboard pump, it
// yields to the browser every 30 ms; it shows nothing.
class YieldingPresenter final : public Presenter {
 public:
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override {
    if (Clock::now() - last_ >= std::chrono::milliseconds(30)) {
      kav5_bench_yield();
      last_ = Clock::now();
    }
    return std::nullopt;
  }
  KeyEvent WaitKey(const Frame&) override { return {}; }
  void Beep() override {}

 private:
  Clock::time_point last_ = Clock::now();
};

// A whole game between two computers at MASTER 7 plies (solver from 14 empty squares, no book),
// through the engine turn and the platform's keyboard pump as the game plays it: the time of
// each move the 7-ply search decided.
std::vector<double> MasterGameSearchMoves(Platform& platform) {
  PlatformEngineHost host(platform);
  Board board = StartBoard();
  int16_t side = Black;
  PassState passState = PassState::None;
  std::vector<double> times;
  for (int turn = 0; turn < 200; ++turn) {
    EngineTurnArgs t;
    t.position = EngineView({board, side});
    if (t.position.candidateCount == 0) break;
    t.settings.searchDepth = 7;
    t.settings.endgameThreshold = 14;
    t.passState = passState;
    const auto start = Clock::now();
    RunEngineTurn(host, t);
    if (t.position.candidateCount > 14) times.push_back(Milliseconds(start));
    if (t.passState == PassState::GameOver) break;
    passState = t.passState;
    if (t.moveRow != 0) {
      bits::BitPosition p = bits::FromBoard(board);
      if (bits::Play(p, bits::SquareIndex(t.moveRow, t.moveCol), side)) board = bits::ToBoard(p);
    }
    side = static_cast<int16_t>(-side);
  }
  return times;
}
#endif

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename Run>
void Report(const char* what, int rounds, Run&& run) {
  std::vector<double> first = run();  // a fresh page: the browser is still optimising
  std::vector<double> all;
  for (int round = 0; round < rounds; ++round)
    for (const double ms : run()) all.push_back(ms);
  double total = 0;
  for (const double ms : first) total += ms;
  std::printf("%s: median %.2f ms per position (first pass %.1f ms in all)\n", what, Median(all), total);
}

}  // namespace
}  // namespace kav5::bench

int main() {
  using namespace kav5::bench;
  const std::vector<BenchPosition> midgame = MidgamePositions();
  const std::vector<BenchPosition> endgame = RandomPositions(4, 14, 514);
  Report("7-ply SearchMove", 5, [&] {
    std::vector<double> times;
    for (const BenchPosition& p : midgame) {
      kav5::SearchMoveArgs a = MakeSearch(p, 7);
      const auto start = Clock::now();
      kav5::RunSearch(a, nullptr);
      times.push_back(Milliseconds(start));
    }
    return times;
  });
  YieldingHooks hooks;
#ifndef KAV5_BENCH_PLAIN
  Report("7-ply SearchMove, yielding every 30 ms", 5, [&] {
    std::vector<double> times;
    for (const BenchPosition& p : midgame) {
      kav5::SearchMoveArgs a = MakeSearch(p, 7);
      const auto start = Clock::now();
      kav5::RunSearch(a, &hooks);
      times.push_back(Milliseconds(start));
    }
    return times;
  });
#endif
  Report("14-empty SolveEndgame", 5, [&] {
    std::vector<double> times;
    for (const BenchPosition& p : endgame) {
      kav5::SolveEndgameArgs a = MakeSolve(p);
      const auto start = Clock::now();
      kav5::SolveEndgameQuiet(a);
      times.push_back(Milliseconds(start));
    }
    return times;
  });
#ifndef KAV5_BENCH_PLAIN
  kav5::Platform platform(std::make_unique<YieldingPresenter>(), kav5::Files("/"), kav5::PlatformOptions{});
  Report("MASTER-7 game's 7-ply moves, through the platform's pump", 2,
         [&] { return MasterGameSearchMoves(platform); });
#endif
  std::printf("yields: %d\nbench done\n", hooks.yields);
}

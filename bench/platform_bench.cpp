// The keyboard poll the search makes at every node: it must cost next to nothing, both headless
// (asked at every poll) and with a window-like presenter (asked every few milliseconds). And the
// terminal's pictures of a whole page, in characters and in pixels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/errors.h"
#include "platform/headless_presenter.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_render.h"

namespace kav5::bench {
namespace {

class BusyPresenter final : public Presenter {
 public:
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override { return std::nullopt; }
  KeyEvent WaitKey(const Frame&) override { throw ScriptExhausted{}; }
  void Beep() override {}
  int SecondsSinceMidnight() override { return 0; }
};

void BM_PollHeadless(benchmark::State& state) {
  Platform platform(std::make_unique<HeadlessPresenter>(ScriptOrDie("<Enter>")),
                    Files(std::filesystem::temp_directory_path()), {});
  platform.SetScreenMode(ScreenMode::Ega);
  for (auto _ : state) benchmark::DoNotOptimize(platform.Poll());
}
BENCHMARK(BM_PollHeadless);

void BM_PollWindowPresenter(benchmark::State& state) {
  Platform platform(std::make_unique<BusyPresenter>(), Files(std::filesystem::temp_directory_path()), {});
  platform.SetScreenMode(ScreenMode::Ega);
  for (auto _ : state) benchmark::DoNotOptimize(platform.Poll());
}
BENCHMARK(BM_PollWindowPresenter);

}  // namespace
}  // namespace kav5::bench

namespace kav5::bench {
namespace {

// A busy page: coloured bands, a diagonal, text on the grid and a label off it, check boxes.
Screen BusyPage() {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  for (int y = 0; y < 350; ++y) screen.Line(0, y, 639, y, (y / 7) % 16);
  screen.Line(0, 0, 639, 349, 14);
  for (int row = 1; row <= 25; row += 3) {
    screen.Locate(row, 3);
    screen.Print("F1 Quit  F2 Retract  NOVICE ADVANCED MASTER 1 2 3 10 11 12");
  }
  for (int x = 20; x < 620; x += 30) {
    screen.View(x, 300, x + 9, 310, true, 2);
    screen.ViewReset();
  }
  return screen;
}

// A whole terminal picture in characters, as after a resize or the first frame.
void BM_TerminalCellsFullPage(benchmark::State& state) {
  const Screen screen = BusyPage();
  const Frame frame = screen.CurrentFrame();
  TerminalRenderer renderer;
  for (auto _ : state) {
    renderer.Invalidate();
    benchmark::DoNotOptimize(renderer.Render(frame, 0, 0));
  }
}
BENCHMARK(BM_TerminalCellsFullPage)->Unit(benchmark::kMillisecond);

// A whole page as a sixel image of 1280x960 and as a kitty image.
void BM_SixelFullPage(benchmark::State& state) {
  const Screen screen = BusyPage();
  const Frame frame = screen.CurrentFrame();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSixel(frame, 1280, 960, 0, 960));
}
BENCHMARK(BM_SixelFullPage)->Unit(benchmark::kMillisecond);

void BM_KittyFullPage(benchmark::State& state) {
  const Screen screen = BusyPage();
  const Frame frame = screen.CurrentFrame();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeKitty(frame, 100, 37));
}
BENCHMARK(BM_KittyFullPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kav5::bench

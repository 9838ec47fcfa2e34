// The keyboard poll the search makes at every node: it must cost next to nothing, both headless
// (asked at every poll) and with a window-like presenter (asked every few milliseconds).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/errors.h"
#include "platform/headless_presenter.h"
#include "platform/platform.h"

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

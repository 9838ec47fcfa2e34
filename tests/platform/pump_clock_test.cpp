// The pump clock must run on every system: a clock that reads a constant would leave a running
// search deaf to the keyboard.
#include "platform/pump_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kav5 {
namespace {

// Advances over a pause by about its length.
void ExpectRunsForward(const PumpClock& clock) {
  using namespace std::chrono_literals;
  const int64_t before = clock.Now_ns();
  std::this_thread::sleep_for(30ms);
  const int64_t after = clock.Now_ns();
  EXPECT_GE(after - before, 20'000'000);  // a coarse clock may lag by a tick
  EXPECT_LT(after - before, 10'000'000'000);
}

TEST(PumpClock, RunsForward) {
  ExpectRunsForward(PumpClock());
}

TEST(PumpClock, AClockTheSystemRefusesFallsBackToOneThatRuns) {
  // Not a clock the system knows: clock_gettime refuses it, as a browser's runtime refuses the
  // coarse clock it names.
  constexpr clockid_t kRefused = 0x3fffffff;
  timespec probe{};
  ASSERT_NE(clock_gettime(kRefused, &probe), 0);
  ExpectRunsForward(PumpClock(kRefused));
}

}  // namespace
}  // namespace kav5

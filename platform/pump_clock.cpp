/*
 * Picks once, at construction, the clock that Now_ns reads: the preferred id if clock_gettime
 * accepts it, else CLOCK_MONOTONIC, else std::chrono::steady_clock.
 */
#include "platform/pump_clock.h"

#include <chrono>

namespace kav5 {
namespace {

#ifdef CLOCK_MONOTONIC_COARSE
constexpr clockid_t kPreferred = CLOCK_MONOTONIC_COARSE;
#else
constexpr clockid_t kPreferred = CLOCK_MONOTONIC;
#endif

bool Works(clockid_t id) {
  timespec now{};
  return clock_gettime(id, &now) == 0;
}

}  // namespace

PumpClock::PumpClock() : PumpClock(kPreferred) {}

PumpClock::PumpClock(clockid_t preferred) : id_(preferred) {
  if (Works(id_)) return;
  id_ = CLOCK_MONOTONIC;
  steady_ = !Works(id_);
}

int64_t PumpClock::Now_ns() const {
  if (steady_) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  timespec now{};
  clock_gettime(id_, &now);
  // Joins seconds and nanoseconds into one count; 2 s and 500 ns give 2000000500.
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace kav5

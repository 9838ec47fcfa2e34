// The clock the keyboard pump reads to decide when a busy presenter is asked for keys again. It
// is read very often (every few polls of a search), so it prefers the coarse monotonic clock,
// which costs a few nanoseconds; a system that names that clock but refuses it (a browser's
// runtime does) gets the ordinary monotonic clock instead. A clock that reads a constant would
// leave a running search deaf to the keyboard.
#pragma once

#include <time.h>

#include <cstdint>

namespace kav5 {

class PumpClock {
 public:
  PumpClock();
  // Uses `preferred` when the system accepts it, else the fallbacks (for tests).
  explicit PumpClock(clockid_t preferred);
  // Nanoseconds since an arbitrary zero; never goes backwards.
  int64_t Now_ns() const;

 private:
  clockid_t id_;
  bool steady_ = false;  // neither clock works: std::chrono::steady_clock
};

}  // namespace kav5

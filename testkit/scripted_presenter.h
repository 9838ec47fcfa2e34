// A presenter whose keys, clocks and key polls a test controls, for in-process runs of the game's
// operations on a real Platform.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/errors.h"
#include "platform/presenter.h"

namespace kav5::test {

class ScriptedPresenter final : public Presenter {
 public:
  std::deque<KeyEvent> wait_keys;  // for Wait(); running out throws ScriptExhausted
  std::deque<KeyEvent> poll_keys;  // for Poll(), one per poll
  int seconds = 12 * 3600;         // the time of day
  int64_t timer_seconds = 0;       // the monotonic clock; tests move it with the time of day or not
  int beeps = 0;
  long polls = 0;
  std::function<void()> on_poll;                 // called at every poll of the keyboard
  std::function<void(const Frame&)> on_present;  // called whenever the program shows a picture
  std::function<void(const Frame&)> on_wait;     // called with the page the program waits on

  void Present(const Frame& frame) override {
    if (on_present) on_present(frame);
  }
  // Every poll reaches the presenter, so what a test sees does not depend on the machine's speed.
  bool CheapToPoll() const override { return true; }
  std::optional<KeyEvent> PollKey(const Frame&) override {
    ++polls;
    if (on_poll) on_poll();
    if (poll_keys.empty()) return std::nullopt;
    KeyEvent key = poll_keys.front();
    poll_keys.pop_front();
    return key;
  }
  KeyEvent WaitKey(const Frame& frame) override {
    if (on_wait) on_wait(frame);
    if (wait_keys.empty()) throw ScriptExhausted{};
    KeyEvent key = wait_keys.front();
    wait_keys.pop_front();
    return key;
  }
  void Beep() override { ++beeps; }
  int SecondsSinceMidnight() override { return seconds; }
  int64_t MonotonicMilliseconds() override { return timer_seconds * 1000; }
};

KeyEvent Char(char c);
KeyEvent FunctionKey(int n);

}  // namespace kav5::test

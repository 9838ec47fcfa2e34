// The headless presenter: no window and no keyboard. Keys come from a key script
// (platform/key_script.h), screenshots go to files, and the clock is virtual. The tests use it
// through the real program (--headless) and in-process:
//
//   Platform platform(std::make_unique<HeadlessPresenter>(ScriptOrDie("<Enter><F1>")),
//                     Files(dir), PlatformOptions{});
//   RunSomething(platform);
//   std::vector<std::string> rows = ScreenText(platform);
//
// Delivery rules:
//  - WaitKey first writes the <shot>/<text> items at the head of the script from the frame it is
//    given (the shown page at that moment), then delivers the next key, whether it is marked "!"
//    or not, so a script never stalls on an immediate key the program did not poll for.
//  - PollKey delivers the head of the script only when it is a key marked "!"; anything else
//    waits for WaitKey. A screenshot item at the head therefore holds back a "!" key behind it.
//  - The virtual clock starts at the given time and advances one second per key delivered,
//    wrapping at midnight. A <Clock> item sets its time of day when it reaches the head of the
//    script at a poll or a wait. The monotonic clock also advances one second per key, and no
//    <Clock> item moves it, so a test can set the time of day back or forward in the middle of a
//    turn and see the turn charged its real length.
//  - WaitKey with nothing left throws ScriptExhausted.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_script.h"
#include "platform/presenter.h"

namespace kav5 {

class Platform;

class HeadlessPresenter final : public Presenter {
 public:
  explicit HeadlessPresenter(std::vector<ScriptItem> script, std::filesystem::path shots_dir = ".",
                             int start_seconds = 12 * 3600);

  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override;
  KeyEvent WaitKey(const Frame& frame) override;
  void Beep() override {}
  int SecondsSinceMidnight() override { return seconds_; }
  int64_t MonotonicMilliseconds() override { return keys_delivered_ * 1000; }
  bool CheapToPoll() const override { return true; }

  // Adds items at the end of the script, for in-process tests that feed keys as they go.
  void Append(const std::vector<ScriptItem>& items);
  // Keys and screenshot items not yet used.
  size_t remaining() const { return script_.size(); }

 private:
  KeyEvent Deliver();
  // Carries out the <Clock> items at the head of the script.
  void SetClocksAtHead();

  std::deque<ScriptItem> script_;
  std::filesystem::path shots_dir_;
  int seconds_;
  int64_t keys_delivered_ = 0;
};

// The parsed script; throws std::invalid_argument with the parser's message when malformed.
std::vector<ScriptItem> ScriptOrDie(std::string_view text);

// What the shown page reads as: 25 lines of 80 characters (UTF-8), as <text NAME> writes them.
std::vector<std::string> ScreenText(Platform& platform);

}  // namespace kav5

// An in-process game for the computer's turn and the game-over screen: a real Platform in EGA mode
// over a presenter whose keys, clock and key polls the test controls, and a Game set up with the
// supplied data file.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/platform.h"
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
  KeyEvent WaitKey(const Frame&) override {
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

// Board text as kav5tool takes it: 64 characters, row 1 first; X Black, O White, - empty.
Board BoardFromText(const std::string& text);

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();

  // The state StartTurn leaves for the computer: counts, candidate list, TurnStart.
  void PrepareTurn();
  // Plays (row, column) for SideToMove with the game's PlayMove and hands the move over; fails the
  // test when the move is illegal.
  void Play(int row, int column);
  std::string FileText(const std::string& name) const;

  std::filesystem::path dir;
  ScriptedPresenter* presenter = nullptr;  // owned by the platform
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

}  // namespace kav5::test

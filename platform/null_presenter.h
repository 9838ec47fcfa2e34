// A presenter with no output device and no keyboard, for tools that only draw (the picture
// builder) or only compute (kav5tool). Waiting for a key ends the program as a finished script does.
#pragma once

#include <ctime>

#include "platform/errors.h"
#include "platform/presenter.h"

namespace kav5 {

class NullPresenter final : public Presenter {
 public:
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override { return std::nullopt; }
  KeyEvent WaitKey(const Frame&) override { throw ScriptExhausted{}; }
  void Beep() override {}
  int SecondsSinceMidnight() override { return 12 * 3600; }
};

}  // namespace kav5

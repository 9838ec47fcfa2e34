#include "platform/web_presenter.h"

#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_readback.h"

// The page side of these calls is the Kav5Page object of web/page.js: a queue of key events
// filled by the page's listeners, the canvas, the text layer, the beep and the file storage.

// Takes the oldest queued key into out[0..3] (kind, code, x, y); 0 when there is none.
EM_JS(int, kav5_take_key, (int* out), {
  const key = Kav5Page.takeKey();
  if (!key) return 0;
  const at = out >> 2;
  HEAP32[at] = key.kind;
  HEAP32[at + 1] = key.code;
  HEAP32[at + 2] = key.x || 0;
  HEAP32[at + 3] = key.y || 0;
  return 1;
});

// Returns to the browser until a key is queued (at once when one is). Nothing runs meanwhile.
EM_ASYNC_JS(void, kav5_wait_for_key, (), { await Kav5Page.keyQueued(); });

// Returns to the browser for one turn of its event loop, so that it paints the canvas and queues
// the keys typed meanwhile. (The JavaScript stays on the page's side: the C++ layout tool would
// split its arrows.)
EM_ASYNC_JS(void, kav5_yield, (), { await Kav5Page.yieldOnce(); });

EM_JS(void, kav5_show_frame, (const uint8_t* rgba, int width, int height),
      { Kav5Page.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });

EM_JS(void, kav5_set_screen_text, (const char* utf8), { Kav5Page.setScreenText(UTF8ToString(utf8)); });

EM_JS(void, kav5_beep, (), { Kav5Page.beep(); });

EM_JS(void, kav5_typing, (int active), { Kav5Page.typing(active != 0); });

EM_JS(void, kav5_program_ended, (int status), { Kav5Page.programEnded(status); });

namespace kav5 {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How long a busy loop may keep the browser from painting and reading keys: about two frames of
// a 60 Hz screen. Each yield costs well under a millisecond.
constexpr auto kYieldInterval = std::chrono::milliseconds(30);

class WebPresenter final : public Presenter {
 public:
  void Present(const Frame& frame) override {
    if (frame.pixels == nullptr) return;
    const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    rgba_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t colour = frame.palette[frame.pixels[i] & 15];
      rgba_[i * 4] = static_cast<uint8_t>(colour >> 16);
      rgba_[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
      rgba_[i * 4 + 2] = static_cast<uint8_t>(colour);
      rgba_[i * 4 + 3] = 0xFF;
    }
    kav5_show_frame(rgba_.data(), frame.width, frame.height);
  }

  std::optional<KeyEvent> PollKey(const Frame& frame) override {
    const auto now = SteadyClock::now();
    if (now - last_yield_ >= kYieldInterval) {
      Present(frame);
      kav5_yield();
      last_yield_ = SteadyClock::now();
    }
    return TakeKey();
  }

  KeyEvent WaitKey(const Frame& frame) override {
    Present(frame);
    ShowText(frame);
    for (;;) {
      if (std::optional<KeyEvent> key = TakeKey()) return *key;
      kav5_wait_for_key();
      last_yield_ = SteadyClock::now();
    }
  }

  void Beep() override { kav5_beep(); }
  void TypingStarts() override { kav5_typing(1); }
  void TypingEnds() override { kav5_typing(0); }

 private:
  static std::optional<KeyEvent> TakeKey() {
    int fields[4] = {};
    if (kav5_take_key(fields) == 0) return std::nullopt;
    KeyEvent key;
    key.kind = static_cast<KeyEvent::Kind>(fields[0]);
    key.code = fields[1];
    key.x = fields[2];
    key.y = fields[3];
    return key;
  }

  // The text layer follows the screen at every wait for a key: what a person reads there is
  // what the program waits on.
  void ShowText(const Frame& frame) {
    std::string text;
    for (const std::string& line : ReadBackText(frame)) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    if (text == shown_text_) return;
    shown_text_ = text;
    kav5_set_screen_text(text.c_str());
  }

  std::vector<uint8_t> rgba_;
  std::string shown_text_;
  SteadyClock::time_point last_yield_ = SteadyClock::now();
};

static_assert(static_cast<int>(KeyEvent::Kind::Character) == 0 &&
                  static_cast<int>(KeyEvent::Kind::Extended) == 1 &&
                  static_cast<int>(KeyEvent::Kind::Function) == 2 &&
                  static_cast<int>(KeyEvent::Kind::Click) == 3,
              "web/page.js queues key kinds by these numbers");

}  // namespace

std::unique_ptr<Presenter> MakeWebPresenter() {
  return std::make_unique<WebPresenter>();
}

void ProgramEnded(int status) {
  kav5_program_ended(status);
}

}  // namespace kav5

// A presenter shows the shown page and delivers keys: an SDL window, a terminal, or nothing at all
// (headless runs driven by a key script). The rest of the platform never knows which one it has.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace kav5 {

// What is on the monitor: the shown page as attributes and the palette as 0xRRGGBB colours.
struct Frame {
  const uint8_t* pixels = nullptr;  // width * height attributes
  int width = 0;
  int height = 0;
  int cell_height = 14;  // text cell height of the mode (14 EGA/text, 8 CGA)
  std::array<uint32_t, 16> palette{};
};

// A key as the keyboard delivers it: an ordinary character (code page 437), or an extended key
// (character 0 followed by a scan code), or a function key F1..F10 (which the platform turns into
// its soft string), or a click: a press of the primary button or a touch at pixel (x, y) of the
// shown page, which reaches the program through the key reads (see platform/pointer.h).
struct KeyEvent {
  enum class Kind { Character, Extended, Function, Click } kind = Kind::Character;
  int code = 0;  // the character, the scan code, or the function key number 1..10
  int x = 0;     // Kind::Click: the picture pixel
  int y = 0;
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Called after drawing when the platform wants the picture shown (at every key read, at most
  // every few milliseconds during a search). A presenter may skip frames.
  virtual void Present(const Frame& frame) = 0;
  // A key typed while the program is busy, or nothing. Must be cheap.
  virtual std::optional<KeyEvent> PollKey(const Frame& frame) = 0;
  // Blocks until a key arrives without using the CPU. A headless presenter whose script has run
  // out throws ScriptExhausted.
  virtual KeyEvent WaitKey(const Frame& frame) = 0;
  virtual void Beep() = 0;
  // The program reads a typed line (a book's name, a Y/N answer) until TypingEnds(): a page on a
  // touch device raises its on-screen keyboard meanwhile. Others need do nothing.
  virtual void TypingStarts() {}
  virtual void TypingEnds() {}
  // Seconds since midnight for the clock: the machine's local time of day unless the presenter
  // keeps a clock of its own (a headless run keeps a virtual one).
  virtual int SecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  }
  // Milliseconds on a clock that only runs forward, for measuring how long something took: it
  // never jumps with the time of day (midnight, a change of summer time, a clock set by hand).
  // Its zero is arbitrary. A headless run counts one second per key delivered.
  virtual int64_t MonotonicMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // True for a presenter that shows nothing while the program is busy and whose PollKey costs
  // next to nothing: the platform then asks at every poll, passing an empty Frame (building the
  // real one would cost more than the poll). Otherwise it asks at most every few milliseconds.
  virtual bool CheapToPoll() const { return false; }
};

}  // namespace kav5

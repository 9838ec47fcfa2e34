// The Platform facade: the display calls go to the Screen, keys and the clock to the presenter,
// files to Files. What lives here is the glue: soft strings, the cost of polling, line input,
// random numbers, the printer and the event log of test runs.
#include "platform/platform.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "platform/keys.h"
#include "platform/picture_file.h"
#include "platform/pointer.h"
#include "platform/presenter.h"
#include "platform/pump_clock.h"
#include "platform/screen.h"

namespace kav5 {
namespace {

// A window or terminal presenter is asked for keys at most every kPumpInterval during a busy
// loop. The clock read for that is the pump clock (platform/pump_clock.h: a few nanoseconds,
// ticking every few milliseconds), and even that only every `poll_stride` polls: the stride
// doubles (up to kMaxPollStride) while less than kStrideTick passes between two checks and drops
// back to 1 as soon as more did. On a coarse clock that is "while no tick passed"; on a fine one
// (where the coarse clock is refused, as in a browser, reading a clock costs far more) it keeps
// the reads as rare. A search pays a counter decrement per node; a slow poller is asked at every
// poll after at most kMaxPollStride polls.
constexpr int64_t kPumpInterval_ns = 4'000'000;
constexpr int64_t kStrideTick_ns = 1'000'000;
constexpr int kMaxPollStride = 16;

constexpr int kMaxLineInput = 255;  // the longest line the line input keeps

}  // namespace

struct Platform::Impl {
  Impl(std::unique_ptr<Presenter> p, Files f, PlatformOptions o)
      : presenter(std::move(p)), files(std::move(f)), options(std::move(o)) {}

  std::unique_ptr<Presenter> presenter;
  Files files;
  PlatformOptions options;
  Screen screen;
  std::array<std::string, 11> soft_keys;  // 1..10
  std::mt19937 random;
  bool cheap_poll = false;
  int poll_stride = 1;
  int polls_until_check = 1;
  PumpClock pump_clock;
  int64_t last_check_ns = 0;
  int64_t last_pump_ns = -kPumpInterval_ns;
  int64_t timer_start_ms = 0;
  FILE* events = nullptr;

  std::string KeyText(const KeyEvent& key) const {
    switch (key.kind) {
      case KeyEvent::Kind::Character:
        return std::string(1, static_cast<char>(key.code));
      case KeyEvent::Kind::Extended:
        return std::string(1, '\0') + static_cast<char>(key.code);
      case KeyEvent::Kind::Function: {
        const std::string& soft = soft_keys[static_cast<size_t>(key.code)];
        if (!soft.empty()) return soft.substr(0, 1);
        return std::string(1, '\0') + static_cast<char>(scan::kF1 - 1 + key.code);
      }
      case KeyEvent::Kind::Click:
        return ClickKeyText({key.x, key.y});
    }
    return {};
  }

  void LogEvent(const std::string& line) {
    if (events == nullptr) return;
    std::fputs(line.c_str(), events);
    std::fputc('\n', events);
    std::fflush(events);  // the window test reads the file while the program runs
  }

  std::string Delivered(const KeyEvent& key) {
    std::string text = KeyText(key);
    if (events != nullptr && key.kind == KeyEvent::Kind::Click) {
      LogEvent("click " + std::to_string(key.x) + " " + std::to_string(key.y));
    } else if (events != nullptr) {
      std::string line = "key";
      for (const char c : text) line += " " + std::to_string(static_cast<unsigned char>(c));
      LogEvent(line);
    }
    return text;
  }

  // Whether a busy presenter should be asked now (see kMaxPollStride).
  bool TimeToPump() {
    if (--polls_until_check > 0) return false;
    const int64_t now = pump_clock.Now_ns();
    if (now - last_check_ns < kStrideTick_ns) {
      if (poll_stride < kMaxPollStride) poll_stride *= 2;
    } else {
      poll_stride = 1;
    }
    last_check_ns = now;
    polls_until_check = poll_stride;
    if (now - last_pump_ns < kPumpInterval_ns) return false;
    last_pump_ns = now;
    return true;
  }
};

Platform::Platform(std::unique_ptr<Presenter> presenter, Files files, PlatformOptions options)
    : impl_(std::make_unique<Impl>(std::move(presenter), std::move(files), std::move(options))) {
  impl_->cheap_poll = impl_->presenter->CheapToPoll();
  impl_->timer_start_ms = impl_->presenter->MonotonicMilliseconds();
  if (!impl_->options.events_file.empty()) {
    impl_->events = std::fopen(impl_->options.events_file.c_str(), "w");
    if (impl_->events == nullptr) throw FileError(impl_->options.events_file, std::strerror(errno));
  }
  if (impl_->options.seed) {
    impl_->random.seed(*impl_->options.seed);
  } else {
    impl_->random.seed(static_cast<uint32_t>(impl_->presenter->SecondsSinceMidnight()));
  }
}

Platform::~Platform() {
  if (impl_->events != nullptr) std::fclose(impl_->events);
}

// ---- display modes ----------------------------------------------------------------------------

void Platform::SetScreenMode(ScreenMode mode, int draw_page, int shown_page) {
  impl_->screen.SetScreenMode(mode, draw_page, shown_page);
}

bool Platform::TryEnterEga(int draw_page, int shown_page) {
  if (impl_->options.force_cga) return false;
  impl_->screen.SetScreenMode(ScreenMode::Ega, draw_page, shown_page);
  return true;
}

void Platform::SetPages(int draw_page, int shown_page) {
  impl_->screen.SetPages(draw_page, shown_page);
}
ScreenMode Platform::mode() const {
  return impl_->screen.mode();
}
int Platform::width_px() const {
  return impl_->screen.width_px();
}
int Platform::height_px() const {
  return impl_->screen.height_px();
}
int Platform::cell_height_px() const {
  return impl_->screen.cell_height_px();
}
void Platform::SetPalette(int attribute, int ega_colour) {
  impl_->screen.SetPalette(attribute, ega_colour);
}

// ---- text -------------------------------------------------------------------------------------

void Platform::SetColor(int foreground) {
  impl_->screen.SetColor(foreground);
}
void Platform::SetColor(int foreground, int background) {
  impl_->screen.SetColor(foreground, background);
}
void Platform::Locate(int row, int column) {
  impl_->screen.Locate(row, column);
}
int Platform::cursor_row() const {
  return impl_->screen.cursor_row();
}
int Platform::cursor_column() const {
  return impl_->screen.cursor_column();
}
void Platform::Print(std::string_view utf8, bool line_end) {
  impl_->screen.Print(utf8, line_end);
}
void Platform::PrintCp437(std::string_view bytes, bool line_end) {
  impl_->screen.PrintCp437(bytes, line_end);
}
void Platform::PrintNumber(long value, bool line_end) {
  impl_->screen.PrintNumber(value, line_end);
}
void Platform::ViewPrint(int top_row, int bottom_row) {
  impl_->screen.ViewPrint(top_row, bottom_row);
}
void Platform::ViewPrintReset() {
  impl_->screen.ViewPrintReset();
}
void Platform::Cls() {
  impl_->screen.Cls();
}

// The echo keeps its own idea of where each typed character went, so that Backspace can blank
// it again even after the line wrapped or the text window scrolled.
//
// A click on the prompt's line (from where the prompt starts to the end of the row, and the rows
// the typed line has wrapped onto) ends the input as Enter does; a prompt that asks "(Y/N)" also
// takes a click on its Y or its N as that letter typed and Enter. A click elsewhere does nothing.
std::string Platform::LineInput(std::string_view prompt, bool question_mark) {
  Screen& screen = impl_->screen;
  struct Cell {
    int row, column;
  };
  Cell start{screen.cursor_row(), screen.cursor_column()};
  screen.Print(prompt);
  if (question_mark) screen.Print("? ");
  std::vector<Cell> cells;
  std::string line;
  ClickKeys clicks;
  const auto clickKeys = [&](Click click) -> KeyTexts {
    const std::optional<TextCell> at = CellAt(click, screen.cell_height_px());
    const int lastRow = cells.empty() ? screen.cursor_row() : cells.back().row;
    if (!at || at->row < start.row || at->row > lastRow ||
        (at->row == start.row && at->column < start.column))
      return {};
    const size_t yesNo = prompt.find("(Y/N)");
    if (yesNo != std::string_view::npos && at->row == start.row) {
      const int y = start.column + static_cast<int>(yesNo) + 1;
      if (at->column == y) return {"Y", "\r"};
      if (at->column == y + 2) return {"N", "\r"};
    }
    return {"\r"};
  };
  impl_->presenter->TypingStarts();
  struct TypingEnds {
    Presenter& presenter;
    ~TypingEnds() { presenter.TypingEnds(); }
  } typing_ends{*impl_->presenter};
  for (;;) {
    const std::string key = clicks.Wait(*this, clickKeys);
    if (key.size() != 1) continue;  // extended keys and clicks that stand for nothing do nothing here
    const auto c = static_cast<unsigned char>(key[0]);
    if (c == '\r') break;
    if (c == 8) {
      if (line.empty()) continue;
      const Cell cell = cells.back();
      cells.pop_back();
      line.pop_back();
      if (cell.row >= screen.text_top()) {
        screen.Locate(cell.row, cell.column);
        screen.PrintCp437(" ");
        screen.Locate(cell.row, cell.column);
      }
      continue;
    }
    if (c < 32 || line.size() >= kMaxLineInput) continue;
    Cell cell{screen.cursor_row(), screen.cursor_column()};
    if (!cells.empty()) {
      const Cell previous = cells.back();
      cell = {previous.row, previous.column + 1};
      if (previous.column == 80) {
        cell = {previous.row + 1, 1};
        if (previous.row >= screen.text_bottom()) {
          cell.row = previous.row;
          for (Cell& earlier : cells) --earlier.row;  // the window scrolls up by one row
          --start.row;
        }
      }
    }
    cells.push_back(cell);
    line.push_back(static_cast<char>(c));
    screen.PrintCp437(key);
  }
  screen.Print("", true);
  return line;
}

// ---- graphics ---------------------------------------------------------------------------------

void Platform::Line(int x1, int y1, int x2, int y2, int colour) {
  impl_->screen.Line(x1, y1, x2, y2, colour);
}
void Platform::Circle(int x, int y, int radius, int colour, double aspect) {
  impl_->screen.Circle(x, y, radius, colour, aspect);
}
void Platform::Paint(int x, int y, int fill, int border) {
  impl_->screen.Paint(x, y, fill, border);
}
void Platform::PaintTile(int x, int y, std::span<const uint8_t> tile, int border) {
  impl_->screen.PaintTile(x, y, tile, border);
}
void Platform::Draw(std::string_view commands) {
  impl_->screen.Draw(commands);
}
Sprite Platform::Get(int x1, int y1, int x2, int y2) const {
  return impl_->screen.Get(x1, y1, x2, y2);
}
void Platform::Put(int x, int y, const Sprite& sprite, PutMode mode) {
  impl_->screen.Put(x, y, sprite, mode);
}
void Platform::View(int x1, int y1, int x2, int y2, bool absolute, std::optional<int> fill,
                    std::optional<int> border) {
  impl_->screen.View(x1, y1, x2, y2, absolute, fill, border);
}
void Platform::ViewReset() {
  impl_->screen.ViewReset();
}
int Platform::PixelAt(int x, int y) const {
  return impl_->screen.PixelAt(x, y);
}

// ---- keyboard ---------------------------------------------------------------------------------

void Platform::SetSoftKey(int function_key, std::string text) {
  if (function_key < 1 || function_key > 10) return;
  impl_->soft_keys[static_cast<size_t>(function_key)] = std::move(text);
}

std::string Platform::Poll() {
  std::optional<KeyEvent> key;
  if (impl_->cheap_poll) {
    static const Frame kNoFrame;
    key = impl_->presenter->PollKey(kNoFrame);
  } else if (impl_->TimeToPump()) {
    key = impl_->presenter->PollKey(impl_->screen.CurrentFrame());
  }
  if (!key) return {};
  return impl_->Delivered(*key);
}

std::string Platform::Wait() {
  impl_->poll_stride = 1;  // a poll after a wait is asked at once
  impl_->polls_until_check = 1;
  const KeyEvent key = impl_->presenter->WaitKey(impl_->screen.CurrentFrame());
  return impl_->Delivered(key);
}

void Platform::Beep() {
  impl_->LogEvent("beep");
  impl_->presenter->Beep();
}

// ---- clock and random numbers -----------------------------------------------------------------

std::string Platform::TimeText() {
  const int seconds = SecondsSinceMidnight();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

int Platform::SecondsSinceMidnight() {
  const int seconds = impl_->presenter->SecondsSinceMidnight() % 86400;
  return seconds < 0 ? seconds + 86400 : seconds;
}

int64_t Platform::TimerSeconds() {
  const int64_t elapsed_ms = impl_->presenter->MonotonicMilliseconds() - impl_->timer_start_ms;
  return elapsed_ms < 0 ? 0 : elapsed_ms / 1000;
}

// Reseeding from the clock makes runs differ from second to second, as the program intends; a
// fixed --seed keeps one reproducible sequence for the whole run instead.
void Platform::Randomize() {
  if (impl_->options.seed) return;
  impl_->random.seed(static_cast<uint32_t>(SecondsSinceMidnight()));
}

// 24 random bits scaled by 2^-24: every value is exact in single precision, so a caller that
// stores it in a 4-byte real still gets a number below 1.
double Platform::Rnd() {
  const auto bits = static_cast<uint32_t>(impl_->random() >> 8);
  return static_cast<double>(bits) / 16777216.0;
}

// ---- files and printer ------------------------------------------------------------------------

Files& Platform::files() {
  return impl_->files;
}

Sprite Platform::LoadPicture(std::string_view name) {
  return ReadPictureFile(impl_->files, std::string(name));
}

void Platform::PrinterWrite(std::string_view text, bool line_end) {
  std::string job(text);
  if (line_end) job += "\r\n";
  impl_->files.AppendText(impl_->options.printer_file, job);
}

void Platform::Present() {
  impl_->presenter->Present(impl_->screen.CurrentFrame());
}

Screen& Platform::screen() {
  return impl_->screen;
}

}  // namespace kav5

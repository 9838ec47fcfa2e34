#include "platform/terminal_presenter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_mouse.h"
#include "platform/terminal_render.h"

namespace kav5 {
namespace {

using Clock = std::chrono::steady_clock;

// A lone Esc is told from the start of a sequence by this pause: terminals send a sequence in
// one write, so its bytes arrive together, while a person cannot type Esc and '[' this fast.
constexpr auto kEscapeTimeout = std::chrono::milliseconds(100);
// While the program is busy (the computer thinking, with its box shown), the picture follows
// the drawing at most this often.
constexpr auto kBusyPresentInterval = std::chrono::milliseconds(50);
// `auto` waits this long for the terminal to say what it can show.
constexpr int kQueryTimeoutMs = 200;

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// What the signal handlers need. Signal handlers can only reach the terminal through a global;
// it is set while a presenter exists and touched by handlers with async-signal-safe calls only.
struct TerminalState {
  termios saved{};                     // the modes to give back
  termios raw{};                       // the modes while playing
  volatile sig_atomic_t active = 0;    // the terminal is ours (raw mode, alternate screen)
  volatile sig_atomic_t wake_fd = -1;  // write end of the self-pipe that wakes WaitKey
  volatile sig_atomic_t kitty = 0;     // kitty images are shown: delete them when leaving
};
TerminalState g_terminal;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone: nothing more to show
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void WriteAll(int fd, const std::string& text) {
  WriteAll(fd, text.data(), text.size());
}

// Async-signal-safe.
void GiveBackTerminal() {
  if (g_terminal.active == 0) return;
  g_terminal.active = 0;
  const int saved_errno = errno;
  WriteAll(STDOUT_FILENO, kMouseReportingOff, sizeof kMouseReportingOff - 1);
  if (g_terminal.kitty != 0) WriteAll(STDOUT_FILENO, kKittyDeleteAll.data(), kKittyDeleteAll.size());
  WriteAll(STDOUT_FILENO, kLeaveScreen, sizeof kLeaveScreen - 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.saved);
  errno = saved_errno;
}

// Async-signal-safe.
void TakeTerminal() {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.raw);
  WriteAll(STDOUT_FILENO, kEnterScreen, sizeof kEnterScreen - 1);
  WriteAll(STDOUT_FILENO, kMouseReportingOn, sizeof kMouseReportingOn - 1);
  g_terminal.active = 1;
}

void Wake(char reason) {
  const int fd = g_terminal.wake_fd;
  if (fd >= 0) {
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &reason, 1);
    errno = saved_errno;
  }
}

// The signals that end the program: give the terminal back, then end as the signal would have.
void OnFatalSignal(int signal_number) {
  GiveBackTerminal();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);  // delivered with the default action when the handler returns
}

void OnResize(int) {
  Wake('r');
}

void OnSuspend(int) {
  GiveBackTerminal();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);  // stops the process when the handler returns
}

void OnContinue(int) {
  struct sigaction action {};
  action.sa_handler = OnSuspend;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  if (g_terminal.wake_fd >= 0 && g_terminal.active == 0) TakeTerminal();
  Wake('c');
}

void GiveBackAtExit() {
  GiveBackTerminal();
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

struct WindowSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const WindowSize&) const = default;
};

WindowSize QueryWindowSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {kTerminalRows, kTerminalColumns};  // unknown: assume it fits
  }
  return {size.ws_row, size.ws_col};
}

// The cell size in pixels as the terminal's window size says, where it says.
std::optional<CellPixels> WindowCellPixels() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0 ||
      size.ws_xpixel < size.ws_col || size.ws_ypixel < size.ws_row) {
    return std::nullopt;
  }
  return CellPixels{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

class TerminalPresenter final : public Presenter {
 public:
  explicit TerminalPresenter(TerminalGraphics graphics) {
    if (!StdioIsTerminal()) {
      throw std::runtime_error("the terminal presenter needs a terminal on standard input and output");
    }
    if (g_terminal.wake_fd >= 0) throw std::logic_error("only one terminal presenter at a time");
    if (::tcgetattr(STDIN_FILENO, &g_terminal.saved) != 0) {
      throw std::runtime_error(std::string("cannot read the terminal modes: ") + std::strerror(errno));
    }
    if (::pipe(wake_) != 0) {
      throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    for (const int fd : wake_) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (const int fd : wake_) ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    // Raw input: every key byte at once, no echo, no flow control (Ctrl-Q and Ctrl-S are keys),
    // CR not turned into LF. Ctrl-C and Ctrl-Z keep their signals; output processing stays.
    termios raw = g_terminal.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_terminal.raw = raw;
    g_terminal.wake_fd = wake_[1];

    static bool at_exit_registered = false;
    if (!at_exit_registered) at_exit_registered = std::atexit(GiveBackAtExit) == 0;
    InstallHandlers();
    TakeTerminal();
    size_ = QueryWindowSize();
    ChooseGraphics(graphics);
  }

  ~TerminalPresenter() override {
    GiveBackTerminal();
    RestoreHandlers();
    g_terminal.wake_fd = -1;
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void Present(const Frame& frame) override {
    Draw(frame);
    last_present_ = Clock::now();
  }

  std::optional<KeyEvent> PollKey(const Frame& frame) override {
    HandleWakeups(frame);
    ReadInput(0);
    if (decoder_.Waiting() && Clock::now() - waiting_since_ >= kEscapeTimeout) decoder_.Timeout();
    if (Clock::now() - last_present_ >= kBusyPresentInterval) Present(frame);
    return NextKey(frame);
  }

  KeyEvent WaitKey(const Frame& frame) override {
    Present(frame);
    for (;;) {
      if (std::optional<KeyEvent> key = NextKey(frame)) return *key;
      int timeout_ms = -1;
      if (decoder_.Waiting()) {
        const auto left = kEscapeTimeout - (Clock::now() - waiting_since_);
        timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        if (timeout_ms <= 0) {
          decoder_.Timeout();
          continue;
        }
      }
      ReadInput(timeout_ms);
      HandleWakeups(frame);
    }
  }

  void Beep() override { WriteAll(STDOUT_FILENO, "\a", 1); }

 private:
  // The decoder's next key, with a click's terminal cell turned into the picture pixel under it:
  // the pixel under the cell's middle while the page is shown as an image, else the middle of the
  // text cell shown there; a click beside the picture is dropped.
  std::optional<KeyEvent> NextKey(const Frame& frame) {
    while (std::optional<KeyEvent> key = decoder_.Next()) {
      if (key->kind != KeyEvent::Kind::Click) return key;
      if (drawing_pixels_ && cell_pixels_) {
        const std::optional<ImagePlacement> place = PlaceImage(size_.rows, size_.columns, *cell_pixels_);
        if (!place) continue;
        const std::optional<PagePoint> point =
            PagePointAtCell(*place, *cell_pixels_, frame.width, frame.height, key->y - 1, key->x - 1);
        if (point) return KeyEvent{KeyEvent::Kind::Click, 0, point->x, point->y};
        continue;
      }
      const int top = (size_.rows - kTerminalRows) / 2, left = (size_.columns - kTerminalColumns) / 2;
      const std::optional<Click> click = PictureClickAt({key->x, key->y}, top, left, frame.cell_height);
      if (click && top >= 0 && left >= 0) return KeyEvent{KeyEvent::Kind::Click, 0, click->x, click->y};
    }
    return std::nullopt;
  }

  // Pixels where the terminal shows them (terminal_graphics.h): `auto` asks it, outside tmux and
  // screen; a forced mode asks only for the cell size the window size does not give.
  void ChooseGraphics(TerminalGraphics graphics) {
    if (graphics == TerminalGraphics::Cells) return;
    const char* term = std::getenv("TERM");
    // The Linux console shows neither and would print the kitty query's text.
    const bool console = term != nullptr && std::strcmp(term, "linux") == 0;
    if (graphics == TerminalGraphics::Auto &&
        (console || InsideMultiplexer(std::getenv("TMUX"), std::getenv("STY"), term))) {
      return;
    }
    std::string typed;
    const std::string replies =
        AskTerminal(STDIN_FILENO, STDOUT_FILENO, kGraphicsQueries, kQueryTimeoutMs, &typed);
    if (!typed.empty()) decoder_.Feed(typed);
    const TerminalGraphics mode =
        graphics == TerminalGraphics::Auto ? GraphicsFromReplies(replies) : graphics;
    if (mode == TerminalGraphics::Cells) return;
    cell_pixels_ = WindowCellPixels();
    if (!cell_pixels_) cell_pixels_ = CellPixelsFromReplies(replies, size_.rows, size_.columns);
    if (!cell_pixels_) return;
    pixels_.emplace(mode);
    g_terminal.kitty = mode == TerminalGraphics::Kitty ? 1 : 0;
  }

  // Draws the page as an image; false when it does not fit (cells are drawn then).
  bool DrawPixels(const Frame& frame) {
    if (!pixels_ || !cell_pixels_) return false;
    const std::optional<ImagePlacement> place = PlaceImage(size_.rows, size_.columns, *cell_pixels_);
    if (!place) return false;
    if (showing_message_ || !(drawn_size_ == size_) || !drawing_pixels_) {
      ClearScreen();
      showing_message_ = false;
      drawn_size_ = size_;
      drawing_pixels_ = true;
    }
    WriteAll(STDOUT_FILENO, pixels_->Render(frame, *place, *cell_pixels_));
    return true;
  }

  void ClearScreen() {
    if (g_terminal.kitty != 0) WriteAll(STDOUT_FILENO, std::string(kKittyDeleteAll));
    WriteAll(STDOUT_FILENO, "\x1b[0m\x1b[2J", 8);
    renderer_.Invalidate();
    if (pixels_) pixels_->Invalidate();
  }

  void InstallHandlers() {
    struct sigaction action {};
    ::sigemptyset(&action.sa_mask);
    action.sa_handler = OnFatalSignal;
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
      ::sigaction(kFatalSignals[i], &action, &saved_fatal_[i]);
    }
    // File reads and writes elsewhere resume after a resize; poll() returns at once, and the
    // self-pipe tells why.
    action.sa_flags = SA_RESTART;
    const decltype(action.sa_handler) others[] = {OnResize, OnSuspend, OnContinue};
    for (size_t i = 0; i < std::size(kOtherSignals); ++i) {
      action.sa_handler = others[i];
      ::sigaction(kOtherSignals[i], &action, &saved_other_[i]);
    }
  }

  void RestoreHandlers() {
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
      ::sigaction(kFatalSignals[i], &saved_fatal_[i], nullptr);
    for (size_t i = 0; i < std::size(kOtherSignals); ++i)
      ::sigaction(kOtherSignals[i], &saved_other_[i], nullptr);
  }

  // Waits up to timeout_ms (-1: for ever, 0: not at all) for input or a wake-up, and feeds what
  // the terminal sent to the decoder. The end of input (the terminal hung up) ends the program
  // as closing the window does.
  void ReadInput(int timeout_ms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout_ms);
    if (ready <= 0) {
      if (ready == 0 && decoder_.Waiting()) decoder_.Timeout();
      return;
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) throw ProgramExit{0};
    const bool was_waiting = decoder_.Waiting();
    decoder_.Feed(std::string_view(buffer, static_cast<size_t>(count)));
    if (!was_waiting) waiting_since_ = Clock::now();
  }

  // Resizes and returns from a suspension: draw the picture anew.
  void HandleWakeups(const Frame& frame) {
    char reasons[16];
    bool woken = false;
    while (::read(wake_[0], reasons, sizeof reasons) > 0) woken = true;
    if (!woken) return;
    size_ = QueryWindowSize();
    if (const std::optional<CellPixels> cell = WindowCellPixels()) cell_pixels_ = cell;
    showing_message_ = false;
    drawn_size_ = {};
    Present(frame);
  }

  void Draw(const Frame& frame) {
    if (g_terminal.active == 0) return;  // suspended
    if (DrawPixels(frame)) return;
    if (drawing_pixels_) {
      ClearScreen();
      drawing_pixels_ = false;
      drawn_size_ = {};
    }
    if (size_.rows < kTerminalRows || size_.columns < kTerminalColumns) {
      if (!showing_message_) ShowTooSmall();
      return;
    }
    if (showing_message_ || !(drawn_size_ == size_)) {
      WriteAll(STDOUT_FILENO, "\x1b[0m\x1b[2J", 8);
      renderer_.Invalidate();
      showing_message_ = false;
      drawn_size_ = size_;
    }
    const int top = (size_.rows - kTerminalRows) / 2;
    const int left = (size_.columns - kTerminalColumns) / 2;
    WriteAll(STDOUT_FILENO, renderer_.Render(frame, top, left));
  }

  // The request for a larger terminal, broken between words to the terminal's width, one line
  // per row from the top; what does not fit a very small terminal is left out.
  void ShowTooSmall() {
    const std::string request = "Kavenzo 5.0 needs a terminal of at least " +
                                std::to_string(kTerminalColumns) + "x" + std::to_string(kTerminalRows) +
                                " characters; this one is " + std::to_string(size_.columns) + "x" +
                                std::to_string(size_.rows) + ". Make it larger to go on.";
    std::string message = "\x1b[0m\x1b[2J";
    const std::vector<std::string> lines = WrapWords(request, size_.columns);
    for (size_t row = 0; row < lines.size() && row < static_cast<size_t>(std::max(size_.rows, 1)); ++row) {
      message += "\x1b[" + std::to_string(row + 1) + ";1H" + lines[row];
    }
    WriteAll(STDOUT_FILENO, message);
    renderer_.Invalidate();
    showing_message_ = true;
    drawn_size_ = {};
  }

  int wake_[2] = {-1, -1};
  struct sigaction saved_fatal_[std::size(kFatalSignals)]{};
  struct sigaction saved_other_[std::size(kOtherSignals)]{};
  TerminalKeyDecoder decoder_;
  TerminalRenderer renderer_;
  std::optional<PixelRenderer> pixels_;    // set in a pixel mode
  std::optional<CellPixels> cell_pixels_;  // the terminal's cell size, where known
  bool drawing_pixels_ = false;            // the screen shows the image, not cells
  WindowSize size_;
  WindowSize drawn_size_;  // the size the picture was last laid out for; {} = not drawn
  bool showing_message_ = false;
  Clock::time_point waiting_since_{};
  Clock::time_point last_present_{};
};

}  // namespace

bool StdioIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

std::unique_ptr<Presenter> MakeTerminalPresenter(TerminalGraphics graphics) {
  return std::make_unique<TerminalPresenter>(graphics);
}

}  // namespace kav5

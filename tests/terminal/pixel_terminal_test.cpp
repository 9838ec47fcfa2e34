// The pixel modes for real: an X server without a screen (Xvfb), a real terminal on it (Debian's
// xterm in its VT340 mode, which shows sixel images, and kitty), the program in it choosing its
// mode itself (--terminal-graphics=auto), keys sent with xdotool, and screenshots of the terminal
// compared with the headless program's pictures of the same screens. A small shell wrapper
// records the terminal modes (stty -g) before and after the program and its exit status.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testkit/files.h"
#include "testkit/headless_run.h"
#include "testkit/png_picture.h"
#include "tests/support/required_tool.h"
#include "tests/support/virtual_display.h"

namespace kav5 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

uint32_t Difference(uint32_t a, uint32_t b) {
  uint32_t sum = 0;
  for (const int shift : {16, 8, 0}) {
    const int x = static_cast<int>(a >> shift & 0xFF), y = static_cast<int>(b >> shift & 0xFF);
    sum += static_cast<uint32_t>(x > y ? x - y : y - x);
  }
  return sum;
}

// Where the terminal shows the image: the box of pixels unlike the terminal's own background (the
// window's bottom-right pixel, in the row the image always leaves free; the top-left one may hold
// the cursor). Nothing when no box of at least 320x240 pixels stands out.
struct ImageBox {
  int left = 0, top = 0, width = 0, height = 0;
};
std::optional<ImageBox> FindImage(const test::PngPicture& shot) {
  if (shot.width == 0) return std::nullopt;
  const uint32_t background = shot.At(shot.width - 1, shot.height - 1);
  int left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (Difference(shot.At(x, y), background) > 30) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  const ImageBox box{left, top, right - left + 1, bottom - top + 1};
  if (box.width < 320 || box.height < 240) return std::nullopt;
  return box;
}

// How far the terminal's screenshot is from the headless picture: each pixel of the image is
// compared with the picture's pixel it scales from. The mean absolute difference per colour
// channel, 0..1; 1 when no image is shown.
double ImageDifference(const test::PngPicture& shot, const test::PngPicture& picture) {
  const std::optional<ImageBox> box = FindImage(shot);
  if (!box || picture.width == 0) return 1;
  double sum = 0;
  for (int y = 0; y < box->height; ++y) {
    for (int x = 0; x < box->width; ++x) {
      sum += Difference(shot.At(box->left + x, box->top + y),
                        picture.At(x * picture.width / box->width, y * picture.height / box->height));
    }
  }
  return sum / (3.0 * 255.0 * box->width * box->height);
}

struct TerminalProgram {
  const char* name;               // the executable, also its window class
  const char* label;              // for the test's name
  std::vector<std::string> args;  // before the command it runs
};

class PixelTerminal : public ::testing::TestWithParam<TerminalProgram> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import", GetParam().name}) KAV5_REQUIRE_TOOL(tool);
    std::string error;
    display_ = xvfb_.Start("1280x1024x24", &error);
    ASSERT_FALSE(display_.empty()) << error;

    dir_ = test::FreshDirectory("pixel_terminal");
    std::ofstream(dir_ / "wrapper.sh") << "stty -g > before\n"
                                          "sh -c 'echo $$ > pid; exec \"$@\"' sh \"$@\" 2> errors\n"
                                          "echo $? > status.tmp\n"
                                          "stty -g > after\n"
                                          "mv status.tmp status\n"
                                          "exec sleep 600\n";
  }

  void TearDown() override {
    test::StopChild(terminal_);
    xvfb_.Stop();
  }

  // Starts the terminal running the program in its working folder; the terminal's window id.
  std::string StartTerminal() {
    terminal_ = ::fork();
    if (terminal_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      for (const char* name : {"TMUX", "STY"}) ::unsetenv(name);
      ::setenv("TERM", "xterm-256color", 1);
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("terminal-errors", "w", stderr);
      std::vector<std::string> args = {GetParam().name};
      args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
      for (const char* arg : {"sh", "wrapper.sh", KAV5_EXE, "--terminal", "--terminal-graphics=auto", "--dir",
                              ".", "--data-dir", KAV5_DATA_DIR, "--seed", "1"}) {
        args.emplace_back(arg);
      }
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    // A terminal drawing with software OpenGL can take long to open on a busy machine.
    const auto end = std::chrono::steady_clock::now() + 90s;
    while (std::chrono::steady_clock::now() < end) {
      const std::string window = test::CaptureOnDisplay(
          display_, std::string("xdotool search --onlyvisible --class ") + GetParam().name + " | head -n 1");
      if (!window.empty()) return window;
      std::this_thread::sleep_for(40ms);
    }
    return {};
  }

  test::PngPicture Screenshot(const std::string& window, const std::string& name) {
    const fs::path shot = dir_ / (name + ".png");
    test::CaptureOnDisplay(display_, "import -window " + window + " -depth 8 " + shot.string());
    return test::ReadPngPicture(shot);
  }

  // Waits until the terminal shows the picture (the difference falls under the limit); the last
  // difference measured.
  double WaitForPicture(const std::string& window, const test::PngPicture& picture, const std::string& name) {
    double difference = 1;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
      difference = ImageDifference(Screenshot(window, name), picture);
      if (difference < kLimit) break;
      std::this_thread::sleep_for(200ms);
    }
    return difference;
  }

  std::optional<int> WaitForExit() {
    for (int i = 0; i < 300; ++i) {
      if (fs::exists(dir_ / "status")) return std::stoi(test::ReadWholeFile(dir_ / "status"));
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  void ExpectTerminalGivenBack(const std::string& window) {
    const std::string before = test::ReadWholeFile(dir_ / "before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(test::ReadWholeFile(dir_ / "after"), before) << "terminal modes (stty -g) changed";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ImageDifference(Screenshot(window, "after"), menu_), 1) << "the image is gone";
  }

  // The headless program's pictures of the menu and of the game after Enter.
  void ReadHeadlessPictures() {
    test::HeadlessRun run;
    run.keys = "<shot menu><Enter><shot game><F1>";
    run.extra_args = {"--seed", "1"};
    const test::HeadlessResult headless = test::RunHeadless(run);
    ASSERT_EQ(headless.exit_status, 0) << headless.stderr_text;
    menu_ = test::ReadPngPicture(headless.shots / "menu.png");
    game_ = test::ReadPngPicture(headless.shots / "game.png");
  }

  // Scaling by the nearest pixel moves edges by a pixel here and there, and a terminal may smooth
  // its image: a few percent. A wrong screen, a cells picture or a wrong scale differs by far more.
  static constexpr double kLimit = 0.04;

  std::string display_;
  fs::path dir_;
  test::VirtualDisplay xvfb_;
  pid_t terminal_ = -1;
  test::PngPicture menu_, game_;
};

TEST_P(PixelTerminal, ShowsTheWindowsPictureTakesKeysAndGivesTheTerminalBack) {
  ASSERT_NO_FATAL_FAILURE(ReadHeadlessPictures());
  const test::PngPicture& menu = menu_;
  const test::PngPicture& game = game_;

  const std::string window = StartTerminal();
  ASSERT_FALSE(window.empty()) << GetParam().name
                               << " opened no window: " << test::ReadWholeFile(dir_ / "terminal-errors");
  EXPECT_LT(WaitForPicture(window, menu, "menu"), kLimit) << "the menu";
  EXPECT_GT(ImageDifference(Screenshot(window, "menu"), game), kLimit) << "the measure tells screens apart";

  test::CaptureOnDisplay(display_, "timeout 10 xdotool windowfocus --sync " + window);
  test::CaptureOnDisplay(display_, "xdotool key Return");
  EXPECT_LT(WaitForPicture(window, game, "game"), kLimit) << "the game after Enter";

  test::CaptureOnDisplay(display_, "xdotool key F1");
  EXPECT_EQ(WaitForExit(), 0) << test::ReadWholeFile(dir_ / "errors");
  ExpectTerminalGivenBack(window);
  if (const char* out = std::getenv("KAV5_SCREENSHOT_DIR")) {
    fs::copy_file(dir_ / "game.png", fs::path(out) / (std::string("terminal-") + GetParam().label + ".png"),
                  fs::copy_options::overwrite_existing);
  }
}

// The mouse over the image: a press in a terminal cell is a click on the page pixel under it.
// EXECUTE at page pixel (400, 130) starts the game; the F1 key cap at (44, 343) quits.
TEST_P(PixelTerminal, ClicksOnTheImageReachThePageUnderThem) {
  ASSERT_NO_FATAL_FAILURE(ReadHeadlessPictures());
  const std::string window = StartTerminal();
  ASSERT_FALSE(window.empty()) << GetParam().name
                               << " opened no window: " << test::ReadWholeFile(dir_ / "terminal-errors");
  ASSERT_LT(WaitForPicture(window, menu_, "menu"), kLimit);
  const std::optional<ImageBox> box = FindImage(Screenshot(window, "menu"));
  ASSERT_TRUE(box.has_value());
  const auto click = [&](int page_x, int page_y) {
    const int x = box->left + page_x * box->width / 640, y = box->top + page_y * box->height / 350;
    test::CaptureOnDisplay(display_, "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                                         std::to_string(y) + " click 1");
  };
  click(400, 130);
  EXPECT_LT(WaitForPicture(window, game_, "game"), kLimit) << "EXECUTE started the game";
  click(44, 343);
  EXPECT_EQ(WaitForExit(), 0) << test::ReadWholeFile(dir_ / "errors");
  ExpectTerminalGivenBack(window);
}

TEST_P(PixelTerminal, ASignalGivesTheTerminalBackAndTakesTheImageAway) {
  ASSERT_NO_FATAL_FAILURE(ReadHeadlessPictures());
  const std::string window = StartTerminal();
  ASSERT_FALSE(window.empty()) << GetParam().name
                               << " opened no window: " << test::ReadWholeFile(dir_ / "terminal-errors");
  ASSERT_LT(WaitForPicture(window, menu_, "menu"), kLimit);
  const pid_t pid = static_cast<pid_t>(std::stol(test::ReadWholeFile(dir_ / "pid")));
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(), 128 + SIGTERM);
  ExpectTerminalGivenBack(window);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PixelTerminal,
    ::testing::Values(
        // xterm shows sixel images in its VT340 mode, with enough colour registers for the palette.
        TerminalProgram{
            "xterm",
            "sixel",
            {"-ti", "vt340", "-xrm", "XTerm*decTerminalID: vt340", "-xrm", "XTerm*numColorRegisters: 256",
             "-geometry", "100x40", "-fa", "DejaVu Sans Mono", "-fs", "12", "-e"}},
        // kitty draws with OpenGL, which Mesa's software renderer gives it under Xvfb.
        TerminalProgram{"kitty",
                        "kitty",
                        {"--config", "NONE", "-o", "initial_window_width=1000", "-o",
                         "initial_window_height=800", "-o", "remember_window_size=no"}}),
    [](const ::testing::TestParamInfo<TerminalProgram>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace kav5

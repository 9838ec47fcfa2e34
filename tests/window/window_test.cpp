// The window, for real: an X server without a screen (Xvfb), the program in its SDL window, key
// presses sent with xdotool as a person's would arrive, and a screenshot of the window.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text_readback.h"
#include "testkit/headless_run.h"
#include "testkit/solve_session.h"
#include "tests/support/required_tool.h"
#include "tests/support/virtual_display.h"
#include "tests/window/window_close.h"

namespace kav5 {
namespace {

using namespace std::chrono_literals;

enum class Audio { Dummy, AsFound };

// Starts a program with DISPLAY (and `environment`) set, its output discarded and its errors in
// `errors`. The audio is SDL's silent driver, or (AsFound) whatever the machine offers, as a user's
// start finds it.
pid_t Spawn(const std::vector<std::string>& args, const std::string& display,
            const std::string& errors = "/dev/null", Audio audio = Audio::Dummy,
            const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("DISPLAY", display.c_str(), 1);
    if (audio == Audio::Dummy) {
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen(errors.c_str(), "w", stderr);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

// A binary PPM (P6, maxval 255), as ImageMagick writes it.
std::optional<Image> ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Image image;
  in >> magic >> image.width >> image.height >> maxval;
  in.get();
  if (!in || magic != "P6" || maxval != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
  image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  if (!in) return std::nullopt;
  return image;
}

// What a window showing the EGA screen reads as: the picture fills the largest 4:3 rectangle of
// the window, scaled without smoothing, so the middle of each screen pixel's patch holds that
// pixel's colour. The colours become attributes again (the one at the top-left corner, the
// background, as 0) and the text is read back as a headless <text> item reads it.
std::vector<std::string> WindowText(const Image& image) {
  constexpr int kWidth = 640, kHeight = 350;
  int x0 = 0, y0 = 0, w = image.width, h = image.height;
  if (w * 3 > h * 4) {
    w = h * 4 / 3;
    x0 = (image.width - w) / 2;
  } else {
    h = w * 3 / 4;
    y0 = (image.height - h) / 2;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight));
  std::vector<uint32_t> colours;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t colour =
          image.at(x0 + (2 * x + 1) * w / (2 * kWidth), y0 + (2 * y + 1) * h / (2 * kHeight));
      auto known = std::find(colours.begin(), colours.end(), colour);
      if (known == colours.end()) known = colours.insert(colours.end(), colour);
      pixels[static_cast<size_t>(y * kWidth + x)] = static_cast<uint8_t>((known - colours.begin()) & 15);
    }
  }
  Frame frame;
  frame.pixels = pixels.data();
  frame.width = kWidth;
  frame.height = kHeight;
  frame.cell_height = 14;
  return ReadBackText(frame);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) KAV5_REQUIRE_TOOL(tool);
    std::string error;
    display_ = xvfb_.Start("1024x768x24", &error);
    ASSERT_FALSE(display_.empty()) << error;
  }

  void TearDown() override {
    test::StopChild(program_);
    xvfb_.Stop();
  }

  // The program's window id, or "" with the reason in the test log.
  std::string FindWindow(const std::filesystem::path& errors) {
    for (int i = 0; i < 250; ++i) {
      const std::string window =
          test::CaptureOnDisplay(display_, "xdotool search --onlyvisible --name '^Kavenzo 5.0$' | head -n 1");
      if (!window.empty()) return window;
      int status = 0;
      if (::waitpid(program_, &status, WNOHANG) == program_) {
        program_ = -1;
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        ADD_FAILURE() << "the program ended with status " << status << ": " << text.str();
        return {};
      }
      std::this_thread::sleep_for(40ms);
    }
    return {};
  }

  std::string display_;
  test::VirtualDisplay xvfb_;
  pid_t program_ = -1;
};

TEST_F(WindowTest, RealKeysReachTheProgramAndTheWindowShowsTheScreen) {
  const auto dir = test::FreshDirectory("window");
  const auto events = dir / "events.txt";
  program_ = Spawn({KAV5_EXE, "--window", "--demo", "--dir", (dir / "work").string(), "--data-dir",
                    KAV5_DATA_DIR, "--events", events.string()},
                   display_, (dir / "stderr.txt").string());
  const std::string window = FindWindow(dir / "stderr.txt");
  ASSERT_FALSE(window.empty()) << "no window appeared";
  EXPECT_EQ(test::CaptureOnDisplay(display_, "xdotool getwindowname " + window), "Kavenzo 5.0");

  // Without a window manager the keyboard follows the focus we give it.
  test::CaptureOnDisplay(display_, "timeout 10 xdotool windowfocus --sync " + window);
  test::CaptureOnDisplay(display_, "xdotool mousemove --window " + window + " 20 20");
  test::CaptureOnDisplay(display_, "xdotool key --delay 60 Up F5 Return");
  const std::vector<std::string> expected = {"key 0 72", "key 0 63", "key 13"};
  for (int i = 0; i < 250 && Lines(events).size() < expected.size(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(Lines(events), expected);

  // The screenshot: the red disc filled up to its outline on the left, the blue sprite and its
  // copy on the right, white text, and black around them.
  std::this_thread::sleep_for(200ms);
  const auto shot = dir / "window.ppm";
  test::CaptureOnDisplay(display_, "import -window " + window + " -depth 8 " + shot.string());
  const std::optional<Image> image = ReadPpm(shot);
  ASSERT_TRUE(image.has_value()) << "no screenshot";
  int red = 0, blue = 0, white = 0, black = 0;
  double red_x = 0, blue_x = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const uint32_t colour = image->at(x, y);
      if (colour == 0xAA0000) {
        ++red;
        red_x += x;
      } else if (colour == 0x5555FF) {
        ++blue;
        blue_x += x;
      } else if (colour == 0xFFFFFF) {
        ++white;
      } else if (colour == 0x000000) {
        ++black;
      }
    }
  }
  const double area = static_cast<double>(image->width) * image->height;
  EXPECT_GT(red / area, 0.03);
  EXPECT_GT(blue / area, 0.003);
  EXPECT_GT(white / area, 0.005);
  EXPECT_GT(black / area, 0.3);
  ASSERT_GT(red, 0);
  ASSERT_GT(blue, 0);
  EXPECT_LT(red_x / red, image->width / 3.0);
  EXPECT_GT(blue_x / blue, image->width * 0.6);

  // F1 ends the demonstration, and the program with status 0.
  test::CaptureOnDisplay(display_, "xdotool key F1");
  const std::optional<int> status = WaitForExit(program_, 10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end on F1";
  program_ = -1;
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(Lines(events).back(), "key 0 59");
}

// Presses of the primary button, through the letterbox, in EGA and CGA: the window is made wider
// than 4:3, so the picture (640x480 of window pixels) stands between bars 80 pixels wide. A press in a bar,
// and a press of another button, is no click; a press on the picture is a click at the picture pixel under
// it: the menu's EXECUTE, a square, and the F3 and F1 key caps play, save and quit.
TEST_F(WindowTest, ClicksThroughTheLetterboxPlaySaveAndQuit) {
  struct Pixel {
    int x, y;
  };
  const struct {
    const char* name;
    int height;  // of the page
    Pixel execute, square34, f3, f1;
  } layouts[] = {
      {"EGA", 350, {400, 130}, {287, 107}, {262, 340}, {40, 340}},
      {"CGA", 200, {400, 75}, {287, 62}, {268, 196}, {52, 196}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const auto dir = test::FreshDirectory("window-click");
    const auto events = dir / "events.txt";
    const auto work = dir / "work";
    std::vector<std::string> args = {KAV5_EXE,     "--window",    "--dir",    work.string(),
                                     "--data-dir", KAV5_DATA_DIR, "--events", events.string()};
    if (layout.height == 200) args.push_back("--cga");
    program_ = Spawn(args, display_, (dir / "stderr.txt").string());
    const std::string window = FindWindow(dir / "stderr.txt");
    ASSERT_FALSE(window.empty()) << "no window appeared";
    test::CaptureOnDisplay(display_, "timeout 10 xdotool windowsize --sync " + window + " 800 480");
    for (int i = 0; i < 100; ++i) {
      if (test::CaptureOnDisplay(display_, "xdotool getwindowgeometry " + window).find("800x480") !=
          std::string::npos)
        break;
      std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(300ms);
    // The first window point inside a picture pixel's patch.
    const auto press = [&](Pixel pixel, int button = 1) {
      const int wx = 80 + pixel.x;
      const int wy = static_cast<int>(std::ceil(pixel.y * 480.0 / layout.height));
      test::CaptureOnDisplay(display_, "xdotool mousemove --window " + window + " " + std::to_string(wx) +
                                           " " + std::to_string(wy) + " click " + std::to_string(button));
    };
    const auto click = [](Pixel pixel) {
      return "click " + std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    };
    const auto wait_for_lines = [&](size_t count) {
      for (int i = 0; i < 250 && Lines(events).size() < count; ++i) std::this_thread::sleep_for(20ms);
      return Lines(events);
    };
    test::CaptureOnDisplay(display_,
                           "xdotool mousemove --window " + window + " 40 240 click 1");  // the left bar
    test::CaptureOnDisplay(display_,
                           "xdotool mousemove --window " + window + " 760 100 click 1");  // the right bar
    press(layout.execute, 3);                                                             // right button
    press(layout.execute);
    EXPECT_EQ(wait_for_lines(1), std::vector<std::string>{click(layout.execute)});
    std::this_thread::sleep_for(500ms);
    press(layout.square34);
    EXPECT_EQ(wait_for_lines(2).back(), click(layout.square34));
    // The computer answers, then F3's key cap saves the game.
    std::this_thread::sleep_for(1500ms);
    press(layout.f3);
    for (int i = 0; i < 250 && !std::filesystem::exists(work / "kav5.sav"); ++i)
      std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(std::filesystem::exists(work / "kav5.sav")) << "F3's key cap saved the game";
    press(layout.f1);
    const std::optional<int> status = WaitForExit(program_, 10s);
    ASSERT_TRUE(status.has_value()) << "the program did not end on F1's key cap";
    program_ = -1;
    EXPECT_EQ(*status, 0);
    const std::vector<std::string> expected = {click(layout.execute), click(layout.square34),
                                               click(layout.f3), click(layout.f1)};
    EXPECT_EQ(Lines(events), expected);
  }
}

// Closing the window ends the program as F1 does.
TEST_F(WindowTest, ClosingTheWindowEndsTheProgram) {
  const auto dir = test::FreshDirectory("window-close");
  program_ =
      Spawn({KAV5_EXE, "--window", "--demo", "--dir", (dir / "work").string(), "--data-dir", KAV5_DATA_DIR},
            display_, (dir / "stderr.txt").string());
  const std::string window = FindWindow(dir / "stderr.txt");
  ASSERT_FALSE(window.empty()) << "no window appeared";
  ASSERT_TRUE(test::RequestWindowClose(display_, std::stoul(window)));
  const std::optional<int> status = WaitForExit(program_, 10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end when its window closed";
  program_ = -1;
  EXPECT_EQ(*status, 0);
}

// A beep on a machine without a sound device (this one, as a rule) is silent: nothing on stderr
// from the sound libraries SDL tries.
TEST_F(WindowTest, ABeepWithoutASoundDeviceWritesNothing) {
  const auto dir = test::FreshDirectory("window-beep");
  const auto events = dir / "events.txt";
  const auto errors = dir / "stderr.txt";
  program_ = Spawn({KAV5_EXE, "--window", "--dir", (dir / "work").string(), "--data-dir", KAV5_DATA_DIR,
                    "--events", events.string()},
                   display_, errors.string(), Audio::AsFound);
  const std::string window = FindWindow(errors);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  test::CaptureOnDisplay(display_, "timeout 10 xdotool windowfocus --sync " + window);
  test::CaptureOnDisplay(display_, "xdotool mousemove --window " + window + " 20 20");
  // The menu starts a game; the cursor goes from (4,4) to the corner, where Enter is refused
  // with a beep.
  test::CaptureOnDisplay(display_, "xdotool key --delay 200 Return Up Up Up Left Left Left Return");
  bool beeped = false;
  for (int i = 0; i < 250 && !beeped; ++i) {
    for (const std::string& line : Lines(events)) beeped = beeped || line == "beep";
    if (!beeped) std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(beeped) << "no beep";
  test::CaptureOnDisplay(display_, "xdotool key F1");
  const std::optional<int> status = WaitForExit(program_, 10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end on F1";
  program_ = -1;
  EXPECT_EQ(*status, 0);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "");
}

// The endgame solver reads no keys; its working box must still be shown while it works, with the
// turn's message above the board. The solve is made long enough to see (solve_session.h). With
// KAV5_SCREENSHOT_DIR set, the window is saved there as solving-window.png.
TEST_F(WindowTest, TheSolversWorkingBoxIsShownWhileItSolves) {
  const auto dir = test::FreshDirectory("window-solve");
  std::filesystem::create_directories(dir / "work");
  std::ofstream(dir / "work" / "kav5.par", std::ios::binary) << test::SolveSessionPar();
  program_ =
      Spawn({KAV5_EXE, "--window", "--dir", (dir / "work").string(), "--data-dir", KAV5_DATA_DIR}, display_,
            (dir / "stderr.txt").string(), Audio::Dummy, {{"KAV5_TEST_SOLVE_DELAY_MS", "8000"}});
  const std::string window = FindWindow(dir / "stderr.txt");
  ASSERT_FALSE(window.empty()) << "no window appeared";
  test::CaptureOnDisplay(display_, "timeout 10 xdotool windowfocus --sync " + window);
  std::string keys;
  for (const std::string& key : test::SolveSessionKeys()) keys += " " + key;
  test::CaptureOnDisplay(display_, "xdotool key --delay 25" + keys);

  const auto shot = dir / "window.ppm";
  const auto screen = [&] {
    test::CaptureOnDisplay(display_, "import -window " + window + " -depth 8 " + shot.string());
    const std::optional<Image> image = ReadPpm(shot);
    return image ? WindowText(*image) : std::vector<std::string>(25);
  };
  const auto shows = [](const std::vector<std::string>& rows, int row, const std::string& text) {
    return rows.size() == 25 && rows[static_cast<size_t>(row - 1)].find(text) != std::string::npos;
  };
  std::vector<std::string> rows;
  bool solving = false;
  for (int i = 0; i < 100 && !solving; ++i) {
    rows = screen();
    solving =
        shows(rows, 12, "▌ Perfect ▐") && shows(rows, 13, "▌ Endgame ▐") && shows(rows, 14, "▌ Solving.▐");
    if (!solving) std::this_thread::sleep_for(100ms);
  }
  std::string shown;
  for (const std::string& row : rows) shown += row + "\n";
  ASSERT_TRUE(solving) << "the working box never appeared; the window read:\n" << shown;
  EXPECT_TRUE(shows(rows, 1, "Computer Thinking - To move: White")) << shown;
  EXPECT_FALSE(shows(rows, 23, "Your move")) << shown;
  if (const char* out = std::getenv("KAV5_SCREENSHOT_DIR")) {
    test::CaptureOnDisplay(display_, "import -window " + window + " png:" +
                                         (std::filesystem::path(out) / "solving-window.png").string());
  }

  // After the solve: the result box and the human's prompt.
  bool answered = false;
  for (int i = 0; i < 200 && !answered; ++i) {
    rows = screen();
    answered = shows(rows, 12, "▌  Value  ▐") && shows(rows, 23, "Your move, Black");
    if (!answered) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(answered) << "no result box and prompt after the solve";
  test::CaptureOnDisplay(display_, "xdotool key F1");
  const std::optional<int> status = WaitForExit(program_, 10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end on F1";
  program_ = -1;
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace kav5

// The terminal presenter for real: the program runs in a tmux pane of 100x30, keys are typed with
// send-keys as a person's would arrive, and the pane is read back with capture-pane. A small shell
// wrapper in the pane records the terminal modes (stty -g) before and after the program, so every
// way of ending it can be checked to give the terminal back as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testkit/files.h"
#include "testkit/headless_run.h"
#include "testkit/solve_session.h"
#include "tests/support/required_tool.h"

namespace kav5 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const fs::path& path) {
  return test::ReadWholeFile(path);
}

// A cell of a colour capture: its text and 24-bit colours (-1 = the terminal's default).
struct Cell {
  std::string text;
  long foreground = -1;
  long background = -1;
};

// Splits `capture-pane -e` output into cells, following the SGR colour sequences.
std::vector<std::vector<Cell>> ParseColourCapture(const std::string& capture) {
  std::vector<std::vector<Cell>> rows(1);
  long foreground = -1, background = -1;
  for (size_t i = 0; i < capture.size();) {
    const char c = capture[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      const size_t end = capture.find_first_of("ABCDEFGHJKSTfmhlr", i + 2);
      if (end == std::string::npos) break;
      if (capture[end] == 'm') {
        std::vector<long> numbers;
        std::stringstream parameters(capture.substr(i + 2, end - i - 2));
        for (std::string number; std::getline(parameters, number, ';');) {
          numbers.push_back(number.empty() ? 0 : std::stol(number));
        }
        if (numbers.empty()) numbers.push_back(0);
        for (size_t k = 0; k < numbers.size(); ++k) {
          const long n = numbers[k];
          if ((n == 38 || n == 48) && k + 4 < numbers.size() && numbers[k + 1] == 2) {
            const long rgb = numbers[k + 2] << 16 | numbers[k + 3] << 8 | numbers[k + 4];
            (n == 38 ? foreground : background) = rgb;
            k += 4;
          } else if (n == 0) {
            foreground = background = -1;
          } else if (n == 39) {
            foreground = -1;
          } else if (n == 49) {
            background = -1;
          }
        }
      }
      i = end + 1;
    } else {
      size_t length = 1;
      while (i + length < capture.size() && (static_cast<unsigned char>(capture[i + length]) & 0xC0) == 0x80)
        ++length;
      rows.back().push_back({capture.substr(i, length), foreground, background});
      i += length;
    }
  }
  return rows;
}

// Cells of the board showing a disc of the colour: wholly that colour, between the first and last
// board-green cell of their row.
int DiscCells(const std::vector<std::vector<Cell>>& rows, long disc) {
  const auto greenish = [](long rgb) {
    const long red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return rgb >= 0 && green > red + 40 && green > blue + 40;
  };
  int count = 0;
  for (const std::vector<Cell>& row : rows) {
    size_t first = row.size(), last = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      if (greenish(row[i].background)) {
        first = std::min(first, i);
        last = i;
      }
    }
    for (size_t i = first; i < last; ++i) {
      const Cell& cell = row[i];
      const bool solid = cell.text == " "
                             ? cell.background == disc
                             : cell.text == "\u2580" && cell.foreground == disc && cell.background == disc;
      if (solid) ++count;
    }
  }
  return count;
}

// Black's and White's counts of the status panel added up: the discs on the board.
int DiscsOnPanel(const std::string& pane) {
  int total = 0;
  for (const char* label : {"Black: ", "White: "}) {
    const size_t at = pane.find(label);
    if (at == std::string::npos) return -1;
    total += std::atoi(pane.c_str() + at + std::strlen(label));
  }
  return total;
}

class TmuxTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    KAV5_REQUIRE_TOOL("tmux");
    // A server of its own per run: a server just killed may still hold its socket's name.
    static int runs = 0;
    socket_ = "kav5-term-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
    dir_ = test::FreshDirectory("tmux");
    std::ofstream wrapper(dir_ / "wrapper.sh");
    // The inner shell writes its pid and becomes the program, so the test can signal it.
    // Ctrl-C reaches the whole process group; the wrapper catches it (the program, started anew,
    // gets the default action back) and goes on to record the modes.
    wrapper << "ulimit -c 0\n"
               "trap true INT\n"
               "stty -g > before\n"
               "sh -c 'echo $$ > pid; exec \"$@\"' sh \"$@\"\n"
               "echo $? > status.tmp\n"
               "stty -g > after\n"
               "mv status.tmp status\n"
               "exec sleep 600\n";
  }

  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
  }

  std::string Tmux(const std::string& arguments) {
    const std::string command = "tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
    ::pclose(pipe);
    return out;
  }

  // `environment`: "NAME=VALUE" settings for the program.
  void Start(const std::vector<std::string>& extra_args = {},
             const std::vector<std::string>& environment = {}) {
    std::string settings;
    for (const std::string& setting : environment) settings += " " + Quote(setting);
    std::string command = "cd " + Quote(dir_.string()) + " && exec env" + settings + " sh wrapper.sh " +
                          Quote(KAV5_EXE) + " --terminal --dir . --data-dir " + Quote(KAV5_DATA_DIR) +
                          " --seed 1";
    for (const std::string& arg : extra_args) command += " " + Quote(arg);
    Tmux("new-session -d -s play -x 100 -y 30 " + Quote(command));
  }

  void Keys(const std::string& keys) { Tmux("send-keys -t play " + keys); }
  std::string Pane() { return Tmux("capture-pane -p -t play"); }
  // Whether the pane's program asked for mouse reports and for their SGR form: "11\n" or "00\n".
  std::string MouseModes() {
    return Tmux("display-message -p -t play '#{mouse_standard_flag}#{mouse_sgr_flag}'");
  }
  std::string ColourPane() { return Tmux("capture-pane -p -e -t play"); }

  // Waits until the pane shows every text; false (and the pane in the failure) after the limit.
  bool WaitForPane(const std::vector<std::string>& texts, std::chrono::seconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      const std::string pane = Pane();
      bool all = true;
      for (const std::string& text : texts) all = all && pane.find(text) != std::string::npos;
      if (all) return true;
      std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << "the pane never showed all of the expected texts:\n" << Pane();
    return false;
  }

  // The exit status the wrapper recorded, once the program has ended.
  std::optional<int> WaitForExit(std::chrono::seconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(dir_ / "status")) return std::stoi(ReadFile(dir_ / "status"));
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  void ExpectTerminalRestored() {
    const std::string before = ReadFile(dir_ / "before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ReadFile(dir_ / "after"), before) << "terminal modes (stty -g) changed";
  }

  std::string socket_;
  fs::path dir_;
};

TEST_F(TmuxTerminal, MenuMovesRetractAndQuit) {
  Start();
  ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
  Keys("Enter");
  ASSERT_TRUE(WaitForPane({"Human", "Computer", "Time Used", "Black: 2", "White: 2", "Your move, Black"}));
  const auto start = ParseColourCapture(ColourPane());
  EXPECT_GT(DiscCells(start, 0xFFFFFF), 0) << "white discs on the board";
  EXPECT_GT(DiscCells(start, 0x000000), 0) << "black discs on the board";

  // Black plays above the centre; the computer answers; Black plays again.
  Keys("Up Enter");
  ASSERT_TRUE(WaitForPane({"Black: 3", "White: 3", "Your move, Black"}));
  // The second move: the first legal square walking the board from the cursor (the computer's
  // reply decides which squares are legal). A legal move adds a disc to the panel's counts.
  bool played = false;
  for (int square = 0; square < 64 && !played; ++square) {
    Keys("Enter");
    const auto until = std::chrono::steady_clock::now() + 700ms;
    while (!played && std::chrono::steady_clock::now() < until) {
      played = DiscsOnPanel(Pane()) > 6;
      if (!played) std::this_thread::sleep_for(50ms);
    }
    if (!played) Keys(square % 8 == 7 ? "Right Down" : "Right");
  }
  ASSERT_TRUE(played) << "no square took Black's second move:\n" << Pane();
  const auto replied = std::chrono::steady_clock::now() + 30s;
  while (DiscsOnPanel(Pane()) < 8 && std::chrono::steady_clock::now() < replied) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(WaitForPane({"Your move, Black"}));
  EXPECT_EQ(DiscsOnPanel(Pane()), 8) << "two moves each";
  const auto later = ParseColourCapture(ColourPane());
  EXPECT_GT(DiscCells(later, 0x000000), DiscCells(start, 0x000000)) << "more black discs shown";

  const std::string before_retract = Pane();
  Keys("F2");
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (Pane() == before_retract && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(100ms);
  EXPECT_NE(Pane(), before_retract) << "F2 took a move back";
  EXPECT_NE(Pane().find("Human"), std::string::npos);

  Keys("F1");
  EXPECT_EQ(WaitForExit(), 0);
  ExpectTerminalRestored();
  EXPECT_EQ(Pane().find("Human"), std::string::npos) << "the main screen is back";
}

// The mouse, in EGA and CGA: the program asks for SGR mouse reports while it runs and turns them
// off when it ends. A press of the primary button, as the terminal reports it, is a click on the
// picture under that cell: the menu's EXECUTE, a square, the F3 and F1 key caps. The picture
// stands at row 3, column 11 of the 100x30 pane (1-based), so cell (row, column) of the picture
// is terminal cell (row + 2, column + 10).
TEST_F(TmuxTerminal, MouseClicksPlaySaveAndQuitAndTheMouseModeIsGivenBack) {
  // Press and release of `button` at the picture's cell (row, column).
  const auto click = [&](int row, int column, int button = 0) {
    const std::string at =
        std::to_string(button) + ";" + std::to_string(column + 10) + ";" + std::to_string(row + 2);
    Keys("-l " + Quote("\x1b[<" + at + "M\x1b[<" + at + "m"));
  };
  const struct {
    bool cga;
    int f3_column, f1_column;  // a column of the key cap on row 25
  } layouts[] = {{false, 33, 6}, {true, 34, 7}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.cga ? "CGA" : "EGA");
    TearDown();
    dir_.clear();
    SetUp();
    Start(layout.cga ? std::vector<std::string>{"--cga"} : std::vector<std::string>{});
    ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
    EXPECT_EQ(MouseModes(), "11\n");
    // Beside the picture, and the right button on EXECUTE: nothing. EXECUTE, at picture pixel
    // (400, 130) in EGA and (400, 75) in CGA, lies in cell (10, 51).
    Keys("-l " + Quote("\x1b[<0;3;1M\x1b[<0;3;1m"));
    click(10, 51, 2);
    std::this_thread::sleep_for(500ms);
    EXPECT_NE(Pane().find("Q U I M B A S"), std::string::npos) << "the menu is still shown";
    click(10, 51);
    ASSERT_TRUE(WaitForPane({"Your move, Black"}));
    // Square (3,4) has its middle at pixel (287, 107) in EGA, (287, 62) in CGA: cell (8, 36).
    click(8, 36);
    ASSERT_TRUE(WaitForPane({"Black: 3", "White: 3", "Your move, Black"}));
    click(25, layout.f3_column);
    const auto saved = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(dir_ / "kav5.sav") && std::chrono::steady_clock::now() < saved)
      std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(fs::exists(dir_ / "kav5.sav")) << Pane();
    click(25, layout.f1_column);
    EXPECT_EQ(WaitForExit(), 0);
    ExpectTerminalRestored();
    EXPECT_EQ(MouseModes(), "00\n") << "mouse reports are off after the program";
  }
}

// The check marks of one pane line, left to right: "✓" checked, "☐" empty.
std::string MarksOfLine(const std::string& pane, const std::string& label) {
  std::stringstream lines(pane);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(label) == std::string::npos) continue;
    std::string marks;
    for (size_t at = 0; at < line.size(); ++at) {
      for (const char* mark : {"\u2713", "\u2610"}) {
        if (line.compare(at, std::strlen(mark), mark) == 0) marks += mark;
      }
    }
    return marks;
  }
  return "(no line with " + label + ")";
}

TEST_F(TmuxTerminal, MenuShowsItsChoicesAndTheGameItsKeys) {
  // ADVANCED, new game, human White, 7 plies, thinking shown, a random book.
  std::ofstream(dir_ / "kav5.par", std::ios::binary)
      << " 0  1  0  0  1  0  1  0  0  0  0  0  1  1  0  0  0  0  0  0  0  1  0 \r\n";
  Start();
  ASSERT_TRUE(WaitForPane({"K A V E N Z O   5 . 0   O P T I O N S", "LEVEL", "GAME TYPE", "SHOW", "HIDE"}));
  const std::string menu = Pane();
  const struct {
    const char* label;
    const char* marks;
  } rows[] = {
      {"NOVICE", "☐☐☐"},    {"RESTORE GAME", "☐☐"}, {"ADVANCED", "✓✓✓"},  {"BOOK EDITOR", "☐"},
      {"FLASHCARDS", "☐☐"}, {"NO BOOK", "☐"},       {"RANDOM BOOK", "✓"}, {"2 PLY", "☐☐☐☐✓"},
      {"3 PLY", "☐☐☐☐"},    {"4 PLY", "☐☐☐☐☐"},     {"5 PLY", "☐☐☐☐"},    {"6 PLY", "☐☐☐☐"},
      {"7 PLY", "☐☐☐✓"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(MarksOfLine(menu, row.label), row.marks) << row.label << "\n" << menu;
  if (const char* out = std::getenv("KAV5_SCREENSHOT_DIR")) {
    std::ofstream(fs::path(out) / "terminal-menu.capture", std::ios::binary) << ColourPane();
  }

  Keys("Enter");
  ASSERT_TRUE(WaitForPane({"Quit", "Retract", "Switch Sides", "Human"}));
  const std::regex legend(
      "F1[^A-Za-z0-9]{1,8}Quit.*F2[^A-Za-z0-9]{1,8}Retract.*F3[^A-Za-z0-9]{1,8}Save.*"
      "F4[^A-Za-z0-9]{1,8}Print.*F5[^A-Za-z0-9]{1,8}Switch Sides");
  EXPECT_TRUE(std::regex_search(Pane(), legend)) << Pane();
  if (const char* out = std::getenv("KAV5_SCREENSHOT_DIR")) {
    std::ofstream(fs::path(out) / "terminal.capture", std::ios::binary) << ColourPane();
  }
  Keys("F1");
  EXPECT_EQ(WaitForExit(), 0);
  ExpectTerminalRestored();
}

TEST_F(TmuxTerminal, FileErrorRestoresTheTerminalAndShowsTheMessage) {
  std::ofstream(dir_ / "kav5.par") << "garbage\r\n";
  Start();
  EXPECT_EQ(WaitForExit(), 1);
  ExpectTerminalRestored();
  EXPECT_NE(Pane().find("kavenzo5: kav5.par:"), std::string::npos) << Pane();
  EXPECT_EQ(MouseModes(), "00\n");
}

TEST_F(TmuxTerminal, SignalsRestoreTheTerminalAndEndTheProgramAsTheSignalDoes) {
  const struct {
    int signal_number;  // 0: Ctrl-C typed in the pane
    int status;
  } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {0, 128 + SIGINT}, {SIGSEGV, 128 + SIGSEGV}};
  for (const auto& c : cases) {
    SCOPED_TRACE("signal " + std::to_string(c.signal_number));
    TearDown();
    dir_.clear();
    SetUp();
    Start();
    ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
    if (c.signal_number == 0) {
      Keys("C-c");
    } else {
      const pid_t pid = static_cast<pid_t>(std::stol(ReadFile(dir_ / "pid")));
      ASSERT_EQ(::kill(pid, c.signal_number), 0);
    }
    EXPECT_EQ(WaitForExit(), c.status);
    ExpectTerminalRestored();
    EXPECT_EQ(Pane().find("Q U I M B A S"), std::string::npos) << "the main screen is back";
    EXPECT_EQ(MouseModes(), "00\n") << "mouse reports are off";
  }
}

TEST_F(TmuxTerminal, SmallTerminalAsksForRoomAndThePictureComesBackWhenItGrows) {
  Start();
  ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
  // The request is broken between words, whatever the width.
  for (const int columns : {70, 30}) {
    Tmux("resize-window -t play -x " + std::to_string(columns) + " -y 20");
    const std::string size = std::to_string(columns) + "x20.";
    ASSERT_TRUE(WaitForPane({"Kavenzo", size}));
    std::stringstream pane(Pane());
    std::string words;
    for (std::string line; std::getline(pane, line);) {
      EXPECT_LE(line.size(), static_cast<size_t>(columns));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) words += (words.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(words, "Kavenzo 5.0 needs a terminal of at least 80x25 characters; this one is " + size +
                         " Make it larger to go on.");
  }
  Tmux("resize-window -t play -x 100 -y 30");
  ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
  Keys("Enter");
  ASSERT_TRUE(WaitForPane({"Human", "Your move, Black"}));
  Keys("F1");
  EXPECT_EQ(WaitForExit(), 0);
  ExpectTerminalRestored();
}

// The endgame solver reads no keys; its working box must still be shown while it works, with the
// turn's message above the board. The solve is made long enough to see (solve_session.h). With
// KAV5_SCREENSHOT_DIR set, the pane's colour capture is saved there as solving-terminal.capture
// (scripts/terminal-screenshot draws it).
TEST_F(TmuxTerminal, TheSolversWorkingBoxIsShownWhileItSolves) {
  std::ofstream(dir_ / "kav5.par", std::ios::binary) << test::SolveSessionPar();
  Start({}, {"KAV5_TEST_SOLVE_DELAY_MS=8000"});
  ASSERT_TRUE(WaitForPane({"Q U I M B A S"}));
  std::string keys;
  for (const std::string& key : test::SolveSessionKeys()) {
    keys += " " + (key == "Return" ? std::string("Enter") : key == "space" ? std::string("Space") : key);
  }
  Keys(keys);
  ASSERT_TRUE(
      WaitForPane({"▌ Perfect ▐", "▌ Endgame ▐", "▌ Solving.▐", "Computer Thinking - To move: White"}));
  EXPECT_EQ(Pane().find("Your move"), std::string::npos) << Pane();
  if (const char* out = std::getenv("KAV5_SCREENSHOT_DIR")) {
    std::ofstream(fs::path(out) / "solving-terminal.capture", std::ios::binary) << ColourPane();
  }
  ASSERT_TRUE(WaitForPane({"▌  Value  ▐", "Your move, Black"}));
  Keys("F1");
  EXPECT_EQ(WaitForExit(), 0);
  ExpectTerminalRestored();
}

}  // namespace
}  // namespace kav5

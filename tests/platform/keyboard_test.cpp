// The keyboard, clock, random numbers, line input, printer and event log of the Platform, driven
// in-process by a headless presenter.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/errors.h"
#include "platform/platform.h"
#include "testkit/headless_run.h"
#include "testkit/in_process.h"

namespace kav5 {
namespace {

using test::InProcess;

const std::string kNul(1, '\0');

InProcess Start(std::string_view keys) {
  InProcess::Setup setup;
  setup.copy_supplied_files = false;
  return InProcess::Start(keys, setup);
}

TEST(Keyboard, KeysReadAsTheirTexts) {
  auto run = Start("a<Enter><Esc><Up><Down><Left><Right><Ext 71><Chr 200><Ctrl-Q><Backspace>");
  Platform& p = run.platform();
  const std::vector<std::string> expected = {
      "a", "\r", "\x1b", kNul + "H", kNul + "P", kNul + "K", kNul + "M", kNul + "G", "\xc8", "\x11", "\b"};
  for (const std::string& text : expected) EXPECT_EQ(p.Wait(), text);
}

TEST(Keyboard, FunctionKeysReadAsTheirSoftStrings) {
  auto run = Start("<F1><F2><F6><F10><F1><F3>");
  Platform& p = run.platform();
  p.SetSoftKey(1, "#");
  p.SetSoftKey(6, "(abc");  // only the first character counts
  EXPECT_EQ(p.Wait(), "#");
  EXPECT_EQ(p.Wait(), kNul + "<");  // unassigned F2: character 0, code 60
  EXPECT_EQ(p.Wait(), "(");
  EXPECT_EQ(p.Wait(), kNul + std::string(1, 68));  // unassigned F10
  p.SetSoftKey(1, "");                             // cleared again: the extended code
  EXPECT_EQ(p.Wait(), kNul + std::string(1, 59));
  p.SetSoftKey(3, "%");
  EXPECT_EQ(p.Wait(), "%");
}

// A "!" key is typed while the program is busy: the next poll gets it; other keys wait for a
// wait, however often the program polls.
TEST(Keyboard, ImmediateKeysGoToTheNextPoll) {
  auto run = Start("<Enter>!<F1>!x<Down>");
  Platform& p = run.platform();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(p.Poll(), "");  // <Enter> is not for polls
  EXPECT_EQ(p.Wait(), "\r");
  EXPECT_EQ(p.Poll(), kNul + ";");
  EXPECT_EQ(p.Poll(), "x");
  EXPECT_EQ(p.Poll(), "");
  EXPECT_EQ(p.Wait(), kNul + "P");
}

TEST(Keyboard, WaitDeliversAnImmediateKeyNobodyPolledFor) {
  auto run = Start("!q<Enter>");
  EXPECT_EQ(run.platform().Wait(), "q");
  EXPECT_EQ(run.platform().Wait(), "\r");
}

TEST(Keyboard, WaitAfterTheScriptEndsThrows) {
  auto run = Start("a");
  EXPECT_EQ(run.platform().Wait(), "a");
  EXPECT_EQ(run.platform().Poll(), "");
  EXPECT_THROW((void)run.platform().Wait(), ScriptExhausted);
}

TEST(Keyboard, EventsListKeysAndBeeps) {
  auto run = Start("<Up>!<F2>");
  Platform& p = run.platform();
  (void)p.Wait();
  p.Beep();
  (void)p.Poll();
  EXPECT_EQ(run.Events(), (std::vector<std::string>{"key 0 72", "beep", "key 0 60"}));
  EXPECT_EQ(run.Beeps(), 1);
}

// A presenter that reports how often it was asked, and whose polls are not cheap.
class CountingPresenter final : public Presenter {
 public:
  explicit CountingPresenter(int* polls) : polls_(polls) {}
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override {
    ++*polls_;
    return std::nullopt;
  }
  KeyEvent WaitKey(const Frame&) override { throw ScriptExhausted{}; }
  void Beep() override {}
  int SecondsSinceMidnight() override { return 0; }

 private:
  int* polls_;
};

// The search polls at every node: a window presenter must not be asked each time, but a
// program that polls slowly must still be asked at each poll.
TEST(Keyboard, BusyPresenterIsAskedEveryFewMilliseconds) {
  int polls = 0;
  Platform p(std::make_unique<CountingPresenter>(&polls), Files(test::FreshDirectory("poll")), {});
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2'000'000; ++i) (void)p.Poll();
  const auto elapsed_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(polls, 1);
  EXPECT_LE(polls, elapsed_ms / 2 + 2);

  // After a fast burst, a slow poller is asked again within a few polls, then at every poll.
  polls = 0;
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(6));
    (void)p.Poll();
  }
  EXPECT_GE(polls, 40 - 16);
}

TEST(Clock, VirtualClockAdvancesOneSecondPerKey) {
  InProcess::Setup setup;
  setup.copy_supplied_files = false;
  setup.start_seconds = 23 * 3600 + 59 * 60 + 58;
  auto run = InProcess::Start("ab!c", setup);
  Platform& p = run.platform();
  EXPECT_EQ(p.TimeText(), "23:59:58");
  EXPECT_EQ(p.SecondsSinceMidnight(), 86398);
  (void)p.Wait();
  EXPECT_EQ(p.TimeText(), "23:59:59");
  (void)p.Wait();
  EXPECT_EQ(p.TimeText(), "00:00:00");
  (void)p.Poll();
  EXPECT_EQ(p.SecondsSinceMidnight(), 1);
}

TEST(RandomNumbers, UniformBelowOneAndReproducibleWithASeed) {
  InProcess::Setup setup;
  setup.copy_supplied_files = false;
  setup.options.seed = 7;
  auto first = InProcess::Start("", setup);
  auto second = InProcess::Start("", setup);
  double sum = 0;
  int buckets[10] = {};
  for (int i = 0; i < 20000; ++i) {
    const double a = first.platform().Rnd();
    if (i == 10) second.platform().Randomize();  // ignored with a fixed seed
    ASSERT_EQ(a, second.platform().Rnd());
    ASSERT_GE(a, 0.0);
    ASSERT_LT(static_cast<float>(a), 1.0f);  // still below 1 as a 4-byte real
    sum += a;
    ++buckets[static_cast<int>(a * 10)];
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.02);
  for (const int count : buckets) EXPECT_NEAR(count, 2000, 250);
}

TEST(RandomNumbers, RandomizeReseedsFromTheClock) {
  auto run = Start("ab");
  Platform& p = run.platform();
  p.Randomize();
  const double at_noon = p.Rnd();
  p.Randomize();
  EXPECT_EQ(p.Rnd(), at_noon);  // same second, same sequence
  (void)p.Wait();               // the clock moves on
  p.Randomize();
  EXPECT_NE(p.Rnd(), at_noon);
}

TEST(LineInput, EchoesTypedKeysAndHonoursBackspace) {
  auto run = Start("Nex<Backspace><Backspace>ew<Up><F1><Space>Book<Enter>");
  Platform& p = run.platform();
  p.SetScreenMode(ScreenMode::Ega);
  p.Locate(3, 1);
  const std::string line = p.LineInput("Name", true);
  EXPECT_EQ(line, "New Book");  // extended keys and unassigned function keys type nothing
  EXPECT_EQ(run.Row(3).substr(0, 15), "Name? New Book ");
  EXPECT_EQ(p.cursor_row(), 4);
  EXPECT_EQ(p.cursor_column(), 1);
}

// A click on the prompt's line ends the input as Enter; on the Y or N of "(Y/N)" it answers.
// Clicks elsewhere (above, below, left of the prompt) type nothing.
TEST(LineInput, AClickOnThePromptIsEnterElsewhereNothing) {
  // EGA cells are 8x14: row 3 is y 28..41, column 5 is x 32..39.
  const std::string elsewhere = "<Click 100 20><Click 100 45><Click 20 30>";
  const struct {
    const char* prompt;
    std::string keys;
    std::string line;
  } cases[] = {
      {"Name", "Ab" + elsewhere + "<Click 40 30>", "Ab"},  // on the prompt's text
      {"Name", "A" + elsewhere + "<Click 639 41>", "A"},   // at the end of its row
      {"Sure (Y/N)", elsewhere + "<Click 84 35>", "Y"},    // the Y, column 11
      {"Sure (Y/N)", elsewhere + "<Click 100 35>", "N"},   // the N, column 13
      {"Sure (Y/N)", "<Click 92 35>", ""},                 // the slash: Enter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = Start(c.keys);
    Platform& p = run.platform();
    p.SetScreenMode(ScreenMode::Ega);
    p.Locate(3, 5);
    EXPECT_EQ(p.LineInput(c.prompt, false), c.line);
    EXPECT_EQ(run.Row(3).substr(4, std::string(c.prompt).size() + c.line.size()), c.prompt + c.line);
  }
}

TEST(LineInput, BackspaceAcrossAWrappedLine) {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += "x";
  keys += "<Backspace><Backspace><Backspace>yz<Enter>";
  auto run = Start(keys);
  Platform& p = run.platform();
  p.SetScreenMode(ScreenMode::Ega);
  p.Locate(25, 73);
  const std::string line = p.LineInput("> ", false);
  // The seventh "x" wrapped to row 25 and scrolled the line up; Backspace went back over the
  // wrap; "z" wrapped again, and Enter scrolled once more.
  EXPECT_EQ(line, "xxxxxyz");
  EXPECT_EQ(run.Row(23).substr(72), "> xxxxxy");
  EXPECT_EQ(run.Row(24), "z" + std::string(79, ' '));
  EXPECT_EQ(run.Row(25), std::string(80, ' '));
}

TEST(Printer, AppendsLinesWithCrLf) {
  auto run = Start("");
  Platform& p = run.platform();
  p.PrinterWrite("Move list", true);
  p.PrinterWrite(" 1 ", false);
  p.PrinterWrite("d3", true);
  EXPECT_EQ(run.File("lpt1.txt"), "Move list\r\n 1 d3\r\n");
}

TEST(Display, DetectEgaFailsOnlyWithCga) {
  for (const bool cga : {false, true}) {
    InProcess::Setup setup;
    setup.copy_supplied_files = false;
    setup.options.force_cga = cga;
    auto run = InProcess::Start("", setup);
    Platform& p = run.platform();
    const bool entered = p.TryEnterEga(0, 1);
    EXPECT_EQ(entered, !cga);
    EXPECT_EQ(p.mode(), cga ? ScreenMode::Text : ScreenMode::Ega);
  }
}

}  // namespace
}  // namespace kav5

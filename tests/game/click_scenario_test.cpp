// Whole-program runs driven by clicks alone, headless, in EGA and CGA: each is checked against the
// same run typed on the keys.
#include <gtest/gtest.h>

#include <string>

#include "testkit/headless_run.h"
#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

class ClickScenario : public ::testing::TestWithParam<bool> {
 protected:
  bool Cga() const { return GetParam(); }
  int CellHeight() const { return Cga() ? 8 : 14; }
  HeadlessResult Run(const std::string& keys) {
    HeadlessRun run{keys, {}, {}};
    if (Cga()) run.extra_args.push_back("--cga");
    return RunHeadless(run);
  }
  static std::string ClickAt(int x, int y) {
    return "<Click " + std::to_string(x) + " " + std::to_string(y) + ">";
  }
  // The middle of square (row, column).
  std::string Square(int row, int column) const {
    const int height = Cga() ? 20 : 35;
    return ClickAt(46 * column + 80 + 23, height * row + (Cga() ? -8 : -15) + height / 2);
  }
  // The middle of text cell (row, column).
  std::string Cell(int row, int column) const {
    return ClickAt(8 * column - 4, CellHeight() * row - CellHeight() / 2);
  }
  // The key cap of F1..F5 in the key legend.
  std::string LegendKey(int key) const {
    static constexpr int kEgaCapX[] = {40, 140, 262, 362, 470};
    static constexpr int kCgaColumn[] = {7, 19, 34, 46, 59};
    if (Cga()) return Cell(25, kCgaColumn[key - 1]);
    return ClickAt(kEgaCapX[key - 1], 340);
  }
  std::string Execute() const { return ClickAt(400, Cga() ? 75 : 130); }
};

TEST_P(ClickScenario, MoveSaveAndQuitByClicksAsByKeys) {
  const HeadlessResult keys = Run("<Enter><Up><Enter><F3><F1>");
  // A click beside the board, on a gap of the legend and on the board's frame do nothing.
  const HeadlessResult clicks =
      Run(Execute() + ClickAt(20, 100) + ClickAt(Cga() ? 124 : 120, Cga() ? 196 : 340) + Square(3, 4) +
          LegendKey(3) + LegendKey(1));
  ASSERT_EQ(keys.exit_status, 0) << keys.stderr_text;
  ASSERT_EQ(clicks.exit_status, 0) << clicks.stderr_text;
  ASSERT_TRUE(clicks.HasFile("kav5.sav"));
  EXPECT_EQ(clicks.File("kav5.sav"), keys.File("kav5.sav"));
  const std::vector<int16_t> words = SavedWords(clicks);
  ASSERT_GT(words.size(), 4u);
  EXPECT_EQ(SavedRecord(words, 1).signedRow, -3);  // Black played (3,4)
}

TEST_P(ClickScenario, RetractAndSwitchByTheirKeyCaps) {
  const HeadlessResult keys = Run("<Enter><Up><Enter><F2><F2><F5><F3><F1>");
  const HeadlessResult clicks = Run(Execute() + Square(3, 4) + LegendKey(2) + LegendKey(2) + LegendKey(5) +
                                    LegendKey(3) + LegendKey(1));
  ASSERT_EQ(clicks.exit_status, 0) << clicks.stderr_text;
  EXPECT_EQ(clicks.File("kav5.sav"), keys.File("kav5.sav"));
}

// A whole game with clicks alone: every square in turn at each of the human's turns (the occupied
// and illegal ones keep the turn), the pass prompt when there is one, and N at the end.
TEST_P(ClickScenario, WholeGameEndsWithANoByClick) {
  std::string script = Execute();
  for (int turn = 0; turn < 34; ++turn) {
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 8; ++column) script += Square(row, column);
    }
    script += Cell(24, 5);  // "Computer's move - Hit <ENTER> to continue"
  }
  const HeadlessResult r = Run(script + "<text over>" + Cell(24, 16));
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  EXPECT_TRUE(r.HasFile("tran.scr"));
  EXPECT_NE(r.Row("over", 23).find("GAME    OVER"), std::string::npos);
}

TEST_P(ClickScenario, MenuChoiceByClickOnTheItem) {
  // ADVANCED (its item and its check box), then EXECUTE; the level lines show the choice.
  const int y = Cga() ? 59 : 104;
  const HeadlessResult r = Run(ClickAt(150, y) + ClickAt(195, y) + Execute() + "<text game>" + LegendKey(1));
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  std::string screen;
  for (const std::string& line : r.Screen("game")) screen += line;
  EXPECT_NE(screen.find("ADVANCED"), std::string::npos);
}

// The menu driven by clicks to the book editor on white book 3, executed; then the name prompt,
// a position added and F1, all by clicks, end as the same session typed from a parameter file
// that has those choices stored.
TEST_P(ClickScenario, MenuToTheBookEditorAndOutByClicksAlone) {
  const std::string editBook3 = " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n";
  const std::pair<std::string, std::string> emptyBook3 = {"wht3.pos", ""};
  const auto run = [&](const std::string& keys, bool storedChoice) {
    HeadlessRun session{keys, {}, {}};
    session.files = {emptyBook3};
    if (storedChoice) session.files.emplace_back("kav5.par", editBook3);
    if (Cga()) session.extra_args.push_back("--cga");
    return RunHeadless(session);
  };
  const HeadlessResult keys = run("<Enter><Enter><F3><Up><Left><Enter><Right><Enter><F1>", true);
  // The book screen's board: its squares 46 wide, 35 (EGA) or 20 (CGA) high, from (126, 20).
  const auto bookSquare = [&](int row, int column) {
    const int height = Cga() ? 20 : 35;
    return ClickAt(80 + 46 * column + 23, -15 + height * row + height / 2);
  };
  const auto menuY = [&](int y) { return Cga() ? y * 57 / 100 : y; };
  // Human Black, book editor, book 3, EXECUTE; then the editor's F3 and F1 key caps.
  const std::string f3 = Cell(25, 22), f1 = Cell(25, 3);
  const HeadlessResult clicks =
      run(ClickAt(420, menuY(76)) + ClickAt(266, menuY(118)) + ClickAt(230, menuY(216)) + Execute() +
              Cell(23, 3) + f3 + bookSquare(3, 3) + bookSquare(3, 4) + f1,
          false);
  ASSERT_EQ(keys.exit_status, 0) << keys.stderr_text;
  ASSERT_EQ(clicks.exit_status, 0) << clicks.stderr_text;
  EXPECT_EQ(clicks.File("wht3.pos").size(), 36u);
  EXPECT_EQ(clicks.File("wht3.pos"), keys.File("wht3.pos"));
  EXPECT_EQ(clicks.File("names.pos"), keys.File("names.pos"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClickScenario, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "Cga" : "Ega"; });

}  // namespace
}  // namespace kav5::test

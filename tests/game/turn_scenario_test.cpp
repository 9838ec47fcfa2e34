// Whole-program scenarios of the human's turn, run headless in EGA and in CGA. Every script starts
// with <Enter>, which executes the options menu's stored choices (MASTER 4 plies, human Black,
// new game). F3 saves the game, so "kav5.sav" shows what was played.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_fixture.h"
#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

std::string Repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

class TurnScenario : public ::testing::TestWithParam<bool> {
 protected:
  HeadlessResult Run(const std::string& keys, std::vector<std::string> args = {}) {
    if (GetParam()) args.push_back("--cga");
    return RunHeadless({keys, args, {}});
  }
};

const char* const kStartBoard = "-------- -------- -------- ---OX--- ---XO--- -------- -------- --------";

TEST_P(TurnScenario, StartScreenShowsPanelLevelAndPrompt) {
  const HeadlessResult r = Run("<Enter><text start><F1>");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const struct {
    int row;
    const char* text;
  } lines[] = {{2, "Human    "},  {3, "Black: 2 "},    {5, "Computer "},    {6, "White: 2 "},
               {9, "Time Used"},  {10, "White  0:00"}, {11, "Black  0:00"}, {15, "Level =  "},
               {16, "MASTER   "}, {17, "(4 Ply)  "}};
  for (const auto& line : lines) {
    EXPECT_EQ(Cells(r, "start", line.row, 67, static_cast<int>(std::string(line.text).size())), line.text)
        << "row " << line.row;
  }
  EXPECT_EQ(Cells(r, "start", 23, 10, 38), "                     Your move, Black ");
  if (GetParam()) {
    EXPECT_EQ(Cells(r, "start", 2, 2, 13), "▄▄▄▄▄▄▄▄▄▄▄▄▄");
    EXPECT_EQ(Cells(r, "start", 3, 2, 13), "▌Kavenzo 5.0▐");
    EXPECT_EQ(Cells(r, "start", 4, 2, 13), "▌Quimbas    ▐");
    EXPECT_EQ(Cells(r, "start", 10, 2, 13), "▀▀▀▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(Cells(r, "start", 25, 1, 18), "   ▌ F1 = QUIT ▐ F");
  }
}

// A legal move turns the disc between; the computer answers; F3 shows both moves.
TEST_P(TurnScenario, LegalMoveTurnsDiscsAndTheComputerReplies) {
  const HeadlessResult r = Run("<Enter><Up><Enter><text reply><F3><F1>");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const std::vector<int16_t> words = SavedWords(r);
  ASSERT_GE(words.size(), 130u + 67 * 2);
  EXPECT_EQ(words[1], 2);
  EXPECT_EQ(BoardText(SavedHistory(words, 0)), BoardText(BoardOf(kStartBoard)));
  EXPECT_EQ(BoardText(SavedHistory(words, 1)),
            BoardText(BoardOf("-------- -------- ---X---- ---XX--- ---XO--- -------- -------- --------")));
  EXPECT_EQ(SavedRecord(words, 1).signedRow, -3);
  EXPECT_EQ(SavedRecord(words, 1).column, 4);
  EXPECT_GT(SavedRecord(words, 2).signedRow, 0);  // White's reply
  EXPECT_EQ(Cells(r, "reply", 23, 10, 38), "                     Your move, Black ");
  EXPECT_EQ(r.Beeps(), 0);
}

// An empty square that turns nothing: one beep, the time goes on Black's clock, Black moves again.
// An occupied square does nothing at all.
TEST_P(TurnScenario, IllegalSquareBeepsAndChargesOccupiedSquareDoesNothing) {
  const HeadlessResult occupied = Run("<Enter><Enter><text after><F1>");
  ASSERT_EQ(occupied.exit_status, 0) << occupied.stderr_text;
  EXPECT_EQ(occupied.Beeps(), 0);
  EXPECT_EQ(Cells(occupied, "after", 11, 67, 11), "Black  0:00");

  const HeadlessResult illegal = Run("<Enter><Up><Up><Up><Left><Left><Left><Enter><text after><F1>");
  ASSERT_EQ(illegal.exit_status, 0) << illegal.stderr_text;
  EXPECT_EQ(illegal.Beeps(), 1);
  EXPECT_EQ(Cells(illegal, "after", 11, 67, 11), "Black  0:07");
  EXPECT_EQ(Cells(illegal, "after", 10, 67, 11), "White  0:00");
  EXPECT_EQ(Cells(illegal, "after", 23, 10, 38), "                     Your move, Black ");
}

// The cursor wraps at every edge: each script goes once around the board to a legal square.
TEST_P(TurnScenario, CursorWrapsAtAllEdges) {
  const struct {
    const char* keys;
    int row, column;
  } cases[] = {{"<Up>", 3, 4},  // 9 x Up from row 4
               {"<Left>", 4, 3},
               {"<Right><Down>", 6, 5},  // Right once, then Down 10 times
               {"<Down><Right>", 5, 6}};
  for (const auto& c : cases) {
    const std::string first = std::string(c.keys).substr(0, std::string(c.keys).find('>') + 1);
    std::string keys = "<Enter>";
    if (std::string(c.keys).size() == first.size()) {
      keys += Repeat(first, 9);
    } else {
      const std::string second = std::string(c.keys).substr(first.size());
      keys += first + Repeat(second, 10);
    }
    keys += "<Enter><F3><F1>";
    const HeadlessResult r = Run(keys);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<int16_t> words = SavedWords(r);
    ASSERT_GE(words.size(), 130u + 67);
    EXPECT_EQ(SavedRecord(words, 1).signedRow, -c.row) << c.keys;
    EXPECT_EQ(SavedRecord(words, 1).column, c.column) << c.keys;
  }
}

// F5 gives the computer the human's colour and the move; the human plays on with White.
TEST_P(TurnScenario, SwitchSidesHandsTheMoveToTheComputer) {
  for (const std::string f5 : {"<F5>", "'"}) {
    const HeadlessResult r = Run("<Enter>" + f5 + "<text switched><F3><F1>");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(Cells(r, "switched", 23, 10, 38), "                     Your move, White ");
    EXPECT_EQ(Cells(r, "switched", 3, 67, 7), "White: ");
    EXPECT_EQ(Cells(r, "switched", 6, 67, 7), "Black: ");
    const std::vector<int16_t> words = SavedWords(r);
    ASSERT_GE(words.size(), 130u + 67);
    EXPECT_EQ(words[1], 1);
    EXPECT_LT(SavedRecord(words, 1).signedRow, 0);  // the computer moved Black
  }
  // F5 again on the next turn swaps back: the computer plays White's move, the human is Black.
  const HeadlessResult twice = Run("<Enter><F5><F5><text back><F3><F1>");
  ASSERT_EQ(twice.exit_status, 0) << twice.stderr_text;
  EXPECT_EQ(Cells(twice, "back", 23, 10, 38), "                     Your move, Black ");
  const std::vector<int16_t> words = SavedWords(twice);
  ASSERT_GE(words.size(), 130u + 67 * 2);
  EXPECT_EQ(words[1], 2);
  EXPECT_GT(SavedRecord(words, 2).signedRow, 0);
}

TEST_P(TurnScenario, QuitKeysAndTheirCharacters) {
  for (const std::string quit : {"<F1>", "#", "<Esc>", "q", "<Ext 1>"}) {
    const HeadlessResult r = Run("<Enter>" + quit);
    EXPECT_EQ(r.exit_status, 0) << quit << r.stderr_text;
  }
  // "Q" and F6 mean nothing: the program is still waiting when the script runs out.
  for (const std::string ignored : {"Q", "<F6>", "("}) {
    const HeadlessResult r = Run("<Enter>" + ignored);
    EXPECT_EQ(r.exit_status, 3) << ignored << r.stderr_text;
  }
}

// "%" saves and "&" prints like F3 and F4; the human keeps the turn after both.
TEST_P(TurnScenario, CommandCharactersActLikeTheirFunctionKeys) {
  const HeadlessResult r = Run("<Enter>%&<Up><Enter><text after>$<text retracted><F1>");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  EXPECT_TRUE(r.HasFile("kav5.sav"));
  EXPECT_EQ(r.File("kav5.sav").size(), 260u);
  EXPECT_TRUE(r.HasFile("lpt1.txt"));
  // "$" takes back the computer's reply: the human plays White now.
  EXPECT_EQ(Cells(r, "retracted", 23, 10, 38), "                     Your move, White ");
}

// Seven keys of the human's turn (an illegal square at the end) take seven seconds, whatever the
// time of day does meanwhile: midnight, summer time ending or starting, a clock set by hand.
TEST_P(TurnScenario, ATurnIsChargedItsRealLengthWhateverTheTimeOfDayDoes) {
  const struct {
    const char* start;   // --clock
    const char* change;  // a clock setting in the middle of the turn
  } cases[] = {
      {"23:59:58", ""},
      {"02:59:58", "<Clock 02:00:01>"},
      {"01:59:58", "<Clock 03:00:01>"},
      {"12:00:00", "<Clock 08:15:00>"},
      {"00:00:10", "<Clock 23:59:59>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.change);
    const HeadlessResult r =
        Run(std::string("<Enter><Up><Up><Up>") + c.change + "<Left><Left><Left><Enter><text after><F1>",
            {"--clock", c.start});
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(Cells(r, "after", 11, 67, 11), "Black  0:07");
  }
}

INSTANTIATE_TEST_SUITE_P(Display, TurnScenario, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "Cga" : "Ega"; });

}  // namespace
}  // namespace kav5::test

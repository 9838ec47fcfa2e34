// Whole-program scenarios of saving, restoring, retracting and setup mode, run headless.
#include <gtest/gtest.h>

#include <string>

#include "testkit/cursor_keys.h"
#include "tests/game/game_fixture.h"
#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

// Parameter files: MASTER 4 plies, human Black, thinking hidden; `setup` starts in setup mode,
// `noBook` plays without a book (so the computer's moves depend on the position alone).
std::string Parameters(bool setup, bool noBook) {
  const int fields[23] = {0,
                          0,
                          1,
                          setup ? 1 : 0,
                          setup ? 0 : 1,
                          1,
                          0,
                          0,
                          0,
                          1,
                          0,
                          0,
                          0,
                          0,
                          1,
                          0,
                          0,
                          0,
                          0,
                          0,
                          noBook ? 1 : 0,
                          0,
                          noBook ? 0 : 1};
  std::string line;
  for (const int field : fields) line += " " + std::to_string(field) + " ";
  return line + "\r\n";
}

// From the menu's execute item to "restore saved game", select it, back to execute, execute.
constexpr const char* kMenuRestore = "<Left><Up><Up><Up><Enter><Right><Down><Down><Enter>";

std::string ScanTheBoard() {
  std::string block;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) block += "<Enter><Right>";
    block += "<Down>n";  // "n" means nothing during play and ends the program at game over
  }
  return block;
}

class SaveRetractSetup : public ::testing::TestWithParam<bool> {
 protected:
  HeadlessResult Run(const std::string& keys, std::vector<std::pair<std::string, std::string>> files = {}) {
    HeadlessRun run{keys, {}, std::move(files)};
    if (GetParam()) run.extra_args.push_back("--cga");
    return RunHeadless(run);
  }
};

TEST_P(SaveRetractSetup, RetractWalksBackAndKeepsThePanelCounts) {
  // F2 at move 0 changes nothing; then Black (3,4), the computer's reply, and two retractions.
  const HeadlessResult r =
      Run("<Enter><F2><text zero><Up><Enter><text replied><F2><text once><F2><text twice><F3><F1>");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const std::vector<std::string> before = r.Screen("zero");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(Cells(r, "zero", 23, 10, 38), "                     Your move, Black ");
  EXPECT_EQ(Cells(r, "zero", 3, 67, 9), "Black: 2 ");

  const std::string blackAfterReply = Cells(r, "replied", 3, 67, 9);
  const std::string whiteAfterReply = Cells(r, "replied", 6, 67, 9);
  // The computer's move goes back: the human plays White, with the counts of the last turn start.
  EXPECT_EQ(Cells(r, "once", 23, 10, 38), "                     Your move, White ");
  EXPECT_EQ(Cells(r, "once", 3, 67, 9), "White" + whiteAfterReply.substr(5));
  EXPECT_EQ(Cells(r, "once", 6, 67, 9), "Black" + blackAfterReply.substr(5));
  // The human's own move goes back too: Black again; the board is the start position.
  EXPECT_EQ(Cells(r, "twice", 23, 10, 38), "                     Your move, Black ");
  EXPECT_EQ(Cells(r, "twice", 3, 67, 9), blackAfterReply);
  const std::vector<int16_t> words = SavedWords(r);
  ASSERT_EQ(words.size(), 130u);
  EXPECT_EQ(words[0], Black);
  EXPECT_EQ(words[1], 0);
}

TEST_P(SaveRetractSetup, SetupKeysSetAnyPositionAndEnterEndsIt) {
  // Empty the centre, then Black with "b" and "0", White with "w" and Ctrl-Q on row 2; Esc and
  // "q" do nothing here.
  const HeadlessResult r =
      Run("<Enter><text panel><Space><Right><Space><Down><Space><Left><Space>"
          "<Up><Up><Up>b<Right>0<Right>w<Right><Ctrl-Q><Esc>q<text edited><Enter><text done><F3><F1>",
          {{"kav5.par", Parameters(true, false)}});
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const std::vector<int16_t> words = SavedWords(r);
  ASSERT_EQ(words.size(), 130u);
  // The position set up is the game's start (history entry 0), with the human to move.
  EXPECT_EQ(BoardText(SavedHistory(words, 0)),
            BoardText(BoardOf("-------- ---XXOO- -------- -------- -------- -------- -------- --------")));
  EXPECT_EQ(words[0], Black);
  EXPECT_EQ(Cells(r, "done", 23, 10, 38), "                     Your move, Black ");
  if (GetParam()) {
    const char* const panel[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌ SETUP MODE  ▐", "▌             ▐", "▌ b = Black   ▐",
                                 "▌ w = White   ▐", "▌<Space>=Empty▐", "▌<Enter>=Done ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"};
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Cells(r, "edited", 12 + k, 1, 15), panel[k]);
      EXPECT_EQ(Cells(r, "done", 12 + k, 1, 15), std::string(15, ' '));
    }
    EXPECT_EQ(Cells(r, "edited", 25, 1, 20), std::string(20, ' '));  // no key legend in setup
    EXPECT_EQ(Cells(r, "done", 25, 1, 18), "   ▌ F1 = QUIT ▐ F");
  }
}

TEST_P(SaveRetractSetup, SwitchSidesEndsSetupModeAndKeepsThePanel) {
  const HeadlessResult r = Run("<Enter><F5><text switched><F3><F1>", {{"kav5.par", Parameters(true, false)}});
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  EXPECT_EQ(Cells(r, "switched", 23, 10, 38), "                     Your move, White ");
  const std::vector<int16_t> words = SavedWords(r);
  ASSERT_GE(words.size(), 130u + 67);
  EXPECT_LT(SavedRecord(words, 1).signedRow, 0);  // the computer moved first, with Black
  if (GetParam()) {
    EXPECT_EQ(Cells(r, "switched", 13, 1, 15), "▌ SETUP MODE  ▐");
  }
}

// Save after the first exchange, quit, start again with "restore", play on: the transcript is the
// one of the same game played without the interruption.
TEST_P(SaveRetractSetup, SaveQuitRestorePlayOnMatchesAnUninterruptedGame) {
  std::string scans;
  for (int turn = 0; turn < 40; ++turn) scans += ScanTheBoard();
  const auto parameters = std::make_pair(std::string("kav5.par"), Parameters(false, true));

  const HeadlessResult whole = Run("<Enter><Up><Enter>" + scans, {parameters});
  ASSERT_EQ(whole.exit_status, 0) << whole.stderr_text;
  ASSERT_TRUE(whole.HasFile("tran.scr"));

  const HeadlessResult first = Run("<Enter><Up><Enter><F3><F1>", {parameters});
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  const std::vector<int16_t> words = SavedWords(first);
  ASSERT_EQ(words.size(), 130u + 67 * 2);
  // The file marks the saved game: fields 17 and 18 (Black to move) are 1.
  EXPECT_NE(first.File("kav5.par").find(" 0  1  1  0  0  1 "), std::string::npos) << first.File("kav5.par");

  // After the restore the cursor starts at (4,4); in the uninterrupted game it stood on the
  // computer's reply, where the human's scan starts.
  const MoveRecordEntry reply = SavedRecord(words, 2);
  const std::string cursor =
      CursorKeys(4, 4, reply.signedRow < 0 ? -reply.signedRow : reply.signedRow, reply.column);
  const HeadlessResult restored =
      Run(std::string(kMenuRestore) + "<text restored>" + cursor + scans,
          {{"kav5.sav", first.File("kav5.sav")}, {"kav5.par", first.File("kav5.par")}});
  ASSERT_EQ(restored.exit_status, 0) << restored.stderr_text;
  EXPECT_EQ(Cells(restored, "restored", 23, 10, 38), "                     Your move, Black ");
  EXPECT_EQ(restored.File("tran.scr"), whole.File("tran.scr"));
}

// The restore is a choice of the menu, so a saved game that cannot be used is reported on the
// screen, a key brings the menu back, and a new game can start from it.
TEST_P(SaveRetractSetup, ASavedGameThatCannotBeRestoredIsShownAndTheMenuComesBack) {
  const auto parameters = std::make_pair(std::string("kav5.par"), Parameters(false, true));
  const std::string shortFile(258, '\0');  // 129 integers: a count of 0 needs 130
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* reason;  // its first line on the screen
    int keyRow;          // one blank row below the last line of the reason
  } cases[] = {
      {"missing", {parameters}, "kav5.sav: No such file or directory", 13},
      {"short",
       {parameters, {"kav5.sav", shortFile}},
       "kav5.sav: the saved game is cut short: 0 moves need",
       14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult r =
        Run(std::string(kMenuRestore) + "<text refused><Space><text menu><Enter><text game><F1>", c.files);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "");
    EXPECT_EQ(Cells(r, "refused", 9, 3, 34), "The saved game cannot be restored.");
    EXPECT_EQ(Cells(r, "refused", 11, 3, static_cast<int>(std::string(c.reason).size())), c.reason);
    EXPECT_EQ(Cells(r, "refused", c.keyRow, 3, 36), "Press any key to return to the menu.");
    EXPECT_NE(r.Row("menu", 1).find("W E L C O M E"), std::string::npos);
    EXPECT_EQ(Cells(r, "game", 23, 10, 38), "                     Your move, Black ");
    if (c.files.size() > 1) {
      EXPECT_EQ(r.File("kav5.sav"), shortFile);
    } else {
      EXPECT_FALSE(r.HasFile("kav5.sav"));
    }
  }
}

// F3 writes back the settings the game is played with: those the menu executed for it, not those
// the parameter file held before the menu.
TEST_P(SaveRetractSetup, SavingWritesTheSettingsTheMenuExecuted) {
  // From execute: show thinking, then 7 plies, then back to execute and execute.
  const std::string choose =
      "<Down><Enter><Left><Down><Down><Down><Down><Down><Enter>"
      "<Up><Up><Up><Up><Up><Up><Right><Enter>";
  const auto parameters = std::make_pair(std::string("kav5.par"), Parameters(false, true));
  const HeadlessResult executed = Run(choose + "<F1>", {parameters});
  ASSERT_EQ(executed.exit_status, 0) << executed.stderr_text;
  std::string expected = executed.File("kav5.par");
  // Fields 13 (7 plies) and 14 (show thinking) are chosen; 17 and 18 are not yet marked.
  ASSERT_EQ(expected, " 0  0  1  0  1  1  0  0  0  0  0  0  1  1  0  0  0  0  0  0  1  0  0 \r\n");

  const HeadlessResult saved = Run(choose + "<F3><F1>", {parameters});
  ASSERT_EQ(saved.exit_status, 0) << saved.stderr_text;
  // The saved-game mark, and Black (the human) to move.
  expected.replace(3 * 16, 6, " 1  1 ");
  EXPECT_EQ(saved.File("kav5.par"), expected);
}

INSTANTIATE_TEST_SUITE_P(Display, SaveRetractSetup, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "Cga" : "Ega"; });

}  // namespace
}  // namespace kav5::test

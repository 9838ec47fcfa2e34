// Whole sessions of the real program, headless: the book in play, passes, the game-over screen
// with its transcript, printing, playing again and complete games.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "testkit/headless_run.h"
#include "testkit/solve_session.h"
#include "tests/computer/game_fixture.h"
#include "tests/computer/game_script.h"

namespace kav5::test {
namespace {

// Black (the human) to move with 28 empty squares; (1,2) leaves 27 for White.
const char* const k28Empty = "--O-----XXO--O----OXOO-OOOXOXOOX-XOOOOX---XOOXX---OXX-X---O-X-X-";
// Black to move with 30 empty squares.
const char* const k30Empty = "---------OX--O----OXOO-OOOXOXOOX-XOOOOX---XOOXX---OXX-X---O-X-X-";
// Black's only move (6,5) leaves White without a move while Black still has one.
const char* const kComputerMustPass = "----------X----------------O-X-X---O----O-----XX-----O---O--X-X-";
// Black's only move (1,6) leaves White one move, (1,7), after which Black has none.
const char* const kHumanMustPass = "--X-O---------O-X------X--O------O-----X-------------X----O-----";

// Two empty squares: Black takes (1,1) and turns row 1; White's last square (8,8) turns row 8.
// Rows 2..7 decide the result.
std::string TwoEmpty(const std::string& rows2to7) {
  return "-OOOOOOX" + rows2to7 + "OXXXXXX-";
}
const std::string kHumanWins = TwoEmpty(std::string(48, 'X'));
const std::string kComputerWins = TwoEmpty(std::string(48, 'O'));
const std::string kTie = TwoEmpty(std::string(24, 'X') + std::string(24, 'O'));

std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string BookFile(const std::vector<BookEntry>& entries) {
  std::vector<uint8_t> bytes(18, 0);
  bytes[0] = static_cast<uint8_t>(entries.size());
  for (const BookEntry& e : entries) {
    for (int r = 1; r <= 8; ++r) {
      bytes.push_back(static_cast<uint8_t>(e.rowCode[r] & 0xFF));
      bytes.push_back(static_cast<uint8_t>((e.rowCode[r] >> 8) & 0xFF));
    }
    bytes.push_back(static_cast<uint8_t>(e.response & 0xFF));
    bytes.push_back(static_cast<uint8_t>((e.response >> 8) & 0xFF));
  }
  return Bytes(bytes);
}

BookEntry Entry(const Board& board, int16_t response) {
  BookEntry e;
  e.rowCode = EncodeRows(board);
  e.response = response;
  return e;
}

// The move lines of a printed or transcribed record (after the heading).
std::vector<std::string> MoveLines(const std::string& record) {
  std::vector<std::string> lines;
  bool after_heading = false;
  std::string line;
  for (char c : record) {
    if (c != '\n') {
      if (c != '\r') line += c;
      continue;
    }
    if (after_heading) lines.push_back(line);
    if (line.find("Move             Row  Column") != std::string::npos) after_heading = true;
    line.clear();
  }
  return lines;
}

std::string MoveLine(int k, int row, int column, const std::string& value) {
  auto right3 = [](int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), ' ') + s;
  };
  return std::string(7, ' ') + right3(k) + std::string(13, ' ') + right3(row) + "   " + right3(column) +
         std::string(14, ' ') + value;
}

// A session that sets up `board` (human Black to move) and then types `keys`.
HeadlessRun SetupSession(const Board& board, const std::string& keys, ParChoices choices = {}) {
  choices.setup = true;
  HeadlessRun run;
  run.keys = "<Enter>" + SetupKeys(board) + "<Enter>" + keys;
  run.extra_args = {"--seed", "5"};
  run.files = {{"kav5.par", ParFile(choices)}};
  return run;
}

// A board row of the record as it stands in the file, with its line ends.
std::string BoardRow(const std::string& cells) {
  return "\r\n" + std::string(19, ' ') + cells + "\r\n";
}

void ExpectQuitCleanly(const HeadlessResult& result) {
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
}

// ---- the computer's clock ---------------------------------------------------------------------

// The time of day is set back three hours while the computer searches (at its first key poll);
// the computer's turn takes no time on the headless clock and is charged none.
TEST(ComputerClock, ATurnAcrossAClockSetBackIsChargedItsRealLength) {
  ParChoices choices;
  choices.noBook = true;
  HeadlessRun run;
  run.keys = "<Enter><Up><Enter><Clock 09:00:00><text after><F1>";
  run.files = {{"kav5.par", ParFile(choices)}};
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  const std::vector<std::string> screen = result.Screen("after");
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_NE(screen[9].find("White  0:00   "), std::string::npos) << screen[9];
  EXPECT_NE(screen[10].find("Black  0:02   "), std::string::npos) << screen[10];
}

// The session the window and terminal tests watch: its first computer move must be a solve
// (Black's (1,8) keeps Black's +40, so White's value is -40), and Black must move next.
TEST(SolveSession, TheComputersFirstMoveIsASolve) {
  HeadlessRun run;
  for (const std::string& key : SolveSessionKeys()) {
    run.keys += key == "Return"  ? "<Enter>"
                : key == "space" ? "<Space>"
                : key.size() > 1 ? "<" + key + ">"
                                 : key;
  }
  run.keys += "<text solved><F1>";
  run.files = {{"kav5.par", SolveSessionPar()}};
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  const std::vector<std::string> screen = result.Screen("solved");
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_NE(screen[11].find("▌  Value  ▐"), std::string::npos) << screen[11];
  EXPECT_NE(screen[12].find("▌  -40    ▐"), std::string::npos) << screen[12];
  EXPECT_NE(screen[22].find("Your move, Black"), std::string::npos) << screen[22];
}

// ---- the opening book in play ------------------------------------------------------------------

TEST(BookInPlay, WithTwentySevenEmptySquaresTheBookReplyIsPlayedWithValueZero) {
  const Board start = BoardOf(k28Empty);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(1, 2);
  // A legal reply the engine would not choose, so only the book can have played it.
  GameScript engine = script;
  engine.ComputerTurn();
  int16_t reply = 0;
  for (int r = 1; r <= 8 && reply == 0; ++r)
    for (int c = 1; c <= 8 && reply == 0; ++c)
      if (FlipCount(script.board(), r, c, White) > 0 && !(r == engine.moveRow() && c == engine.moveCol()))
        reply = static_cast<int16_t>(10 * r + c);
  ASSERT_NE(reply, 0);

  HeadlessRun run = SetupSession(start, human + "<F4><F1>");
  run.files.push_back({"wht1.pos", BookFile({Entry(BoardOf(k28Empty), 12), Entry(script.board(), reply)})});
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  const std::vector<std::string> moves = MoveLines(result.File("lpt1.txt"));
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1], MoveLine(2, reply / 10, reply % 10, " 0 "));
}

TEST(BookInPlay, WithTwentySixEmptySquaresTheBookIsNotConsulted) {
  Board start = BoardOf(k28Empty);
  start(8, 1) = Black;  // 27 empty squares; (1,2) leaves 26 for White
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(1, 2);
  // Consulted, this entry would name a square that turns nothing, and no disc would be placed.
  HeadlessRun run = SetupSession(start, human + "<F4><F1>");
  run.files.push_back({"wht1.pos", BookFile({Entry(script.board(), 15)})});
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  script.ComputerTurn();
  const std::vector<std::string> moves = MoveLines(result.File("lpt1.txt"));
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1].substr(0, 32), MoveLine(2, script.moveRow(), script.moveCol(), "").substr(0, 32));
}

TEST(BookInPlay, AFailedLookupEndsBookPlayForTheGame) {
  const Board start = BoardOf(k30Empty);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  std::string keys = script.HumanMove(1, 6);
  script.ComputerTurn();  // 29 empty squares: not in the book, the engine plays
  ASSERT_NE(script.moveRow(), 0);
  int best_r = 0, best_c = 0;
  for (int r = 1; r <= 8 && best_r == 0; ++r)
    for (int c = 1; c <= 8 && best_r == 0; ++c)
      if (FlipCount(script.board(), r, c, Black) > 0) best_r = r, best_c = c;
  keys += script.HumanMove(best_r, best_c);  // 27 empty squares, and this position is in the book
  HeadlessRun run = SetupSession(start, keys + "<F4><F1>");
  run.files.push_back({"wht1.pos", BookFile({Entry(script.board(), 15)})});
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  EXPECT_EQ(MoveLines(result.File("lpt1.txt")).size(), 4u);  // the engine's move, not the book's
}

// A reply the book holds for the start position that the computer (Black) may not play: the turn
// goes to the engine as if the book had no reply, and the book ends for the game.
TEST(BookInPlay, AReplyThatIsNotALegalMoveCountsAsNoBookMove) {
  Board start;
  start(4, 4) = start(5, 5) = White;
  start(4, 5) = start(5, 4) = Black;
  ParChoices choices;
  choices.humanBlack = false;
  choices.bookNumber = 1;

  HeadlessRun plain;
  plain.keys = "<Enter><text after><F3><F1>";
  plain.files = {{"kav5.par", ParFile(choices)}, {"blk1.pos", BookFile({})}};
  const HeadlessResult engine = RunHeadless(plain);
  ExpectQuitCleanly(engine);
  ASSERT_EQ(engine.File("kav5.sav").size(), 260u + 134u);  // the engine played one move

  // Off the board (row 9 and column 9; column 0), on a taken square, and a square that turns nothing.
  for (const int square : {99, 30, 44, 11}) {
    SCOPED_TRACE(square);
    HeadlessRun run = plain;
    run.files[1].second = BookFile({Entry(start, static_cast<int16_t>(-square))});
    const HeadlessResult result = RunHeadless(run);
    ExpectQuitCleanly(result);
    EXPECT_EQ(result.File("kav5.sav"), engine.File("kav5.sav"));
    EXPECT_EQ(result.Screen("after"), engine.Screen("after"));  // the cursor on the engine's square
  }
}

// ---- F2 then F5: the computer makes again the move it took back ---------------------------------

struct ReplayPoint {
  const char* name;
  std::string setup;  // keys from the menu to the computer's first move to be compared
  std::vector<std::pair<std::string, std::string>> files;
  int moves;  // moves in the saved game
};
void PrintTo(const ReplayPoint& point, std::ostream* out) {
  *out << point.name;
}

// The book's last turn: the human's (1,2) leaves 27 empty squares, where the book is still
// consulted, and the book's reply is a move the engine would not choose.
ReplayPoint BookBoundary() {
  const Board start = BoardOf(k28Empty);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(1, 2);
  GameScript engine = script;
  engine.ComputerTurn();
  int16_t reply = 0;
  for (int r = 1; r <= 8 && reply == 0; ++r)
    for (int c = 1; c <= 8 && reply == 0; ++c)
      if (FlipCount(script.board(), r, c, White) > 0 && !(r == engine.moveRow() && c == engine.moveCol()))
        reply = static_cast<int16_t>(10 * r + c);
  ParChoices choices;
  choices.setup = true;
  return {"book",
          SetupKeys(start) + "<Enter>" + human,
          {{"kav5.par", ParFile(choices)}, {"wht1.pos", BookFile({Entry(script.board(), reply)})}},
          2};
}

// The computer plays both colours: every F5 hands it the next move.
ReplayPoint SwitchedMoves(const char* name, int moves) {
  std::string keys;
  for (int k = 0; k < moves; ++k) keys += "<F5>";
  return {name, keys, {{"kav5.par", ParFile({})}}, moves};
}

class RetractThenSwitch : public ::testing::TestWithParam<ReplayPoint> {};

TEST_P(RetractThenSwitch, ReplaysTheMoveTheComputerMadeBefore) {
  const ReplayPoint& point = GetParam();
  HeadlessRun first;
  first.keys = "<Enter>" + point.setup + "<F3><F1>";
  first.files = point.files;
  HeadlessRun again = first;
  again.keys = "<Enter>" + point.setup + "<F2><F5><F3><F1>";
  const HeadlessResult once = RunHeadless(first);
  const HeadlessResult twice = RunHeadless(again);
  ExpectQuitCleanly(once);
  ExpectQuitCleanly(twice);
  ASSERT_EQ(once.File("kav5.sav").size(), 260u + 134u * static_cast<unsigned>(point.moves));
  EXPECT_EQ(twice.File("kav5.sav"), once.File("kav5.sav"));
  EXPECT_EQ(twice.File("kav5.par"), once.File("kav5.par"));
}

// Move 1 comes from the search, move 30 from the midgame search, move 50 (11 empty squares at
// MASTER 4) from the endgame solver.
INSTANTIATE_TEST_SUITE_P(Points, RetractThenSwitch,
                         ::testing::Values(BookBoundary(), SwitchedMoves("opening", 1),
                                           SwitchedMoves("midgame", 30), SwitchedMoves("endgame", 50),
                                           SwitchedMoves("last", 58)),
                         [](const ::testing::TestParamInfo<ReplayPoint>& point) { return point.param.name; });

// ---- passes --------------------------------------------------------------------------------------

TEST(Passes, TheComputerWithoutAMovePassesAndTheHumanMovesAgain) {
  const Board start = BoardOf(kComputerMustPass);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(6, 5);
  script.ComputerTurn();
  ASSERT_EQ(script.moveRow(), 0);
  ASSERT_EQ(script.passState(), PassState::None);

  // The key typed while the computer searches costs it a second of the virtual clock.
  const HeadlessResult result = RunHeadless(SetupSession(start, human + "!a<text after><F4><F1>"));
  ExpectQuitCleanly(result);
  EXPECT_NE(result.Row("after", 23).find("Your move, Black"), std::string::npos);
  EXPECT_NE(result.Row("after", 10).find("White  0:01"), std::string::npos);
  EXPECT_EQ(MoveLines(result.File("lpt1.txt")).size(), 1u);  // no disc placed for White
}

TEST(Passes, TheHumanWithoutAMoveGetsThePassPromptAndPassesWithEnter) {
  const Board start = BoardOf(kHumanMustPass);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(1, 6);
  script.ComputerTurn();
  ASSERT_EQ(script.passState(), PassState::MustPass);
  script.HumanPass();
  script.ComputerTurn();
  ASSERT_EQ(script.passState(), PassState::None);  // so the next prompt is a move prompt that reads F4

  // F5 and other keys are ignored at the prompt; Enter passes and the computer moves again.
  const HeadlessResult result =
      RunHeadless(SetupSession(start, human + "<text prompt><F5>x<Enter><text after><F4><F1>"));
  ExpectQuitCleanly(result);
  EXPECT_EQ(result.Row("prompt", 23).substr(9, 57),
            "No move available                                        ");
  EXPECT_EQ(result.Row("prompt", 24).substr(0, 57),
            "Computer's move - Hit <ENTER> to continue                ");
  // Nothing of the prompt stays behind once the game goes on.
  EXPECT_EQ(result.Row("after", 23).substr(0, 9), std::string(9, ' '));
  EXPECT_EQ(result.Row("after", 24), std::string(80, ' '));
  EXPECT_EQ(MoveLines(result.File("lpt1.txt")).size(), 3u);
}

TEST(Thinking, FOneWhileTheComputerThinksEndsTheProgram) {
  HeadlessRun run;
  run.keys = "<Enter><F5>!<F1>";  // the computer takes Black's first move and hears F1 while searching
  run.files = {{"kav5.par", ParFile({})}};
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  EXPECT_FALSE(result.HasFile("tran.scr"));
}

// F1's key cap stays on the screen while the computer thinks: a click on it ends the program as
// F1 does. The rest of the key legend is blanked then, so a click on F3's cap changes nothing.
TEST(Thinking, AClickOnFOnesKeyCapWhileTheComputerThinksEndsTheProgram) {
  const struct {
    bool cga;
    const char* click;
    int exit_status;  // 3: the human's turn waits for a key
  } cases[] = {
      {false, "!<Click 40 340>", 0},
      {true, "!<Click 52 196>", 0},
      {false, "!<Click 262 340>", 3},
      {true, "!<Click 268 196>", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    HeadlessRun run;
    run.keys = std::string("<Enter><F5>") + c.click;
    run.files = {{"kav5.par", ParFile({})}};
    if (c.cga) run.extra_args.push_back("--cga");
    const HeadlessResult result = RunHeadless(run);
    EXPECT_EQ(result.exit_status, c.exit_status) << result.stderr_text;
    EXPECT_FALSE(result.HasFile("tran.scr"));
  }
}

// ---- game over -------------------------------------------------------------------------------------

TEST(GameOver, WinLossAndTieLinesAndTheTranscript) {
  struct Case {
    const char* what;
    std::string board;
    std::string result_row;
    std::string value;
  } cases[] = {
      {"human wins", kHumanWins, "Play again? (Y/N)                  Human Wins", "-48 "},
      {"computer wins", kComputerWins, "Play again? (Y/N)                Computer Wins", " 48 "},
      {"tie", kTie, "Play again? (Y/N)                   Tie Game", " 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Board start = BoardOf(c.board);
    GameScript script(start, Black, Black, 4);
    script.SetCursor(8, 8);
    const std::string human = script.HumanMove(1, 1);
    script.ComputerTurn();
    const HeadlessResult result = RunHeadless(SetupSession(start, human + "<text end>n"));
    ExpectQuitCleanly(result);
    EXPECT_EQ(result.Row("end", 23).substr(0, 46), "                                  GAME    OVER");
    EXPECT_EQ(result.Row("end", 24).substr(0, c.result_row.size()), c.result_row);
    EXPECT_EQ(result.Row("end", 25).substr(0, 60),
              "                       Transcript Printed in File TRAN.SCR  ");
    const std::string transcript = result.File("tran.scr");
    EXPECT_EQ(transcript, script.ExpectedTranscript());
    const std::vector<std::string> moves = MoveLines(transcript);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], MoveLine(1, 1, 1, " 0 "));
    EXPECT_EQ(moves[1], MoveLine(2, 8, 8, c.value));
    EXPECT_NE(transcript.find(BoardRow("  1  0  0  0  0  0  0  0 ")), std::string::npos);
    EXPECT_NE(transcript.find(BoardRow("  0  0  0  W  B  0  0  0 ")), std::string::npos);
    EXPECT_NE(transcript.find(BoardRow("  0  0  0  0  0  0  0  2 ")), std::string::npos);
  }
}

TEST(GameOver, FFourAppendsThePrintedRecordAndAnyKeyRewritesTheTranscript) {
  const Board start = BoardOf(kHumanWins);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  // F4 before the move, then at the game-over screen F4 is just another key.
  const std::string human = script.HumanMove(1, 1);
  script.ComputerTurn();
  const HeadlessResult result = RunHeadless(SetupSession(start, "<F4>" + human + "<F4>xN"));
  ExpectQuitCleanly(result);
  const std::string printed = result.File("lpt1.txt");
  EXPECT_EQ(MoveLines(printed).size(), 0u);
  EXPECT_EQ(printed.substr(0, 6), "\r\n\r\n\r\n");  // printed blank lines are empty
  EXPECT_NE(printed.find(BoardRow("  0  0  0  W  B  0  0  0")), std::string::npos);
  EXPECT_EQ(result.File("tran.scr"), script.ExpectedTranscript());
}

TEST(GameOver, YStartsANewGameWithFreshClocksAndMoves) {
  const Board start = BoardOf(kHumanWins);
  GameScript script(start, Black, Black, 4);
  script.SetCursor(8, 8);
  const std::string human = script.HumanMove(1, 1);
  // The menu comes back (still asking for setup mode); Enter there keeps the start position.
  const HeadlessResult result =
      RunHeadless(SetupSession(start, human + "<text end>y<Enter><Enter><text fresh><F4><F1>"));
  ExpectQuitCleanly(result);
  EXPECT_NE(result.Row("end", 11).find("Black  0:0"), std::string::npos);
  EXPECT_EQ(result.Row("end", 11).find("Black  0:00"), std::string::npos);  // time was charged
  EXPECT_NE(result.Row("fresh", 10).find("White  0:00"), std::string::npos);
  EXPECT_NE(result.Row("fresh", 11).find("Black  0:00"), std::string::npos);
  EXPECT_NE(result.Row("fresh", 23).find("Your move, Black"), std::string::npos);
  const std::string printed = result.File("lpt1.txt");
  EXPECT_EQ(MoveLines(printed).size(), 0u);
  EXPECT_EQ(printed.find("  1"), std::string::npos);  // the MoveNumberMap was cleared
}

// ---- complete games ----------------------------------------------------------------------------------

std::string ResultRow(const GameScript& script) {
  const int human = script.humanSide() == Black ? script.blackCount() : script.whiteCount();
  const int computer = script.humanSide() == Black ? script.whiteCount() : script.blackCount();
  if (human > computer) return "Play again? (Y/N)                  Human Wins";
  if (computer > human) return "Play again? (Y/N)                Computer Wins";
  return "Play again? (Y/N)                   Tie Game";
}

void PlayWholeGame(GameScript::Policy policy) {
  Board start;
  start(4, 4) = start(5, 5) = White;
  start(4, 5) = start(5, 4) = Black;
  GameScript script(start, Black, Black, 4);
  const std::string keys = script.PlayToEnd(policy);
  ASSERT_TRUE(script.over());

  HeadlessRun run;
  ParChoices choices;
  choices.noBook = true;
  run.keys = "<Enter>" + keys + "<text end>n";
  run.extra_args = {"--seed", "3"};
  run.files = {{"kav5.par", ParFile(choices)}};
  const HeadlessResult result = RunHeadless(run);
  ExpectQuitCleanly(result);
  EXPECT_EQ(result.Row("end", 23).substr(0, 46), "                                  GAME    OVER");
  const std::string expected_row = ResultRow(script);
  EXPECT_EQ(result.Row("end", 24).substr(0, expected_row.size()), expected_row);
  EXPECT_EQ(result.File("tran.scr"), script.ExpectedTranscript());
  EXPECT_GE(script.moveNumber(), 40);
}

TEST(WholeGame, HumanScriptAgainstTheComputerAtMasterFour) {
  PlayWholeGame(GameScript::Policy::MostFlips);
}

TEST(WholeGame, SwitchingSidesOnEveryTurnLetsTheComputerPlayBoth) {
  PlayWholeGame(GameScript::Policy::SwitchSides);
}

}  // namespace
}  // namespace kav5::test

// The game-over screen, the transcript "tran.scr" and the printed move list, in-process.
#include "game/end_of_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text_readback.h"
#include "tests/computer/game_fixture.h"

namespace kav5::test {
namespace {

// Builds the runs of spaces that pad the fixed-width columns of the expected record lines.
std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Each test starts from the three-move game that the constructor writes over the fixture's game,
// and checks the program's output against expected text built from fixed strings.
class EndOfGameTest : public GameFixture {
 protected:
  EndOfGameTest() {
    // Three moves: Black (3,4) from the book, White (3,5) valued 12, Black (2,6) recording the
    // computer's last value signed by the mover. (8,8) holds a two-digit number to show alignment.
    Game& g = *game;
    g.moveNumber = 3;
    // Each record is {value, row signed by the mover, column}: Black's rows are stored negative,
    // as the -3 here shows, while the printed record shows them unsigned.
    g.moveRecord[1] = {0, -3, 4};
    g.moveRecord[2] = {12, 3, 5};
    // The value 12 is signed by the mover, Black, so it becomes -12; it prints as "-12 " in the
    // last record line.
    g.moveRecord[3] = {-12, -2, 6};
    // The map holds each square's move number, and the record prints it as that square's cell in
    // the grid.
    g.moveNumberMap()(3, 4) = 1;
    g.moveNumberMap()(3, 5) = 2;
    g.moveNumberMap()(2, 6) = 3;
    g.moveNumberMap()(8, 8) = 45;
  }

  // The record, line by line, with the board rows ending in `board_end` and blank lines `blank`.
  static std::vector<std::string> ExpectedRecord(const std::string& blank, const std::string& board_end) {
    const std::string zero = "  0";
    // Each board line is 19 spaces and then eight 3-wide right-aligned cells, 43 characters in
    // all, before board_end. The transcript passes " " and the printer passes "", so only
    // transcript lines carry the trailing blank.
    auto row = [&](std::vector<std::string> cells) {
      std::string line = Blanks(19);
      for (const auto& c : cells) line += c;
      return line + board_end;
    };
    const std::vector<std::string> zeros(8, zero);
    return {blank,
            blank,
            blank,
            row(zeros),
            row({zero, zero, zero, zero, zero, "  3", zero, zero}),
            row({zero, zero, zero, "  1", "  2", zero, zero, zero}),
            row({zero, zero, zero, "  W", "  B", zero, zero, zero}),
            row({zero, zero, zero, "  B", "  W", zero, zero, zero}),
            row(zeros),
            row(zeros),
            row({zero, zero, zero, zero, zero, zero, zero, " 45"}),
            blank,
            blank,
            "      Move             Row  Column         Evaluation",
            Blanks(7) + "  1" + Blanks(13) + "  3" + Blanks(3) + "  4" + Blanks(14) + " 0 ",
            Blanks(7) + "  2" + Blanks(13) + "  3" + Blanks(3) + "  5" + Blanks(14) + " 12 ",
            Blanks(7) + "  3" + Blanks(13) + "  2" + Blanks(3) + "  6" + Blanks(14) + "-12 "};
  }

  // Every line, including the last, ends in CR LF, as in the files the program writes.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
  }

  // Index 0 is the first screen row, so rows[23] is the 24th row, the one the cases call row24.
  std::vector<std::string> ScreenRows() { return ReadBackText(platform->screen().CurrentFrame()); }

  void SetCounts(int black, int white) {
    game->blackCount = static_cast<int16_t>(black);
    game->whiteCount = static_cast<int16_t>(white);
  }
};

// The result is judged from the human's side. Human Black wins with 40 to 24, and human White wins
// when White has 44 to 20. A tie is reported at 30 to 30 even with four squares still empty. Only
// the computer's win leaves the colours alone.
TEST_F(EndOfGameTest, ResultLinesTranscriptAndLevelColourForWinLossAndTie) {
  struct Case {
    const char* what;
    int human_side, black, white;
    std::string row24;
    bool colour_changes;
  } cases[] = {
      {"human (Black) wins", Black, 40, 24,
       "Play again? (Y/N)                  Human Wins                   ", true},
      {"computer (White) wins", Black, 24, 40,
       "Play again? (Y/N)                Computer Wins               ", false},
      {"human (White) wins", White, 20, 44,
       "Play again? (Y/N)                  Human Wins                   ", true},
      {"tie with empty squares", Black, 30, 30,
       "Play again? (Y/N)                   Tie Game                  ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->humanSide = static_cast<int16_t>(c.human_side);
    SetCounts(c.black, c.white);
    // The mode and colour are reset for each case. The computer-win case expects palette entry 2
    // back at 2 right after a case that set it to 36, and that rests on this reset.
    platform->SetScreenMode(ScreenMode::Ega);
    platform->SetColor(5);
    // One key is enough: 'n' answers the Play again prompt, so EndOfGame returns Quit.
    presenter->wait_keys = {Char('n')};

    EXPECT_EQ(EndOfGame(*game), GameState::Quit);

    const std::vector<std::string> rows = ScreenRows();
    const std::string game_over = "                                  GAME    OVER                   ";
    // Only a prefix of each row is compared; whatever follows on the row is not checked.
    EXPECT_EQ(rows[22].substr(0, game_over.size()), game_over);
    EXPECT_EQ(rows[23].substr(0, c.row24.size()), c.row24);
    EXPECT_EQ(rows[24].substr(0, 61), "                       Transcript Printed in File TRAN.SCR   ");
    // The transcript is written whatever the outcome, with blank lines of one space and board
    // lines ending in a space.
    EXPECT_EQ(FileText("tran.scr"), Joined(ExpectedRecord(" ", " ")));
    // Palette entry 2 fills the White discs: MASTER recolours them 36, with text colour 9.
    EXPECT_EQ(platform->screen().palette(2), c.colour_changes ? 36 : 2);
    EXPECT_EQ(platform->screen().foreground(), c.colour_changes ? 9 : 5);
  }
}

// Level codes 0 and 1 get their own text and disc colours. On CGA only the text colour is checked,
// and a palette of -1 marks that the palette is skipped.
TEST_F(EndOfGameTest, LevelColoursOfNoviceAndAdvancedAndNoneOnCga) {
  struct Case {
    int16_t level;
    DisplayMode display;
    int text, palette;
  } cases[] = {{0, DisplayMode::Ega, 13, 47}, {1, DisplayMode::Ega, 8, 53}, {2, DisplayMode::Cga, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game->levelCode = c.level;
    // The game's display code and the platform's screen mode are set together so that they agree.
    game->displayCode = c.display;
    SetCounts(40, 24);
    platform->SetScreenMode(c.display == DisplayMode::Cga ? ScreenMode::Cga : ScreenMode::Ega);
    presenter->wait_keys = {Char('N')};
    EXPECT_EQ(EndOfGame(*game), GameState::Quit);
    EXPECT_EQ(platform->screen().foreground(), c.text);
    if (c.palette >= 0) {
      EXPECT_EQ(platform->screen().palette(2), c.palette);
    }
  }
}

TEST_F(EndOfGameTest, PlayAgainKeys) {
  struct Case {
    std::vector<KeyEvent> keys;
    GameState next;
  } cases[] = {
      {{Char('Y')}, GameState::StartNewGame},
      {{Char('y')}, GameState::StartNewGame},
      {{Char('N')}, GameState::Quit},
      {{Char(kSoftF1)}, GameState::Quit},
      {{FunctionKey(1)}, GameState::Quit},  // F1, even after the search has reassigned it
      {{Char('x'), FunctionKey(4), Char(13), Char('y')}, GameState::StartNewGame},
  };
  // Before each case the search's soft key is put back on F1. Each case must use up exactly its
  // keys, which shows that EndOfGame stops reading at the first Y, y, N or F1. In the last case
  // 'x', F4 and Enter are consumed before the 'y' decides.
  for (const Case& c : cases) {
    SetCounts(40, 24);
    platform->SetSoftKey(1, std::string(1, kSearchSoftF1));
    presenter->wait_keys.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(EndOfGame(*game), c.next);
    EXPECT_TRUE(presenter->wait_keys.empty());
  }
}

TEST_F(EndOfGameTest, AnyOtherKeyRewritesTheTranscriptInsteadOfExtendingIt) {
  SetCounts(40, 24);
  presenter->wait_keys = {Char('a')};
  // With only 'a' scripted, the wait after the rewrite runs out of keys and throws, leaving the
  // file as it was first written.
  EXPECT_THROW(EndOfGame(*game), ScriptExhausted);
  const std::string first = FileText("tran.scr");
  std::filesystem::remove(dir / "tran.scr");
  game->moveNumber = 2;  // what changed is written again on the next key
  // EndOfGame writes tran.scr on entry and again on 'b'. A file holding a single record means the
  // second write replaced the first.
  presenter->wait_keys = {Char('b'), Char('n')};
  EXPECT_EQ(EndOfGame(*game), GameState::Quit);
  std::vector<std::string> two_moves = ExpectedRecord(" ", " ");
  // Only move 3's record line goes. The grid still shows 3 at (2,6) because the map was not
  // changed.
  two_moves.pop_back();
  EXPECT_EQ(FileText("tran.scr"), Joined(two_moves));
  EXPECT_EQ(first, Joined(ExpectedRecord(" ", " ")));
}

TEST_F(EndOfGameTest, PrintMoveListAppendsThePrintedRecordToThePrinterFile) {
  // The printed form has no trailing blanks, and each call appends a whole record to lpt1.txt.
  PrintMoveList(*game);
  const std::string once = Joined(ExpectedRecord("", ""));
  EXPECT_EQ(FileText("lpt1.txt"), once);
  // The 99 at (4,4) and 98 at (5,4) are the marks that print as W and B in the grid's centre.
  EXPECT_EQ(game->moveNumberMap()(4, 4), 99);  // the centre marks stay set
  EXPECT_EQ(game->moveNumberMap()(5, 4), 98);
  PrintMoveList(*game);
  EXPECT_EQ(FileText("lpt1.txt"), once + once);
  // Printing leaves the transcript file alone.
  EXPECT_FALSE(std::filesystem::exists(dir / "tran.scr"));
}

}  // namespace
}  // namespace kav5::test

// The turn loop in-process: StartTurn's recount and hand-over, the pass prompt, FinishTurn's
// clock charge, and a new game starting afresh after an earlier one.
#include "game/turn_loop.h"

#include <gtest/gtest.h>

#include "game/display.h"
#include "game/human_move.h"
#include "game/start_new_game.h"
#include "testkit/in_process.h"
#include "tests/game/game_fixture.h"
#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

// A game on the real EGA screen of an in-process run, with the start position drawn.
struct ScreenGame {
  // Game takes run.platform(), so run must be constructed first; the declaration order of run
  // before game guarantees this.
  explicit ScreenGame(std::string_view keys) : run(InProcess::Start(keys)), game(run.platform()) {
    game.displayCode = DisplayMode::Ega;
    SetUpDisplay(game);
    game.board = BoardOf("-------- -------- -------- ---OX--- ---XO--- -------- -------- --------");
    game.positionHistory[0] = game.board;
    // Entry 0 is unused; n = 1 gives ((63)/8+1, 63%8+1) = (8,8) and n = 64 gives (1,1), so the
    // order runs backwards over the board.
    for (int n = 1; n <= 64; ++n) {
      game.squareOrder[static_cast<size_t>(n)] = {static_cast<int16_t>((64 - n) / 8 + 1),
                                                  static_cast<int16_t>((64 - n) % 8 + 1)};
    }
    game.humanSide = Black;
    game.sideToMove = Black;
  }
  InProcess run;
  Game game;
};

TEST(StartTurn, RecountsListsTheEmptySquaresInSquareOrderAndHandsOver) {
  ScreenGame s("");
  Game& game = s.game;
  EXPECT_EQ(StartTurn(game), GameState::ReadHumanMove);
  EXPECT_EQ(game.whiteCount, 2);
  EXPECT_EQ(game.blackCount, 2);
  // Four of the 64 squares hold discs, so 60 are listed.
  EXPECT_EQ(game.candidateCount, 60);
  // The fixture's square order runs backwards from (8,8).
  EXPECT_EQ(game.candidateRows[1], 8);
  EXPECT_EQ(game.candidateCols[1], 8);
  EXPECT_EQ(game.candidateRows[60], 1);
  EXPECT_EQ(game.candidateCols[60], 1);
  EXPECT_EQ(game.moveRow, 4);  // the cursor starts on (4,4)
  EXPECT_EQ(game.moveCol, 4);
  EXPECT_EQ(CellsOfLine(s.run.Row(23), 10, 38), "                     Your move, Black ");
  EXPECT_EQ(CellsOfLine(s.run.Row(3), 67, 9), "Black: 2 ");

  game.sideToMove = White;
  // With the human still Black, White to move goes to the computer's turn.
  EXPECT_EQ(StartTurn(game), GameState::ComputerTurn);
}

TEST(StartTurn, AFullBoardShowsTheFinalCountsAndEndsTheGame) {
  ScreenGame s("");
  Game& game = s.game;
  for (int row = 1; row <= 8; ++row) {
    // Rows 1 to 3 are Black, giving 24 discs; rows 4 to 8 are White, giving 40.
    for (int column = 1; column <= 8; ++column) game.board(row, column) = row <= 3 ? Black : White;
  }
  game.whiteTime = 7;
  EXPECT_EQ(StartTurn(game), GameState::EndOfGame);
  EXPECT_EQ(CellsOfLine(s.run.Row(3), 67, 10), "Black: 24 ");
  EXPECT_EQ(CellsOfLine(s.run.Row(6), 67, 10), "White: 40 ");
  // The clocks stay blank even though whiteTime is nonzero.
  EXPECT_EQ(CellsOfLine(s.run.Row(10), 67, 11), std::string(11, ' '));  // no clocks drawn
}

TEST(AnnouncePass, OnlyEnterGoesOnAndThePassingSideIsCharged) {
  // F1, F5, x and Up must all be ignored at the pass prompt, with no beep, until Enter answers it.
  ScreenGame s("<F1><F5>x<Up><Enter>");
  Game& game = s.game;
  game.passState = PassState::MustPass;
  game.moveRow = game.moveCol = 3;
  EXPECT_EQ(StartTurn(game), GameState::FinishTurn);  // the pass prompt answered
  // An answered pass leaves the move at (0,0).
  EXPECT_EQ(game.moveRow, 0);
  EXPECT_EQ(game.moveCol, 0);
  // Once answered, the prompt takes away all it wrote, the start of row 24 included (the computer's
  // turn clears the rows only from column 10 on).
  EXPECT_EQ(CellsOfLine(s.run.Row(23), 10, 57), std::string(57, ' '));
  EXPECT_EQ(CellsOfLine(s.run.Row(24), 1, 57), std::string(57, ' '));
  EXPECT_EQ(FinishTurn(game), GameState::StartTurn);
  EXPECT_EQ(game.sideToMove, White);
  // Time spent at the prompt goes on the passing side's clock, not on White's.
  EXPECT_GT(game.blackTime, 0);  // the time at the pass prompt is Black's
  EXPECT_EQ(game.whiteTime, 0);
  EXPECT_EQ(s.run.Beeps(), 0);

  // F1 leads each of these scripts and does not quit here; only the key after it does.
  for (const char* quit : {"q", "<Esc>", "<Ext 1>"}) {
    ScreenGame q(std::string("<F1>") + quit);
    q.game.passState = PassState::MustPass;
    EXPECT_EQ(StartTurn(q.game), GameState::Quit) << quit;
  }
}

TEST(SwitchSides, GivesTheComputerTheHumansColourAndTheMove) {
  ScreenGame s("<F5>");
  Game& game = s.game;
  ASSERT_EQ(StartTurn(game), GameState::ReadHumanMove);
  EXPECT_EQ(ReadHumanMove(game), GameState::ComputerTurn);
  EXPECT_EQ(game.humanSide, White);
  EXPECT_EQ(game.sideToMove, Black);
  EXPECT_FALSE(game.cursorShown);
  EXPECT_EQ(CellsOfLine(s.run.Row(3), 67, 9), "White: 2 ");
  EXPECT_EQ(CellsOfLine(s.run.Row(6), 67, 9), "Black: 2 ");
}

TEST(EnterKey, EndsSetupModeByClearingItsPanelAndDrawingTheFooter) {
  ScreenGame s("");
  Game& game = s.game;
  Platform& platform = s.run.platform();
  game.footerPicture = platform.LoadPicture("foot5.ega");
  game.setupPanelPicture = platform.LoadPicture("wind2.ega");
  // The panel is drawn at y = 161 first, so the all-zero check below proves that EnterKey cleared
  // it.
  platform.Put(0, 161, game.setupPanelPicture, PutMode::Pset);
  game.setupPanelShown = 1;
  EnterKey(game);
  EXPECT_EQ(game.setupPanelShown, 0);
  EXPECT_EQ(game.keyDone, 1);
  for (int y = 161; y <= 258; ++y) {
    for (int x = 0; x <= 119; ++x) ASSERT_EQ(platform.PixelAt(x, y), 0) << x << "," << y;
  }
  // The footer must appear at (24,336), spanning its own width and rows 336 to 349.
  const Sprite footer = platform.Get(24, 336, 24 + game.footerPicture.width - 1, 349);
  EXPECT_EQ(footer.pixels, game.footerPicture.pixels);
}

TEST(StartNewGame, AfterAnEarlierGameEverythingStartsAfresh) {
  InProcess run = InProcess::Start("<Enter>");
  Game game(run.platform());
  // Every value set here is stale state from an earlier game that StartNewGame must reset.
  game.moveNumber = 33;
  game.moveNumberMap()(1, 1) = 12;
  game.whiteTime = 100;
  game.blackTime = 200;
  game.evalWeights = {0, 5, -2, 3, 8, 1};
  game.bookRow = 0;
  game.passState = PassState::MustPass;
  game.moveRow = game.moveCol = 7;
  EXPECT_EQ(StartNewGame(game), GameState::StartTurn);
  EXPECT_EQ(game.moveNumber, 0);
  EXPECT_EQ(game.moveNumberMap(), Board{});
  EXPECT_EQ(game.whiteTime, 0);
  EXPECT_EQ(game.blackTime, 0);
  // The weights are reset to the values shown, not kept from the earlier game.
  EXPECT_EQ(game.evalWeights, (EvalWeights{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(game.bookRow, 1);
  EXPECT_EQ(game.passState, PassState::None);
  EXPECT_EQ(game.moveRow, 0);
  EXPECT_EQ(game.sideToMove, Black);
  EXPECT_EQ(game.humanSide, Black);
  EXPECT_EQ(game.levelCode, 2);
  EXPECT_EQ(game.searchDepth, 4);
  // The new board must also be stored as history entry 0.
  EXPECT_EQ(game.board, game.positionHistory[0]);
}

}  // namespace
}  // namespace kav5::test

// The game screen's set-up: the start position drawn in both layouts, the captured sprites, and
// SyncBoardToHistory redrawing exactly the squares that differ, and the thinking boxes beside the
// board leaving it intact.
#include "game/display.h"

#include <gtest/gtest.h>

#include "game/search_box.h"
#include "game/solver_box.h"
#include "testkit/in_process.h"
#include "tests/game/game_fixture.h"
#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

struct Layout {
  const char* name;
  DisplayMode displayCode;
  int width, height;             // of a square
  int whiteCentre, blackCentre;  // attribute at a disc's centre
};

class DisplaySetUp : public ::testing::TestWithParam<Layout> {};

int CentrePixel(Platform& platform, const Game& game, int row, int column) {
  return platform.PixelAt(SquareX(game, column) + 22, SquareY(game, row) + game.boardGeometry.rowHeight / 2);
}

TEST_P(DisplaySetUp, DrawsTheStartPositionAndCapturesTheSprites) {
  const Layout& layout = GetParam();
  InProcess run = InProcess::Start("");
  Game game(run.platform());
  game.displayCode = layout.displayCode;
  SetUpDisplay(game);
  EXPECT_EQ(game.emptySquareSprite.width, layout.width);
  EXPECT_EQ(game.emptySquareSprite.height, layout.height);
  EXPECT_EQ(game.whiteDiscSprite.width, layout.width);
  EXPECT_EQ(game.blackDiscSprite.width, layout.width);
  EXPECT_FALSE(game.moveCursorSprite.empty());

  Platform& platform = run.platform();
  EXPECT_EQ(CentrePixel(platform, game, 4, 4), layout.whiteCentre);
  EXPECT_EQ(CentrePixel(platform, game, 5, 5), layout.whiteCentre);
  EXPECT_EQ(CentrePixel(platform, game, 4, 5), layout.blackCentre);
  EXPECT_EQ(CentrePixel(platform, game, 5, 4), layout.blackCentre);
  // Every other square is the empty tile.
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if ((row == 4 || row == 5) && (column == 4 || column == 5)) continue;
      const Sprite square =
          platform.Get(SquareX(game, column), SquareY(game, row), SquareX(game, column) + layout.width - 1,
                       SquareY(game, row) + layout.height - 1);
      EXPECT_EQ(square.pixels, game.emptySquareSprite.pixels) << row << "," << column;
    }
  }
  // The cursor is put by exclusive-or: twice leaves the square as it was.
  const int x = SquareX(game, 1);
  const int y = SquareY(game, 1);
  const Sprite before = platform.Get(x, y, x + layout.width - 1, y + layout.height - 1);
  platform.Put(x, y, game.moveCursorSprite, PutMode::Xor);
  EXPECT_NE(platform.Get(x, y, x + layout.width - 1, y + layout.height - 1).pixels, before.pixels);
  platform.Put(x, y, game.moveCursorSprite, PutMode::Xor);
  EXPECT_EQ(platform.Get(x, y, x + layout.width - 1, y + layout.height - 1).pixels, before.pixels);
}

// The thinking boxes stand left of the board. A value of five digits runs the blanks after it on
// to column 16, whose last two pixel columns are the board's left edge: the board must come out
// of every box exactly as it went in, whatever square (5,1), the one beside row 13, holds.
TEST_P(DisplaySetUp, ThinkingBoxesLeaveTheBoardUntouched) {
  const Layout& layout = GetParam();
  InProcess run = InProcess::Start("");
  Platform& platform = run.platform();
  Game game(platform);
  game.displayCode = layout.displayCode;
  SetUpDisplay(game);
  const int x1 = SquareX(game, 1), y1 = SquareY(game, 1);
  // The disc sprites of CGA reach one row into the square below.
  const int x2 = SquareX(game, 8) + layout.width - 1, y2 = SquareY(game, 8) + layout.height;
  CandidateArray rows{}, cols{};
  std::array<int16_t, kMaxPlies + 1> line{};
  SolveEndgameArgs solve;
  solve.displayMode = layout.displayCode;
  solve.plies = 7;
  solve.candidateCount = 7;
  for (const int16_t beside_row_13 : {int16_t{0}, White, Black}) {
    DrawSquare(game, 5, 1, beside_row_13);
    const Sprite board = platform.Get(x1, y1, x2, y2);
    for (const int value : {25000, -25000, 29999, -29999, -1234, 7}) {
      for (const int plies : {2, 7}) {
        DrawSearchBox(platform, static_cast<int16_t>(value), static_cast<int16_t>(plies), line, rows, cols,
                      layout.displayCode);
        EXPECT_EQ(platform.Get(x1, y1, x2, y2).pixels, board.pixels)
            << "square (5,1) " << beside_row_13 << ", value " << value << ", " << plies << " plies";
      }
    }
    solve.moveValue = -64;
    DrawSolverWorkingBox(platform, solve);
    DrawSolverResultBox(platform, solve);
    EXPECT_EQ(platform.Get(x1, y1, x2, y2).pixels, board.pixels) << "solver boxes";
  }
  // The box itself still reads as written, its right side in column 13.
  DrawSearchBox(platform, 25000, 2, line, rows, cols, layout.displayCode);
  EXPECT_EQ(CellsOfLine(run.Row(13), 1, 13), "  ▌   25000 ▐");
}

INSTANTIATE_TEST_SUITE_P(Display, DisplaySetUp,
                         ::testing::Values(Layout{"Ega", DisplayMode::Ega, 46, 35, 2, 3},
                                           Layout{"Cga", DisplayMode::Cga, 46, 20, 1, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SyncBoardToHistory, RedrawsOnlyTheSquaresThatDiffer) {
  TestGame t;
  Game& game = *t.game;
  const Board start = game.board;
  // Nothing differs: nothing is drawn (a mark on the screen survives).
  t.platform->Line(SquareX(game, 1) + 5, SquareY(game, 1) + 5, SquareX(game, 1) + 5, SquareY(game, 1) + 5, 7);
  SyncBoardToHistory(game);
  EXPECT_EQ(t.platform->PixelAt(SquareX(game, 1) + 5, SquareY(game, 1) + 5), 7);

  game.moveNumber = 1;
  game.positionHistory[1] =
      BoardOf("X------- -------- -------- ---XX--- ---XO--- -------- -------- --------");
  SyncBoardToHistory(game);
  EXPECT_EQ(game.board, game.positionHistory[1]);
  EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(game.positionHistory[1]));
  game.moveNumber = 0;
  SyncBoardToHistory(game);
  EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(start));
}

}  // namespace
}  // namespace kav5::test

// RetractMove: one move back through the history, the move going to the colour that made it.
#include "game/retract.h"

#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/game/game_fixture.h"

namespace kav5::test {
namespace {

void Play(Game& game, int16_t side, int16_t row, int16_t column) {
  game.sideToMove = side;
  game.moveRow = row;
  game.moveCol = column;
  ASSERT_EQ(PlayMove(game), 1) << row << "," << column;
}

TEST(RetractMove, AtMoveZeroChangesNothing) {
  TestGame t;
  Game& game = *t.game;
  game.humanSide = Black;
  game.sideToMove = Black;
  game.moveRow = game.moveCol = 4;
  const Board before = game.board;
  RetractMove(game);
  EXPECT_EQ(game.board, before);
  EXPECT_EQ(game.humanSide, Black);
  EXPECT_FALSE(game.cursorShown);  // not even a redraw
  EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(before));
}

TEST(RetractMove, WalksBackHandingTheMoveToEachMover) {
  TestGame t;
  Game& game = *t.game;
  const Board start = game.board;
  game.humanSide = Black;
  Play(game, Black, 3, 4);
  const Board afterFirst = game.board;
  Play(game, White, 3, 3);  // the computer's reply
  game.sideToMove = Black;
  game.moveRow = game.moveCol = 4;
  game.whiteCount = 3;
  game.blackCount = 3;

  RetractMove(game);  // the computer's move: the human now plays White
  EXPECT_EQ(game.moveNumber, 1);
  EXPECT_EQ(game.humanSide, White);
  EXPECT_EQ(game.sideToMove, White);
  EXPECT_EQ(game.board, afterFirst);
  EXPECT_EQ(game.moveNumberMap()(3, 3), 0);
  EXPECT_EQ(game.moveNumberMap()(3, 4), 1);
  EXPECT_TRUE(game.cursorShown);
  EXPECT_EQ(game.whiteCount, 3);  // the panel keeps the last turn start's counts

  RetractMove(game);  // the human's own move: back to Black
  EXPECT_EQ(game.moveNumber, 0);
  EXPECT_EQ(game.humanSide, Black);
  EXPECT_EQ(game.sideToMove, Black);
  EXPECT_EQ(game.board, start);
  EXPECT_EQ(game.moveNumberMap(), Board{});

  // The cursor is put by exclusive-or: erasing it leaves exactly the position on screen.
  game.platform.Put(game.cursorX, game.cursorY, game.moveCursorSprite, PutMode::Xor);
  EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(start));
}

TEST(RetractMove, AMovePlayedAfterAPassGoesToItsMover) {
  TestGame t;
  Game& game = *t.game;
  game.humanSide = White;
  Play(game, Black, 3, 4);
  Play(game, Black, 5, 6);  // White passed in between (Black moved twice)
  game.sideToMove = White;
  RetractMove(game);
  EXPECT_EQ(game.humanSide, Black);
  EXPECT_EQ(game.sideToMove, Black);
  EXPECT_EQ(game.board, game.positionHistory[1]);
}

}  // namespace
}  // namespace kav5::test

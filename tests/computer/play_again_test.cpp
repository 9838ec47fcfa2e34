// Y at the game-over screen: the next game starts afresh, in-process with the supplied files.
#include <gtest/gtest.h>

#include <set>

#include "game/computer_turn.h"
#include "game/end_of_game.h"
#include "game/start_new_game.h"
#include "testkit/in_process.h"

namespace kav5::test {
namespace {

TEST(PlayAgain, YStartsAGameWithFreshClocksMovesWeightsAndBook) {
  // y at the game-over screen, then Enter in the menu of the new game.
  InProcess run = InProcess::Start("y<Enter>");
  run.platform().SetScreenMode(ScreenMode::Ega);
  Game game(run.platform());
  // What a finished NOVICE game leaves behind, with its book used up.
  game.humanSide = Black;
  game.blackCount = 40;
  game.whiteCount = 24;
  game.moveNumber = 33;
  game.moveNumberMap()(3, 4) = 1;
  game.whiteTime = 95;
  game.blackTime = 120;
  game.evalWeights = {0, 6, -2, 3, 8, 0};
  game.options.noBook = 1;
  game.bookRow = 0;
  game.passState = PassState::MustPass;

  ASSERT_EQ(EndOfGame(game), GameState::StartNewGame);
  ASSERT_EQ(StartNewGame(game), GameState::StartTurn);

  EXPECT_EQ(game.moveNumber, 0);
  EXPECT_EQ(game.moveNumberMap(), Board{});
  EXPECT_EQ(game.whiteTime, 0);
  EXPECT_EQ(game.blackTime, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(game.evalWeights[i], 1) << i;
  EXPECT_EQ(game.passState, PassState::None);
  // The supplied choices use book 1, so the book is in use again.
  EXPECT_EQ(game.options.noBook, 0);
  EXPECT_EQ(game.bookRow, 1);
  EXPECT_EQ(game.bookFileName, "wht1.pos");
  EXPECT_EQ(game.sideToMove, Black);
}

TEST(PlayAgain, ARandomBookIsDrawnFromOneToTwentyOne) {
  // With a fixed seed, reseeding from the clock keeps the sequence, so every draw is a new number.
  InProcess::Setup setup;
  setup.options.seed = 9;
  InProcess run = InProcess::Start("", setup);
  Game game(run.platform());
  game.options.randomBook = 1;
  game.options.bookNumber = 0;
  std::set<int> seen;
  for (int humanSide : {-1, 1}) {
    game.options.humanSide = static_cast<int16_t>(humanSide);
    for (int i = 0; i < 300; ++i) {
      LoadBookForGame(game);
      ASSERT_GE(game.bookNumber, 1);
      ASSERT_LE(game.bookNumber, 21);
      EXPECT_EQ(game.bookFileName, BookFileName(humanSide, game.bookNumber));
      seen.insert(game.bookNumber);
    }
  }
  EXPECT_EQ(seen.size(), 21u);
}

}  // namespace
}  // namespace kav5::test

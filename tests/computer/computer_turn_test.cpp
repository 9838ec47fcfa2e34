// The computer's turn in-process: the book gate, the end of book play, the weights, passes, the
// end of the game, the clock and the ordering pass before deep searches.
#include "game/computer_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/book_file.h"
#include "game/weight_noise.h"
#include "platform/screen.h"
#include "platform/text_readback.h"
#include "tests/computer/game_fixture.h"

namespace kav5::test {
namespace {

// White (the computer) to move with 27 empty squares; (7,2) is legal for White, (1,5) is an
// empty square that turns nothing.
const char* const k27Empty = "-XO-----XXX--O----OXOO-OOOXOXOOX-XOOOOX---XOOXX---OXX-X---O-X-X-";
// White has discs but no move; Black's only move is (3,4).
const char* const kWhiteMustPass = "---X-------O------------------------O---------X-X-------------X-";
// Neither side can move.
const char* const kNobodyMoves = "-O----O----X-------X----------------------------X-----------X---";
// White to move with 12 empty squares.
const char* const k12Empty = "---OXXO---OOXXOO-OOXXXOO-OXOXXXOOOOOOOXOOOXXXXXOO-OXX-XX--XXXXXX";

BookEntry Entry(const Board& board, int16_t response) {
  BookEntry e;
  e.rowCode = EncodeRows(board);
  e.response = response;
  return e;
}

class ComputerTurnTest : public GameFixture {
 protected:
  // A computer (White) turn from `board` after `think_s` seconds on the clock.
  GameState Turn(const Board& board, int think_s = 0) {
    game->board = board;
    game->positionHistory[game->moveNumber] = board;
    game->sideToMove = White;
    PrepareTurn();
    presenter->seconds += think_s;
    presenter->timer_seconds += think_s;
    return ComputerTurn(*game);
  }
};

TEST(DrawWeight, RoundsHalvesToEvenOverTheLevelsRanges) {
  struct Case {
    int level;
    double r;
    int weight;
  } cases[] = {{1, 0.0, 1},  {1, 0.1, 2},   {1, 0.3, 2},  {1, 0.5, 4},  {1, 0.9999, 6},
               {2, 0.0, -2}, {2, 0.05, -2}, {2, 0.25, 0}, {2, 0.35, 2}, {2, 0.9999, 8}};
  for (const Case& c : cases) EXPECT_EQ(DrawWeight(c.level, c.r), c.weight) << c.level << " " << c.r;
}

TEST_F(ComputerTurnTest, WithTwentySevenEmptySquaresTheBookMoveIsPlayedWithValueZero) {
  game->bookTable.entries = {Entry(BoardOf(k27Empty), 72)};
  game->moveValue = 55;
  EXPECT_EQ(Turn(BoardOf(k27Empty), 3), GameState::StartTurn);
  EXPECT_EQ(game->moveNumber, 1);
  EXPECT_EQ(game->board(7, 2), White);
  EXPECT_EQ(game->moveRecord[1].value, 0);
  EXPECT_EQ(game->moveRecord[1].signedRow, 7);
  EXPECT_NE(game->bookRow, 0);
  EXPECT_EQ(game->options.noBook, 0);
  EXPECT_EQ(game->sideToMove, Black);
  EXPECT_FLOAT_EQ(game->whiteTime, 3);
}

TEST_F(ComputerTurnTest, ABookReplyThatIsNotALegalMoveEndsTheBookAndTheEnginePlays) {
  // (9,0) and (1,9) lie off the board; (1,2) holds a Black disc beside lines White could close;
  // (1,5) is empty but turns nothing.
  for (int response : {90, 19, 12, 15}) {
    SCOPED_TRACE(response);
    game->moveNumber = 0;
    game->options.noBook = 0;
    game->bookRow = 1;
    game->bookTable.entries = {Entry(BoardOf(k27Empty), static_cast<int16_t>(response))};
    EXPECT_EQ(Turn(BoardOf(k27Empty)), GameState::StartTurn);
    EXPECT_EQ(game->moveNumber, 1);
    EXPECT_GE(game->moveRow, 1);
    EXPECT_LE(game->moveRow, 8);
    EXPECT_GE(game->moveCol, 1);
    EXPECT_LE(game->moveCol, 8);
    EXPECT_EQ(game->board(game->moveRow, game->moveCol), White);
    EXPECT_EQ(game->options.noBook, 1);
    EXPECT_EQ(game->sideToMove, Black);
  }
}

// F5 hands the computer the move straight from the human's key loop, after any take-backs: the
// turn counts the board as it stands, not as the last turn start left the counts and the list.
TEST_F(ComputerTurnTest, TheTurnWorksOnTheBoardAsItStandsNotOnTheLastTurnStart) {
  game->options.noBook = 1;
  game->options.endgameThreshold = 14;
  const Board board = BoardOf(k12Empty);
  game->board = board;
  game->sideToMove = White;
  PrepareTurn();
  ComputerTurn(*game);
  ASSERT_EQ(game->moveNumber, 1);
  const int16_t row = game->moveRow, column = game->moveCol, value = game->moveValue;

  // Take the move back as F2 does, leaving the counts and the list of the turn start after it.
  PrepareTurn();
  game->board = board;
  game->moveNumber = 0;
  game->sideToMove = White;
  game->moveRow = game->moveCol = 4;
  ComputerTurn(*game);
  EXPECT_EQ(game->moveNumber, 1);
  EXPECT_EQ(game->moveRow, row);
  EXPECT_EQ(game->moveCol, column);
  EXPECT_EQ(game->moveValue, value);
}

TEST_F(ComputerTurnTest, WithTwentySixEmptySquaresTheBookIsNotConsultedAndEnds) {
  Board board = BoardOf(k27Empty);
  board(1, 8) = Black;  // 26 empty squares now
  // Consulted, the book would name a square that turns nothing and no disc would be placed.
  game->bookTable.entries = {Entry(board, 15)};
  EXPECT_EQ(Turn(board), GameState::StartTurn);
  EXPECT_EQ(game->moveNumber, 1);
  EXPECT_EQ(game->options.noBook, 1);
  EXPECT_EQ(game->bookRow, 0);
}

TEST_F(ComputerTurnTest, AFailedLookupEndsBookPlayForTheGame) {
  Board in_book = BoardOf(k27Empty);
  in_book(1, 3) = 0;  // 28 empty squares, not a reflection of the board played on
  game->bookTable.entries = {Entry(in_book, 15)};
  Turn(BoardOf(k27Empty));
  EXPECT_EQ(game->options.noBook, 1);
  EXPECT_EQ(game->moveNumber, 1);

  Turn(in_book);  // now in the book, but no longer looked up: the engine plays a real move
  EXPECT_EQ(game->moveNumber, 2);
}

TEST_F(ComputerTurnTest, TheBookOfTheOtherColourGivesNoMoveAndEndsTheBook) {
  game->bookTable.entries = {Entry(BoardOf(k27Empty), -72)};
  Turn(BoardOf(k27Empty));
  EXPECT_EQ(game->options.noBook, 1);
  EXPECT_EQ(game->moveNumber, 1);  // the engine's move
}

TEST_F(ComputerTurnTest, TheWeightsAreRedrawnOnlyAtTheLowerLevels) {
  game->options.noBook = 1;
  Turn(BoardOf(k27Empty));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(game->evalWeights[i], 1);

  bool any_changed = false;
  for (int level = 1; level <= 2; ++level) {
    game->options.randomLevel = static_cast<int16_t>(level);
    for (int turn = 0; turn < 3; ++turn) {
      Turn(BoardOf(k27Empty));
      for (int i = 1; i <= 5; ++i) {
        EXPECT_GE(game->evalWeights[i], level == 1 ? 1 : -2);
        EXPECT_LE(game->evalWeights[i], level == 1 ? 6 : 8);
        any_changed = any_changed || game->evalWeights[i] != 1;
      }
    }
  }
  EXPECT_TRUE(any_changed);
}

TEST_F(ComputerTurnTest, WithoutAMoveTheComputerPassesAndItsClockStillRuns) {
  game->options.noBook = 1;
  const Board before = BoardOf(kWhiteMustPass);
  EXPECT_EQ(Turn(before, 4), GameState::StartTurn);
  EXPECT_EQ(game->board, before);
  EXPECT_EQ(game->moveNumber, 0);
  EXPECT_EQ(game->moveRow, 0);
  EXPECT_EQ(game->passState, PassState::None);
  EXPECT_FLOAT_EQ(game->whiteTime, 4);
  EXPECT_EQ(game->sideToMove, Black);
}

TEST_F(ComputerTurnTest, WhenNeitherSideCanMoveTheGameEndsWithoutClockOrHandOver) {
  game->options.noBook = 1;
  EXPECT_EQ(Turn(BoardOf(kNobodyMoves), 4), GameState::EndOfGame);
  EXPECT_EQ(game->passState, PassState::GameOver);
  EXPECT_FLOAT_EQ(game->whiteTime, 0);
  EXPECT_EQ(game->sideToMove, White);
}

// The turn is timed on the monotonic clock, whatever the time of day does meanwhile.
TEST_F(ComputerTurnTest, ATurnIsChargedItsRealLengthWhateverTheTimeOfDayDoes) {
  const struct {
    const char* what;
    int from, to;  // the time of day at the turn's start and end
  } cases[] = {
      {"across midnight", 86390, 5},
      {"summer time ends (the clock goes back an hour)", 9000, 5415},
      {"summer time starts (the clock goes forward an hour)", 7200, 10815},
      {"a clock set back by hand to the day before", 43200, 43100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->bookTable.entries = {Entry(BoardOf(k27Empty), 72)};
    game->bookRow = 1;
    game->options.noBook = 0;
    game->moveNumber = 0;
    game->whiteTime = 100;
    game->board = BoardOf(k27Empty);
    game->positionHistory[0] = game->board;
    game->sideToMove = White;
    presenter->seconds = c.from;
    PrepareTurn();
    presenter->seconds = c.to;
    presenter->timer_seconds += 15;
    ComputerTurn(*game);
    EXPECT_FLOAT_EQ(game->whiteTime, 115);
    EXPECT_FLOAT_EQ(game->turnStart, static_cast<float>(platform->TimerSeconds()));
  }
}

TEST_F(ComputerTurnTest, FOneDuringTheSearchQuits) {
  game->options.noBook = 1;
  presenter->poll_keys = {FunctionKey(1), FunctionKey(1)};
  EXPECT_EQ(Turn(BoardOf(k27Empty)), GameState::Quit);
  EXPECT_EQ(game->moveNumber, 0);
}

TEST_F(ComputerTurnTest, TheMessageRowNamesTheComputersColour) {
  game->options.noBook = 1;
  Turn(BoardOf(kWhiteMustPass));
  const std::vector<std::string> rows = ReadBackText(platform->screen().CurrentFrame());
  EXPECT_EQ(rows[0].substr(9, 56), "            Computer Thinking - To move: White          ");
}

// What the program shows while it chooses its move, when nothing reads a key before the move is
// played (a book move, a solve) or only the search's polls do: every picture shown (a window or
// terminal would show the same), with the number of moves played at that moment.
TEST_F(ComputerTurnTest, TheMessageAndTheThinkingBoxesAreShownBeforeTheMoveIsPlayed) {
  const struct {
    const char* what;
    const char* board;
    bool book;
    int endgameThreshold;
    std::vector<const char*> rows12to14;  // the box expected in a picture before the move; empty: none
  } cases[] = {
      {"book move", k27Empty, true, 8, {}},
      {"solve", k12Empty, false, 12, {"▌ Perfect ▐", "▌ Endgame ▐", "▌ Solving.▐"}},
      {"search", k12Empty, false, 8, {"▌  Value  ▐"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform->SetScreenMode(ScreenMode::Ega);
    game->moveNumber = 0;
    game->bookRow = 1;
    game->options.noBook = c.book ? 0 : 1;
    game->bookTable.entries = {Entry(BoardOf(k27Empty), 72)};
    game->options.showThinking = 1;
    game->options.endgameThreshold = static_cast<int16_t>(c.endgameThreshold);
    struct Shown {
      std::vector<std::string> rows;
      int moves_played;
    };
    std::vector<Shown> shown;
    presenter->on_present = [&](const Frame& frame) {
      shown.push_back({ReadBackText(frame), game->moveNumber});
    };
    EXPECT_EQ(Turn(BoardOf(c.board)), GameState::StartTurn);
    presenter->on_present = nullptr;
    ASSERT_EQ(game->moveNumber, 1);
    ASSERT_FALSE(shown.empty()) << "nothing was shown";
    EXPECT_EQ(shown.front().moves_played, 0);
    EXPECT_EQ(shown.front().rows[0].substr(9, 56),
              "            Computer Thinking - To move: White          ");
    if (c.rows12to14.empty()) continue;
    bool box_seen = false;
    for (const Shown& picture : shown) {
      bool box = picture.moves_played == 0;
      for (size_t k = 0; k < c.rows12to14.size(); ++k)
        box = box && picture.rows[11 + k].rfind(std::string("  ") + c.rows12to14[k], 0) == 0;
      box_seen = box_seen || box;
    }
    EXPECT_TRUE(box_seen) << "the box was not shown before the move";
  }
}

// Whether text cell (row, column) of the EGA screen shows "▀": the upper half of the cell lit, the
// lower half dark.
bool UpperHalfBlockAt(Platform& platform, int row, int column) {
  const int x = (column - 1) * 8;
  const int top = (row - 1) * 14;
  for (int dx = 0; dx < 8; ++dx) {
    if (platform.PixelAt(x + dx, top) == 0 || platform.PixelAt(x + dx, top + 13) != 0) return false;
  }
  return true;
}

// The short ordering search draws a 2-ply box (bottom border on row 17), which stays on screen
// while the deep search runs; at 4 plies there is no such pass.
TEST_F(ComputerTurnTest, DepthsFiveToSevenRunTheTwoPlyOrderingSearchFirst) {
  for (int depth = 4; depth <= 7; ++depth) {
    SCOPED_TRACE(depth);
    platform->SetScreenMode(ScreenMode::Ega);
    game->options.noBook = 1;
    game->options.showThinking = 1;
    game->options.endgameThreshold = 8;
    game->searchDepth = static_cast<int16_t>(depth);
    game->moveNumber = 0;
    bool two_ply_box_seen = false;
    presenter->on_poll = [&] {
      two_ply_box_seen =
          two_ply_box_seen || (UpperHalfBlockAt(*platform, 17, 3) && UpperHalfBlockAt(*platform, 17, 13));
    };
    EXPECT_EQ(Turn(BoardOf(k12Empty)), GameState::StartTurn);
    EXPECT_EQ(game->moveNumber, 1);
    EXPECT_EQ(two_ply_box_seen, depth > 4);
    presenter->on_poll = nullptr;
  }
}

}  // namespace
}  // namespace kav5::test

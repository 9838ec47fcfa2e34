// PlayMove: the move rule, the drawing of the turned discs and the records of the move.
#include "game/rules.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace kav5::test {
namespace {

// One row of the table: a position, a mover, a square, and the position expected after the move.
struct MoveCase {
  const char* name;
  const char* before;
  int16_t side;
  int16_t row, column;
  const char* after;  // nullptr: the move is illegal
};

// North, east and south-west close; west is broken by an empty square, south runs into the edge
// and north-west starts on an own disc: only the closed lines turn.
constexpr const char* kManyLines = "-------- -------- ----X--- ---XO--- ---O-OOX ---OO--- --X-O--- ----O---";

// In CornerLooksOnlyIntoTheBoard, White at (1,1) turns (1,2) along the row, and turns (2,2) and
// (3,3) on the diagonal, which (4,4) closes. (2,1) stays Black because (3,1) is empty. In
// OwnDiscNextToTheSquare the square's only neighbour is already White, so there is no line to
// close. In WholeRowAlongTheEdge the White disc at (8,1) closes all six.
const MoveCase kMoveCases[] = {
    {"SeveralDirectionsAtOnce", kManyLines, Black, 5, 5,
     "-------- -------- ----X--- ---XX--- ---OXXXX ---XO--- --X-O--- ----O---"},
    {"CornerLooksOnlyIntoTheBoard", "-XO----- XX------ --X----- ---O---- -------- -------- -------- --------",
     White, 1, 1, "OOO----- XO------ --O----- ---O---- -------- -------- -------- --------"},
    {"BrokenAndEdgeLinesOnly", kManyLines, Black, 5, 3, nullptr},
    {"LineToTheEdgeTurnsNothing", "-------- -------- -------- -------- -------- -------- -------- -OOOOOOO",
     Black, 8, 1, nullptr},
    {"OwnDiscNextToTheSquare", "-------- -------- -------- -------- -------- -------- -------- XOOOOOO-",
     White, 8, 8, nullptr},
    {"WholeRowAlongTheEdge", "-------- -------- -------- -------- -------- -------- -------- OXXXXXX-", White,
     8, 8, "-------- -------- -------- -------- -------- -------- -------- OOOOOOOO"},
    {"NoNeighbourAtAll", kManyLines, White, 1, 8, nullptr},
};

class PlayMoveCases : public ::testing::TestWithParam<MoveCase> {};

// A nonzero move value is set so that the record shows whether it is signed by the mover.
TEST_P(PlayMoveCases, TurnsExactlyTheClosedLines) {
  const MoveCase& c = GetParam();
  TestGame t;
  Game& game = *t.game;
  // SetPosition also draws the position, so the screen checks below compare against it.
  t.SetPosition(BoardOf(c.before));
  game.sideToMove = c.side;
  game.moveRow = c.row;
  game.moveCol = c.column;
  game.moveValue = 7;

  const int16_t legal = PlayMove(game);

  // A refused move must leave no trace: the board, the screen, the move count, the move-number map
  // and the first record all stay as they were.
  if (c.after == nullptr) {
    EXPECT_EQ(legal, 0);
    EXPECT_EQ(BoardText(game.board), BoardText(BoardOf(c.before)));
    EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(BoardOf(c.before)));
    EXPECT_EQ(game.moveNumber, 0);
    EXPECT_EQ(game.moveNumberMap()(c.row, c.column), 0);
    EXPECT_EQ(game.moveRecord[1].signedRow, 0);
    return;
  }
  EXPECT_EQ(legal, 1);
  EXPECT_EQ(BoardText(game.board), BoardText(BoardOf(c.after)));
  EXPECT_EQ(BoardText(t.BoardOnScreen()), BoardText(BoardOf(c.after)));
  EXPECT_EQ(game.moveNumber, 1);
  EXPECT_EQ(game.positionHistory[1], game.board);
  EXPECT_EQ(game.moveNumberMap()(c.row, c.column), 1);
  // Black is negative in both fields: Black at (5,5) records row -5 and value -7.
  EXPECT_EQ(game.moveRecord[1].value, c.side * 7);
  EXPECT_EQ(game.moveRecord[1].signedRow, c.side * c.row);
  EXPECT_EQ(game.moveRecord[1].column, c.column);
}

// The parameter names become the test names.
INSTANTIATE_TEST_SUITE_P(Rules, PlayMoveCases, ::testing::ValuesIn(kMoveCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A short game: every move is numbered in the map, kept in the history and signed by its mover.
TEST(PlayMove, RecordsEveryMoveOfAGame) {
  TestGame t;
  Game& game = *t.game;
  const Board start = game.board;
  struct Step {
    int16_t side, row, column, value;
  };
  // The values include zero and a negative value: Black's -4 is recorded as 4, and White's 12 as
  // 12.
  const Step steps[] = {{Black, 3, 4, 0}, {White, 3, 3, 12}, {Black, 4, 3, -4}, {White, 5, 3, 3}};
  int16_t number = 0;
  for (const Step& step : steps) {
    game.sideToMove = step.side;
    game.moveRow = step.row;
    game.moveCol = step.column;
    game.moveValue = step.value;
    ASSERT_EQ(PlayMove(game), 1) << step.row << "," << step.column;
    ++number;
    EXPECT_EQ(game.moveNumber, number);
    EXPECT_EQ(game.positionHistory[static_cast<size_t>(number)], game.board);
    EXPECT_EQ(game.moveNumberMap()(step.row, step.column), number);
    const MoveRecordEntry& record = game.moveRecord[static_cast<size_t>(number)];
    EXPECT_EQ(record.value, step.side * step.value);
    EXPECT_EQ(record.signedRow, step.side * step.row);
    // The sign of the row carries the mover: negative for Black, positive for White.
    EXPECT_EQ(record.signedRow < 0, step.side == Black);
    EXPECT_EQ(record.column, step.column);
  }
  // History entry 0 keeps the start position through all four moves.
  EXPECT_EQ(game.positionHistory[0], start);
  EXPECT_EQ(BoardText(game.board),
            BoardText(BoardOf("-------- -------- --OX---- --OXX--- --OOO--- -------- -------- --------")));
}

// After Black's first move, White at (1,1) has no neighbour and is refused; the move count, the
// board and history entry 1 stay as they were.
TEST(PlayMove, RefusedMoveLeavesTheRecordsOfEarlierMoves) {
  TestGame t;
  Game& game = *t.game;
  game.sideToMove = Black;
  game.moveRow = 3;
  game.moveCol = 4;
  ASSERT_EQ(PlayMove(game), 1);
  const Board after = game.board;
  game.sideToMove = White;
  game.moveRow = 1;
  game.moveCol = 1;
  EXPECT_EQ(PlayMove(game), 0);
  EXPECT_EQ(game.moveNumber, 1);
  EXPECT_EQ(game.board, after);
  EXPECT_EQ(game.positionHistory[1], after);
}

}  // namespace
}  // namespace kav5::test

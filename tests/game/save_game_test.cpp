// The saved game: the record layout of "kav5.sav", the saved-game fields of "kav5.par", the
// restore, and damaged or impossible files that the restore refuses with nothing changed.
#include "game/save_game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rules.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
#include "tests/game/game_fixture.h"

namespace kav5::test {
namespace {

// There are twenty-three fields. As the file comparisons below show, SaveGame sets field 17 to 1,
// and sets field 18 to 1 when Black is to move and to 0 when White is.
constexpr const char* kSettings = " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  0  0  0  0  1 \r\n";

// Plays the four moves of a short game from the start position.
void PlayOpening(Game& game) {
  const int16_t moves[][3] = {{Black, 3, 4}, {White, 3, 3}, {Black, 4, 3}, {White, 5, 3}};
  for (const auto& move : moves) {
    game.sideToMove = move[0];
    game.moveRow = move[1];
    game.moveCol = move[2];
    // The value is ten times the row, so White's move at (5,3) is recorded as 50.
    game.moveValue = static_cast<int16_t>(move[1] * 10);
    ASSERT_EQ(PlayMove(game), 1);
  }
}

// Gives the word index where each part starts for a game of `moves` moves. The side to move is at
// 0, the count at 1 and the 64-word move-number map at 2. Then come moves + 1 history boards of 64
// words from index 66, and three words per record. The total is 130 + 67 * moves, which is 398 for
// 4 moves.
size_t Offset(int moves, int part) {  // 1 side, 2 count, 3 map, 4 history, 5 records
  const size_t starts[] = {0, 0, 1, 2, 66, 66 + 64 * static_cast<size_t>(moves + 1)};
  return starts[part];
}

TEST(SavedGame, HoldsTheRecordsInTheirOrder) {
  TestGame t;
  Game& game = *t.game;
  game.sideToMove = White;
  std::vector<int16_t> words = EncodeSavedGame(game);
  // With no moves the file holds the side, the count, the map and history entry 0: 2 + 64 + 64 =
  // 130.
  EXPECT_EQ(words.size(), 130u);

  PlayOpening(game);
  words = EncodeSavedGame(game);
  ASSERT_EQ(words.size(), 130u + 67 * 4);
  EXPECT_EQ(words[Offset(4, 1)], game.sideToMove);
  EXPECT_EQ(words[Offset(4, 2)], 4);
  EXPECT_EQ(words[Offset(4, 3) + 2 * 8 + 3], 1);                   // map (3,4): move 1
  EXPECT_EQ(words[Offset(4, 4) + 64 * 4 + 4 * 8 + 3 - 1], White);  // entry 4, (5,3)
  // MoveRecord 4: White's 5,3 with value 50.
  EXPECT_EQ(words[Offset(4, 5) + 9], 50);
  // Each record holds value, signed row and column, with record k at 3 * (k - 1). So record 4's
  // row and column sit at 10 and 11, and record 1's row sits at 1.
  EXPECT_EQ(words[Offset(4, 5) + 10], 5);
  EXPECT_EQ(words[Offset(4, 5) + 11], 3);
  EXPECT_EQ(words[Offset(4, 5) + 1], -3);  // Black's first move, row signed
}

TEST(SavedGame, TwentyMovesMake130Plus67TimesTwentyIntegers) {
  TestGame t;
  Game& game = *t.game;
  game.moveNumber = 20;
  // Only the count sets the length; the records do not have to be legal moves for the encoding.
  for (int k = 1; k <= 20; ++k) game.moveRecord[static_cast<size_t>(k)] = {0, 1, 1};
  EXPECT_EQ(EncodeSavedGame(game).size(), 130u + 67 * 20);
}

class SaveGameFiles : public ::testing::Test {
 protected:
  // The parameter file that SaveGame writes comes out as kSettings with the saved-game fields
  // changed, so savedSettings is loaded from kSettings first.
  void SetUp() override {
    t.WriteFile("kav5.par", kSettings);
    t.game->savedSettings = ReadParameterFile(*t.platform);
  }
  TestGame t;
};

TEST_F(SaveGameFiles, WorksWithoutAnOldFileAndMarksTheParameterFile) {
  Game& game = *t.game;
  ASSERT_FALSE(std::filesystem::exists(t.dir / "kav5.sav"));
  game.sideToMove = Black;
  SaveGame(game);
  // 260 bytes are the 130 words of a game with no moves, at two bytes each.
  EXPECT_EQ(t.ReadFile("kav5.sav").size(), 260u);
  EXPECT_EQ(t.ReadFile("kav5.par"),
            " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  1  1  0  0  0  0  1 \r\n");

  PlayOpening(game);
  game.sideToMove = White;
  SaveGame(game);
  // The file is rewritten, not appended: 260 bytes plus 134 per move. Field 18 falls to 0 for
  // White to move while field 17 stays 1.
  EXPECT_EQ(t.ReadFile("kav5.sav").size(), 260u + 134 * 4);
  EXPECT_EQ(t.ReadFile("kav5.par"),
            " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  1  0  0  0  0  0  1 \r\n");
}

TEST_F(SaveGameFiles, RestoreShowsTheSavedPositionWithTheHumanToMove) {
  PlayOpening(*t.game);
  t.game->sideToMove = Black;
  SaveGame(*t.game);

  TestGame fresh;
  fresh.WriteFile("kav5.sav", t.ReadFile("kav5.sav"));
  Game& game = *fresh.game;
  game.humanSide = White;  // the menu's colour wins over the saved side to move
  game.options.restoreSaved = 1;
  std::string error;
  const std::optional<SavedGame> saved = ReadSavedGame(fresh.platform->files(), &error);
  ASSERT_TRUE(saved) << error;
  RestoreGame(game, *saved);

  EXPECT_EQ(game.moveNumber, 4);
  EXPECT_EQ(game.board, t.game->board);
  EXPECT_EQ(BoardText(fresh.BoardOnScreen()), BoardText(t.game->board));
  // The saved side to move was Black; the restored game gives the move to the human, White.
  EXPECT_EQ(game.sideToMove, White);
  EXPECT_EQ(game.options.restoreSaved, 0);
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(game.positionHistory[static_cast<size_t>(k)], t.game->positionHistory[static_cast<size_t>(k)]);
  }
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(game.moveRecord[static_cast<size_t>(k)].signedRow,
              t.game->moveRecord[static_cast<size_t>(k)].signedRow);
    EXPECT_EQ(game.moveRecord[static_cast<size_t>(k)].value,
              t.game->moveRecord[static_cast<size_t>(k)].value);
  }
  EXPECT_EQ(game.moveNumberMap(), t.game->moveNumberMap());
}

// A copy of `words` with the integer at `index` set to `value`.
std::vector<int16_t> With(std::vector<int16_t> words, size_t index, int16_t value) {
  // `words` arrived as a copy, so each case changes only its own vector.
  words.at(index) = value;
  return words;
}

TEST(ReadSavedGame, RefusesAFileThatIsNotAWholeGameOrAGameThatCannotExist) {
  TestGame source;
  PlayOpening(*source.game);
  const std::vector<int16_t> good = EncodeSavedGame(*source.game);
  const auto square = [](int entry, int row, int column) {  // of PositionHistory entry `entry`
    return Offset(4, 4) + 64 * static_cast<size_t>(entry) + 8 * static_cast<size_t>(row - 1) +
           static_cast<size_t>(column - 1);
  };
  // 60 moves, every position the start position: the ranges hold, but 60 moves cannot leave 60
  // squares empty (and play would run past the end of the history).
  std::vector<int16_t> sixty = {Black, 60};
  // The side and the count are followed by an all-zero move-number map.
  sixty.resize(2 + 64, 0);
  for (int k = 0; k <= 60; ++k) {
    for (int i = 0; i < 64; ++i) sixty.push_back(source.game->positionHistory[0](i / 8 + 1, i % 8 + 1));
  }
  // The records alternate Black and White, each on row 3, column 4 with value 0, so every field
  // lies in its range.
  for (int k = 1; k <= 60; ++k) sixty.insert(sixty.end(), {0, static_cast<int16_t>(k % 2 == 1 ? -3 : 3), 4});

  // Index 70 is history entry 0, square (1,5). The record edits do two things: one moves White's
  // second move to column 4, onto the square (3,4) that Black took at move 1; the other writes
  // record 1's row as +3, marking Black's move as White's.
  const struct {
    const char* name;
    std::vector<int16_t> words;
    const char* reason;
  } cases[] = {
      {"one integer short", std::vector<int16_t>(good.begin(), good.end() - 1), "cut short"},
      {"count 65", With(good, 1, 65), "move count 65 is outside 0..64"},
      {"count -1", With(good, 1, -1), "move count -1 is outside 0..64"},
      {"count larger than the file", With(good, 1, 5), "cut short"},
      {"no count at all", {1}, "too short"},
      {"a square value of 2", With(good, 70, 2), "bad square value"},
      {"a recorded row of 0", With(good, Offset(4, 5) + 1, 0), "bad move record"},
      {"a recorded column of 9", With(good, Offset(4, 5) + 2, 9), "bad move record"},
      {"60 moves that leave 60 squares empty", sixty, "60 moves cannot leave 60 squares empty"},
      {"a position with a disc more", With(good, square(1, 1, 1), Black), "position 1 does not lead"},
      {"a position with a disc less", With(good, square(2, 3, 4), 0), "position 2 does not lead"},
      {"a disc taken off the board later", With(With(good, square(0, 1, 1), Black), square(0, 4, 4), 0),
       "position 0 does not lead"},
      {"a move on a square taken before it", With(good, Offset(4, 5) + 3 + 2, 4),  // White (3,4)
       "move 2 does not fit"},
      {"a move recorded for the wrong colour", With(good, Offset(4, 5) + 1, 3), "move 1 does not fit"},
  };
  // Each case uses a fresh game directory, and the reason is matched as a substring of the error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    const std::vector<uint8_t> bytes = BytesFromWords(c.words);
    const std::string file(bytes.begin(), bytes.end());
    t.WriteFile("kav5.sav", file);
    std::string error;
    EXPECT_FALSE(ReadSavedGame(t.platform->files(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused file stays on disk byte for byte.
    EXPECT_EQ(t.ReadFile("kav5.sav"), file);
  }
}

TEST(ReadSavedGame, AMissingFileIsReportedNotThrown) {
  TestGame t;
  std::string error;
  EXPECT_FALSE(ReadSavedGame(t.platform->files(), &error));
  // The system's message comes back through the error string, and ReadSavedGame returns nothing.
  EXPECT_EQ(error, "No such file or directory");
}

// Black at (3,4) is legal on the start position, so only the full history can make PlayMove refuse
// it.
TEST(PlayMove, NeverWritesPastTheHistory) {
  TestGame t;
  Game& game = *t.game;
  game.moveNumber = kHistoryMoves;  // as a game of impossible length would leave it
  game.sideToMove = Black;
  game.moveRow = 3;
  game.moveCol = 4;
  const Board before = game.board;
  EXPECT_EQ(PlayMove(game), 0);
  EXPECT_EQ(game.moveNumber, kHistoryMoves);
  EXPECT_EQ(game.board, before);
}

}  // namespace
}  // namespace kav5::test

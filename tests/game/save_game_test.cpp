// The saved game: the record layout of "kav5.sav", the saved-game fields of "kav5.par", the
// restore, and damaged files that must stop the program with nothing changed.
#include "game/save_game.h"

#include <gtest/gtest.h>

#include "game/rules.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
#include "tests/game/game_fixture.h"

namespace kav5::test {
namespace {

constexpr const char* kSettings = " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  0  0  0  0  1 \r\n";

// Plays the four moves of a short game from the start position.
void PlayOpening(Game& game) {
  const int16_t moves[][3] = {{Black, 3, 4}, {White, 3, 3}, {Black, 4, 3}, {White, 5, 3}};
  for (const auto& move : moves) {
    game.sideToMove = move[0];
    game.moveRow = move[1];
    game.moveCol = move[2];
    game.moveValue = static_cast<int16_t>(move[1] * 10);
    ASSERT_EQ(PlayMove(game), 1);
  }
}

size_t Offset(int moves, int part) {  // 1 side, 2 count, 3 map, 4 history, 5 records
  const size_t starts[] = {0, 0, 1, 2, 66, 66 + 64 * static_cast<size_t>(moves + 1)};
  return starts[part];
}

TEST(SavedGame, HoldsTheRecordsInTheirOrder) {
  TestGame t;
  Game& game = *t.game;
  game.sideToMove = White;
  std::vector<int16_t> words = EncodeSavedGame(game);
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
  EXPECT_EQ(words[Offset(4, 5) + 10], 5);
  EXPECT_EQ(words[Offset(4, 5) + 11], 3);
  EXPECT_EQ(words[Offset(4, 5) + 1], -3);  // Black's first move, row signed
}

TEST(SavedGame, TwentyMovesMake130Plus67TimesTwentyIntegers) {
  TestGame t;
  Game& game = *t.game;
  game.moveNumber = 20;
  for (int k = 1; k <= 20; ++k) game.moveRecord[static_cast<size_t>(k)] = {0, 1, 1};
  EXPECT_EQ(EncodeSavedGame(game).size(), 130u + 67 * 20);
}

class SaveGameFiles : public ::testing::Test {
 protected:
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
  EXPECT_EQ(t.ReadFile("kav5.sav").size(), 260u);
  EXPECT_EQ(t.ReadFile("kav5.par"),
            " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  1  1  0  0  0  0  1 \r\n");

  PlayOpening(game);
  game.sideToMove = White;
  SaveGame(game);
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
  RestoreGame(game);

  EXPECT_EQ(game.moveNumber, 4);
  EXPECT_EQ(game.board, t.game->board);
  EXPECT_EQ(BoardText(fresh.BoardOnScreen()), BoardText(t.game->board));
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

TEST(RestoreGame, ADamagedFileStopsWithNothingChanged) {
  TestGame source;
  PlayOpening(*source.game);
  const std::vector<int16_t> good = EncodeSavedGame(*source.game);

  const struct {
    const char* name;
    std::vector<int16_t> words;
  } cases[] = {
      {"one integer short", std::vector<int16_t>(good.begin(), good.end() - 1)},
      {"count 61",
       [&] {
         auto w = good;
         w[1] = 61;
         return w;
       }()},
      {"count -1",
       [&] {
         auto w = good;
         w[1] = -1;
         return w;
       }()},
      {"count larger than the file",
       [&] {
         auto w = good;
         w[1] = 5;
         return w;
       }()},
      {"no count at all", {1}},
      {"a square value of 2",
       [&] {
         auto w = good;
         w[70] = 2;
         return w;
       }()},
      {"a recorded row of 0",
       [&] {
         auto w = good;
         w[Offset(4, 5) + 1] = 0;
         return w;
       }()},
      {"a recorded column of 9",
       [&] {
         auto w = good;
         w[Offset(4, 5) + 2] = 9;
         return w;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t;
    const std::vector<uint8_t> bytes = BytesFromWords(c.words);
    const std::string file(bytes.begin(), bytes.end());
    t.WriteFile("kav5.sav", file);
    t.WriteFile("kav5.par", kSettings);
    const Board before = t.game->board;
    try {
      RestoreGame(*t.game);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), "kav5.sav");
      EXPECT_FALSE(error.reason().empty());
    }
    EXPECT_EQ(t.game->moveNumber, 0);
    EXPECT_EQ(t.game->board, before);
    EXPECT_EQ(t.ReadFile("kav5.sav"), file);
    EXPECT_EQ(t.ReadFile("kav5.par"), kSettings);
  }
}

TEST(RestoreGame, AMissingFileIsAFileError) {
  TestGame t;
  EXPECT_THROW(RestoreGame(*t.game), FileError);
}

}  // namespace
}  // namespace kav5::test

// Each supplied book in play: the real program, headless, with a parameter file that chooses the
// book and gives the human the other colour. The human plays the book's main line; every computer
// move while 27 or more squares are empty must be the book's reply, recorded with the value 0 that
// marks a book move. F3 saves the game so that "kav5.sav" shows what was played.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "books/book_screen.h"
#include "game/data_file.h"
#include "platform/files.h"
#include "testkit/cursor_keys.h"
#include "testkit/headless_run.h"
#include "tests/supplied/supplied_books.h"

namespace kav5::test {
namespace {

struct PlayedMove {
  int16_t colour;
  Square square;
  bool computer;
};

// MASTER at 4 plies, a new game, thinking hidden, the given human side and book.
std::string ParameterFile(int16_t humanSide, int book) {
  const int fields[23] = {0,
                          0,
                          1,
                          0,
                          1,
                          humanSide == Black ? 1 : 0,
                          humanSide == White ? 1 : 0,
                          0,
                          0,
                          1,
                          0,
                          0,
                          0,
                          0,
                          1,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          book};
  std::string text;
  for (int f : fields) text += " " + std::to_string(f) + " ";
  return text + "\r\n";
}

// The game from the start: for a white book the human's first move leads to the root.
std::vector<PlayedMove> MainLineGame(const SuppliedBook& book) {
  std::vector<PlayedMove> moves;
  const int16_t human = static_cast<int16_t>(-book.colour);
  if (book.colour == White) {
    const Board start = ReadDataFile(SuppliedFiles()).startBoard;
    for (int16_t r = 1; r <= 8; ++r) {
      for (int16_t c = 1; c <= 8; ++c) {
        Board next = start;
        if (PlayBookMoveOn(next, r, c, Black) && next == book.BoardOf(1))
          moves.push_back({Black, {r, c}, false});
      }
    }
  }
  const MainLine line = MainLineOf(book);
  for (int i = 1; i <= line.length; ++i) {
    moves.push_back({book.colour, book.ReplyOf(i), true});
    if (i < line.length) moves.push_back({human, line.otherMoves[static_cast<size_t>(i - 1)], false});
  }
  return moves;
}

class MainLineScenario : public ::testing::TestWithParam<int> {};

TEST_P(MainLineScenario, ComputerAnswersEveryMoveOfTheMainLineFromItsBook) {
  const std::vector<SuppliedBook> books = LoadSuppliedBooks();
  const SuppliedBook& book = books.at(static_cast<size_t>(GetParam()));
  SCOPED_TRACE(book.file);
  const std::vector<PlayedMove> moves = MainLineGame(book);
  ASSERT_GE(moves.size(), 20u);

  // The cursor starts at (4,4) and stands on the last move played, whoever played it.
  std::string keys = "<Enter>";
  Square cursor{4, 4};
  for (const PlayedMove& move : moves) {
    if (!move.computer)
      keys += CursorKeys(cursor.row, cursor.column, move.square.row, move.square.column) + "<Enter>";
    cursor = move.square;
  }
  keys += "<F3><F1>";
  const HeadlessResult r =
      RunHeadless({keys, {}, {{"kav5.par", ParameterFile(static_cast<int16_t>(-book.colour), book.number)}}});
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;

  const std::string bytes = r.File("kav5.sav");
  const std::vector<int16_t> words =
      WordsFromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_GE(words.size(), 2u);
  const int played = words[1];
  ASSERT_EQ(played, static_cast<int>(moves.size()));
  ASSERT_EQ(words.size(), 130u + 67u * static_cast<size_t>(played));
  const size_t records = 66 + 64 * static_cast<size_t>(played + 1);
  int bookMoves = 0;
  for (int k = 1; k <= played; ++k) {
    const PlayedMove& move = moves[static_cast<size_t>(k - 1)];
    const size_t at = records + 3 * static_cast<size_t>(k - 1);
    EXPECT_EQ(words[at + 1], move.colour * move.square.row) << "move " << k;
    EXPECT_EQ(words[at + 2], move.square.column) << "move " << k;
    if (move.computer) {
      EXPECT_EQ(words[at], 0) << "move " << k << " is not a book move";
      ++bookMoves;
    }
  }
  // The computer's last book move leaves fewer than 27 empty squares for its next turn.
  EXPECT_EQ(bookMoves, MainLineOf(book).length);
}

INSTANTIATE_TEST_SUITE_P(EveryBook, MainLineScenario, ::testing::Range(0, 42),
                         [](const ::testing::TestParamInfo<int>& book) {
                           return (book.param < 21 ? "wht" : "blk") + std::to_string(book.param % 21 + 1);
                         });

}  // namespace
}  // namespace kav5::test

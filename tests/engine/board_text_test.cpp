// Boards as text: one strict reading for the tool, the tests and the benchmarks.
#include "search/board_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testkit/boards.h"

namespace kav5 {
namespace {

// The start position as eight 8-character rows separated by spaces.
const std::string kStartRows = "-------- -------- -------- ---OX--- ---XO--- -------- -------- --------";

// Three spellings of the start position are checked: 64 unbroken squares, space-separated rows,
// and rows ended by \n or \r\n. All three must read as StartBoard.
TEST(BoardText, ReadsSquaresRowByRowWithBlanksAndLineEndsBetween) {
  for (const std::string& text :
       {std::string("---------------------------OX------XO---------------------------"), kStartRows,
        std::string("--------\n--------\n--------\n---OX---\r\n---XO---\n"
                    "--------\n--------\n--------\n")}) {
    const BoardTextResult r = ParseBoardText(text);
    ASSERT_TRUE(r.ok()) << text;
    EXPECT_EQ(r.board, StartBoard()) << text;
  }
}

// Stray characters are found before the squares are counted, so "?" in front of a full board is
// StrayCharacter, not WrongCount. The empty string counts 0 squares.
TEST(BoardText, StrayCharactersAndWrongCountsAreErrorsNeverEmptySquares) {
  const struct {
    std::string text;
    BoardTextError error;
  } cases[] = {
      {kStartRows + "|", BoardTextError::StrayCharacter},
      {"x" + kStartRows.substr(1), BoardTextError::StrayCharacter},  // lower case is no disc
      {"." + kStartRows.substr(1), BoardTextError::StrayCharacter},  // nor a dot an empty square
      {"?" + kStartRows, BoardTextError::StrayCharacter},            // reported before the count
      {kStartRows.substr(1), BoardTextError::WrongCount},            // 63 squares
      {kStartRows + "-", BoardTextError::WrongCount},                // 65
      {"", BoardTextError::WrongCount},
  };
  for (const auto& c : cases) {
    const BoardTextResult r = ParseBoardText(c.text);
    // The error is optional, so a case that parsed would fail here as a missing value.
    EXPECT_EQ(r.error, std::optional<BoardTextError>(c.error)) << '"' << c.text << '"';
  }
}

TEST(BoardText, FormatReadsBackToTheSameBoard) {
  Board board = StartBoard();
  board(1, 1) = Black;
  board(8, 8) = White;
  // The default format is 64 characters with no separators. test::BoardText splits rows with
  // spaces, and a '\n' separator still reads back to the same board.
  EXPECT_EQ(FormatBoardText(board), "X--------------------------OX------XO--------------------------O");
  EXPECT_EQ(test::BoardText(board),
            "X------- -------- -------- ---OX--- ---XO--- -------- -------- -------O");
  EXPECT_EQ(ParseBoardText(FormatBoardText(board, '\n')).board, board);
  // BoardOf throws std::invalid_argument for text that ParseBoardText rejects.
  EXPECT_THROW(test::BoardOf(kStartRows + "!"), std::invalid_argument);
}

}  // namespace
}  // namespace kav5

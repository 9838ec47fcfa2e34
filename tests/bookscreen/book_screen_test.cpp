// The book screen's pure rules (moves with flips, orientations, the pack, what leaving writes,
// stored names) and its square entry and name prompt, run through BookTools.
#include "books/book_screen.h"

#include <gtest/gtest.h>

#include "books/book_editor.h"
#include "books/book_screen_panels.h"
#include "books/flashcard_test.h"
#include "bookscreen_helpers.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;

TEST(PlayBookMoveOn, TurnsEveryOutflankedRunAndNothingElse) {
  // Black on (4,4) with White runs towards it from (4,5..6) and (5,5) and (5,4): a Black move on
  // (6,6) turns only the diagonal; one on (4,7) only the row; (6,4) the column.
  Board board;
  board(4, 4) = Black;
  board(4, 5) = White;
  board(4, 6) = White;
  board(5, 5) = White;
  board(5, 4) = White;
  struct Case {
    int row, column;
    std::vector<std::array<int, 2>> turned;
  } cases[] = {{6, 6, {{5, 5}}}, {4, 7, {{4, 5}, {4, 6}}}, {6, 4, {{5, 4}}}};
  for (const Case& c : cases) {
    Board played = board;
    ASSERT_TRUE(PlayBookMoveOn(played, c.row, c.column, Black)) << c.row << c.column;
    Board expected = board;
    expected(c.row, c.column) = Black;
    for (const auto& [r, col] : c.turned) expected(r, col) = Black;
    EXPECT_EQ(played, expected) << c.row << c.column;
  }

  // One move that outflanks in three directions at once turns all three runs.
  Board star;
  star(3, 3) = Black;
  star(3, 5) = Black;
  star(5, 3) = Black;
  star(4, 4) = White;
  star(4, 5) = White;
  star(5, 4) = White;
  Board expected = star;
  for (const auto& [r, c] : {std::array<int, 2>{5, 5}, {4, 4}, {4, 5}, {5, 4}}) expected(r, c) = Black;
  ASSERT_TRUE(PlayBookMoveOn(star, 5, 5, Black));
  EXPECT_EQ(star, expected);
}

TEST(PlayBookMoveOn, RefusesTakenSquaresAndMovesThatTurnNothing) {
  const Board start = StartBoard();
  const int refused[][2] = {{4, 4}, {5, 4}, {3, 3}, {1, 1}, {6, 6}};
  for (const auto& square : refused) {
    Board board = start;
    EXPECT_FALSE(PlayBookMoveOn(board, square[0], square[1], Black)) << square[0] << square[1];
    EXPECT_EQ(board, start);
  }
  Board board = start;
  EXPECT_TRUE(PlayBookMoveOn(board, 3, 4, Black));
  EXPECT_EQ(board(4, 4), Black);
  EXPECT_TRUE(HasBookMove(start, White));
  EXPECT_FALSE(HasBookMove(Board{}, Black));
}

TEST(OrientSquare, FourSymmetriesEachItsOwnInverse) {
  struct Case {
    int swapAxes, mirror;
    Square from, to;
  } cases[] = {{1, 0, {3, 4}, {3, 4}},   // identity
               {0, 0, {3, 4}, {4, 3}},   // main diagonal
               {1, 1, {3, 4}, {6, 5}},   // half turn
               {0, 1, {3, 4}, {5, 6}}};  // other diagonal
  for (const Case& c : cases) {
    EXPECT_EQ(OrientSquare(c.from, c.swapAxes, c.mirror), c.to);
    EXPECT_EQ(OrientSquare(c.to, c.swapAxes, c.mirror), c.from);
  }
}

TEST(BuildPack, EntriesFromThreeOnWithTheBookColoursReply) {
  BookTable table;
  for (int response : {-34, -43, -56, -65, -33}) table.entries.push_back(Entry(StartBoard(), response));
  EXPECT_EQ(BuildPack(table, Black), (std::vector<int>{3, 4, 5}));
  table.entries[3].response = 0;   // no reply yet
  table.entries[4].response = 34;  // a reply of the other colour is no card either
  EXPECT_EQ(BuildPack(table, Black), (std::vector<int>{3}));
  EXPECT_EQ(BuildPack(table, White), (std::vector<int>{5}));
}

TEST(EntriesToWrite, DropsALastEntryWithoutReplyButKeepsTheRoot) {
  struct Case {
    std::vector<int> responses;
    int written;
  } cases[] = {{{}, 0}, {{0}, 1}, {{-34}, 1}, {{-34, 0}, 1}, {{-34, -43}, 2}, {{-34, -43, 0}, 2}};
  for (const Case& c : cases) {
    BookTable table;
    for (int response : c.responses) table.entries.push_back(Entry(StartBoard(), response));
    EXPECT_EQ(EntriesToWrite(table), c.written) << c.responses.size();
  }
}

TEST(BookNames, IndexAndStoredForm) {
  EXPECT_EQ(BookNameIndex(-1, 1), 0);
  EXPECT_EQ(BookNameIndex(-1, 21), 20);
  EXPECT_EQ(BookNameIndex(1, 1), 21);
  EXPECT_EQ(BookNameIndex(1, 21), 41);
  for (int outside : {0, 22, -3, 99}) EXPECT_FALSE(BookNameIndex(1, outside)) << outside;
  EXPECT_EQ(StoredBookName(std::string(10, 'a')), std::string(10, 'a') + std::string(30, ' '));
  EXPECT_EQ(StoredBookName(std::string(20, 'b')).size(), 45u);
  EXPECT_EQ(StoredBookName(std::string(50, 'c')), std::string(45, 'c'));
}

// ---- through BookTools -------------------------------------------------------------------------

std::string NamesFile(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";  // LF only: a rewrite shows as CR LF
  return text;
}

std::vector<std::string> FortyTwoNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 42; ++i) names.push_back("Name " + std::to_string(i));
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST(BookNamePrompt, StoresTheTypedNameAndRewritesNamesEitherWay) {
  struct Case {
    std::string typed;  // key script
    int humanSide, bookNumber;
    int line;            // 0-based line of names.pos that changes, -1 for none
    std::string stored;  // what that line holds afterwards
  } cases[] = {
      {"ABCDEFGHIJ<Enter>", -1, 3, 2, "ABCDEFGHIJ" + std::string(30, ' ')},
      {std::string(50, 'x') + "<Enter>", 1, 21, 41, std::string(45, 'x')},
      {"<Enter>", 1, 2, -1, ""},
      {"Lost<Enter>", 1, 22, -1, ""},  // no name line for book 22: nothing kept, nothing overrun
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    booktest::ToolsSetup setup;
    // The editor on a book with a root: its start leaves line 23 as the name prompt left it.
    setup.files = {{"names.pos", NamesFile(FortyTwoNames())},
                   {BookFileName(c.humanSide, c.bookNumber), BookBytes({Entry(StartBoard(), 0)})}};
    BookToolsArgs args = booktest::EditorArgs(c.humanSide, c.bookNumber);
    const booktest::ToolsRun run =
        booktest::RunTools(setup, "<text before>" + c.typed + "<text after><F2>", args);
    EXPECT_FALSE(run.scriptRanOut);
    std::vector<std::string> expected = FortyTwoNames();
    if (c.line >= 0) expected[static_cast<std::size_t>(c.line)] = c.stored;
    EXPECT_EQ(Lines(run.File("names.pos")), expected);

    // The prompt shows the old name where typing starts; afterwards the name now stored.
    const int index = BookNameIndex(c.humanSide, c.bookNumber).value_or(-1);
    const std::string old = index >= 0 ? FortyTwoNames()[static_cast<std::size_t>(index)] : "";
    EXPECT_EQ(run.Cells("before", 23, 1, 16 + static_cast<int>(old.size())), "New Name:       " + old);
    const std::string shown = c.line >= 0 ? c.stored : old;
    EXPECT_EQ(run.Cells("after", 23, 1, 16 + static_cast<int>(shown.size())), std::string(16, ' ') + shown);
  }
}

TEST(ReadSquare, StartsOnTheCentreWrapsAtEveryEdgeAndStartsLaterWhereItStopped) {
  // A black book whose root has no reply: the editor asks for the book move, then White's. The
  // cursor starts on (4,4); Up x4 wraps from row 1 to row 8 ... landing on (8,4); Down wraps back.
  const Board root = StartBoard();
  booktest::ToolsSetup setup;
  setup.files = {{"blk1.pos", BookBytes({Entry(root, 0)})}};
  // (4,4) -> up 3 -> (1,4) -> up -> (8,4) -> down 3 -> (3,4): Black's (3,4). Then White from (3,4):
  // left 3 -> (3,1) -> left -> (3,8) -> right wraps to (3,1) -> right 2 -> (3,3).
  const std::string keys =
      "<Enter><F3><Up><Up><Up><Up><Down><Down><Down><Enter>"
      "<Left><Left><Left><Left><Right><Right><Right><Enter><text moved><F2>";
  const booktest::ToolsRun run = booktest::RunTools(setup, keys, booktest::EditorArgs(1, 1));
  ASSERT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.ShownBoard(), After(root, {{3, 4, Black}, {3, 3, White}}));
}

}  // namespace
}  // namespace kav5

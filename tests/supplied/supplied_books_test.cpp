// The supplied opening books, names, templates and parameter file, read from the source data
// folder: the books are checked with the book screen's own move rule and the game's own lookup.
#include "tests/supplied/supplied_books.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "books/book_screen.h"
#include "game/book_lookup.h"
#include "game/data_file.h"

namespace kav5::test {
namespace {

const std::vector<SuppliedBook>& Books() {
  static const std::vector<SuppliedBook> books = LoadSuppliedBooks();
  return books;
}

BookEntry TemplateRoot(const std::string& name) {
  const LoadedBook loaded = LoadBook(SuppliedFiles(), name, kMainBookCapacity);
  EXPECT_EQ(loaded.announcedCount, 1) << name;
  EXPECT_EQ(loaded.table.count(), 1) << name;
  return loaded.table.count() > 0 ? loaded.table.entries[0] : BookEntry{};
}

// Every supplied book leaves the editor's table room for 50 positions of the player's own, so MOVE
// can add to any of them at once.
TEST(SuppliedBooks, FilesHoldTheirCountOfWholeRecordsAndLeaveTheEditorRoom) {
  for (const SuppliedBook& book : Books()) {
    SCOPED_TRACE(book.file);
    const std::vector<uint8_t> bytes = SuppliedFiles().ReadBytes(book.file);
    EXPECT_GE(book.table().count(), 1);
    EXPECT_LE(book.table().count(), kEditorBookCapacity - 50);
    EXPECT_EQ(book.loaded.announcedCount, book.table().count());
    EXPECT_EQ(bytes.size(), 18u * static_cast<size_t>(book.table().count() + 1));
  }
}

TEST(SuppliedBooks, TemplatesHoldTheStartAndTheFirstBlackMoveAndRootEveryBook) {
  const BookEntry blackRoot = TemplateRoot("borig.pos");
  const BookEntry whiteRoot = TemplateRoot("worig.pos");
  EXPECT_EQ(blackRoot.response, 0);
  EXPECT_EQ(whiteRoot.response, 0);
  const Board start = ReadDataFile(SuppliedFiles()).startBoard;
  EXPECT_EQ(DecodeRows(blackRoot.rowCode), start);
  // The white books start after Black's first move.
  bool reached = false;
  for (int16_t r = 1; r <= 8; ++r) {
    for (int16_t c = 1; c <= 8; ++c) {
      Board next = start;
      reached |= PlayBookMoveOn(next, r, c, Black) && next == DecodeRows(whiteRoot.rowCode);
    }
  }
  EXPECT_TRUE(reached) << "the white root is not one Black move from the start";
  for (const SuppliedBook& book : Books()) {
    ASSERT_GE(book.table().count(), 1) << book.file;
    EXPECT_EQ(book.table().entries[0].rowCode, (book.colour == Black ? blackRoot : whiteRoot).rowCode)
        << book.file;
  }
}

// The editor's order: every entry after the root is reached from an earlier entry by that entry's
// reply and one move of the other colour (or a pass when it has none).
TEST(SuppliedBooks, EveryEntryIsReachedFromAnEarlierEntry) {
  for (const SuppliedBook& book : Books()) {
    for (int i = 2; i <= book.table().count(); ++i) {
      bool reached = false;
      for (int j = 1; j < i && !reached; ++j) {
        reached = StepBetween(book.BoardOf(j), book.ReplyOf(j), book.colour, book.BoardOf(i)).row >= 0;
      }
      EXPECT_TRUE(reached) << book.file << " entry " << i;
    }
  }
}

TEST(SuppliedBooks, EntriesAreDistinctConsultedPositionsWithLegalRepliesOfTheBookColour) {
  for (const SuppliedBook& book : Books()) {
    std::set<std::array<int16_t, 9>> seen;
    for (int i = 1; i <= book.table().count(); ++i) {
      SCOPED_TRACE(book.file + " entry " + std::to_string(i));
      const BookEntry& entry = book.table().entries[static_cast<size_t>(i - 1)];
      EXPECT_TRUE(seen.insert(entry.rowCode).second) << "stored twice";
      EXPECT_GT(entry.response * book.colour, 0) << "no reply of the book's colour";
      EXPECT_GE(EmptySquares(book.BoardOf(i)), 27) << "the game never consults this position";
      Board board = book.BoardOf(i);
      EXPECT_TRUE(PlayBookMoveOn(board, book.ReplyOf(i).row, book.ReplyOf(i).column, book.colour));
    }
  }
}

// The lookup finds the stored reply for every entry as stored, and in every turned or reflected
// variant a reply that leads to the same position seen in that mirror: no other entry shadows it.
TEST(SuppliedBooks, BookLookupFindsTheStoredReplyInEveryOrientation) {
  for (const SuppliedBook& book : Books()) {
    for (int i = 1; i <= book.table().count(); ++i) {
      SCOPED_TRACE(book.file + " entry " + std::to_string(i));
      const Board board = book.BoardOf(i);
      Board afterStored = board;
      PlayBookMoveOn(afterStored, book.ReplyOf(i).row, book.ReplyOf(i).column, book.colour);
      for (int k = 1; k <= kBookSymmetries; ++k) {
        const Board variant = BookSymmetry(board, k);
        int16_t row = 0, column = 0;
        BookLookup(variant, book.table(), book.table().count(), book.colour, row, column);
        if (k == 1) {
          EXPECT_EQ((Square{row, column}), book.ReplyOf(i));
          continue;
        }
        Board afterFound = variant;
        ASSERT_TRUE(PlayBookMoveOn(afterFound, row, column, book.colour)) << "transform " << k;
        EXPECT_EQ(CanonicalCodes(afterFound), CanonicalCodes(afterStored)) << "transform " << k;
      }
      int16_t row = 0, column = 0;
      BookLookup(board, book.table(), book.table().count(), static_cast<int16_t>(-book.colour), row, column);
      EXPECT_EQ(row, 0) << "the other colour finds a reply";
    }
  }
}

TEST(SuppliedBooks, EveryBookYieldsAtLeastTenFlashcards) {
  for (const SuppliedBook& book : Books()) {
    int cards = 0;
    for (int i = 3; i <= book.table().count(); ++i) {
      cards += book.table().entries[static_cast<size_t>(i - 1)].response * book.colour > 0 ? 1 : 0;
    }
    EXPECT_GE(cards, 10) << book.file;
  }
}

// Entries 1, 2, ... are the book's own line, followed to the last turn on which the game consults
// the book (27 or more empty squares).
TEST(SuppliedBooks, MainLineRunsToTheLastTurnTheGameConsultsTheBook) {
  for (const SuppliedBook& book : Books()) {
    const MainLine line = MainLineOf(book);
    ASSERT_GE(line.length, 1) << book.file;
    EXPECT_LT(EmptySquares(book.BoardOf(line.length)) - 2, 27) << book.file << " main line " << line.length;
  }
}

// The books of a colour are different openings: played along one book's main line, every other
// book of that colour answers differently somewhere, or runs out of book first.
TEST(SuppliedBooks, NoOtherBookPlaysABooksMainLine) {
  for (const SuppliedBook& book : Books()) {
    const MainLine line = MainLineOf(book);
    for (const SuppliedBook& other : Books()) {
      if (other.colour != book.colour || other.number == book.number) continue;
      bool differs = false;
      for (int i = 1; i <= line.length && !differs; ++i) {
        const Board board = book.BoardOf(i);
        int16_t row = 0, column = 0;
        BookLookup(board, other.table(), other.table().count(), book.colour, row, column);
        Board afterOther = board, afterOwn = board;
        differs = row == 0 || !PlayBookMoveOn(afterOther, row, column, book.colour) ||
                  !PlayBookMoveOn(afterOwn, book.ReplyOf(i).row, book.ReplyOf(i).column, book.colour) ||
                  CanonicalCodes(afterOther) != CanonicalCodes(afterOwn);
      }
      EXPECT_TRUE(differs) << other.file << " plays the whole main line of " << book.file;
    }
  }
}

TEST(SuppliedNames, FortyTwoDistinctNamesOfAtMost45CharactersEndedByCrLf) {
  const std::vector<uint8_t> bytes = SuppliedFiles().ReadBytes("names.pos");
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    names.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  ASSERT_EQ(names.size(), 42u);
  std::set<std::string> distinct;
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 45u) << name;
    EXPECT_EQ(name.find('\n'), std::string::npos) << name;
    EXPECT_TRUE(distinct.insert(name).second) << name;
  }
  EXPECT_EQ(ReadBookNames(SuppliedFiles()), names);
}

// MASTER at 4 plies, the human plays Black, a new game, thinking hidden, book 1.
TEST(SuppliedParameters, MasterFourPliesHumanBlackNewGameThinkingHiddenBookOne) {
  const std::vector<std::string> expected = {"0", "0", "1", "0", "1", "1", "0", "0", "0", "1", "0", "0",
                                             "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1"};
  EXPECT_EQ(SuppliedFiles().ReadNumberTokens("kav5.par"), expected);
}

}  // namespace
}  // namespace kav5::test

// The play-time book lookup under the four symmetries of the start position.
#include "game/book_lookup.h"

#include <gtest/gtest.h>

namespace kav5 {
namespace {

// An asymmetric position with White to move: Black has played (3, 4) and (3, 5) is White's.
Board Asymmetric() {
  Board b = StartBoard();
  b(3, 4) = Black;
  b(4, 4) = Black;
  b(3, 3) = White;
  b(6, 5) = Black;
  return b;
}

BookEntry Entry(const Board& board, int16_t response) {
  BookEntry e;
  e.rowCode = EncodeRows(board);
  e.response = response;
  return e;
}

Square Lookup(const Board& board, const BookTable& book, int16_t side) {
  int16_t row = -1, col = -1;
  BookLookup(board, book, book.count(), side, row, col);
  return {row, col};
}

TEST(BookSymmetry, EveryTransformKeepsTheStartPosition) {
  for (int k = 1; k <= kBookSymmetries; ++k) EXPECT_EQ(BookSymmetry(StartBoard(), k), StartBoard());
}

TEST(BookSymmetry, TheReplyMapsBackToTheSameSquareOfTheTransformedBoard) {
  // A disc put on the transformed board at the reply square sits on the real board where the
  // mapped reply says.
  for (int k = 1; k <= kBookSymmetries; ++k) {
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        Board real;
        const Square mapped = BookReplyToBoard({static_cast<int16_t>(r), static_cast<int16_t>(c)}, k);
        real(mapped.row, mapped.column) = White;
        EXPECT_EQ(BookSymmetry(real, k)(r, c), White) << k << " " << r << " " << c;
      }
  }
}

TEST(BookLookup, ReturnsTheStoredReplyForTheExactPosition) {
  BookTable book;
  book.entries = {Entry(StartBoard(), 56), Entry(Asymmetric(), 35)};
  EXPECT_EQ(Lookup(Asymmetric(), book, White), (Square{3, 5}));
}

TEST(BookLookup, SymmetricVariantsReturnTheMappedReply) {
  BookTable book;
  book.entries = {Entry(Asymmetric(), 35)};  // reply (3, 5) as stored
  struct Case {
    int k;
    Square expected;
  } cases[] = {{2, {5, 3}}, {3, {6, 4}}, {4, {4, 6}}};
  for (const Case& c : cases) {
    // The board that looks like the stored one under transform k.
    Board real;
    for (int r = 1; r <= 8; ++r)
      for (int col = 1; col <= 8; ++col) {
        const Square at = BookReplyToBoard({static_cast<int16_t>(r), static_cast<int16_t>(col)}, c.k);
        real(at.row, at.column) = Asymmetric()(r, col);
      }
    ASSERT_EQ(BookSymmetry(real, c.k), Asymmetric());
    EXPECT_EQ(Lookup(real, book, White), c.expected) << "transform " << c.k;
  }
}

TEST(BookLookup, ASymmetricPositionMatchesUnderTheIdentityFirst) {
  BookTable book;
  book.entries = {Entry(StartBoard(), -34)};  // black book: Black plays (3, 4)
  EXPECT_EQ(Lookup(StartBoard(), book, Black), (Square{3, 4}));
}

TEST(BookLookup, EntriesOfTheOtherColourFailTheSignTest) {
  BookTable book;
  book.entries = {Entry(StartBoard(), -34)};
  EXPECT_EQ(Lookup(StartBoard(), book, White), (Square{0, 0}));
}

TEST(BookLookup, AnEntryWithoutAReplyEndsTheLookupUnderEveryTransform) {
  BookTable book;
  // The entry without a reply comes first and matches a reflection only; a later entry matches
  // under a later transform too, but the (0, 0) under the transpose decides first.
  Board transposed = BookSymmetry(Asymmetric(), 2);
  book.entries = {Entry(transposed, 0), Entry(BookSymmetry(Asymmetric(), 3), 35)};
  EXPECT_EQ(Lookup(Asymmetric(), book, White), (Square{0, 0}));
  EXPECT_EQ(Lookup(Asymmetric(), book, Black), (Square{0, 0}));
}

TEST(BookLookup, TheFirstOfTwoMatchesUnderTheSameTransformWins) {
  BookTable book;
  book.entries = {Entry(Asymmetric(), 35), Entry(Asymmetric(), 66)};
  EXPECT_EQ(Lookup(Asymmetric(), book, White), (Square{3, 5}));
}

TEST(BookLookup, ALaterExactMatchWinsOverAnEarlierReflection) {
  BookTable book;
  book.entries = {Entry(BookSymmetry(Asymmetric(), 3), 35), Entry(Asymmetric(), 66)};
  EXPECT_EQ(Lookup(Asymmetric(), book, White), (Square{6, 6}));
}

TEST(BookLookup, FindsNothingInAnEmptyBookOrBeyondTheCount) {
  BookTable book;
  EXPECT_EQ(Lookup(StartBoard(), book, Black), (Square{0, 0}));
  book.entries = {Entry(StartBoard(), -34)};
  int16_t row = -1, col = -1;
  BookLookup(StartBoard(), book, 0, Black, row, col);
  EXPECT_EQ(Square(row, col), (Square{0, 0}));
  BookLookup(StartBoard(), book, 99, Black, row, col);  // a count beyond the table is clamped
  EXPECT_EQ(Square(row, col), (Square{3, 4}));
}

}  // namespace
}  // namespace kav5

/*
 * Loads the 42 supplied books from the source data folder and derives from them what the tests
 * check: boards, replies, main lines, empty-square counts and canonical codes. StepBetween is the
 * core step: it plays an entry's reply, then tries every square for the other colour's move that
 * reaches the next board. MainLineOf chains StepBetween over consecutive entries and stops at the
 * first gap.
 */
#include <algorithm>

#include "books/book_screen.h"
#include "game/book_lookup.h"
#include "tests/supplied/supplied_books.h"

namespace kav5::test {

Files SuppliedFiles() {
  return Files(std::string(KAV5_SOURCE_DIR) + "/data");
}

Board SuppliedBook::BoardOf(int entry) const {
  return DecodeRows(table().entries.at(static_cast<size_t>(entry - 1)).rowCode);
}

Square SuppliedBook::ReplyOf(int entry) const {
  // The reply is stored as a signed number whose absolute value packs row times ten plus column,
  // so 53 gives row 5, column 3; abs drops the sign, which the tests compare with the book's
  // colour.
  const int v = std::abs(table().entries.at(static_cast<size_t>(entry - 1)).response);
  return {static_cast<int16_t>(v / 10), static_cast<int16_t>(v % 10)};
}

std::vector<SuppliedBook> LoadSuppliedBooks() {
  const Files files = SuppliedFiles();
  std::vector<SuppliedBook> books;
  for (int16_t colour : {White, Black}) {
    for (int number = 1; number <= 21; ++number) {
      SuppliedBook book;
      book.colour = colour;
      book.number = number;
      book.file = BookFileName(-colour, number);
      book.loaded = LoadBook(files, book.file, kMainBookCapacity);
      books.push_back(std::move(book));
    }
  }
  return books;
}

Square StepBetween(const Board& from, Square reply, int16_t colour, const Board& to) {
  Board afterReply = from;
  // {-1, -1} means no step; here the stored reply itself cannot be played.
  if (!PlayBookMoveOn(afterReply, reply.row, reply.column, colour)) return {-1, -1};
  const int16_t other = static_cast<int16_t>(-colour);
  // A pass counts only if the board after the reply is already the target.
  if (!HasBookMove(afterReply, other)) return afterReply == to ? Square{0, 0} : Square{-1, -1};
  for (int16_t r = 1; r <= 8; ++r) {
    for (int16_t c = 1; c <= 8; ++c) {
      Board next = afterReply;
      if (PlayBookMoveOn(next, r, c, other) && next == to) return {r, c};
    }
  }
  return {-1, -1};
}

MainLine MainLineOf(const SuppliedBook& book) {
  MainLine line;
  if (book.table().count() == 0) return line;
  line.length = 1;
  while (line.length < book.table().count()) {
    const Square step = StepBetween(book.BoardOf(line.length), book.ReplyOf(line.length), book.colour,
                                    book.BoardOf(line.length + 1));
    // This stops on both {-1, -1} and a pass {0, 0}, so a pass ends the main line.
    if (step.row <= 0) break;  // the main line is played one move of each colour at a time
    line.otherMoves.push_back(step);
    ++line.length;
  }
  return line;
}

int EmptySquares(const Board& board) {
  int empty = 0;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) empty += board(r, c) == 0 ? 1 : 0;
  }
  return empty;
}

std::array<int16_t, 9> CanonicalCodes(const Board& board) {
  std::array<int16_t, 9> best = EncodeRows(board);
  // std::min compares the arrays lexicographically; k starts at 2 because variant 1 is the board
  // as stored.
  for (int k = 2; k <= kBookSymmetries; ++k) best = std::min(best, EncodeRows(BookSymmetry(board, k)));
  return best;
}

}  // namespace kav5::test

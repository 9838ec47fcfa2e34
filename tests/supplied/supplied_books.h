// The supplied books as the tests read them from the source data folder, with what the tests
// derive from them: the book's colour, its boards, and its main line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "platform/files.h"
#include "search/board.h"

namespace kav5::test {

// The source data folder, where the supplied files are kept.
Files SuppliedFiles();

struct SuppliedBook {
  std::string file;    // "wht1.pos" ...
  int16_t colour = 0;  // the book's colour: White for "wht", Black for "blk"
  int number = 0;      // 1..21
  LoadedBook loaded;
  const BookTable& table() const { return loaded.table; }
  Board BoardOf(int entry) const;  // entry 1..count
  Square ReplyOf(int entry) const;
};

// All 42 books: white 1..21, then black 1..21.
std::vector<SuppliedBook> LoadSuppliedBooks();

// The other colour's move that leads from entry `from` (after its reply) to the position `to`;
// {0, 0} for a pass (the other colour had no move); nullopt-like {-1, -1} when none does.
Square StepBetween(const Board& from, Square reply, int16_t colour, const Board& to);

// The main line: entries 1..n where each entry is reached from the one before it, and the other
// colour's move between entry i and i + 1 as moves[i - 1].
struct MainLine {
  int length = 0;
  std::vector<Square> otherMoves;
};
MainLine MainLineOf(const SuppliedBook& book);

int EmptySquares(const Board& board);
// The smallest row codes among the four symmetric variants.
std::array<int16_t, 9> CanonicalCodes(const Board& board);

}  // namespace kav5::test

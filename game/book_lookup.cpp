#include "game/book_lookup.h"

#include <algorithm>
#include <array>

namespace kav5 {

Board BookSymmetry(const Board& board, int k) {
  Board t;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      switch (k) {
        case 2:
          t(r, c) = board(c, r);
          break;
        case 3:
          t(r, c) = board(9 - r, 9 - c);
          break;
        case 4:
          t(r, c) = board(9 - c, 9 - r);
          break;
        default:
          t(r, c) = board(r, c);
          break;
      }
    }
  }
  return t;
}

Square BookReplyToBoard(Square reply, int k) {
  const int16_t r = reply.row;
  const int16_t c = reply.column;
  switch (k) {
    case 2:
      return {c, r};
    case 3:
      return {static_cast<int16_t>(9 - r), static_cast<int16_t>(9 - c)};
    case 4:
      return {static_cast<int16_t>(9 - c), static_cast<int16_t>(9 - r)};
    default:
      return {r, c};
  }
}

void BookLookup(const Board& board, const BookTable& book, int count, int16_t side, int16_t& bookRow,
                int16_t& bookCol) {
  bookRow = 0;
  bookCol = 0;
  const int entries = std::clamp(count, 0, book.count());

  // 1. The row codes of the four transformed boards, computed afresh on every call.
  std::array<std::array<int16_t, 9>, kBookSymmetries + 1> codes{};
  for (int k = 1; k <= kBookSymmetries; ++k) codes[k] = EncodeRows(BookSymmetry(board, k));

  // 2. Transform-major, so an entry matching the board as it stands wins over an earlier entry
  //    that matches only a reflection of it.
  for (int k = 1; k <= kBookSymmetries; ++k) {
    for (int i = 0; i < entries; ++i) {
      const BookEntry& entry = book.entries[static_cast<std::size_t>(i)];
      // The reply must be the side to move's; a response of 0 passes for either colour.
      if (side * entry.response < 0) continue;
      bool same = true;
      for (int r = 1; r <= 8 && same; ++r) same = codes[k][r] == entry.rowCode[r];
      if (!same) continue;
      if (entry.response == 0) return;  // the position is stored without a reply yet
      const int p = side * entry.response;
      const int row = p / 10;
      const Square found =
          BookReplyToBoard({static_cast<int16_t>(row), static_cast<int16_t>(p - 10 * row)}, k);
      bookRow = found.row;
      bookCol = found.column;
      return;
    }
  }
}

}  // namespace kav5

// The play-time opening-book lookup: is the position on the board, or one of its three symmetric
// variants that keep the start position, in the loaded book with a reply for the side to move?
#pragma once

#include <cstdint>

#include "books/book_file.h"
#include "search/board.h"

namespace kav5 {

// The four transforms under which the standard start position maps onto itself, k = 1..4:
// identity, transpose about the main diagonal, half turn, transpose about the other diagonal.
constexpr int kBookSymmetries = 4;

// The board T_k as seen under transform k.
Board BookSymmetry(const Board& board, int k);
// A reply (row, column) found on T_k, as the square to play on the real board.
Square BookReplyToBoard(Square reply, int k);

// Looks the board up in entries 1..count of the book (count is clamped to the table). Tries
// every entry under the identity first, then every entry under the next transform, and so on;
// the first entry whose eight row codes match and whose reply belongs to `side` decides. An entry
// without a reply (response 0) matches for either side and yields no move. Sets (bookRow,
// bookCol) to the reply on the real board, or to (0, 0) when there is none.
void BookLookup(const Board& board, const BookTable& book, int count, int16_t side, int16_t& bookRow,
                int16_t& bookCol);

}  // namespace kav5

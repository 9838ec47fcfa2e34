// Book files and templates: any bytes load into a table no larger than the table that receives
// it, and every entry decodes into a board of -1, 0 and 1.
#include <cstdlib>

#include "books/book_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  fuzz::PutFile("blk1.pos", data, size);
  const Files files(fuzz::WorkDir());
  for (const int capacity : {kMainBookCapacity, kEditorBookCapacity, 1}) {
    const LoadedBook book = LoadBook(files, "blk1.pos", capacity);
    if (book.table.count() < 0 || book.table.count() > capacity) std::abort();
    for (const BookEntry& entry : book.table.entries) {
      const Board board = DecodeRows(entry.rowCode);
      for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
          if (board(r, c) < -1 || board(r, c) > 1) std::abort();
        }
      }
      // Re-encoding a decoded board gives codes in range.
      for (const int16_t code : EncodeRows(board)) {
        if (code < 0 || code > 6560) std::abort();
      }
    }
  }
  return 0;
}

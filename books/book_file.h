// Opening-book files, "names.pos" and the book templates.
//
// A book file is a random-access file of 18-byte records, each nine 16-bit little-endian signed
// integers. Record 1: bytes 0-1 the entry count n, bytes 2-17 unused (written as zero). Records
// 2..n+1: entries 1..n in book order, each eight row codes then the response:
//
//   bytes 0-15  rowCode 1..8: row r as a base-3 number, column 1 the most significant digit,
//               digit = square value + 1 (0 Black, 1 empty, 2 White)
//   bytes 16-17 response: (10 * row + column) * bookColour, 0 = no reply stored yet
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "search/board.h"

namespace kav5 {

class Files;

struct BookEntry {
  std::array<int16_t, 9> rowCode{};  // rows 1..8 (slot 0 unused)
  int16_t response = 0;
  bool operator==(const BookEntry&) const = default;
};
static_assert(sizeof(int16_t) * 9 == 18, "a book record is nine 16-bit integers");

constexpr int kMainBookCapacity = 230;    // the main program's table
constexpr int kEditorBookCapacity = 200;  // the book editor's table

// A book in memory: entries[0..count-1] are entries 1..count of the file.
struct BookTable {
  std::vector<BookEntry> entries;
  int count() const { return static_cast<int>(entries.size()); }
};

struct LoadedBook {
  BookTable table;
  int announcedCount = 0;  // the count in record 1, before clamping
  bool truncated = false;  // the file announced more entries than were read
};

// "wht" for a human side of -1 (the computer plays White), "blk" for +1, then the number's last
// one or two digits, then ".pos".
std::string BookFileName(int human_side, int book_number);

// Reads a book. A missing file reads as an empty book (and is not created); a negative count
// reads as 0; a count larger than the records present or than `capacity` is clamped.
LoadedBook LoadBook(const Files& files, const std::string& name, int capacity);
// Rewrites the book whole: the count, then the entries (atomically).
void WriteBook(const Files& files, const std::string& name, const BookTable& table);

std::array<int16_t, 9> EncodeRows(const Board& board);
Board DecodeRows(const std::array<int16_t, 9>& row_codes);

// "names.pos": 42 lines, white books 1..21 then black books 1..21. Fewer lines read as empty
// names; a missing file throws FileError.
std::vector<std::string> ReadBookNames(const Files& files);
void WriteBookNames(const Files& files, const std::vector<std::string>& names);

}  // namespace kav5

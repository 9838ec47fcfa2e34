// Reading and writing opening-book files and "names.pos".
//
// Book files come from users' editing sessions and may be damaged or cut short, so the reader
// trusts nothing in them: the count in record 1 is clamped to the records actually present and to
// the table that receives them, and a trailing partial record is ignored.
#include "books/book_file.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"

namespace kav5 {

namespace {

constexpr std::size_t kRecordBytes = 18;
constexpr int kNameLines = 42;
constexpr const char* kNamesFile = "names.pos";

int16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
  const auto low = static_cast<uint16_t>(bytes[offset]);
  const auto high = static_cast<uint16_t>(bytes[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void PutWord(std::vector<uint8_t>& bytes, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
  bytes.push_back(static_cast<uint8_t>(bits >> 8));
}

}  // namespace

std::string BookFileName(int human_side, int book_number) {
  // The number's decimal text, cut to its last digit below 10 and to its last two from 10 on, so
  // no sign or third digit ever reaches the name.
  const std::string digits = std::to_string(book_number);
  const std::size_t keep = book_number < 10 ? 1 : 2;
  const std::string tail = digits.substr(digits.size() - std::min(keep, digits.size()));
  return std::string(human_side == -1 ? "wht" : "blk") + tail + ".pos";
}

LoadedBook LoadBook(const Files& files, const std::string& name, int capacity) {
  LoadedBook loaded;
  // A book that does not exist yet is simply empty; reading it must not leave a file behind.
  if (!files.Exists(name)) return loaded;

  const std::vector<uint8_t> bytes = files.ReadBytes(name);
  if (bytes.size() < 2) return loaded;
  loaded.announcedCount = WordAt(bytes, 0);

  const auto whole_records = static_cast<int>(bytes.size() / kRecordBytes);
  const int entries_present = std::max(whole_records - 1, 0);
  const int wanted = std::max(loaded.announcedCount, 0);
  const int count = std::min({wanted, entries_present, std::max(capacity, 0)});
  loaded.truncated = count < wanted;

  loaded.table.entries.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::size_t base = (static_cast<std::size_t>(i) + 1) * kRecordBytes;
    BookEntry& entry = loaded.table.entries[static_cast<std::size_t>(i)];
    for (int r = 1; r <= 8; ++r) {
      entry.rowCode[static_cast<std::size_t>(r)] =
          WordAt(bytes, base + 2 * (static_cast<std::size_t>(r) - 1));
    }
    entry.response = WordAt(bytes, base + 16);
  }
  return loaded;
}

void WriteBook(const Files& files, const std::string& name, const BookTable& table) {
  std::vector<uint8_t> bytes;
  bytes.reserve((table.entries.size() + 1) * kRecordBytes);
  PutWord(bytes, static_cast<int16_t>(table.count()));
  bytes.resize(kRecordBytes, 0);  // the rest of record 1 is unused
  for (const BookEntry& entry : table.entries) {
    for (int r = 1; r <= 8; ++r) PutWord(bytes, entry.rowCode[static_cast<std::size_t>(r)]);
    PutWord(bytes, entry.response);
  }
  files.WriteBytes(name, bytes);
}

std::array<int16_t, 9> EncodeRows(const Board& board) {
  std::array<int16_t, 9> codes{};
  for (int r = 1; r <= 8; ++r) {
    int code = 0;
    for (int c = 1; c <= 8; ++c) code = code * 3 + board(r, c) + 1;
    codes[static_cast<std::size_t>(r)] = static_cast<int16_t>(code);
  }
  return codes;
}

Board DecodeRows(const std::array<int16_t, 9>& row_codes) {
  Board board;
  for (int r = 1; r <= 8; ++r) {
    // A code outside 0..3^8-1 can only come from a damaged file; taking the digits modulo 3
    // towards minus infinity keeps every square a valid value (-1, 0 or +1) all the same.
    int v = row_codes[static_cast<std::size_t>(r)];
    for (int c = 8; c >= 1; --c) {
      const int digit = ((v % 3) + 3) % 3;
      board(r, c) = static_cast<int16_t>(digit - 1);
      v = (v - digit) / 3;
    }
  }
  return board;
}

std::vector<std::string> ReadBookNames(const Files& files) {
  std::vector<std::string> names = files.ReadLines(kNamesFile);
  names.resize(kNameLines);
  return names;
}

void WriteBookNames(const Files& files, const std::vector<std::string>& names) {
  std::vector<std::string> lines = names;
  lines.resize(kNameLines);
  files.WriteLines(kNamesFile, lines);
}

}  // namespace kav5

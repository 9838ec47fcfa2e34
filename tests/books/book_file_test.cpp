// Book files: names, the row coding, the record layout and the reading of damaged files.
#include "books/book_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

constexpr int16_t kEmptyRow = 3280;  // (3^8 - 1) / 2: every digit 1

// Writes each value as a 16-bit two's complement word, low byte first: -34 gives 0xDE, 0xFF.
std::vector<uint8_t> Words(std::initializer_list<int> words) {
  std::vector<uint8_t> bytes;
  for (int w : words) {
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(w));
    bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    bytes.push_back(static_cast<uint8_t>(bits >> 8));
  }
  return bytes;
}

// One 18-byte record: eight row codes and a response.
std::vector<uint8_t> Record(int first_code, int response) {
  return Words(
      {first_code, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, response});
}

// Builds the file's leading record: only its first word, the count, is set, and the rest is zero
// up to 18 bytes.
std::vector<uint8_t> CountRecord(int count) {
  std::vector<uint8_t> bytes = Words({count});
  bytes.resize(18, 0);
  return bytes;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Negative numbers keep their digits, and numbers above 99 keep their last two: 123 gives
// wht23.pos.
TEST(BookFileName, KeepsTheLastOneOrTwoDigits) {
  struct Case {
    int human_side;
    int number;
    const char* name;
  } cases[] = {{-1, 1, "wht1.pos"},   {-1, 9, "wht9.pos"},   {-1, 10, "wht10.pos"},  {+1, 9, "blk9.pos"},
               {+1, 10, "blk10.pos"}, {+1, 21, "blk21.pos"}, {-1, 123, "wht23.pos"}, {+1, -5, "blk5.pos"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BookFileName(c.human_side, c.number), c.name) << c.human_side << " " << c.number;
  }
}

// Rows are base-3 numbers with column 8 as the lowest digit: empty is 1, White 2 and Black 0.
// Column 4 weighs 81 and column 5 weighs 27, so row 1 is kEmptyRow + 81 - 27.
TEST(EncodeRows, RowCodesOfTheEdgeCases) {
  Board board;
  board(1, 4) = White;  // White in column 4, Black in column 5
  board(1, 5) = Black;
  board(2, 4) = Black;
  board(2, 5) = White;
  for (int c = 1; c <= 8; ++c) {
    board(3, c) = White;
    board(4, c) = Black;
  }
  const auto codes = EncodeRows(board);
  EXPECT_EQ(codes[1], kEmptyRow + 81 - 27);
  EXPECT_EQ(codes[2], kEmptyRow - 81 + 27);
  // All White makes every digit 2, which is 3^8 - 1.
  EXPECT_EQ(codes[3], 6560);
  EXPECT_EQ(codes[4], 0);
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(codes[r], kEmptyRow);
  EXPECT_EQ(DecodeRows(codes), board);
}

TEST(DecodeRows, RoundTripsEveryRowOfAMixedBoardAndColumnEightIsTheLowDigit) {
  Board board;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) board(r, c) = static_cast<int16_t>((r * 7 + c * 3) % 3 - 1);
  EXPECT_EQ(DecodeRows(EncodeRows(board)), board);

  std::array<int16_t, 9> codes{};
  codes.fill(kEmptyRow);
  codes[1] = kEmptyRow + 1;  // the lowest digit: White in column 8
  const Board decoded = DecodeRows(codes);
  EXPECT_EQ(decoded(1, 8), White);
  EXPECT_EQ(decoded(1, 7), 0);
}

// Codes outside 0..6560, and the zero codes of rows 3 to 8, must still decode to squares from -1
// to 1.
TEST(DecodeRows, DamagedCodesStillGiveValidSquares) {
  std::array<int16_t, 9> codes{};
  codes[1] = -1;
  codes[2] = 32767;
  const Board board = DecodeRows(codes);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      EXPECT_GE(board(r, c), -1);
      EXPECT_LE(board(r, c), 1);
    }
}

class BookFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = test::FreshDirectory("books");
  Files files{dir};

  // Writes raw bytes, replacing any file of that name.
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(BookFileTest, WriteThenLoadGivesTheSameTableAndExactlyCountPlusOneRecords) {
  BookTable table;
  BookEntry root;
  root.rowCode = EncodeRows(StartBoard());
  root.response = -34;  // a black book's reply at (3, 4)
  BookEntry open;
  open.rowCode = EncodeRows(StartBoard());
  open.rowCode[1] = 0;
  table.entries = {root, open};

  // An older, longer version of the file must leave nothing behind.
  Put("blk3.pos",
      Concat({CountRecord(5), Record(1, 11), Record(2, 11), Record(3, 11), Record(4, 11), Record(5, 11)}));
  // Writing must replace the five-record file entirely, leaving just the count and two records.
  WriteBook(files, "blk3.pos", table);

  const std::vector<uint8_t> bytes = files.ReadBytes("blk3.pos");
  ASSERT_EQ(bytes.size(), 3u * 18u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), CountRecord(2));
  // Offset 16 of the first entry record is its response word: the low byte of -34, then 0xFF.
  EXPECT_EQ(bytes[18 + 16], static_cast<uint8_t>(-34 & 0xFF));
  EXPECT_EQ(bytes[18 + 17], 0xFF);

  const LoadedBook loaded = LoadBook(files, "blk3.pos", kMainBookCapacity);
  EXPECT_EQ(loaded.table.entries, table.entries);
  EXPECT_EQ(loaded.announcedCount, 2);
  EXPECT_FALSE(loaded.truncated);
}

TEST_F(BookFileTest, DamagedCountsAreClampedToWhatIsThereAndFits) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int capacity;
    int expected_count;
    bool truncated;
  } cases[] = {
      {"negative count", Concat({CountRecord(-3), Record(1, 11)}), 230, 0, false},
      {"count beyond the records", Concat({CountRecord(4), Record(1, 11), Record(2, 12)}), 230, 2, true},
      {"partial last record ignored",
       Concat({CountRecord(3), Record(1, 11), Record(2, 12), Words({7, 7, 7})}), 230, 2, true},
      {"count beyond the table", Concat({CountRecord(3), Record(1, 11), Record(2, 12), Record(3, 13)}), 2, 2,
       true},
      {"empty file", {}, 230, 0, false},
      {"only a count", CountRecord(9), 230, 0, true},
      {"fewer than needed", Concat({CountRecord(1), Record(1, 11), Record(2, 12)}), 230, 1, false},
  };
  // A count beyond the records or the capacity is cut to what fits and sets truncated. A negative
  // count reads as zero and is not truncated, and a smaller count reads just that many records.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("wht1.pos", c.bytes);
    const LoadedBook loaded = LoadBook(files, "wht1.pos", c.capacity);
    ASSERT_EQ(loaded.table.count(), c.expected_count);
    EXPECT_EQ(loaded.truncated, c.truncated);
    for (int i = 0; i < c.expected_count; ++i) {
      // The file holds Record(i + 1, 11 + i), so the entries must come back in file order.
      EXPECT_EQ(loaded.table.entries[static_cast<std::size_t>(i)].rowCode[1], i + 1);
      EXPECT_EQ(loaded.table.entries[static_cast<std::size_t>(i)].response, 11 + i);
    }
  }
}

// Loading reads an absent book as empty and does not create it.
TEST_F(BookFileTest, AMissingBookReadsEmptyAndIsNotCreated) {
  const LoadedBook loaded = LoadBook(files, "wht7.pos", kMainBookCapacity);
  EXPECT_EQ(loaded.table.count(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "wht7.pos"));
}

TEST_F(BookFileTest, NamesAreFortyTwoCrLfLinesAndShortFilesReadAsEmptyNames) {
  std::vector<std::string> names(42);
  for (int i = 0; i < 42; ++i) names[static_cast<std::size_t>(i)] = "Book " + std::to_string(i + 1);
  names[5] = "";
  WriteBookNames(files, names);
  const std::vector<uint8_t> bytes = files.ReadBytes("names.pos");
  const std::string text(bytes.begin(), bytes.end());
  // "Book 1\r\nBook 2\r\n" is 16 characters and "Book 42\r\n" is 9. The empty sixth name
  // round-trips as an empty line.
  EXPECT_EQ(text.substr(0, 16), "Book 1\r\nBook 2\r\n");
  EXPECT_EQ(text.substr(text.size() - 9), "Book 42\r\n");
  EXPECT_EQ(ReadBookNames(files), names);

  {
    // Rewrites the file with a single line; reading pads the list to 42 with empty names.
    std::ofstream out(dir / "names.pos", std::ios::binary);
    out << "Only one\r\n";
  }
  const std::vector<std::string> short_names = ReadBookNames(files);
  ASSERT_EQ(short_names.size(), 42u);
  EXPECT_EQ(short_names[0], "Only one");
  EXPECT_EQ(short_names[41], "");
}

// Unlike a book, the names file must exist.
TEST_F(BookFileTest, AMissingNamesFileIsAFileError) {
  EXPECT_THROW(ReadBookNames(files), FileError);
}

// The supplied names and templates, as committed.
TEST(SuppliedBookFiles, NamesAndTemplatesHaveTheExpectedContents) {
  // Reads the data directory of the source tree through the same Files class.
  const Files data{std::filesystem::path(KAV5_SOURCE_DIR) / "data"};
  // 42 names, white books then black books, each a line ended by CR LF and short enough to be
  // stored by the book screen unchanged.
  const std::vector<std::string> names = ReadBookNames(data);
  ASSERT_EQ(names.size(), 42u);
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 45u) << name;
  }
  const std::vector<uint8_t> bytes = data.ReadBytes("names.pos");
  size_t line_ends = 0;
  // Counts CR LF pairs, which should be one per name.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) line_ends += (bytes[i] == '\r' && bytes[i + 1] == '\n');
  EXPECT_EQ(line_ends, 42u);

  // Each template book has one entry with response 0.
  const LoadedBook black = LoadBook(data, "borig.pos", kEditorBookCapacity);
  ASSERT_EQ(black.table.count(), 1);
  EXPECT_EQ(DecodeRows(black.table.entries[0].rowCode), StartBoard());
  EXPECT_EQ(black.table.entries[0].response, 0);

  Board after_black = StartBoard();  // Black has played (4, 3), turning (4, 4)
  after_black(4, 3) = Black;
  after_black(4, 4) = Black;
  const LoadedBook white = LoadBook(data, "worig.pos", kEditorBookCapacity);
  ASSERT_EQ(white.table.count(), 1);
  EXPECT_EQ(DecodeRows(white.table.entries[0].rowCode), after_black);
  EXPECT_EQ(white.table.entries[0].response, 0);
  // The file is one count record plus one entry, 18 bytes each.
  EXPECT_EQ(data.ReadBytes("worig.pos").size(), 36u);
}

}  // namespace
}  // namespace kav5

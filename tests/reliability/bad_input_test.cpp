// The bad-input table (docs/bad-input.md), row for row: every file the program reads, damaged in
// every way users' files get damaged, given to the real program. A file the program cannot use
// stops it with one line "kavenzo5: FILE: reason" and status 1 (a saved game the menu asked for is
// refused on the screen instead, and the menu comes back), and is left as it was; a damage
// that the program tolerates (extra data, a missing book, short name lists) lets it go on to the
// point where it waits for the next key (status 3, the key script having run out there).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "platform/files.h"
#include "tests/reliability/program_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

// ---- Contents ------------------------------------------------------------------------------

std::string Supplied(const std::string& name) {
  return ReadWholeFile(fs::path(KAV5_DATA_DIR) / name);
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  for (const char c : text) {
    if (c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token.push_back(c);
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

std::string Join(const std::vector<std::string>& tokens, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < tokens.size(); ++i) text += tokens[i] + (i % 8 == 7 ? "\r\n" : ", ");
  return text;
}

// The supplied data file with number `index` (1-based) replaced.
std::string DataWith(std::vector<std::pair<int, std::string>> changes) {
  std::vector<std::string> tokens = Tokens(Supplied("kav5.dat"));
  for (const auto& [index, token] : changes) tokens[static_cast<size_t>(index - 1)] = token;
  return Join(tokens, 200);
}
std::string DataFirst(size_t count) {
  return Join(Tokens(Supplied("kav5.dat")), count);
}

// Parameter files: MASTER 2 plies, thinking hidden, book 1; human White makes the computer move
// first (from the black book).
std::vector<std::string> ParameterFields(bool humanWhite) {
  return {"0",
          "0",
          "1",
          "0",
          "1",
          humanWhite ? "0" : "1",
          humanWhite ? "1" : "0",
          "1",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "1",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "1"};
}
std::string ParametersFrom(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += " " + field + " ";
  return line + "\r\n";
}
std::string Parameters(bool humanWhite, std::vector<std::pair<int, std::string>> changes = {}) {
  std::vector<std::string> fields = ParameterFields(humanWhite);
  for (const auto& [index, token] : changes) fields[static_cast<size_t>(index - 1)] = token;
  return ParametersFrom(fields);
}
// The book editor for white book 3 (the computer's book when the human plays Black).
const std::string kEditWhiteBook3 =
    " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n";

std::string Words(const std::vector<int>& words) {
  std::string bytes;
  for (const int word : words) {
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(word));
    bytes.push_back(static_cast<char>(bits & 0xFF));
    bytes.push_back(static_cast<char>(bits >> 8));
  }
  return bytes;
}

std::vector<int> StartBoardWords() {
  std::vector<int> board(64, 0);
  board[27] = 1;
  board[28] = -1;
  board[35] = -1;
  board[36] = 1;
  return board;
}

// A saved game of `moves` moves from the start position: Black and White in turn fill the empty
// squares in row order. Not a game of Quimbas (no disc turns), but one the saved-game checks take:
// each move fills one square that was empty before it.
std::vector<int> SavedWords(int moves) {
  std::vector<int> map(64, 0);
  std::vector<int> board = StartBoardWords();
  std::vector<int> history = board;
  std::vector<int> records;
  int square = 0;
  for (int k = 1; k <= moves; ++k) {
    while (board[static_cast<size_t>(square)] != 0) ++square;
    const int colour = k % 2 == 1 ? -1 : 1;
    board[static_cast<size_t>(square)] = colour;
    map[static_cast<size_t>(square)] = k;
    history.insert(history.end(), board.begin(), board.end());
    records.insert(records.end(), {0, colour * (square / 8 + 1), square % 8 + 1});
  }
  std::vector<int> words = {-1, moves};
  words.insert(words.end(), map.begin(), map.end());
  words.insert(words.end(), history.begin(), history.end());
  words.insert(words.end(), records.begin(), records.end());
  return words;
}
// A saved game of `moves` moves in which no square is ever filled: every position is the start.
std::string SavedGameStandingStill(int moves) {
  std::vector<int> words = {-1, moves};
  words.insert(words.end(), 64, 0);
  for (int k = 0; k <= moves; ++k) {
    const std::vector<int> board = StartBoardWords();
    words.insert(words.end(), board.begin(), board.end());
  }
  for (int k = 1; k <= moves; ++k) words.insert(words.end(), {0, k % 2 == 1 ? -3 : 3, 4});
  return Words(words);
}
std::string SavedGame(int moves) {
  return Words(SavedWords(moves));
}
std::string SavedGameWith(int moves, int index, int value) {
  std::vector<int> words = SavedWords(moves);
  words.at(static_cast<size_t>(index)) = value;
  return Words(words);
}

// A book file: record 1 holds `count`, then one record per entry. The entries are the start
// position (Black to move) with the reply `response`; `firstRowCode` replaces the code of row 1.
std::string Book(int count, int entries, int response = -34, std::optional<int> firstRowCode = std::nullopt) {
  Board start;
  const std::vector<int> words = StartBoardWords();
  for (int i = 0; i < 64; ++i)
    start(i / 8 + 1, i % 8 + 1) = static_cast<int16_t>(words[static_cast<size_t>(i)]);
  const std::array<int16_t, 9> codes = EncodeRows(start);
  std::vector<int> record1(9, 0);
  record1[0] = count;
  std::string bytes = Words(record1);
  for (int e = 0; e < entries; ++e) {
    std::vector<int> entry;
    for (int r = 1; r <= 8; ++r)
      entry.push_back(r == 1 && firstRowCode ? *firstRowCode : codes[static_cast<size_t>(r)]);
    entry.push_back(response);
    bytes += Words(entry);
  }
  return bytes;
}

std::string Picture(int width, int height, int attribute = 1, int extra = 0) {
  std::string bytes = "KVP1";
  bytes += Words({width, height});
  const long count = static_cast<long>(width) * height + extra;
  bytes.append(static_cast<size_t>(count < 0 ? 0 : count), static_cast<char>(attribute));
  return bytes;
}

std::string Repeat(const std::string& unit, size_t bytes) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}
constexpr size_t kHuge = 16u << 20;  // 16 MB

// ---- The table -----------------------------------------------------------------------------

// Where the program reads the file, and so which keys take it there and what it waits for then.
enum class Stage {
  Menu,     // start-up: data file, parameter file, names, menu pictures; the menu waits
  Game,     // Enter in the menu: the book, the game pictures; the computer (Black) moves from
            // the black book, then the human's turn waits
  Restore,  // the menu's restore choice: the saved game; the human's turn waits
  Editor,   // the book editor for white book 3: the book, its template; the editor waits
};

struct Row {
  const char* file;
  const char* damage;
  std::function<std::optional<std::string>()> contents;  // nullopt: missing (not supplied either)
  Stage stage;
  const char* refusal;  // the reason in the message; nullptr: the program goes on
  int book_count = -1;  // book rows: the entries the reader takes
};

std::optional<std::string> Missing() {
  return std::nullopt;
}

const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      // kav5.dat
      {"kav5.dat", "missing", Missing, Stage::Menu, "No such file or directory"},
      {"kav5.dat", "empty", [] { return ""; }, Stage::Menu, "holds 0 numbers, 200 are needed"},
      {"kav5.dat", "truncated after 150 numbers", [] { return DataFirst(150); }, Stage::Menu,
       "holds 150 numbers"},
      {"kav5.dat", "cut in the middle of a line",
       [] {
         const std::string d = Supplied("kav5.dat");
         return d.substr(0, d.size() / 3);
       },
       Stage::Menu, "200 are needed"},
      {"kav5.dat", "extra data after the 200th number",
       [] { return DataFirst(200) + "\r\n1 2 3 this is not read\r\n"; }, Stage::Game, nullptr},
      {"kav5.dat", "a word instead of a number",
       [] {
         return DataWith({{70, "x7"}});
       },
       Stage::Menu, "number 70 (\"x7\") is not a 16-bit integer"},
      {"kav5.dat", "a real instead of an integer",
       [] {
         return DataWith({{3, "0.5"}});
       },
       Stage::Menu, "number 3 (\"0.5\") is not a 16-bit integer"},
      {"kav5.dat", "a number beyond 16 bits",
       [] {
         return DataWith({{196, "99999"}});
       },
       Stage::Menu, "number 196 (\"99999\") is not a 16-bit integer"},
      {"kav5.dat", "board value out of range",
       [] {
         return DataWith({{5, "2"}});
       },
       Stage::Menu, "number 5 is a board square and must be -1, 0 or 1"},
      {"kav5.dat", "square order row out of range",
       [] {
         return DataWith({{65, "9"}});
       },
       Stage::Menu, "pair 1 of the square order (numbers 65 and 66) is not a square of the board"},
      {"kav5.dat", "square order negative",
       [] {
         return DataWith({{66, "-1"}});
       },
       Stage::Menu, "is not a square of the board"},
      {"kav5.dat", "square order names a square twice",
       [] {
         return DataWith({{67, "1"}, {68, "1"}});
       },
       Stage::Menu, "names a square twice"},
      {"kav5.dat", "edge-line pair not next to a corner",
       [] {
         return DataWith({{129, "4"}, {130, "4"}});
       },
       Stage::Menu, "pair 33"},
      {"kav5.dat", "geometry puts column 8 off the screen",
       [] {
         return DataWith({{193, "300"}});
       },
       Stage::Menu,
       "EGA x origin 300 and column width 46 (numbers 193 and 195) put column 8 at x 668..713, "
       "off the screen (x 0..639)"},
      {"kav5.dat", "geometry puts row 1 above the screen",
       [] {
         return DataWith({{198, "-30"}});
       },
       Stage::Menu,
       "CGA y origin -30 and row height 20 (numbers 198 and 200) put row 1 at y -10..9, off the screen (y "
       "0..199)"},
      {"kav5.dat", "geometry makes the squares overlap",
       [] {
         return DataWith({{195, "40"}});
       },
       Stage::Menu,
       "EGA column width 40 (number 195) is less than a square's 46 pixels: the squares would overlap"},
      {"kav5.dat", "geometry far off the screen",
       [] {
         return DataWith({{193, "30000"}, {195, "-32768"}, {197, "32767"}, {199, "-300"}});
       },
       Stage::Menu, "EGA column width -32768 (number 195) is less than a square's 46 pixels"},
      {"kav5.dat", "binary garbage", [] { return std::string("\x00\x01\xff\xfe", 4) + DataFirst(200); },
       Stage::Menu, "number 1 (\"\\x00\\x01\\xFF\\xFE0\") is not a 16-bit integer"},
      {"kav5.dat", "one enormous word", [] { return std::string(1 << 20, 'x') + " " + DataFirst(200); },
       Stage::Menu, "number 1 (\"xxxxxxxxxxxxxxxxxxxx...\") is not a 16-bit integer"},
      {"kav5.dat", "huge (16 MB of numbers after the 200th)",
       [] { return DataFirst(200) + Repeat("0, 1, -1, 5\r\n", kHuge); }, Stage::Menu, nullptr},

      // kav5.par
      {"kav5.par", "missing", Missing, Stage::Menu, "No such file or directory"},
      {"kav5.par", "empty", [] { return ""; }, Stage::Menu, "has only 0 of 23 numbers"},
      {"kav5.par", "truncated after 22 numbers",
       [] {
         std::vector<std::string> f = ParameterFields(false);
         f.pop_back();
         return ParametersFrom(f);
       },
       Stage::Menu, "has only 22 of 23 numbers"},
      {"kav5.par", "extra numbers after the 23rd", [] { return Parameters(true) + " 7  8  9 \r\n"; },
       Stage::Game, nullptr},
      {"kav5.par", "a word instead of a number",
       [] {
         return Parameters(false, {{5, "yes"}});
       },
       Stage::Menu, "field 5 is not a number"},
      {"kav5.par", "a number beyond 16 bits",
       [] {
         return Parameters(false, {{23, "70000"}});
       },
       Stage::Menu, "field 23 is out of range"},
      {"kav5.par", "a real beyond single precision",
       [] {
         return Parameters(false, {{13, "1e999"}});
       },
       Stage::Menu, "field 13 is not a number"},
      {"kav5.par", "a real beyond single precision (1e100)",
       [] {
         return Parameters(false, {{18, "1e100"}});
       },
       Stage::Menu, "field 18 is out of range"},
      {"kav5.par", "the largest single spelled out (3.4028235E+38)",
       [] {
         return Parameters(false, {{13, "3.4028235E+38"}, {18, "-3.4028235E+38"}});
       },
       Stage::Menu, nullptr},
      {"kav5.par", "book number out of range (99)",
       [] {
         return Parameters(true, {{23, "99"}});
       },
       Stage::Game, nullptr},
      {"kav5.par", "book number negative",
       [] {
         return Parameters(true, {{23, "-5"}});
       },
       Stage::Game, nullptr},
      {"kav5.par", "no level and no depth chosen",
       [] {
         return Parameters(true, {{3, "0"}, {8, "0"}});
       },
       Stage::Game, nullptr},
      {"kav5.par", "flags out of range (7, -3)",
       [] {
         return Parameters(true, {{1, "7"}, {14, "-3"}});
       },
       Stage::Game, nullptr},
      {"kav5.par", "binary garbage", [] { return std::string("\x01\x02\xff", 3); }, Stage::Menu,
       "field 1 is not a number"},
      {"kav5.par", "huge (16 MB after the 23rd number)",
       [] { return Parameters(false) + Repeat(" 1  0 ", kHuge); }, Stage::Menu, nullptr},

      // kav5.sav
      {"kav5.sav", "missing", Missing, Stage::Restore, "No such file or directory"},
      {"kav5.sav", "empty", [] { return ""; }, Stage::Restore, "not a saved game: the file is too short"},
      {"kav5.sav", "one byte", [] { return std::string(1, '\x01'); }, Stage::Restore,
       "not a saved game: the file is too short"},
      {"kav5.sav", "too short for its move count (20 moves, 130 integers)",
       [] { return SavedGame(0).substr(0, 2) + Words({20}) + SavedGame(0).substr(4); }, Stage::Restore,
       "the saved game is cut short: 20 moves need 2940 bytes, the file holds 260"},
      {"kav5.sav", "truncated by one byte",
       [] {
         const std::string s = SavedGame(5);
         return s.substr(0, s.size() - 1);
       },
       Stage::Restore, "cut short"},
      {"kav5.sav", "negative move count", [] { return SavedGameWith(0, 1, -1); }, Stage::Restore,
       "move count -1 is outside 0..64"},
      {"kav5.sav", "move count above 64", [] { return SavedGameWith(0, 1, 65); }, Stage::Restore,
       "move count 65 is outside 0..64"},
      {"kav5.sav", "move-number map out of range", [] { return SavedGameWith(0, 2, 100); }, Stage::Restore,
       "bad move-number map"},
      {"kav5.sav", "square value out of range", [] { return SavedGameWith(2, 66 + 64 + 3, 2); },
       Stage::Restore, "bad square value"},
      {"kav5.sav", "move record row out of range", [] { return SavedGameWith(2, 2 + 64 + 3 * 64 + 1, 9); },
       Stage::Restore, "bad move record"},
      {"kav5.sav", "move record column 0", [] { return SavedGameWith(2, 2 + 64 + 3 * 64 + 2, 0); },
       Stage::Restore, "bad move record"},
      {"kav5.sav", "60 moves whose last position has 60 empty squares",
       [] { return SavedGameStandingStill(60); }, Stage::Restore, "60 moves cannot leave 60 squares empty"},
      {"kav5.sav", "a position that does not lead to the last",
       [] { return SavedGameWith(3, 2 + 64 + 64 + 7, -1); }, Stage::Restore,
       "position 1 does not lead to the last one"},
      {"kav5.sav", "a move on a square taken before it",
       [] { return SavedGameWith(3, 2 + 64 + 4 * 64 + 3 + 2, 1); }, Stage::Restore,
       "move 2 does not fit the positions before and after it"},
      {"kav5.sav", "extra data after the records", [] { return SavedGame(3) + "trailing junk"; },
       Stage::Restore, nullptr},
      {"kav5.sav", "side to move out of range (it is replaced)", [] { return SavedGameWith(1, 0, 5); },
       Stage::Restore, nullptr},
      {"kav5.sav", "huge (16 MB after the records)",
       [] { return SavedGame(20) + std::string(kHuge, '\x07'); }, Stage::Restore, nullptr},

      // Book files (blk1.pos in play, wht3.pos in the editor). The reader clamps and ignores.
      {"blk1.pos", "missing (an empty book)", Missing, Stage::Game, nullptr, 0},
      {"blk1.pos", "empty", [] { return ""; }, Stage::Game, nullptr, 0},
      {"blk1.pos", "one byte", [] { return std::string(1, '\x05'); }, Stage::Game, nullptr, 0},
      {"blk1.pos", "negative count", [] { return Book(-5, 3); }, Stage::Game, nullptr, 0},
      {"blk1.pos", "count larger than the records present", [] { return Book(10, 3); }, Stage::Game, nullptr,
       3},
      {"blk1.pos", "count larger than the table (300 of 230)", [] { return Book(300, 300); }, Stage::Game,
       nullptr, 230},
      {"blk1.pos", "trailing partial record", [] { return Book(2, 2) + "abcdefgh"; }, Stage::Game, nullptr,
       2},
      {"blk1.pos", "extra records after the count", [] { return Book(1, 5); }, Stage::Game, nullptr, 1},
      {"blk1.pos", "row codes out of range", [] { return Book(2, 2, -34, 32767); }, Stage::Game, nullptr, 2},
      {"blk1.pos", "reply off the board (-99)", [] { return Book(1, 1, -99); }, Stage::Game, nullptr, 1},
      {"blk1.pos", "reply with column 0 (-30)", [] { return Book(1, 1, -30); }, Stage::Game, nullptr, 1},
      {"blk1.pos", "reply on a taken square (-44)", [] { return Book(1, 1, -44); }, Stage::Game, nullptr, 1},
      {"blk1.pos", "huge (count 32767, 16 MB)", [] { return Book(32767, 0) + std::string(kHuge, '\x01'); },
       Stage::Game, nullptr, 230},
      {"wht3.pos", "count larger than the editor's table (250 of 200)", [] { return Book(250, 250, 34); },
       Stage::Editor, nullptr, 200},
      {"wht3.pos", "negative count in the editor", [] { return Book(-1, 2, 34); }, Stage::Editor, nullptr, 0},

      // Templates (a new white book starts from worig.pos)
      {"worig.pos", "missing", Missing, Stage::Editor, nullptr, 0},
      {"worig.pos", "empty", [] { return ""; }, Stage::Editor, nullptr, 0},
      {"worig.pos", "count 0", [] { return Book(0, 1, 0); }, Stage::Editor, nullptr, 0},
      {"worig.pos", "negative count", [] { return Book(-7, 1, 0); }, Stage::Editor, nullptr, 0},
      {"worig.pos", "row codes out of range", [] { return Book(1, 1, 0, -32768); }, Stage::Editor, nullptr,
       1},
      {"worig.pos", "huge", [] { return Book(1, 1, 0) + std::string(kHuge, '\x02'); }, Stage::Editor, nullptr,
       1},

      // names.pos
      {"names.pos", "missing", Missing, Stage::Menu, "No such file or directory"},
      {"names.pos", "empty (42 empty names)", [] { return ""; }, Stage::Menu, nullptr},
      {"names.pos", "too few lines", [] { return "one\r\ntwo\r\n"; }, Stage::Editor, nullptr},
      {"names.pos", "too many lines", [] { return Repeat("name\r\n", 6000); }, Stage::Editor, nullptr},
      {"names.pos", "no line ends, one very long line", [] { return std::string(100000, 'N'); },
       Stage::Editor, nullptr},
      {"names.pos", "control characters and bytes above 127",
       [] {
         static constexpr char kLine[] = "\x00\x07\x1b[2J\xff\xfe\tname\r\n";
         return Repeat(std::string(kLine, sizeof kLine - 1), 2000);
       },
       Stage::Editor, nullptr},
      {"names.pos", "huge", [] { return Repeat("a book name\r\n", kHuge); }, Stage::Menu, nullptr},

      // Pictures
      {"scrn5.ega", "missing", Missing, Stage::Menu, "No such file or directory"},
      {"scrn5.ega", "empty", [] { return ""; }, Stage::Menu, "not a picture file"},
      {"scrn5.ega", "wrong magic",
       [] {
         std::string p = Picture(4, 4);
         p[0] = 'X';
         return p;
       },
       Stage::Menu, "not a picture file"},
      {"chk5.ega", "width 0", [] { return Picture(0, 4); }, Stage::Menu, "bad picture size 0x4"},
      {"chk5.ega", "too wide (641)", [] { return Picture(641, 1); }, Stage::Menu, "bad picture size 641x1"},
      {"chk5.ega", "too high (negative as 16 bits)", [] { return Picture(8, -1); }, Stage::Menu,
       "bad picture size 8x65535"},
      {"scrn5.ega", "pixels cut short", [] { return Picture(100, 100, 1, -1); }, Stage::Menu,
       "picture data is cut short"},
      {"scrn5.ega", "extra bytes", [] { return Picture(10, 10, 1, 1); }, Stage::Menu,
       "extra bytes after the picture"},
      {"kavenz5.ega", "attribute out of range", [] { return Picture(10, 10, 16); }, Stage::Game,
       "bad attribute 16"},
      {"foot5.ega", "truncated header", [] { return std::string("KVP1\x10", 5); }, Stage::Game,
       "not a picture file"},
      {"kavlab5.ega", "huge", [] { return Picture(640, 350) + std::string(kHuge, '\x01'); }, Stage::Game,
       "extra bytes after the picture"},
  };
  return rows;
}

// ---- Running a row -------------------------------------------------------------------------

// From the menu's execute item to "restore saved game", select it, back to execute, execute.
constexpr const char* kMenuRestore = "<Left><Up><Up><Up><Enter><Right><Down><Down><Enter>";

std::string KeysFor(Stage stage) {
  switch (stage) {
    case Stage::Menu:
      return "<text at>";
    case Stage::Game:
      return "<Enter><text at>";
    case Stage::Restore:
      return std::string(kMenuRestore) + "<text at><Space><text next>";
    case Stage::Editor:
      return "<Enter><Enter><text at>";
  }
  return {};
}

// What the screen shows once the program waits at the stage.
std::string WaitingText(Stage stage) {
  switch (stage) {
    case Stage::Menu:
      return "W E L C O M E";
    case Stage::Game:
      return "Your move, White";
    case Stage::Restore:
      return "Your move, Black";
    case Stage::Editor:
      return "Positions";
  }
  return {};
}

std::string ParametersFor(Stage stage) {
  switch (stage) {
    case Stage::Menu:
    case Stage::Restore:
      return Parameters(false);
    case Stage::Game:
      return Parameters(true);
    case Stage::Editor:
      return kEditWhiteBook3;
  }
  return {};
}

bool ScreenShows(const ProgramResult& r, const std::string& text, const std::string& screen = "at") {
  for (int row = 1; row <= 25; ++row) {
    if (r.Row(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The words of a screen in reading order, one blank between them, so a message can be found
// wherever its lines were broken.
std::string ScreenWords(const ProgramResult& r, const std::string& screen) {
  std::string words;
  for (int row = 1; row <= 25; ++row) {
    for (const char c : r.Row(screen, row)) {
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words.push_back(c);
    }
    if (!words.empty() && words.back() != ' ') words.push_back(' ');
  }
  return words;
}

class BadInputTable : public ::testing::TestWithParam<size_t> {};

TEST_P(BadInputTable, RowBehavesAsTheTableSays) {
  const Row& row = Table()[GetParam()];
  SCOPED_TRACE(std::string(row.file) + ": " + row.damage);
  const std::optional<std::string> contents = row.contents();

  const fs::path dir = ReliabilityDirectory("bad-input");
  ProgramRun run;
  run.dir = dir;
  run.keys = KeysFor(row.stage);
  // A missing file is missing from the supplied files too, or the program would copy it in.
  // The editor's white book 3 is left out too (unless it is the row's file), so that the editor
  // starts a new book from its template.
  run.data_dir = SuppliedFilesWithout({row.file, "wht3.pos"});
  if (std::string(row.file) != "kav5.par") WriteWholeFile(dir / "kav5.par", ParametersFor(row.stage));
  if (contents) WriteWholeFile(dir / row.file, *contents);
  const ProgramResult r = RunProgram(run);

  if (row.refusal != nullptr && row.stage == Stage::Restore) {
    // The restore is a choice of the menu: what is wrong with the file is shown on the screen,
    // and a key brings the menu back.
    EXPECT_EQ(r.exit_status, 3) << r.stderr_text;
    EXPECT_EQ(r.stderr_text.find("kav5.sav"), std::string::npos) << r.stderr_text;
    const std::string shown = ScreenWords(r, "at");
    EXPECT_NE(shown.find("The saved game cannot be restored."), std::string::npos) << shown;
    EXPECT_NE(shown.find("kav5.sav: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(row.refusal), std::string::npos) << shown;
    EXPECT_TRUE(ScreenShows(r, "W E L C O M E", "next")) << r.Row("next", 1);
  } else if (row.refusal != nullptr) {
    EXPECT_EQ(r.exit_status, 1) << r.stderr_text;
    const std::string prefix = std::string("kavenzo5: ") + row.file + ": ";
    EXPECT_EQ(r.stderr_text.rfind(prefix, 0), 0u) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find(row.refusal), std::string::npos) << r.stderr_text;
    EXPECT_EQ(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1) << r.stderr_text;
    // One readable line, whatever bytes the file held.
    EXPECT_TRUE(std::all_of(r.stderr_text.begin(), r.stderr_text.end() - 1, [](char c) {
      return c >= 0x20 && c < 0x7F;
    })) << r.stderr_text;
  } else {
    EXPECT_EQ(r.exit_status, 3) << r.stderr_text;  // went on, and waits for the next key
    EXPECT_TRUE(ScreenShows(r, WaitingText(row.stage))) << r.Row("at", 23);
  }
  // The program never rewrites a file it could not use, nor creates a missing one.
  // (The menu rewrites kav5.par when it executes, and the book screen names.pos after its prompt.)
  const bool rewritten = (std::string(row.file) == "kav5.par" && row.refusal == nullptr) ||
                         (std::string(row.file) == "names.pos" && row.stage == Stage::Editor);
  if (contents) {
    if (!rewritten) {
      EXPECT_TRUE(ReadWholeFile(dir / row.file) == *contents) << "the file was changed";
    }
  } else {
    EXPECT_FALSE(fs::exists(dir / row.file)) << "a missing file was created";
  }
  // The number files are read only as far as their numbers go: a huge one costs no memory.
  const bool numberFile = std::string(row.file) == "kav5.dat" || std::string(row.file) == "kav5.par";
  if (numberFile && !KAV5_ADDRESS_SANITIZER) {
    EXPECT_LT(r.peak_rss_kb, 48 * 1024) << "kB at the peak";
  }
  if (row.book_count >= 0) {
    const int capacity = row.stage == Stage::Editor ? kEditorBookCapacity : kMainBookCapacity;
    if (contents) WriteWholeFile(dir / row.file, *contents);
    EXPECT_EQ(LoadBook(Files(dir), row.file, capacity).table.count(), row.book_count);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTable, ::testing::Range<size_t>(0, Table().size()),
                         [](const ::testing::TestParamInfo<size_t>& param_info) {
                           const Row& row = Table()[param_info.param];
                           std::string name = std::string(row.file) + "_" + row.damage;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name + "_" + std::to_string(param_info.param);
                         });

}  // namespace
}  // namespace kav5::test

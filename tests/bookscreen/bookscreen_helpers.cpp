/*
 * Builds what the book screen's tests feed to BookTools and reads back what it leaves. Fixture
 * boards and book-file bytes come from After, Entry and BookBytes. PrepareDirectory fills a fresh
 * working directory from the data folders, adds tile pictures where none exist and applies the
 * setup. RunTools then drives BookTools on a headless presenter until it returns or the key script
 * runs out. Afterwards the ToolsRun readers parse the screen text files saved in the shots
 * directory, or the live platform for the final screen, and rebuild the board by comparing
 * framebuffer pixels with the empty-square picture.
 */
#include "bookscreen_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "books/book_screen.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless_presenter.h"
#include "platform/picture_file.h"
#include "testkit/cursor_keys.h"
#include "testkit/files.h"

namespace kav5::booktest {

namespace fs = std::filesystem;

// The board is taken by copy and the moves are played in order, so each move sees the discs turned
// by the ones before it.
Board After(Board board, const std::vector<std::array<int, 3>>& moves) {
  for (const auto& [row, column, colour] : moves) {
    EXPECT_TRUE(PlayBookMoveOn(board, row, column, colour))
        << "fixture move (" << row << "," << column << ") is not legal";
  }
  return board;
}

BookEntry Entry(const Board& board, int response) {
  BookEntry entry;
  entry.rowCode = EncodeRows(board);
  entry.response = static_cast<int16_t>(response);
  return entry;
}

// The layout is an 18-byte first record with `count` as a little-endian 16-bit value in bytes 0
// and 1 and zeros after it. Each entry then takes 18 bytes: rowCode[1..8] and the response, each
// as a little-endian 16-bit value. Because `count` is passed separately, a test can write a count
// that disagrees with the entries.
std::string BookBytes(const std::vector<BookEntry>& entries, int count) {
  std::string bytes(18, '\0');
  auto put = [&bytes](int value) {
    // Going through int16_t keeps negative replies in two's complement, for example -34 becomes
    // 0xFFDE and is written as DE FF.
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
    bytes.push_back(static_cast<char>(bits & 0xFF));
    bytes.push_back(static_cast<char>(bits >> 8));
  };
  bytes[0] = static_cast<char>(count & 0xFF);
  bytes[1] = static_cast<char>((count >> 8) & 0xFF);
  for (const BookEntry& entry : entries) {
    for (std::size_t r = 1; r <= 8; ++r) put(entry.rowCode[r]);
    put(entry.response);
  }
  return bytes;
}

std::string BookBytes(const std::vector<BookEntry>& entries) {
  return BookBytes(entries, static_cast<int>(entries.size()));
}

namespace {

// Stand-ins for pictures that the build has not drawn (yet): plain tiles of the right size.
Sprite Tile(int width, int height, uint8_t inside, uint8_t border) {
  // Pixels on the outermost ring take `border` and all others take `inside`, so a tile one pixel
  // wide or high is all border.
  Sprite sprite;
  sprite.width = width;
  sprite.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      sprite.pixels.push_back(edge ? border : inside);
    }
  }
  return sprite;
}

// Splits a UTF-8 row into its 80 cells.
std::vector<std::string> SplitCells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    const auto lead = static_cast<unsigned char>(row[i]);
    // The cell width comes from the UTF-8 lead byte. For example "▄" starts with 0xE2, so it takes
    // 3 bytes for one cell.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    cells.push_back(row.substr(i, length));
    i += length;
  }
  // Short rows are padded with blanks to 80 cells and longer ones are cut, so Cells can index any
  // column from 1 to 80.
  cells.resize(80, " ");
  return cells;
}

}  // namespace

fs::path PrepareDirectory(const ToolsSetup& setup) {
  const fs::path dir = test::FreshDirectory("book");
  // KAV5_DATA_DIR is read first, and the exists check skips later copies, so its files win over
  // the source tree's data folder.
  const fs::path sources[] = {fs::path(KAV5_DATA_DIR), fs::path(KAV5_SOURCE_DIR) / "data"};
  for (const fs::path& source : sources) {
    if (!fs::is_directory(source)) continue;
    for (const auto& item : fs::directory_iterator(source)) {
      const std::string name = item.path().filename().string();
      if (!item.is_regular_file() || name.front() == '.' || fs::exists(dir / name)) continue;
      if (name.ends_with(".txt") || name.ends_with(".cmake")) continue;
      fs::copy_file(item.path(), dir / name);
    }
  }
  const Files files(dir);
  const std::pair<const char*, Sprite> stand_ins[] = {
      {"kavenz5.ega", Tile(46, 35, 10, 8)}, {"kavenz5.cga", Tile(46, 20, 0, 1)},
      {"kavlab5.ega", Tile(96, 60, 5, 4)},  {"enter5.ega", Tile(608, 14, 0, 4)},
      {"flash5.ega", Tile(512, 14, 0, 4)},  {"black5.ega", Tile(120, 98, 0, 5)},
      {"white5.ega", Tile(120, 98, 0, 5)}};
  // A tile is drawn only where no real picture was copied, so real art is never overwritten.
  for (const auto& [name, sprite] : stand_ins) {
    if (!files.Exists(name)) WritePictureFile(files, name, sprite);
  }
  // Removals come before the setup's files are written, and those files are written last, so they
  // replace supplied ones (an empty wht3.pos, for instance).
  for (const std::string& name : setup.without) fs::remove(dir / name);
  for (const auto& [name, contents] : setup.files) test::WriteWholeFile(dir / name, contents);
  return dir;
}

ToolsRun RunTools(const fs::path& dir, const std::string& keys, BookToolsArgs args, const ToolsSetup& setup) {
  ToolsRun run;
  run.dir = dir;
  // The screen dumps go to a sibling directory named after `dir` with "-shots" appended.
  run.shots = dir.parent_path() / (dir.filename().string() + "-shots");
  PlatformOptions options;
  options.seed = static_cast<uint32_t>(setup.seed);
  options.force_cga = setup.cga;
  run.platform = std::make_unique<Platform>(std::make_unique<HeadlessPresenter>(ScriptOrDie(keys), run.shots),
                                            Files(dir), options);
  args.displayMode = setup.cga ? DisplayMode::Cga : DisplayMode::Ega;
  try {
    BookTools(*run.platform, args);
  } catch (const ScriptExhausted&) {
    run.scriptRanOut = true;
  }
  // The args given to BookTools are stored after the call, so tests read the flags it leaves
  // (flashFlag, editFlag).
  run.args = args;
  return run;
}

ToolsRun RunTools(const ToolsSetup& setup, const std::string& keys, BookToolsArgs args) {
  return RunTools(PrepareDirectory(setup), keys, args, setup);
}

std::vector<std::string> ToolsRun::Screen(const std::string& name) const {
  if (name.empty()) return ScreenText(*platform);
  std::ifstream in(shots / (name + ".txt"), std::ios::binary);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  // A missing dump reads as zero rows. The expectation reports it, and the resize pads to 25 empty
  // rows so later indexing stays in range.
  EXPECT_EQ(rows.size(), 25u) << "no screen " << name;
  rows.resize(25);
  return rows;
}

std::string ToolsRun::Cells(const std::string& name, int row, int column, int length) const {
  const std::vector<std::string> cells = SplitCells(Screen(name)[static_cast<std::size_t>(row - 1)]);
  std::string text;
  // The loop stops at column 80 even if `length` runs past the edge.
  for (int c = column; c < column + length && c <= 80; ++c) text += cells[static_cast<std::size_t>(c - 1)];
  return text;
}

std::string ToolsRun::RowText(const std::string& name, int row) const {
  std::string text = Screen(name)[static_cast<std::size_t>(row - 1)];
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ToolsRun::ScreenHas(const std::string& name, const std::string& text) const {
  for (const std::string& row : Screen(name)) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

Board ToolsRun::ShownBoard() const {
  // The cursor may stand on a square (a run that ended while a square was asked for); it is put by
  // exclusive-or inside a box around the square's centre, so only pixels outside that box are
  // compared with the empty square and a disc is told by a pixel inside the disc, beside the box.
  const bool cga = platform->mode() == ScreenMode::Cga;
  // The empty-square picture is read from the run's own directory, so a tile made by
  // PrepareDirectory matches what was drawn.
  const Sprite empty = ReadPictureFile(Files(dir), cga ? "kavenz5.cga" : "kavenz5.ega");
  const int rowHeight = cga ? 20 : 35;
  const int centreY = cga ? 10 : 17;
  const int cursorHalfHeight = cga ? 6 : 10;
  auto underCursor = [&](int x, int y) {
    return x >= 23 - 12 && x <= 23 + 12 && y >= centreY - cursorHalfHeight && y <= centreY + cursorHalfHeight;
  };
  Board board;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      // Square (r,c) has its top-left corner at x = 80 + 46c and y = -15 + rowHeight·r. For EGA,
      // (1,1) starts at (126,20) and the cursor box covers x 11..35 and y 7..27 inside it.
      const int x0 = 80 + 46 * c;
      const int y0 = -15 + rowHeight * r;
      bool isEmpty = true;
      for (int y = 0; y < empty.height && isEmpty; ++y) {
        for (int x = 0; x < empty.width && isEmpty; ++x) {
          if (!underCursor(x, y)) isEmpty = platform->PixelAt(x0 + x, y0 + y) == empty.at(x, y);
        }
      }
      if (isEmpty) continue;
      // The disc sample at x = 8 lies left of the cursor box, which starts at x = 11, so the
      // cursor's exclusive-or cannot change it.
      const int inside = platform->PixelAt(x0 + 8, y0 + centreY);
      if (cga) {
        board(r, c) = inside == 1 ? White : Black;
      } else {
        // An EGA colour other than 2 or 3 is recorded as 9, so an unexpected pixel makes the board
        // comparison fail.
        board(r, c) = inside == 2 ? White : inside == 3 ? Black : int16_t{9};
      }
    }
  }
  return board;
}

std::string ToolsRun::File(const std::string& fileName) const {
  return test::ReadWholeFile(dir / fileName);
}

LoadedBook ToolsRun::Book(const std::string& fileName) const {
  return LoadBook(Files(dir), fileName, 1000);
}

std::string KeysToSquare(int fromRow, int fromColumn, int toRow, int toColumn) {
  return test::CursorKeys(fromRow, fromColumn, toRow, toColumn);
}

BookToolsArgs EditorArgs(int humanSide, int bookNumber) {
  // Only the two flag fields differ from FlashcardArgs, here 1 and 0. RunTools replaces the
  // display mode according to setup.cga.
  return BookToolsArgs{DisplayMode::Ega, static_cast<int16_t>(bookNumber), 1, 0,
                       static_cast<int16_t>(humanSide)};
}

BookToolsArgs FlashcardArgs(int humanSide, int bookNumber) {
  return BookToolsArgs{DisplayMode::Ega, static_cast<int16_t>(bookNumber), 0, 1,
                       static_cast<int16_t>(humanSide)};
}

}  // namespace kav5::booktest

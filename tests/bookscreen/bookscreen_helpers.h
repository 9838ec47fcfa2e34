// In-process runs of BookTools for the book screen's tests: a Platform with the headless presenter
// over a key script, in a fresh working directory holding the test's book files, the names file,
// the templates and the pictures. The platform stays alive after the run so that a test can read
// the screen (text and squares) and the files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "books/book_file.h"
#include "books/book_tools.h"
#include "platform/platform.h"
#include "search/board.h"

namespace kav5::booktest {

// The start position: White on (4,4) and (5,5), Black on (4,5) and (5,4).
// `board` after the moves, each (row, column, colour); a move that is not legal fails the test.
Board After(Board board, const std::vector<std::array<int, 3>>& moves);
BookEntry Entry(const Board& board, int response);
std::string BookBytes(const std::vector<BookEntry>& entries, int count);  // count in record 1
std::string BookBytes(const std::vector<BookEntry>& entries);

struct ToolsRun {
  std::filesystem::path dir;
  std::filesystem::path shots;
  std::unique_ptr<Platform> platform;
  BookToolsArgs args{};
  bool scriptRanOut = false;  // BookTools was still waiting for a key when the script ended

  // A <text NAME> screen of the run (25 rows of 80 cells), or the screen at the end for "".
  std::vector<std::string> Screen(const std::string& name = "") const;
  // `length` cells of row `row` from column `column` (1-based), as UTF-8.
  std::string Cells(const std::string& name, int row, int column, int length) const;
  std::string RowText(const std::string& name, int row) const;  // the whole row, trailing blanks cut
  bool ScreenHas(const std::string& name, const std::string& text) const;
  // What the board on the shown page holds, read from the centre pixel of each square.
  Board ShownBoard() const;
  std::string File(const std::string& fileName) const;
  LoadedBook Book(const std::string& fileName) const;
};

struct ToolsSetup {
  std::vector<std::pair<std::string, std::string>> files;  // written into the working directory
  bool cga = false;
  int seed = 1;
  std::vector<std::string> without;  // supplied files to leave out (e.g. a template)
};

// A fresh working directory with the supplied files and the setup's files.
std::filesystem::path PrepareDirectory(const ToolsSetup& setup);
// Calls BookTools in `dir` with the key script.
ToolsRun RunTools(const std::filesystem::path& dir, const std::string& keys, BookToolsArgs args,
                  const ToolsSetup& setup);
ToolsRun RunTools(const ToolsSetup& setup, const std::string& keys, BookToolsArgs args);

// Arrow keys that take the cursor from one square to another the short way (the cursor wraps).
std::string KeysToSquare(int fromRow, int fromColumn, int toRow, int toColumn);

BookToolsArgs EditorArgs(int humanSide, int bookNumber);
BookToolsArgs FlashcardArgs(int humanSide, int bookNumber);

}  // namespace kav5::booktest

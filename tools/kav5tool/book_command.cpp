// kav5tool book --book FILE --board B --side S: the opening-book reply for a position, as the
// computer's turn finds it (all four symmetries, the first match wins), printed as "move R C";
// "move 0 0" when the book has no reply there.
#include <filesystem>
#include <iostream>

#include "books/book_file.h"
#include "game/book_lookup.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Book(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"book", "board", "side"});
  const Board board = args.GetBoard();
  const int16_t side = args.GetSide();
  const std::filesystem::path path(args.Get("book"));
  const std::string name = path.filename().string();
  const Files files(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  // The game reads a missing book as an empty one; here a missing file is far more likely a
  // mistyped name, so it is reported.
  if (!files.Exists(name)) throw FileError(path.string(), "No such file or directory");
  const BookTable book = LoadBook(files, name, kMainBookCapacity).table;
  int16_t row = 0, col = 0;
  BookLookup(board, book, book.count(), side, row, col);
  std::cout << "move " << row << " " << col << "\n";
  return 0;
}

}  // namespace

int RunBookCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool book --book FILE --board B --side S", args, Book);
}

}  // namespace kav5

// kav5tool book --book FILE --board B --side S: the opening-book reply for a position, as the
// computer's turn would find it (all four symmetries, the first match wins), printed as
// "move R C"; "move 0 0" when the book has no reply there.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "books/book_file.h"
#include "game/book_lookup.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tools/kav5tool/commands.h"

namespace kav5 {

namespace {

constexpr const char* kUsage = "usage: kav5tool book --book FILE --board B --side S";

int Usage(const std::string& problem) {
  std::cerr << "kav5tool: book: " << problem << "\n" << kUsage << "\n";
  return 2;
}

// 64 characters, row 1 first: X Black, O White, - empty.
std::optional<Board> ParseBoard(const std::string& text) {
  if (text.size() != 64) return std::nullopt;
  Board board;
  for (int i = 0; i < 64; ++i) {
    int16_t value = 0;
    switch (text[static_cast<std::size_t>(i)]) {
      case 'X': value = Black; break;
      case 'O': value = White; break;
      case '-': value = 0; break;
      default: return std::nullopt;
    }
    board(i / 8 + 1, i % 8 + 1) = value;
  }
  return board;
}

}  // namespace

int RunBookCommand(const std::vector<std::string>& args) {
  std::optional<std::string> book_path, board_text, side_text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    std::optional<std::string>* target = nullptr;
    if (flag == "--book") target = &book_path;
    else if (flag == "--board") target = &board_text;
    else if (flag == "--side") target = &side_text;
    else return Usage("unknown argument \"" + flag + "\"");
    if (i + 1 >= args.size()) return Usage(flag + " needs a value");
    *target = args[++i];
  }
  if (!book_path || !board_text || !side_text) return Usage("--book, --board and --side are required");
  const std::optional<Board> board = ParseBoard(*board_text);
  if (!board) return Usage("the board must be 64 characters of X, O and -");
  if (*side_text != "B" && *side_text != "W") return Usage("the side must be B or W");
  const int16_t side = *side_text == "B" ? Black : White;

  const std::filesystem::path path(*book_path);
  const std::string name = path.filename().string();
  try {
    const Files files(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    // The game reads a missing book as an empty one; here a missing file is far more likely a
    // mistyped name, so it is reported.
    if (!files.Exists(name)) throw FileError(*book_path, "No such file or directory");
    const BookTable book = LoadBook(files, name, kMainBookCapacity).table;
    int16_t row = 0, col = 0;
    BookLookup(*board, book, book.count(), side, row, col);
    std::cout << "move " << row << " " << col << "\n";
    return 0;
  } catch (const FileError& error) {
    std::cerr << "kav5tool: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace kav5

// kav5books: builds the supplied opening books, their names and the two book templates.
//
//   kav5books --out DIR [--data DIR] [--plies N] [--rank-plies N] [--only wht3,blk12]
//
// Reads kav5.dat from --data (default: the source data folder), writes into --out: borig.pos,
// worig.pos, names.pos and the books (all 42, or those named by --only). The output depends on the
// inputs alone: no clock, no random numbers, one thread. Progress goes to standard error.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "books/book_moves.h"
#include "game/data_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tools/bookbuilder/book_builder.h"
#include "tools/bookbuilder/builder_engine.h"
#include "tools/bookbuilder/opening_lines.h"

#ifndef KAV5_SOURCE_DATA_DIR
#define KAV5_SOURCE_DATA_DIR "data"
#endif

namespace kav5::books {
namespace {

constexpr const char* kUsage =
    "usage: kav5books --out DIR [--data DIR] [--plies N] [--rank-plies N] [--only wht3,blk12]";
constexpr size_t kMaxNameLength = 45;

struct Arguments {
  std::filesystem::path out;
  std::filesystem::path data = KAV5_SOURCE_DATA_DIR;
  int plies = 7;
  int rankPlies = 4;
  std::set<std::string> only;
};

int ParsePlies(const std::string& text, int low) {
  const int n = std::stoi(text);
  if (n < low || n > 10) throw std::invalid_argument("plies out of range");
  return n;
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
    const std::string value = argv[i + 1];
    if (name == "--out") {
      args.out = value;
    } else if (name == "--data") {
      args.data = value;
    } else if (name == "--plies") {
      args.plies = ParsePlies(value, 2);
    } else if (name == "--rank-plies") {
      args.rankPlies = ParsePlies(value, 1);
    } else if (name == "--only") {
      std::stringstream list(value);
      for (std::string book; std::getline(list, book, ',');) args.only.insert(book);
    } else {
      throw std::invalid_argument("unknown argument " + name);
    }
  }
  if (args.out.empty()) throw std::invalid_argument("--out is missing");
  return args;
}

std::string FileNameOf(const OpeningLine& line) {
  // The human plays the other colour: BookFileName takes the human's side.
  return BookFileName(-line.bookColour, line.number);
}

// A template: the count 1 and the root without a reply.
void WriteTemplate(const Files& files, const std::string& name, const Board& root) {
  BookTable table;
  table.entries.push_back({EncodeRows(root), 0});
  WriteBook(files, name, table);
}

// Two books of a colour must open differently: the positions their forced moves reach may not be
// one position seen in a mirror.
void CheckLinesDiffer(const Board& blackRoot, const Board& whiteRoot) {
  std::map<std::pair<std::array<int16_t, 9>, int16_t>, std::string> seen;
  for (const OpeningLine& line : OpeningLines()) {
    if (line.name.size() > kMaxNameLength) throw std::runtime_error(FileNameOf(line) + ": name too long");
    Board board = line.bookColour == Black ? blackRoot : whiteRoot;
    int16_t side = line.bookColour;
    for (int move : line.moves) {
      board = AfterMove(board, {static_cast<int16_t>(move / 10), static_cast<int16_t>(move % 10)}, side);
      side = static_cast<int16_t>(-side);
    }
    auto [it, added] = seen.emplace(std::pair{CanonicalCodes(board), line.bookColour}, FileNameOf(line));
    if (!added) throw std::runtime_error(FileNameOf(line) + " opens as " + it->second + " does");
  }
}

int Run(const Arguments& args) {
  const DataFile data = ReadDataFile(Files(args.data));
  std::filesystem::create_directories(args.out);
  const Files out(args.out);

  const Board blackRoot = data.startBoard;
  const Board whiteRoot = AfterMove(blackRoot, {4, 3}, Black);  // Black's first disc left of the centre
  CheckLinesDiffer(blackRoot, whiteRoot);
  WriteTemplate(out, "borig.pos", blackRoot);
  WriteTemplate(out, "worig.pos", whiteRoot);
  std::vector<std::string> names;
  for (const OpeningLine& line : OpeningLines()) names.emplace_back(line.name);
  WriteBookNames(out, names);

  BuilderEngine engine(data, args.plies, args.rankPlies);
  for (const OpeningLine& line : OpeningLines()) {
    const std::string name = FileNameOf(line);
    if (!args.only.empty() && args.only.count(name.substr(0, name.size() - 4)) == 0) continue;
    BuiltBook book;
    try {
      book = BuildBook(engine, line.bookColour == Black ? blackRoot : whiteRoot, line.bookColour, line.moves,
                       BuildSettings{});
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(name + ": " + e.what());
    }
    WriteBook(out, name, book.table);
    std::cerr << name << ": " << book.table.count() << " entries, main line " << book.mainLineLength
              << ", searches so far " << engine.searches() << std::endl;
  }
  return 0;
}

}  // namespace
}  // namespace kav5::books

int main(int argc, char** argv) {
  kav5::books::Arguments args;
  try {
    args = kav5::books::ParseArguments(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kav5books: " << e.what() << "\n" << kav5::books::kUsage << "\n";
    return 2;
  }
  try {
    return kav5::books::Run(args);
  } catch (const kav5::FileError& e) {
    std::cerr << "kav5books: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "kav5books: " << e.what() << "\n";
    return 1;
  }
}

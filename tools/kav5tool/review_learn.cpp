/*
 * Builds a mistakes book from a review in three steps: PrepareMistakesBook, WriteMistakesBook and
 * PrintMistakesBook. PrepareMistakesBook reads names.pos and the colour's template, and asks the
 * engine for the opening replies through FreshStart and EngineMove. It then appends one entry per
 * mistake, each holding the position before the move and the best reply encoded by Response.
 * WriteMistakesBook copies the old book to .bak, then writes the book and names.pos.
 * PrintMistakesBook reads only the prepared struct; it recovers the colour from the file name's
 * prefix and the book number from nameLine. Prepare must come first, because the other two only
 * consume what it built.
 */
#include "tools/kav5tool/review_learn.h"

#include <algorithm>

#include "platform/errors.h"

namespace kav5 {
namespace {

constexpr size_t kNameLines = 42;
constexpr size_t kStoredNameLength = 45;
const std::string kNamePrefix = "Mistakes, game of ";

// The square is packed as 10 * row + column, then signed by the colour. For example, row 3, column
// 4 gives 34 times the colour, and PrintMistakesBook divides by 10 and takes the remainder to get
// 3 and 4 back.
int16_t Response(Square s, int16_t bookColour) {
  return static_cast<int16_t>((10 * s.row + s.column) * bookColour);
}

BookEntry EntryOf(const Board& board, Square reply, int16_t bookColour) {
  BookEntry entry;
  entry.rowCode = EncodeRows(board);
  entry.response = Response(reply, bookColour);
  return entry;
}

// Only the position is compared, not the reply. A later mistake on a position already stored is
// dropped, and since mistakes arrive worst first, the worse one keeps its reply.
bool Holds(const BookTable& table, const BookEntry& entry) {
  return std::any_of(table.entries.begin(), table.entries.end(),
                     [&](const BookEntry& e) { return e.rowCode == entry.rowCode; });
}

// The engine's move for `colour` on `board` (which it must have).
Square EngineMove(const Board& board, int16_t colour, const ReviewSettings& settings) {
  Square best;
  // The value is not wanted, so nullptr is passed; only the move written to `best` is used.
  // Callers check HasReviewMove first.
  ValuePosition(board, colour, settings, nullptr, &best);
  return best;
}

// Entries 1 and 2 of a fresh book of `bookColour`: the template's root with the engine's reply,
// then the position after it and the other colour's answer, with the engine's reply.
std::vector<BookEntry> FreshStart(const Files& dir, int16_t bookColour, const ReviewSettings& settings) {
  const std::string templateName = bookColour == Black ? "borig.pos" : "worig.pos";
  if (!dir.Exists(templateName))
    throw FileError(dir.PathOf(templateName).string(), "No such file or directory");
  // The template is loaded with the editor's full capacity, but only its first entry, the root, is
  // used.
  const BookTable root = LoadBook(dir, templateName, kEditorBookCapacity).table;
  if (root.count() < 1) throw FileError(dir.PathOf(templateName).string(), "the template holds no position");
  Board board = DecodeRows(root.entries[0].rowCode);
  if (!HasReviewMove(board, bookColour))
    throw FileError(dir.PathOf(templateName).string(), "the template's position has no move for its colour");
  std::vector<BookEntry> start;
  const Square first = EngineMove(board, bookColour, settings);
  start.push_back(EntryOf(board, first, bookColour));
  PlayReviewMove(board, first, bookColour);
  const auto other = static_cast<int16_t>(-bookColour);
  // If the other colour has no move, the board is left as it is and the book colour moves again.
  // If the book colour then has no move either, the start holds one entry only.
  if (HasReviewMove(board, other)) PlayReviewMove(board, EngineMove(board, other, settings), other);
  if (HasReviewMove(board, bookColour))
    start.push_back(EntryOf(board, EngineMove(board, bookColour, settings), bookColour));
  return start;
}

std::string ColourName(int16_t colour) {
  return colour == Black ? "black" : "white";
}

}  // namespace

MistakesBook PrepareMistakesBook(const Files& dir, const GameReview& review, const ReplayedGame& game,
                                 const MistakeThresholds& thresholds, int bookNumber,
                                 const std::string& label, const ReviewSettings& settings) {
  const int16_t bookColour = review.side;
  MistakesBook book;
  // The black book holds Black's replies and is the computer's book when the human plays White.
  book.fileName = BookFileName(-bookColour, bookNumber);
  // Read first, so that a missing or unreadable names file stops before anything is written.
  book.names = ReadBookNames(dir);
  // The line count is forced to 42 (21 White lines, then 21 Black), so nameLine is always a valid
  // index. A shorter file gets blank lines added and a longer one is cut.
  book.names.resize(kNameLines);
  book.nameLine = (bookColour == White ? 0 : 21) + bookNumber - 1;
  const bool reviewedBefore = book.names[static_cast<size_t>(book.nameLine)].rfind(kNamePrefix, 0) == 0;
  // On a first review of an existing book, the name line lacks the prefix, so backUp is true. On a
  // second review, with the prefix present and a .bak on disk, backUp is false and the first
  // backup survives.
  book.backUp = dir.Exists(book.fileName) && !(reviewedBefore && dir.Exists(book.fileName + ".bak"));

  book.table.entries = FreshStart(dir, bookColour, settings);
  for (const ReviewedMove& m : MistakesWorstFirst(review, thresholds)) {
    // The fresh-start entries count toward the capacity, so at most the capacity minus two
    // mistakes fit.
    if (book.table.count() >= kEditorBookCapacity) break;
    // moveNumber is 1-based; `before` is the position the player faced when making the mistake.
    const GameMove& move = game.moves[static_cast<size_t>(m.moveNumber - 1)];
    const BookEntry entry = EntryOf(move.before, m.values.best, bookColour);
    if (!Holds(book.table, entry)) book.table.entries.push_back(entry);
  }

  // As the book screen stores a typed name: 30 blanks added, cut to 45 characters.
  book.name = (kNamePrefix + label + std::string(30, ' ')).substr(0, kStoredNameLength);
  // The names are changed in memory only; WriteMistakesBook puts them on disk.
  book.names[static_cast<size_t>(book.nameLine)] = book.name;
  return book;
}

void WriteMistakesBook(const Files& dir, const MistakesBook& book) {
  if (book.backUp) {
    // The old bytes are copied before WriteBook replaces the file. Reversing the order would back
    // up the new book instead of the old one.
    const std::vector<uint8_t> old = dir.ReadBytes(book.fileName);
    dir.WriteBytes(book.fileName + ".bak", old);
  }
  WriteBook(dir, book.fileName, book.table);
  WriteBookNames(dir, book.names);
}

void PrintMistakesBook(std::ostream& out, const MistakesBook& book, bool dryRun) {
  // The colour read back from the prefix must be the one the replies were multiplied by. Otherwise
  // the printed row and column come out negated.
  const int16_t bookColour = book.fileName.rfind("blk", 0) == 0 ? Black : White;
  out << (dryRun ? "would write " : "wrote ") << book.fileName << ": " << book.table.count() << " entries"
      << (book.backUp ? " (the old book kept as " + book.fileName + ".bak)" : "") << "\n";
  for (int i = 0; i < book.table.count(); ++i) {
    const BookEntry& e = book.table.entries[static_cast<size_t>(i)];
    out << "entry " << i + 1 << " rows";
    // Only indices 1 to 8 of the row code are printed.
    for (int r = 1; r <= 8; ++r) out << " " << e.rowCode[static_cast<size_t>(r)];
    const int reply = e.response * bookColour;
    out << " reply " << reply / 10 << " " << reply % 10 << "\n";
  }
  const int number = book.nameLine % 21 + 1;
  // Trailing blanks are trimmed for display. An all-blank name gives npos + 1 = 0, which prints as
  // empty.
  const std::string shown = book.name.substr(0, book.name.find_last_not_of(' ') + 1);
  out << (dryRun ? "would name " : "named ") << ColourName(bookColour) << " book " << number
      << " in names.pos: " << shown << "\n";
}

}  // namespace kav5

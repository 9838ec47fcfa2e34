// The book editor's commands and key loop.
//
// Choices where the stored book would otherwise go wrong:
//  - The table holds at most kEditorBookCapacity entries. A new position for a full book is not
//    added (a message says so); a file with more entries is read up to the table, and the editor
//    says at once that the rest will not be kept, before anything can be written.
//  - A reply or a move of the other colour that PlayBookMove rejects is asked for again, so the
//    book never stores an illegal reply and never adds a position that was not reached.
//  - An empty book (new file, count 0) starts from the template's root, as NEW would start it.
//  - NEW with a missing or empty template is refused; the book in memory stays as it was.
#include "books/book_editor.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "books/book_screen.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr const char* kSideLabelFrame[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"};

std::string TemplateName(int bookColour) {
  return bookColour == Black ? "borig.pos" : "worig.pos";
}
std::string_view ColourName(int colour) {
  return colour == Black ? "Black" : "White";
}

bool SameRows(const BookEntry& entry, const std::array<int16_t, 9>& codes) {
  for (std::size_t r = 1; r <= 8; ++r) {
    if (entry.rowCode[r] != codes[r]) return false;
  }
  return true;
}

class BookEditor {
 public:
  BookEditor(BookScreen& screen, BookEditorInput input)
      : screen_(screen),
        platform_(screen.platform()),
        table_(std::move(input.book.table)),
        fileName_(std::move(input.fileName)),
        bookColour_(input.bookColour),
        announcedCount_(input.book.announcedCount),
        truncated_(input.book.truncated) {}

  void Run(int16_t& editFlag);

 private:
  void Start();
  void ShowFooter();
  void ShowSideLabel();
  void ShowCurrent();
  void WritePanel();
  void Note(std::string_view text);
  void ClearNote();
  void Move();
  void RestoreBottomLines();
  void Delete();
  void Forward();
  void Reverse();
  void New();
  void WriteOnLeaving();
  Board Position(int p) const;
  Square ReadLegalMove(int colour);

  BookScreen& screen_;
  Platform& platform_;
  BookTable table_;
  std::string fileName_;
  int bookColour_;
  int announcedCount_;
  bool truncated_;
  int currentPosition_ = 1;
  Sprite footer_;
  bool noteShown_ = false;
};

void BookEditor::Run(int16_t& editFlag) {
  Start();
  for (;;) {
    const std::string key = screen_.WaitKey();
    if (key.size() != 1) continue;
    if (key[0] >= kSoftF1 && key[0] <= kSoftF7 && noteShown_) ClearNote();
    switch (key[0]) {
      case kSoftF1:  // to DOS
        editFlag = 0;
        WriteOnLeaving();
        return;
      case kSoftF2:  // to the menu
        WriteOnLeaving();
        return;
      case kSoftF3:
        Move();
        break;
      case kSoftF4:
        Delete();
        currentPosition_ = currentPosition_ - 1;
        Forward();
        break;
      case kSoftF5:
        Forward();
        break;
      case kSoftF6:
        Reverse();
        break;
      case kSoftF7:
        New();
        break;
      default:
        break;
    }
  }
}

void BookEditor::Start() {
  for (int k = 1; k <= 7; ++k) platform_.SetSoftKey(k, GameSoftString(k));
  ShowFooter();
  platform_.Locate(23, 1);
  ShowSideLabel();

  // A new or empty book starts from its template's root, so that there is a position to play
  // from; nothing is written until the editor is left.
  if (table_.count() == 0) {
    LoadedBook seed = LoadBook(platform_.files(), TemplateName(bookColour_), 1);
    if (seed.table.count() > 0) table_.entries.assign(1, seed.table.entries.front());
  }
  currentPosition_ = 1;
  ShowCurrent();
  if (truncated_) {
    Note("This book holds " + std::to_string(announcedCount_) + " positions: only the first " +
         std::to_string(kEditorBookCapacity) + " will be kept");
  } else if (table_.count() == 0) {
    Note("This book is empty and its template " + TemplateName(bookColour_) + " has no position");
  }
}

void BookEditor::ShowFooter() {
  screen_.ShowFooter(kEditorFooter, footer_);
}

void BookEditor::ShowSideLabel() {
  if (screen_.cga()) {
    platform_.ViewPrintReset();
    const std::string colourLine = bookColour_ == Black ? "    BLACK    " : "    WHITE    ";
    const std::string lines[] = {" COMPUTER'S  ",      "   OPENING   ", "    BOOK     ",
                                 std::string(13, ' '), colourLine,      "  RESPONSES  "};
    platform_.Locate(12, 1);
    platform_.Print(kSideLabelFrame[0]);
    int line = 13;
    for (const std::string& text : lines) {
      platform_.Locate(line++, 1);
      platform_.Print("▌" + text + "▐");
    }
    platform_.Locate(19, 1);
    platform_.Print(kSideLabelFrame[1]);
  } else {
    const Sprite label = platform_.LoadPicture(bookColour_ == Black ? "black5.ega" : "white5.ega");
    platform_.Put(0, 161, label, PutMode::Pset);
  }
  platform_.ViewReset();
}

Board BookEditor::Position(int p) const {
  // An empty book has no entry to decode; its board is empty.
  if (p < 1 || p > table_.count()) return Board{};
  return DecodeRows(table_.entries[static_cast<std::size_t>(p - 1)].rowCode);
}

void BookEditor::ShowCurrent() {
  screen_.ShowEntry(Position(currentPosition_));
  WritePanel();
}

void BookEditor::WritePanel() {
  int response = 0;
  if (currentPosition_ >= 1 && currentPosition_ <= table_.count()) {
    response = std::abs(table_.entries[static_cast<std::size_t>(currentPosition_ - 1)].response);
  }
  if (!screen_.cga()) platform_.SetColor(4);
  platform_.ViewPrintReset();
  platform_.Locate(4, 67);
  platform_.Print("Position #");
  // Two blanks after the number, as after the other numbers of the panel: a shorter number
  // (1 after 109) leaves no digit of the longer one behind.
  platform_.Locate(5, 70);
  platform_.PrintNumber(currentPosition_);
  platform_.Print("  ");
  platform_.Locate(7, 67);
  platform_.Print("Response");
  platform_.Locate(8, 67);
  platform_.Print("Row:");
  platform_.PrintNumber(response / 10);
  platform_.Print("  ");
  platform_.Locate(9, 67);
  platform_.Print("Col:");
  platform_.PrintNumber(response % 10);
  platform_.Print("  ");
  platform_.Locate(11, 67);
  platform_.Print("Positions");
  platform_.Locate(12, 67);
  platform_.Print("Stored");
  platform_.Locate(13, 69);
  platform_.PrintNumber(table_.count());
  platform_.Print("  ");
  platform_.ViewReset();
}

// The editor's own messages (a full book, a refused NEW, ...) go on line 23, centred.
void BookEditor::Note(std::string_view text) {
  const int column = std::max(1, (80 - static_cast<int>(text.size())) / 2 + 1);
  screen_.Say(23, text, column, 79);
  noteShown_ = true;
}

void BookEditor::ClearNote() {
  screen_.Say(23, "", 1, 79);
  noteShown_ = false;
}

Square BookEditor::ReadLegalMove(int colour) {
  for (;;) {
    const Square square = screen_.ReadSquare();
    // A rejected move shows "ILLEGAL MOVE" on line 23 and the square is asked for again.
    if (screen_.PlayBookMove(square.row, square.column, colour)) return square;
  }
}

void BookEditor::Move() {
  if (table_.count() == 0) {
    Note("This book has no position to play from");
    return;
  }
  const int p = currentPosition_;
  BookEntry& entry = table_.entries[static_cast<std::size_t>(p - 1)];

  // 1-2. The book's reply: the stored one, or one the user enters.
  const int stored = std::abs(entry.response);
  Board trial = screen_.workBoard;
  if (entry.response != 0 && PlayBookMoveOn(trial, stored / 10, stored % 10, bookColour_)) {
    screen_.PlayBookMove(stored / 10, stored % 10, bookColour_);
    screen_.RedrawChanged();
  } else {
    if (!HasBookMove(screen_.workBoard, bookColour_)) {
      Note(std::string(ColourName(bookColour_)) + " has no legal move in this position");
      return;
    }
    screen_.Say(25, "", 1, 79);
    screen_.HideFooter();
    platform_.Locate(23, 1);
    if (bookColour_ == Black) {
      screen_.Say(23, "Enter Black's book move", 28, 74);
    } else {
      screen_.Say(23, "Enter White's book move", 28, 75);
    }
    const Square reply = ReadLegalMove(bookColour_);
    entry.response = static_cast<int16_t>((10 * reply.row + reply.column) * bookColour_);
    screen_.RedrawChanged();
    platform_.ViewPrintReset();
    platform_.Locate(8, 67);
    platform_.Print("Row:");
    platform_.PrintNumber(reply.row);
    platform_.Print("  ");
    platform_.Locate(9, 67);
    platform_.Print("Col:");
    platform_.PrintNumber(reply.column);
    platform_.Print("  ");
    platform_.ViewReset();
  }

  // 3. The other colour's move; a colour without any move passes and is not asked.
  screen_.Say(25, "", 1, 80);
  screen_.HideFooter();
  platform_.Locate(23, 1);
  if (bookColour_ == Black) {
    screen_.Say(23, "Enter White's move to get to new position", 18, 85);
  } else {
    screen_.Say(23, "Enter Black's move to get to new position", 18, 86);
  }
  if (HasBookMove(screen_.workBoard, -bookColour_)) ReadLegalMove(-bookColour_);
  screen_.RedrawChanged();

  // 4-6. Find the position reached, or add it.
  screen_.entryBoard = screen_.workBoard;
  const std::array<int16_t, 9> codes = EncodeRows(screen_.entryBoard);
  bool full = false;
  const auto found = std::find_if(table_.entries.begin(), table_.entries.end(),
                                  [&](const BookEntry& e) { return SameRows(e, codes); });
  if (found != table_.entries.end()) {
    currentPosition_ = static_cast<int>(found - table_.entries.begin()) + 1;
    WritePanel();
  } else if (table_.entries.back().response != 0 && table_.count() >= kEditorBookCapacity) {
    full = true;
  } else {
    if (table_.entries.back().response != 0) table_.entries.emplace_back();
    BookEntry& added = table_.entries.back();
    added.rowCode = codes;
    added.response = 0;
    currentPosition_ = table_.count();
    WritePanel();
  }

  RestoreBottomLines();
  if (full) {
    // The reply just entered is kept; the board goes back to the entry it was played from.
    ShowCurrent();
    Note("The book is full: no more than " + std::to_string(kEditorBookCapacity) +
         " positions can be stored");
  }
}

void BookEditor::RestoreBottomLines() {
  platform_.ViewPrint(23, 25);
  screen_.Say(23, "", 1, 76);
  screen_.Say(24, "", 1, 73);
  ShowFooter();
}

void BookEditor::Delete() {
  // The root cannot be deleted.
  if (currentPosition_ <= 1 || currentPosition_ > table_.count()) return;
  table_.entries.erase(table_.entries.begin() + (currentPosition_ - 1));
  WriteBook(platform_.files(), fileName_, table_);
}

void BookEditor::Forward() {
  if (currentPosition_ < table_.count()) ++currentPosition_;
  currentPosition_ = std::max(currentPosition_, 1);
  ShowCurrent();
}

void BookEditor::Reverse() {
  if (currentPosition_ > 1) --currentPosition_;
  ShowCurrent();
}

void BookEditor::New() {
  platform_.ViewPrint(23, 25);
  platform_.Locate(23, 10);
  const std::string answer = platform_.LineInput("CAREFUL!  OPENING BOOK WILL BE ERASED (Y/N)", true);
  std::string refusal;
  if (answer == "y" || answer == "Y") {
    // The book becomes the template's root alone. A template that is missing (it is never
    // created) or holds no position leaves the book as it was.
    const std::string name = TemplateName(bookColour_);
    LoadedBook seed = LoadBook(platform_.files(), name, 1);
    if (seed.table.count() > 0) {
      table_.entries.assign(1, seed.table.entries.front());
    } else {
      refusal = "No position in the template " + name + ": the book is unchanged";
    }
  }
  platform_.Locate(23, 10);
  platform_.Print(std::string(49, ' '));
  currentPosition_ = 1;
  ShowCurrent();
  if (!refusal.empty()) Note(refusal);
}

void BookEditor::WriteOnLeaving() {
  const int n = EntriesToWrite(table_);
  if (n == 0) return;
  BookTable written;
  written.entries.assign(table_.entries.begin(), table_.entries.begin() + n);
  WriteBook(platform_.files(), fileName_, written);
}

}  // namespace

int EntriesToWrite(const BookTable& table) {
  const int k = table.count();
  if (k == 0) return 0;
  const int n = table.entries.back().response == 0 ? k - 1 : k;
  return std::max(n, 1);
}

void RunBookEditor(BookScreen& screen, BookEditorInput input, int16_t& editFlag) {
  BookEditor editor(screen, std::move(input));
  editor.Run(editFlag);
}

}  // namespace kav5

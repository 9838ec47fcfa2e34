// The flashcard test's pack, card loop and side panel.
//
// A book without cards (no entry from 3 on holds a reply) says so and waits for F1 or F2 instead of
// drawing a card from an empty pack.
#include "books/flashcard_test.h"

#include <string_view>

#include "books/book_screen.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

// The F3 item of the footer starts at this column; it is blanked while no card can be asked for.
constexpr int kNextCardColumn = 48;

class FlashcardTest {
 public:
  FlashcardTest(BookScreen& screen, const BookTable& table, int bookColour)
      : screen_(screen), platform_(screen.platform()), table_(table), bookColour_(bookColour) {}

  void Run(int16_t& flashFlag);

 private:
  enum class Choice { Dos, Menu, Next };
  void ShowFooter();
  Choice WaitForChoice(bool f3Counts);
  // The book colour's reply in entry p in its positive form 10 * row + column.
  int Reply(int p) const { return table_.entries[static_cast<std::size_t>(p - 1)].response * bookColour_; }
  void AskCard();
  void WritePanel();

  BookScreen& screen_;
  Platform& platform_;
  const BookTable& table_;
  int bookColour_;
  std::vector<int> cardPool_;
  int rightCount_ = 0;
  int wrongCount_ = 0;
  bool firstCardShown_ = false;
  Sprite footer_;
};

void FlashcardTest::ShowFooter() {
  screen_.ShowFooter(kFlashcardFooter, footer_);
}

FlashcardTest::Choice FlashcardTest::WaitForChoice(bool f3Counts) {
  for (;;) {
    // The first card comes without a key press; only a key already typed can stop it.
    const bool first = !firstCardShown_ && f3Counts;
    const std::string key = first ? screen_.PollKey() : screen_.WaitKey();
    if (IsChar(key, kSoftF1)) return Choice::Dos;
    if (IsChar(key, kSoftF2)) return Choice::Menu;
    if (first) {
      firstCardShown_ = true;
      return Choice::Next;
    }
    if (IsChar(key, kSoftF3) && f3Counts) return Choice::Next;
  }
}

void FlashcardTest::Run(int16_t& flashFlag) {
  cardPool_ = BuildPack(table_, bookColour_);
  if (cardPool_.empty()) {
    ShowFooter();
    platform_.Locate(25, kNextCardColumn);
    platform_.Print(std::string(28, ' '));
    screen_.HideFooterFrom(kNextCardColumn);
    screen_.Say(23, "This book has no flashcards: no position from entry 3 on has a reply", 6, 79);
    if (WaitForChoice(false) == Choice::Dos) flashFlag = 0;
    return;
  }
  for (;;) {
    ShowFooter();
    const Choice choice = WaitForChoice(true);
    if (choice == Choice::Dos) {
      flashFlag = 0;
      return;
    }
    if (choice == Choice::Menu) return;
    AskCard();
    if (cardPool_.empty()) {
      screen_.Say(23, "Test completed, all positions answered correctly", 19, 69);
      platform_.Locate(25, kNextCardColumn);
      platform_.Print(std::string(28, ' '));
      screen_.HideFooterFrom(kNextCardColumn);
      if (WaitForChoice(false) == Choice::Dos) flashFlag = 0;
      return;
    }
  }
}

void FlashcardTest::AskCard() {
  // 3. Draw a card at random from the pack (with repetition: a wrong card may come again at once).
  const int remaining = static_cast<int>(cardPool_.size());
  int k = static_cast<int>(platform_.Rnd() * remaining + 1);
  if (k > remaining) k = remaining;
  const int p = cardPool_[static_cast<std::size_t>(k - 1)];
  screen_.entryBoard = DecodeRows(table_.entries[static_cast<std::size_t>(p - 1)].rowCode);

  // 4-5. Its orientation, and the card on the board.
  const int swapAxes = static_cast<int>(2 * platform_.Rnd());
  platform_.Randomize();
  const int mirror = static_cast<int>(2 * platform_.Rnd());
  for (int i = 1; i <= 8; ++i) {
    for (int j = 1; j <= 8; ++j) {
      const Square stored =
          OrientSquare(Square{static_cast<int16_t>(i), static_cast<int16_t>(j)}, swapAxes, mirror);
      screen_.workBoard(i, j) = screen_.entryBoard(stored.row, stored.column);
    }
  }
  screen_.RedrawChanged();

  // 6. The question; the F3 item of the footer is hidden while it is open.
  platform_.Locate(25, kNextCardColumn);
  platform_.Print(std::string(25, ' '));
  screen_.HideFooterFrom(kNextCardColumn);
  screen_.Say(23, "", 1, 73);
  screen_.Say(24, "", 1, 73);
  if (bookColour_ == Black) {
    screen_.Say(23, "Enter Black's best move", 28, 57);
  } else {
    screen_.Say(23, "Enter White's best move", 28, 86);
  }

  // 7-8. The answer, judged in the book's own coordinates.
  const Square answer = OrientSquare(screen_.ReadSquare(), swapAxes, mirror);
  if (Reply(p) == 10 * answer.row + answer.column) {
    ++rightCount_;
    screen_.Say(23, "Your last answer was CORRECT", 28, 68);
    cardPool_.erase(cardPool_.begin() + (k - 1));
    // The last card answered: the finished state shows the panel of the answer before.
    if (cardPool_.empty()) return;
  } else {
    ++wrongCount_;
    screen_.Say(23, "Your last answer was INCORRECT", 25, 54);
  }

  // 9. The book's move, played where it stands on the card as shown.
  const int v = Reply(p);
  const Square shown = OrientSquare(
      Square{static_cast<int16_t>(v / 10), static_cast<int16_t>(v - 10 * (v / 10))}, swapAxes, mirror);
  screen_.PlayBookMove(shown.row, shown.column, bookColour_);
  WritePanel();
}

void FlashcardTest::WritePanel() {
  platform_.ViewPrintReset();
  if (!screen_.cga()) platform_.SetColor(4);
  platform_.Locate(4, 67);
  platform_.Print("Right:");
  platform_.PrintNumber(rightCount_);
  platform_.Locate(7, 67);
  platform_.Print("Wrong:");
  platform_.PrintNumber(wrongCount_);
  platform_.Locate(10, 67);
  platform_.Print("Positions");
  platform_.Locate(11, 67);
  platform_.Print("Remaining");
  platform_.Locate(12, 69);
  platform_.PrintNumber(static_cast<long>(cardPool_.size()));
  platform_.Print("  ");
  platform_.ViewReset();
  if (!screen_.cga()) platform_.SetColor(5);
}

}  // namespace

std::vector<int> BuildPack(const BookTable& table, int bookColour) {
  std::vector<int> pack;
  for (int i = 3; i <= table.count(); ++i) {
    if (table.entries[static_cast<std::size_t>(i - 1)].response * bookColour > 0) pack.push_back(i);
  }
  return pack;
}

Square OrientSquare(Square square, int swapAxes, int mirror) {
  int a = square.row * swapAxes + square.column * (1 - swapAxes);
  int b = square.row + square.column - a;
  if (mirror == 1) {
    a = 9 - a;
    b = 9 - b;
  }
  return Square{static_cast<int16_t>(a), static_cast<int16_t>(b)};
}

void RunFlashcardTest(BookScreen& screen, const BookTable& table, int bookColour, int16_t& flashFlag) {
  FlashcardTest test(screen, table, bookColour);
  test.Run(flashFlag);
}

}  // namespace kav5

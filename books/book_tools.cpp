// BookTools: the book screen. It loads the book of the chosen colour and number, shows its root on
// its own board, lets the user rename the book, and runs the book editor or the flashcard test
// until the user leaves with F1 (to DOS: the mode's flag is cleared) or F2 (back to the menu).
//
// Leaving from inside a square entry unwinds here as LeaveBookTools; nothing is written then.
#include "books/book_tools.h"

#include <string>
#include <utility>

#include "books/book_editor.h"
#include "books/book_file.h"
#include "books/book_screen.h"
#include "books/book_screen_panels.h"
#include "books/flashcard_test.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

void BookTools(Platform& platform, BookToolsArgs& args) {
  const bool cga = args.displayMode == DisplayMode::Cga;
  // A human playing Black opens the white book: the computer's replies as White.
  const int bookColour = args.humanSide == -1 ? White : Black;

  // 1-3. Random numbers, the book, the keys.
  platform.Randomize();
  const std::string fileName = BookFileName(args.humanSide, args.bookNumber);
  LoadedBook book = LoadBook(platform.files(), fileName, kEditorBookCapacity);
  for (int k = 1; k <= 3; ++k) platform.SetSoftKey(k, GameSoftString(k));

  // 4. The board with entry 1 (an empty board for a book without entries).
  BookScreen screen(platform, cga);
  screen.SetUpBoard(book.table.count() > 0 ? DecodeRows(book.table.entries.front().rowCode) : Board{});

  // 5-8. The name prompt, the title panel, and the message lines ready for the mode.
  if (!cga) platform.SetColor(4);
  platform.ViewPrint(23, 25);
  AskBookName(platform, args.humanSide, args.bookNumber);
  ShowTitlePanel(platform, cga);
  platform.ViewPrint(23, 25);
  platform.Locate(23, 1);
  if (!cga) platform.SetColor(2);

  // 9. The mode, until the user leaves.
  try {
    if (args.editFlag == 1) {
      RunBookEditor(screen, BookEditorInput{std::move(book), fileName, bookColour}, args.editFlag);
    } else {
      RunFlashcardTest(screen, book.table, bookColour, args.flashFlag);
    }
  } catch (const LeaveBookTools& leave) {
    if (leave.toDos) {
      args.editFlag = 0;
      args.flashFlag = 0;
    }
  }
}

}  // namespace kav5

// The book screen: the board of the book editor and the flashcard test, with its own sprites, the
// cursor with which the user picks a square, playing a move with its flips, and redrawing only the
// squares that changed. Both modes of BookTools work on one BookScreen for the time of one call.
//
// Board geometry: the supplied EGA layout (platform/board_layout.h), with the CGA row height on CGA.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "books/book_file.h"
#include "books/book_footer.h"
#include "books/book_moves.h"
#include "platform/board_layout.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "search/board.h"

namespace kav5 {

// F1 or F2 pressed while ReadSquare waits for a square: BookTools catches it and returns at once,
// without writing the book. F1 (to DOS) clears both mode flags, F2 (to the menu) leaves them.
struct LeaveBookTools {
  bool toDos = false;
};

// A line of the message rows as the book screen writes it: `column - 1` blanks, the text, then
// blanks up to `length` characters in all.
std::string PaddedLine(std::string_view text, int column, int length);

class BookScreen {
 public:
  BookScreen(Platform& platform, bool cga);

  Platform& platform() { return platform_; }
  bool cga() const { return cga_; }

  // Builds the board screen (mode, palette, sprites, empty squares) and shows `entry1` on it.
  void SetUpBoard(const Board& entry1);
  // Brings the screen up to workBoard, touching only the squares whose value changed.
  void RedrawChanged();
  // Lets the user move the cursor (arrow keys, wrapping at the edges) and choose a square with
  // Enter. Throws LeaveBookTools on F1 or F2.
  Square ReadSquare();
  // Plays the move on workBoard and redraws, or reports "ILLEGAL MOVE" on line 23 with a beep and
  // changes nothing. The square becomes the cursor square either way. Returns whether it was played.
  bool PlayBookMove(int row, int column, int colour);
  // Shows a position: it becomes entryBoard and workBoard, and the screen follows.
  void ShowEntry(const Board& position);

  // Puts the mode's key footer on the bottom row: on CGA the text line at (25, 1) inside the
  // confined rows 23..25; on EGA the footer picture in the same columns, loaded into `picture` on
  // first use, with the palette and colour the book screen's pictures are drawn for. From then on
  // a click on a key cap or its meaning presses that key.
  void ShowFooter(const BookFooter& footer, Sprite& picture);
  // The footer's items from `column` on have been blanked: clicks there press nothing.
  void HideFooterFrom(int column) { footerShownTo_ = column - 1; }
  // Row 25 has been blanked: no click on it presses a key until the footer is shown again.
  void HideFooter() { footer_ = nullptr; }

  // The key reads of the book screen. A click on a square reads as the arrow keys that take the
  // cursor there and Enter; on a key of the footer as that key; elsewhere it reads as a key that
  // means nothing. WaitKey waits; PollKey returns "" when no key is there.
  std::string WaitKey();
  std::string PollKey();
  // The keys a click stands for, with the cursor where it is now ((4, 4) before the first square
  // entry); empty for a click on nothing.
  KeyTexts ClickMeaning(Click click) const;

  // Writes a message line from column 1 of `row` (see PaddedLine), without a line end.
  void Say(int row, std::string_view text, int column, int length);

  Board workBoard;
  Board drawnBoard;
  Board entryBoard;
  // The cursor square; 0 until the first square entry, which starts on (4, 4).
  int cursorRow = 0;
  int cursorColumn = 0;

 private:
  int SquareX(int column) const { return geometry_.SquareX(column); }
  int SquareY(int row) const { return geometry_.SquareY(row); }
  void SetUpEga();
  void SetUpCga();
  void ToggleCursor();

  Platform& platform_;
  bool cga_;
  Geometry geometry_;
  Sprite squareSprite_, cursorSprite_, whiteSprite_, blackSprite_;
  bool cursorShown_ = false;
  int cursorX_ = 0, cursorY_ = 0;       // where the shown cursor sprite was put
  const BookFooter* footer_ = nullptr;  // the footer shown on row 25, if any
  int footerShownTo_ = 80;              // its last column that has not been blanked
  ClickKeys clicks_;
};

}  // namespace kav5

// The book screen's board: set-up in both display modes, redrawing, the square cursor and moves.
#include "books/book_screen.h"

#include <cstdint>

#include "platform/keys.h"

namespace kav5 {

namespace {

bool OnBoard(int row, int column) {
  return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

}  // namespace

std::string PaddedLine(std::string_view text, int column, int length) {
  std::string line(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
  line += text;
  if (line.size() < static_cast<std::size_t>(length)) line.resize(static_cast<std::size_t>(length), ' ');
  return line;
}

BookScreen::BookScreen(Platform& platform, bool cga)
    : platform_(platform), cga_(cga), geometry_(cga ? kBookCgaGeometry : kSuppliedEgaGeometry) {}

void BookScreen::SetUpBoard(const Board& entry1) {
  entryBoard = entry1;
  workBoard = entryBoard;
  drawnBoard = Board{};
  cursorShown_ = false;
  if (cga_) {
    SetUpCga();
  } else {
    SetUpEga();
  }
  RedrawChanged();
}

void BookScreen::SetUpEga() {
  Platform& p = platform_;
  // Page 0 is drawn while page 1 is shown, so the set-up is not seen until it is complete.
  p.SetScreenMode(ScreenMode::Ega, 0, 1);
  p.SetColor(15, 1);
  constexpr int kPalette[][2] = {{2, 63},  {4, 27},  {5, 7},  {9, 36}, {8, 53},
                                 {13, 47}, {15, 39}, {1, 56}, {10, 42}};
  for (const auto& entry : kPalette) p.SetPalette(entry[0], entry[1]);

  constexpr int kWidth = kEgaBoardScreen.squareWidth, kHeight = kEgaBoardScreen.squareHeight;
  const int left = SquareX(4), top = SquareY(4), bottom = SquareY(5);  // column 4, rows 4 and 5
  const int centreX = kEgaBoardScreen.CentreX(), centreY = kEgaBoardScreen.CentreY();

  squareSprite_ = p.LoadPicture("kavenz5.ega");
  p.View(SquareX(1), SquareY(1), SquareX(8) + kWidth, SquareY(8) + kHeight, true);

  // The cursor is drawn on plain background at square (4, 4) before the squares go down, so that
  // putting it by exclusive-or later changes only the circle's pixels.
  p.Circle(left + centreX, top + centreY, 10, 1, 0.8);
  const uint8_t cursorTile[] = {85};
  p.PaintTile(left + centreX, top + centreY, cursorTile, 1);
  cursorSprite_ = p.Get(left, top, left + kWidth - 1, top + kHeight - 1);

  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) p.Put(SquareX(c), SquareY(r), squareSprite_, PutMode::Pset);
  }

  // The disc sprites are captured from a White disc on (4, 4) and a Black one on (5, 4).
  p.SetPalette(2, 63);
  p.SetPalette(3, 0);
  p.Circle(left + centreX, top + centreY, 18, 3, 0.8);
  p.Draw("P2,3");
  p.Circle(left + centreX, bottom + centreY, 18, 3, 0.8);
  p.Draw("P3,3");
  p.SetPages(0, 0);
  whiteSprite_ = p.Get(left, top, left + kWidth - 1, top + kHeight - 1);
  blackSprite_ = p.Get(left, bottom, left + kWidth - 1, bottom + kHeight - 1);

  // Those two squares go back to empty, so that drawnBoard (all empty) is what the screen shows
  // and a root without discs there is drawn right.
  p.Put(SquareX(4), SquareY(4), squareSprite_, PutMode::Pset);
  p.Put(SquareX(4), SquareY(5), squareSprite_, PutMode::Pset);
}

void BookScreen::SetUpCga() {
  Platform& p = platform_;
  p.SetScreenMode(ScreenMode::Cga);
  constexpr int kWidth = kCgaBoardScreen.squareWidth, kHeight = kCgaBoardScreen.squareHeight;
  const int left = SquareX(4), right = SquareX(5);  // columns 4 and 5
  const int top = SquareY(4), bottom = SquareY(5);  // rows 4 and 5
  const int centreX = kCgaBoardScreen.CentreX(), centreY = kCgaBoardScreen.CentreY();

  squareSprite_ = p.LoadPicture("kavenz5.cga");
  // The clip rectangle reaches a pixel above the board and five below it.
  p.View(SquareX(1), SquareY(1) - 1, SquareX(8) + kWidth, SquareY(8) + kHeight + 5, true);

  p.Circle(left + centreX, top + centreY, 10, 1, 0.45);
  const uint8_t cursorTile[] = {85};
  p.PaintTile(left + centreX, top + centreY, cursorTile, 1);
  cursorSprite_ = p.Get(left, top, left + kWidth - 1, top + kHeight - 1);

  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if ((r == 4 || r == 5) && (c == 4 || c == 5)) continue;  // left for the disc drawings
      p.Put(SquareX(c), SquareY(r), squareSprite_, PutMode::Pset);
    }
  }

  // A solid White disc on (5, 5) and an outlined Black one on (5, 4), on the squares' background
  // pattern, with the square borders drawn again around them.
  p.Circle(right + centreX, bottom + centreY, 17, 1, 0.45);
  p.Paint(right + centreX, bottom + centreY, 1, 1);
  p.Circle(left + centreX, bottom + centreY, 17, 1, 0.45);
  p.Paint(left + centreX, bottom + centreY, 0, 1);
  const uint8_t background[] = {136, 34};
  p.PaintTile(right, bottom, background, 1);
  const int rightEdge = right + kWidth - 1, lowEdge = bottom + kHeight;
  p.Line(right, top, right, lowEdge);
  p.Line(rightEdge, top, rightEdge, lowEdge);
  p.Line(left + kWidth - 1, top, left + kWidth - 1, lowEdge);
  p.Line(left, top, left, lowEdge);
  p.Line(left, bottom, rightEdge, bottom);
  whiteSprite_ = p.Get(right, bottom, rightEdge, bottom + kHeight - 1);
  blackSprite_ = p.Get(left, bottom, left + kWidth - 1, bottom + kHeight - 1);

  // The four centre squares become empty squares like the others (see SetUpEga).
  for (int r = 4; r <= 5; ++r) {
    for (int c = 4; c <= 5; ++c) p.Put(SquareX(c), SquareY(r), squareSprite_, PutMode::Pset);
  }
}

void BookScreen::RedrawChanged() {
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      const int16_t value = workBoard(r, c);
      if (value == drawnBoard(r, c)) continue;
      const Sprite* sprite = value == 0       ? &squareSprite_
                             : value == White ? &whiteSprite_
                             : value == Black ? &blackSprite_
                                              : nullptr;
      if (sprite == nullptr) continue;
      platform_.Put(SquareX(c), SquareY(r), *sprite, PutMode::Pset);
      drawnBoard(r, c) = value;
      // A square drawn over the cursor took the cursor's pixels with it.
      if (cursorShown_ && cursorX_ == SquareX(c) && cursorY_ == SquareY(r)) cursorShown_ = false;
    }
  }
}

void BookScreen::ToggleCursor() {
  if (cursorShown_) {
    platform_.Put(cursorX_, cursorY_, cursorSprite_, PutMode::Xor);
    cursorShown_ = false;
  } else {
    cursorX_ = SquareX(cursorColumn);
    cursorY_ = SquareY(cursorRow);
    platform_.Put(cursorX_, cursorY_, cursorSprite_, PutMode::Xor);
    cursorShown_ = true;
  }
}

Square BookScreen::ReadSquare() {
  if (cursorRow == 0) cursorRow = 4;
  if (cursorColumn == 0) cursorColumn = 4;
  if (cursorShown_) ToggleCursor();
  ToggleCursor();
  for (;;) {
    const std::string key = WaitKey();
    if (IsChar(key, kSoftF1)) throw LeaveBookTools{true};
    if (IsChar(key, kSoftF2)) throw LeaveBookTools{false};
    int rowStep = 0;
    int columnStep = 0;
    if (IsExtended(key, scan::kUp))
      rowStep = -1;
    else if (IsExtended(key, scan::kDown))
      rowStep = +1;
    else if (IsExtended(key, scan::kLeft))
      columnStep = -1;
    else if (IsExtended(key, scan::kRight))
      columnStep = +1;
    else if (IsChar(key, kEnterChar) || IsExtended(key, scan::kKeypadEnter)) {
      if (cursorShown_) ToggleCursor();
      return Square{static_cast<int16_t>(cursorRow), static_cast<int16_t>(cursorColumn)};
    } else {
      continue;
    }
    if (cursorShown_) ToggleCursor();
    cursorRow = (cursorRow - 1 + rowStep + 8) % 8 + 1;
    cursorColumn = (cursorColumn - 1 + columnStep + 8) % 8 + 1;
    ToggleCursor();
  }
}

bool BookScreen::PlayBookMove(int row, int column, int colour) {
  // The cursor and the move share their square: a stored move that is played becomes the square
  // from which the next square entry starts.
  if (OnBoard(row, column)) {
    cursorRow = row;
    cursorColumn = column;
  }
  if (PlayBookMoveOn(workBoard, row, column, colour)) {
    RedrawChanged();
    return true;
  }
  // The message always goes to the start of line 23, also for a taken square, so that it never
  // runs on from wherever a longer prompt left the text cursor.
  platform_.Locate(23, 1);
  platform_.Print(PaddedLine("ILLEGAL MOVE", 1, 64), true);
  platform_.Beep();
  platform_.Print(std::string(64, ' '));
  return false;
}

void BookScreen::ShowEntry(const Board& position) {
  entryBoard = position;
  workBoard = entryBoard;
  RedrawChanged();
}

void BookScreen::Say(int row, std::string_view text, int column, int length) {
  platform_.Locate(row, 1);
  platform_.Print(PaddedLine(text, column, length));
}

void BookScreen::ShowFooter(const BookFooter& footer, Sprite& picture) {
  footer_ = &footer;
  footerShownTo_ = 80;
  if (cga_) {
    platform_.ViewPrint(23, 25);
    platform_.Locate(25, 1);
    platform_.Print(footer.cgaLine);
    platform_.ViewReset();
    return;
  }
  platform_.ViewReset();
  platform_.SetPalette(2, 63);
  platform_.SetColor(4);
  platform_.SetPalette(5, 7);
  if (picture.empty()) picture = platform_.LoadPicture(footer.picture);
  platform_.Put((footer.firstColumn - 1) * 8, 336, picture, PutMode::Pset);
}

std::string BookScreen::WaitKey() {
  return clicks_.Wait(platform_, [this](Click click) { return ClickMeaning(click); });
}

std::string BookScreen::PollKey() {
  return clicks_.Poll(platform_, [this](Click click) { return ClickMeaning(click); });
}

KeyTexts BookScreen::ClickMeaning(Click click) const {
  const BoardScreen& size = cga_ ? kCgaBoardScreen : kEgaBoardScreen;
  for (int row = 1; row <= 8; ++row) {
    const int top = SquareY(row);
    if (click.y < top || click.y >= top + size.squareHeight) continue;
    for (int column = 1; column <= 8; ++column) {
      const int left = SquareX(column);
      if (click.x < left || click.x >= left + size.squareWidth) continue;
      // ReadSquare starts an unplaced cursor on (4, 4); the arrows go there directly, never
      // round the edge.
      const int fromRow = cursorRow == 0 ? 4 : cursorRow;
      const int fromColumn = cursorColumn == 0 ? 4 : cursorColumn;
      KeyTexts keys = ArrowKeysFor(row - fromRow, column - fromColumn);
      keys.emplace_back(1, kEnterChar);
      return keys;
    }
  }
  const std::optional<TextCell> cell = CellAt(click, cga_ ? 8 : 14);
  if (footer_ == nullptr || !cell || cell->row != 25 || cell->column > footerShownTo_) return {};
  if (const std::optional<int> key = BookFooterKeyAt(*footer_, cga_, cell->column))
    return {GameSoftString(*key)};
  return {};
}

}  // namespace kav5

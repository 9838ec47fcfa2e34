// The movement table, the choices and executing, as pure functions over the boxes.
#include "menu/menu_logic.h"

#include "menu/menu_layout.h"

namespace kav5 {
namespace {

// The depth item on each book row, for Right from the third book column under MASTER.
constexpr int kDepthItemOfBookRow[7] = {9, 9, 10, 11, 12, 13, 23};

int BookMove(int item, Direction direction, bool editOrFlash, bool master) {
  const int row = BookRow(item);
  const int col = BookColumn(item);
  switch (direction) {
    case Direction::Up:
      if (row == 0) return editOrFlash ? 26 : 28;
      return item - 3;
    case Direction::Down:
      return row == 6 ? kNoMove : item + 3;
    case Direction::Left:
      return col == 0 ? kNoMove : item - 1;
    case Direction::Right:
      if (col < 2) return item + 1;
      return master ? kDepthItemOfBookRow[row] : kNoMove;
  }
  return kNoMove;
}

// Down from MASTER, from the flashcard item and from execute, when it does not go to the depth
// column: past no-book and random-book straight to book 1 while the editor or the flashcards are
// chosen.
int DownIntoBooks(bool editOrFlash) {
  return editOrFlash ? 101 : 27;
}

struct Moves {
  int item, up, down, left, right;
};

// Targets that do not depend on a condition; -1 marks a conditional entry resolved below.
constexpr int kIf = -1;
constexpr Moves kMoves[] = {
    {1, kNoMove, 2, kNoMove, 4},
    {2, 1, 3, kNoMove, 5},
    {3, 2, kIf, kNoMove, 26},
    {4, kNoMove, 24, kIf, 6},
    {24, 4, 5, kIf, 6},
    {5, 24, 25, kIf, 7},
    {25, 5, 26, kIf, 7},
    {26, 25, kIf, kIf, 8},
    {6, kNoMove, 7, 4, kNoMove},
    {7, 6, 8, 5, kNoMove},
    {8, 7, kIf, 26, kNoMove},
    {9, 26, 10, 106, 14},
    {10, 9, 11, 109, 14},
    {11, 10, 12, 112, 15},
    {12, 11, 13, 115, 15},
    {13, 12, 23, 118, 15},
    {23, 13, kNoMove, 121, kNoMove},
    {14, 8, 15, 9, kNoMove},
    {15, 14, kNoMove, 11, kNoMove},
    {27, kIf, 28, kNoMove, kIf},
    {28, 27, 101, kNoMove, kIf},
};

// The level item to the left of a game-type item; refused while the editor or flashcards are
// chosen.
int LeftToLevel(int item, bool editOrFlash) {
  if (editOrFlash) return kNoMove;
  switch (item) {
    case 4:
    case 24:
      return 1;
    case 5:
    case 25:
      return 2;
    case 26:
      return 3;
  }
  return kNoMove;
}

int ResolveConditional(int item, Direction direction, bool editOrFlash, bool master) {
  switch (direction) {
    case Direction::Down:  // items 3, 26 and 8
      if (item == 3) return DownIntoBooks(editOrFlash);
      if (item == 26) return master ? 9 : DownIntoBooks(editOrFlash);
      if (item == 8) return master ? 14 : DownIntoBooks(editOrFlash);
      return kNoMove;
    case Direction::Left:  // the game-type column
      return LeftToLevel(item, editOrFlash);
    case Direction::Up:  // no book
      return editOrFlash ? 26 : 3;
    case Direction::Right:  // no book and random book
      return master ? 9 : kNoMove;
  }
  return kNoMove;
}

// The flag behind each item's box; 0 for items whose box is an Options field or that have none.
int FlagOfItem(int item) {
  if (item >= 1 && item <= 7) return item;
  if (item >= 9 && item <= 13) return item - 1;  // 2..6 plies
  if (item == 23) return 13;                     // 7 plies
  if (item == 14 || item == 15) return item;
  return 0;
}

void ChooseLevel(int level, MenuFlags& flags) {
  for (int k = 1; k <= 3; ++k) flags.Set(k, k == level ? 1 : 0);
  for (int k = 8; k <= 15; ++k) flags.Set(k, 0);
  if (level == 3) {
    // MASTER starts at 2 plies with the thinking hidden.
    flags.Set(8, 1);
    flags.Set(15, 1);
  }
}

// The game-type group: exactly one of setup, restore, new game, editor and flashcards.
void ChooseGameType(int item, MenuFlags& flags, Options& options) {
  flags.Set(4, item == 4 ? 1 : 0);
  flags.Set(5, item == 5 ? 1 : 0);
  options.restoreSaved = item == 24 ? 1 : 0;
  options.editFlag = item == 25 ? 1 : 0;
  options.flashFlag = item == 26 ? 1 : 0;
}

}  // namespace

int MenuMove(int item, Direction direction, bool editOrFlash, bool master) {
  if (IsBookItem(item)) return BookMove(item, direction, editOrFlash, master);
  for (const Moves& moves : kMoves) {
    if (moves.item != item) continue;
    int target = kNoMove;
    switch (direction) {
      case Direction::Up:
        target = moves.up;
        break;
      case Direction::Down:
        target = moves.down;
        break;
      case Direction::Left:
        target = moves.left;
        break;
      case Direction::Right:
        target = moves.right;
        break;
    }
    return target == kIf ? ResolveConditional(item, direction, editOrFlash, master) : target;
  }
  return kNoMove;
}

void ApplyChoice(int item, MenuFlags& flags, Options& options) {
  switch (item) {
    case 1:
    case 2:
    case 3:
      ChooseLevel(item, flags);
      return;
    case 4:
    case 24:
    case 25:
    case 26:
      ChooseGameType(item, flags, options);
      return;
    case 5:
      ChooseGameType(item, flags, options);
      if (!flags.Checked(1) && !flags.Checked(2) && !flags.Checked(3)) ChooseLevel(3, flags);
      return;
    case 6:
    case 7:
      flags.Set(6, item == 6 ? 1 : 0);
      flags.Set(7, item == 7 ? 1 : 0);
      return;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 23: {
      const int chosen = FlagOfItem(item);
      for (int k = 8; k <= 13; ++k) flags.Set(k, k == chosen ? 1 : 0);
      return;
    }
    case 14:
    case 15:
      flags.Set(14, item == 14 ? 1 : 0);
      flags.Set(15, item == 15 ? 1 : 0);
      return;
    case 27:
    case 28:
      options.noBook = item == 27 ? 1 : 0;
      options.randomBook = item == 28 ? 1 : 0;
      options.bookNumber = 0;
      return;
    default:
      if (IsBookItem(item)) {
        options.noBook = 0;
        options.randomBook = 0;
        options.bookNumber = static_cast<int16_t>(item - kBookItemBase);
      }
      return;
  }
}

bool IsItemChecked(int item, const MenuFlags& flags, const Options& options) {
  if (const int flag = FlagOfItem(item); flag != 0) return flags.Checked(flag);
  switch (item) {
    case 24:
      return options.restoreSaved == 1;
    case 25:
      return options.editFlag == 1;
    case 26:
      return options.flashFlag == 1;
    case 27:
      return options.noBook == 1;
    case 28:
      return options.randomBook == 1;
  }
  return IsBookItem(item) && options.bookNumber == item - kBookItemBase;
}

void ApplyRestoreRule(MenuFlags& flags, Options& options) {
  if (options.restoreSaved != 1) return;
  options.restoreSaved = 0;
  flags.Set(5, 1);
  flags.Set(6, 1);
  flags.Set(7, 0);
}

void ExecuteChoices(const MenuFlags& flags, Options& options) {
  options.showThinking = 0;
  if (flags.Checked(6)) options.humanSide = -1;
  if (flags.Checked(7)) options.humanSide = +1;
  if (flags.Checked(1)) {  // NOVICE
    options.levelPlies = 2;
    options.randomLevel = 2;
    options.endgameThreshold = 3;
    options.masterLevel = 0;
  }
  if (flags.Checked(2)) {  // ADVANCED
    options.levelPlies = 2;
    options.randomLevel = 1;
    options.endgameThreshold = 6;
    options.masterLevel = 0;
  }
  if (flags.Checked(3)) {  // MASTER: the depth boxes are tested in order, so the deepest wins
    options.randomLevel = 0;
    options.masterLevel = 1;
    for (int k = 8; k <= 13; ++k) {
      if (flags.Checked(k)) options.levelPlies = static_cast<int16_t>(k - 6);
    }
    options.endgameThreshold = static_cast<int16_t>(options.levelPlies + 7);
  }
  if (flags.Checked(14)) options.showThinking = 1;
  options.startInSetup = flags.Checked(4) ? 1 : 0;
}

}  // namespace kav5

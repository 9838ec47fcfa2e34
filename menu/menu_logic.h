// The menu's rules without the screen: where the arrow keys lead, what choosing an item changes,
// and how executing turns the check boxes into the playing Options.
#pragma once

#include <string>
#include <vector>

#include "menu/options.h"

namespace kav5 {

enum class Direction { Up, Down, Left, Right };

// No target: the key does nothing.
inline constexpr int kNoMove = 0;

// The item the highlight moves to from `item`, or kNoMove. `editOrFlash`: the book editor or the
// flashcard test is chosen (the level column is then out of reach); `master`: the MASTER box is
// checked (the depth and thinking items are reachable only then).
int MenuMove(int item, Direction direction, bool editOrFlash, bool master);

// Enter on an item other than execute: checks its box and clears the boxes it excludes.
void ApplyChoice(int item, MenuFlags& flags, Options& options);

// Whether the item's check box shows a check mark.
bool IsItemChecked(int item, const MenuFlags& flags, const Options& options);

// A stored "restore the saved game" is not offered again: the menu opens on a new game with the
// human as Black.
void ApplyRestoreRule(MenuFlags& flags, Options& options);

// Executing the menu: sets Options fields 2..8 (setup, side, level, depth, endgame threshold,
// thinking) from the boxes. A field no box decides keeps the caller's value.
void ExecuteChoices(const MenuFlags& flags, Options& options);

// The explanation shown on the bottom row while `item` is current (code page 437). Books show
// their name between 16 blanks on each side: a white book's name (lines 1..21 of `bookNames`)
// while the human plays Black, a black book's (lines 22..42) while flag 7 is checked.
std::string HelpLine(int item, const std::vector<std::string>& bookNames, const MenuFlags& flags);

}  // namespace kav5

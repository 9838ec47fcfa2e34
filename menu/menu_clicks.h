// What a click on the options menu stands for: the arrow keys that walk the highlight to the item
// under the pointer by the menu's own movement table, then Enter. An item the arrows cannot reach
// from where the highlight is (the depths without MASTER, the levels while the editor or the
// flashcards are chosen) is out of reach for a click too.
#pragma once

#include <optional>

#include "platform/pointer.h"

namespace kav5 {

// The item whose highlight rectangle or check box is under the click; `cga` scales the layout's
// y as the CGA menu does.
std::optional<int> MenuItemAt(Click click, bool cga);

// The keys for a click while the highlight is on `current`; empty when the click is on no item
// or on one the arrows cannot reach. `editOrFlash` and `master` as for MenuMove.
KeyTexts MenuClickKeys(int current, Click click, bool cga, bool editOrFlash, bool master);

}  // namespace kav5

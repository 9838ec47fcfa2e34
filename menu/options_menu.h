// The options menu: the first screen of every game.
#pragma once

#include "menu/options.h"

namespace kav5 {

class Platform;

// Shows the menu, lets the user choose and returns when the choice is executed. Reads
// "names.pos", the pictures and "kav5.par"; writes "kav5.par".
void OptionsMenu(Platform& platform, Options& options);

}  // namespace kav5

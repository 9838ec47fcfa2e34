// The book editor and the flashcard test: the book screen the options menu can start instead of a
// game.
#pragma once

#include <cstdint>

#include "platform/display_mode.h"

namespace kav5 {

class Platform;

// The five parameters, in their fixed order. On return the flag that chose the mode (editFlag or
// flashFlag) still holds 1 when the user wants the options menu again; anything else means that
// the user wants to leave the program.
struct BookToolsArgs {
  DisplayMode displayMode = DisplayMode::Ega;
  int16_t bookNumber = 0;
  int16_t editFlag = 0;
  int16_t flashFlag = 0;
  int16_t humanSide = -1;
};

void BookTools(Platform& platform, BookToolsArgs& args);

}  // namespace kav5

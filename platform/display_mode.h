// The display the program drives, passed between the modules as `displayMode` (the game keeps it
// as DisplayCode). The search hands Quit back when F1 stopped it, and the program then ends.
#pragma once

#include <cstdint>

namespace kav5 {

// The numbers are the codes the modules used to exchange (0, 99, 999); nothing stores them.
enum class DisplayMode : int16_t { Ega = 0, Cga = 99, Quit = 999 };

}  // namespace kav5

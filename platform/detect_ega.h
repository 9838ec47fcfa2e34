// The EGA test the program runs at start: can the 640x350 16-colour mode be entered?
#pragma once

#include "platform/display_mode.h"

namespace kav5 {

class Platform;

// Tries to enter EGA mode with drawing page 0 and shown page 1. When the machine has no EGA
// (--cga), sets `displayCode` to CGA and carries on; otherwise leaves it unchanged (the caller
// sets it to EGA first).
void DetectEga(Platform& platform, DisplayMode& displayCode);

}  // namespace kav5

// The EGA test the program runs at start: can the 640x350 16-colour mode be entered?
#pragma once

#include <cstdint>

namespace kav5 {

class Platform;

// Tries to enter EGA mode with drawing page 0 and shown page 1. When the machine has no EGA
// (--cga), sets `displayCode` to 99 (CGA) and carries on; otherwise leaves it unchanged (the
// caller sets it to 0 first).
void DetectEga(Platform& platform, int16_t& displayCode);

}  // namespace kav5

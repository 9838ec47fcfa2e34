// The platform's test screen (--demo): the EGA test, then a screen drawn with the primitives, and
// a key loop that shows the codes of the keys read.
#pragma once

namespace kav5 {

class Platform;

// Returns when F1 or Esc is pressed, after switching back to the text mode.
void RunDemo(Platform& platform);

}  // namespace kav5

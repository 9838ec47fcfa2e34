/*
 * Switches the display code to CGA when EGA mode cannot be entered.
 */
#include "platform/detect_ega.h"

#include "platform/platform.h"

namespace kav5 {

void DetectEga(Platform& platform, DisplayMode& displayCode) {
  if (!platform.TryEnterEga(0, 1)) displayCode = DisplayMode::Cga;
}

}  // namespace kav5

#include "platform/detect_ega.h"

#include "platform/platform.h"

namespace kav5 {

void DetectEga(Platform& platform, int16_t& displayCode) {
  if (!platform.TryEnterEga(0, 1)) displayCode = 99;
}

}  // namespace kav5

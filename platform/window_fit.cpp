// The window's letterbox: the picture's rectangle and the pointer's way back through it.
#include "platform/window_fit.h"

#include <cmath>

namespace kav5 {

WindowRect PictureRect(int window_w, int window_h, int picture_h, bool integer_scale) {
  WindowRect target{0, 0, window_w, window_h};
  // Cross-multiplying keeps the 4:3 test in integers. A wider window keeps the full height with
  // bars left and right, otherwise the full width with bars above and below. For example,
  // 1920x1080 gives 5760 > 4320, so w = 1440 and x = 240.
  if (window_w * 3 > window_h * 4) {
    target.w = window_h * 4 / 3;
    target.x = (window_w - target.w) / 2;
  } else {
    target.h = window_w * 3 / 4;
    target.y = (window_h - target.h) / 2;
  }
  if (integer_scale && picture_h > 0) {
    // Tries the largest whole factor that fits the height first, lowering it until the 4:3 width
    // also fits. For 1920x1080 and 350 lines, factor 3 gives 1400x1050 at (260, 15). With no
    // factor that fits, the plain fit is used.
    for (int factor = window_h / picture_h; factor >= 1; --factor) {
      const int lines = picture_h * factor;
      const int across = lines * 4 / 3;
      if (across > window_w) continue;
      return {(window_w - across) / 2, (window_h - lines) / 2, across, lines};
    }
  }
  return target;
}

std::optional<Click> PicturePixelAt(WindowRect rect, int picture_w, int picture_h, double x, double y) {
  if (rect.w <= 0 || rect.h <= 0 || picture_w <= 0 || picture_h <= 0) return std::nullopt;
  // floor, not truncation, so a point just left of or above the rectangle maps to -1 and is
  // rejected below instead of becoming pixel 0.
  const double px = std::floor((x - rect.x) * picture_w / rect.w);
  const double py = std::floor((y - rect.y) * picture_h / rect.h);
  if (px < 0 || py < 0 || px >= picture_w || py >= picture_h) return std::nullopt;
  return Click{static_cast<int>(px), static_cast<int>(py)};
}

}  // namespace kav5

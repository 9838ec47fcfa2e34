// Where the picture lies in the window, and which picture pixel a pointer at a window pixel is
// over. The window shows the page in the largest 4:3 rectangle that fits, centred between black
// bars; a press in the bars is over no pixel of the page.
#pragma once

#include <optional>

#include "platform/pointer.h"

namespace kav5 {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The rectangle of a window of `window_w` x `window_h` output pixels that the picture of
// `picture_h` lines fills. With `integer_scale` every picture line becomes the same whole number of
// window lines (while one fits); otherwise the plain 4:3 fit.
WindowRect PictureRect(int window_w, int window_h, int picture_h, bool integer_scale);

// The picture pixel under the output pixel (x, y) (fractions allowed: a touch is reported as a
// fraction of the window), or nullopt when (x, y) lies in the bars.
std::optional<Click> PicturePixelAt(WindowRect rect, int picture_w, int picture_h, double x, double y);

}  // namespace kav5

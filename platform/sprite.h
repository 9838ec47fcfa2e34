// A captured screen rectangle: one attribute per pixel, row by row.
#pragma once

#include <cstdint>
#include <vector>

namespace kav5 {

struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height attributes, row-major

  bool empty() const { return width == 0 || height == 0; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

}  // namespace kav5

// Reads back a screenshot that the headless program wrote, pixel by pixel, for tests that check
// where something was drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kav5::test {

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // one 0xRRGGBB per pixel, rows from the top
  uint32_t At(int x, int y) const {
    return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// An empty picture (width 0) when the file is missing or not a PNG.
PngPicture ReadPngPicture(const std::filesystem::path& path);

}  // namespace kav5::test

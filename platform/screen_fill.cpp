// Flood fills: a plain colour or a tile pattern, up to a border attribute.
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace kav5 {

void Screen::Paint(int x, int y, int fill, int border) {
  const std::vector<uint8_t> pattern = {static_cast<uint8_t>(ResolveColour(fill))};
  FillArea(x, y, ResolveColour(border), pattern, 0);
}

void Screen::PaintTile(int x, int y, std::span<const uint8_t> tile, int border) {
  if (tile.empty()) return;
  // Expand the tile into one attribute per pixel of an 8-pixel-wide pattern, so the fill itself
  // does not care about the layout of the mode.
  std::vector<uint8_t> pattern;
  int rows = 0;
  if (mode_ == ScreenMode::Cga) {
    rows = static_cast<int>(tile.size());
    pattern.resize(static_cast<size_t>(rows * 8));
    for (int r = 0; r < rows; ++r) {
      for (int bit = 0; bit < 8; ++bit) {
        pattern[static_cast<size_t>(r * 8 + bit)] = (tile[static_cast<size_t>(r)] >> (7 - bit)) & 1;
      }
    }
  } else {
    // Planar: bytes 4r .. 4r+3 are planes 0..3 of pixel row r; missing bytes are 0.
    rows = static_cast<int>((tile.size() + 3) / 4);
    pattern.assign(static_cast<size_t>(rows * 8), 0);
    for (size_t i = 0; i < tile.size(); ++i) {
      const int r = static_cast<int>(i / 4);
      const int plane = static_cast<int>(i % 4);
      for (int bit = 0; bit < 8; ++bit) {
        if ((tile[i] >> (7 - bit)) & 1)
          pattern[static_cast<size_t>(r * 8 + bit)] |= static_cast<uint8_t>(1 << plane);
      }
    }
  }
  FillArea(x, y, ResolveColour(border), pattern, rows);
}

// Fills the 4-connected area around (x, y) (viewport coordinates) of pixels that are not of the
// border attribute, inside the clip rectangle. `pattern_rows` 0 means a plain colour
// (pattern[0]); otherwise the pattern is `pattern_rows` rows of 8 attributes, aligned to the
// screen's own pixel grid so that neighbouring fills join without a seam. The visited map keeps
// the fill finite whatever the pattern holds.
void Screen::FillArea(int x, int y, int border, const std::vector<uint8_t>& pattern, int pattern_rows) {
  const int start_x = x + origin_x_;
  const int start_y = y + origin_y_;
  if (start_x < clip_.x1 || start_x > clip_.x2 || start_y < clip_.y1 || start_y > clip_.y2) return;
  uint8_t* pixels = draw_pixels();
  if (pixels[start_y * width_ + start_x] == border) return;

  const int clip_width = clip_.x2 - clip_.x1 + 1;
  std::vector<bool> visited(static_cast<size_t>(clip_width * (clip_.y2 - clip_.y1 + 1)), false);
  const auto seen = [&](int ax, int ay) {
    return visited[static_cast<size_t>((ay - clip_.y1) * clip_width + (ax - clip_.x1))];
  };
  const auto fillable = [&](int ax, int ay) { return !seen(ax, ay) && pixels[ay * width_ + ax] != border; };

  // Scanline fill: take a seed, extend it to a whole run of its row, fill the run, and seed the
  // rows above and below at the start of each of their fillable runs under it.
  std::vector<std::pair<int, int>> seeds = {{start_x, start_y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!fillable(sx, sy)) continue;
    int left = sx;
    while (left > clip_.x1 && fillable(left - 1, sy)) --left;
    int right = sx;
    while (right < clip_.x2 && fillable(right + 1, sy)) ++right;
    for (int ax = left; ax <= right; ++ax) {
      visited[static_cast<size_t>((sy - clip_.y1) * clip_width + (ax - clip_.x1))] = true;
      pixels[sy * width_ + ax] =
          pattern_rows == 0 ? pattern[0] : pattern[static_cast<size_t>((sy % pattern_rows) * 8 + ax % 8)];
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < clip_.y1 || ny > clip_.y2) continue;
      bool in_run = false;
      for (int ax = left; ax <= right; ++ax) {
        const bool ok = fillable(ax, ny);
        if (ok && !in_run) seeds.emplace_back(ax, ny);
        in_run = ok;
      }
    }
  }
}

}  // namespace kav5

// Lines, circles, the figure language, sprites and the viewport.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/screen.h"

namespace kav5 {

// The clip rectangle is what keeps the index inside the page: View clamps it to the screen and
// ViewReset sets it to the whole screen.
void Screen::PlotAbsolute(int x, int y, int attribute) {
  if (x < clip_.x1 || x > clip_.x2 || y < clip_.y1 || y > clip_.y2) return;
  draw_pixels()[y * width_ + x] = static_cast<uint8_t>(attribute);
}

// The graphics point is set in viewport coordinates even when the pixel itself was clipped away.
void Screen::PSet(int x, int y, int colour) {
  PlotAbsolute(x + origin_x_, y + origin_y_, ResolveColour(colour));
  point_x_ = x;
  point_y_ = y;
}

// Reads absolute coordinates and ignores the viewport, so a pixel outside the clip rectangle can
// still be read.
int Screen::PixelAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
  return draw_pixels()[y * width_ + x];
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  const int attribute = ResolveColour(colour);
  // Bresenham over absolute coordinates; every pixel is clipped on its own.
  int x = x1 + origin_x_;
  int y = y1 + origin_y_;
  const int x_end = x2 + origin_x_;
  const int y_end = y2 + origin_y_;
  // dy is kept negative so that one error term serves both axes. For (0,0) to (3,1), dx is 3, dy
  // is -1 and the error starts at 2, which plots (0,0), (1,0), (2,1) and (3,1).
  const int dx = std::abs(x_end - x);
  const int dy = -std::abs(y_end - y);
  const int step_x = x < x_end ? 1 : -1;
  const int step_y = y < y_end ? 1 : -1;
  int error = dx + dy;
  while (true) {
    PlotAbsolute(x, y, attribute);
    if (x == x_end && y == y_end) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
  // The graphics point becomes the end point in viewport coordinates, so the next relative move
  // starts there.
  point_x_ = x2;
  point_y_ = y2;
}

void Screen::Circle(int x, int y, int radius, int colour, double aspect) {
  const int attribute = ResolveColour(colour);
  radius = std::abs(radius);
  if (aspect <= 0) aspect = 1;
  // The aspect ratio shrinks one radius, never stretches the other.
  const long rx = aspect > 1 ? std::lround(radius / aspect) : radius;
  const long ry = aspect < 1 ? std::lround(radius * aspect) : radius;
  const int cx = x + origin_x_;
  const int cy = y + origin_y_;
  const auto plot4 = [&](long px, long py) {
    const int ix = static_cast<int>(px);
    const int iy = static_cast<int>(py);
    PlotAbsolute(cx + ix, cy + iy, attribute);
    PlotAbsolute(cx - ix, cy + iy, attribute);
    PlotAbsolute(cx + ix, cy - iy, attribute);
    PlotAbsolute(cx - ix, cy - iy, attribute);
  };
  // A zero radius on either axis draws a cross of the two radii through the centre; radius 0 plots
  // only the centre.
  if (rx == 0 || ry == 0) {
    // Flattened to a line.
    for (long i = -rx; i <= rx; ++i) PlotAbsolute(cx + static_cast<int>(i), cy, attribute);
    for (long i = -ry; i <= ry; ++i) PlotAbsolute(cx, cy + static_cast<int>(i), attribute);
  } else {
    // Midpoint ellipse: region 1 steps x while the slope is shallow, region 2 steps y. Every
    // step moves to a neighbouring pixel, so the outline is closed for a 4-connected fill.
    const double rx2 = static_cast<double>(rx * rx);
    const double ry2 = static_cast<double>(ry * ry);
    long px = 0;
    long py = ry;
    // The region-1 decision value is ry² - rx²·ry + rx²/4, the ellipse function at the midpoint
    // below the next pixel.
    double d = ry2 - rx2 * static_cast<double>(ry) + 0.25 * rx2;
    // Region 1 lasts while ry²·x < rx²·y, that is while the outline's slope is flatter than 45
    // degrees.
    while (ry2 * static_cast<double>(px) < rx2 * static_cast<double>(py)) {
      plot4(px, py);
      ++px;
      if (d < 0) {
        d += 2 * ry2 * static_cast<double>(px) + ry2;
      } else {
        --py;
        d += 2 * ry2 * static_cast<double>(px) - 2 * rx2 * static_cast<double>(py) + ry2;
      }
    }
    // The decision value is recomputed at the midpoint (x + 0.5, y - 1) for region 2, where y
    // falls by one pixel at each step.
    d = ry2 * (static_cast<double>(px) + 0.5) * (static_cast<double>(px) + 0.5) +
        rx2 * static_cast<double>(py - 1) * static_cast<double>(py - 1) - rx2 * ry2;
    // The loop runs down to y = 0, so the points at the ends of the horizontal axis are plotted
    // too.
    while (py >= 0) {
      plot4(px, py);
      --py;
      if (d > 0) {
        d += rx2 - 2 * rx2 * static_cast<double>(py);
      } else {
        ++px;
        d += 2 * ry2 * static_cast<double>(px) - 2 * rx2 * static_cast<double>(py) + rx2;
      }
    }
  }
  // The graphics point becomes the centre, not a point on the outline.
  point_x_ = x;
  point_y_ = y;
}

namespace {

// A reader for the figure language: letters, optional signs, numbers, commas and separators.
class FigureReader {
 public:
  explicit FigureReader(std::string_view text) : text_(text) {}
  void SkipSeparators() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ';' || text_[at_] == '\t')) ++at_;
  }
  bool AtEnd() {
    SkipSeparators();
    return at_ >= text_.size();
  }
  // Takes one character, upper-cased, and moves past it. Callers check AtEnd first, which has
  // already skipped the separators.
  char Command() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++]))); }
  // A number with its sign, if any; `had_sign` tells whether it was written with + or -.
  std::optional<int> Number(bool* had_sign = nullptr) {
    SkipSeparators();
    size_t start = at_;
    bool sign = false;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
      sign = true;
      ++at_;
    }
    const size_t digits = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    // With no digits the reader rewinds to `start`, so a lone + or - is left unread rather than
    // consumed.
    if (at_ == digits) {
      at_ = start;
      return std::nullopt;
    }
    if (had_sign) *had_sign = sign;
    return std::atoi(std::string(text_.substr(start, at_ - start)).c_str());
  }
  bool Comma() {
    SkipSeparators();
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

void Screen::Draw(std::string_view commands) {
  FigureReader reader(commands);
  // B and N apply only to the command that follows, and both are cleared at the end of each pass.
  bool blank = false;        // B: move without drawing
  bool no_update = false;    // N: draw, then return to the start point
  int colour = foreground_;  // C changes the colour of this figure only, not the text colour
  while (!reader.AtEnd()) {
    const char command = reader.Command();
    int to_x = point_x_;
    int to_y = point_y_;
    switch (command) {
      case 'B':
        blank = true;
        // `continue` skips the clearing at the loop's end, so the prefix carries over to the next
        // command.
        continue;
      case 'N':
        no_update = true;
        continue;
      case 'C': {
        if (const auto value = reader.Number()) colour = ResolveColour(*value);
        break;
      }
      case 'P': {
        const auto fill = reader.Number();
        // A border left out is taken to be the fill colour, so "P4" fills up to attribute 4.
        const auto border = reader.Comma() ? reader.Number() : std::nullopt;
        if (fill) Paint(point_x_, point_y_, *fill, border.value_or(*fill));
        break;
      }
      case 'M': {
        bool relative = false;
        // Only the sign of x decides whether the move is relative. With the point at (100, 50),
        // "M+10,5" moves to (110, 55).
        const auto mx = reader.Number(&relative);
        const auto my = reader.Comma() ? reader.Number() : std::nullopt;
        if (!mx || !my) return;  // malformed: stop, as the interpreter of the time did
        to_x = relative ? point_x_ + *mx : *mx;
        to_y = relative ? point_y_ + *my : *my;
        break;
      }
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        // A missing length means 1. E, F, G and H move diagonally, so "E5" moves 5 right and 5 up.
        const int n = reader.Number().value_or(1);
        const int dx = (command == 'R' || command == 'E' || command == 'F')   ? n
                       : (command == 'L' || command == 'G' || command == 'H') ? -n
                                                                              : 0;
        const int dy = (command == 'D' || command == 'F' || command == 'G')   ? n
                       : (command == 'U' || command == 'E' || command == 'H') ? -n
                                                                              : 0;
        to_x = point_x_ + dx;
        to_y = point_y_ + dy;
        break;
      }
      default:
        return;  // a command this figure language does not know: stop here
    }
    // C and P leave the graphics point alone; only moves draw a line and update the point.
    if (command == 'M' || std::string_view("UDLREFGH").find(command) != std::string_view::npos) {
      const int from_x = point_x_;
      const int from_y = point_y_;
      if (!blank) Line(from_x, from_y, to_x, to_y, colour);
      // With N the point returns to where the command started, so the drawn line leaves no trace
      // in the position.
      point_x_ = no_update ? from_x : to_x;
      point_y_ = no_update ? from_y : to_y;
    }
    blank = false;
    no_update = false;
  }
}

Sprite Screen::Get(int x1, int y1, int x2, int y2) const {
  // The corners may come in either order; after swapping, the sprite size is always at least 1 by
  // 1.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Sprite sprite;
  sprite.width = x2 - x1 + 1;
  sprite.height = y2 - y1 + 1;
  sprite.pixels.assign(static_cast<size_t>(sprite.width * sprite.height), 0);
  // Pixels off the screen read as attribute 0.
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const int value = PixelAt(x1 + origin_x_ + x, y1 + origin_y_ + y);
      sprite.pixels[static_cast<size_t>(y * sprite.width + x)] = static_cast<uint8_t>(std::max(value, 0));
    }
  }
  return sprite;
}

void Screen::Put(int x, int y, const Sprite& sprite, PutMode mode) {
  // The mask is 15, or 1 on CGA. Preset writes mask - value, so attribute 3 becomes 12 on EGA.
  const int mask = MaxAttribute();
  uint8_t* pixels = draw_pixels();
  for (int sy = 0; sy < sprite.height; ++sy) {
    const int ay = y + origin_y_ + sy;
    // Each pixel is clipped on its own, so a sprite partly outside the viewport is drawn only
    // where it overlaps.
    if (ay < clip_.y1 || ay > clip_.y2) continue;
    for (int sx = 0; sx < sprite.width; ++sx) {
      const int ax = x + origin_x_ + sx;
      if (ax < clip_.x1 || ax > clip_.x2) continue;
      uint8_t& pixel = pixels[ay * width_ + ax];
      const int value = sprite.at(sx, sy) & mask;
      switch (mode) {
        case PutMode::Pset:
          pixel = static_cast<uint8_t>(value);
          break;
        case PutMode::Preset:
          pixel = static_cast<uint8_t>(mask - value);
          break;
        // Xor, And and Or combine with the pixel already on the page; Xor twice with the same
        // sprite restores it.
        case PutMode::Xor:
          pixel = static_cast<uint8_t>(pixel ^ value);
          break;
        case PutMode::And:
          pixel = static_cast<uint8_t>(pixel & value);
          break;
        case PutMode::Or:
          pixel = static_cast<uint8_t>(pixel | value);
          break;
      }
    }
  }
}

void Screen::View(int x1, int y1, int x2, int y2, bool absolute, std::optional<int> fill,
                  std::optional<int> border) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The rectangle is clamped to the screen, which keeps the border, fill and clip writes inside
  // the page.
  x1 = std::clamp(x1, 0, width_ - 1);
  x2 = std::clamp(x2, 0, width_ - 1);
  y1 = std::clamp(y1, 0, height_ - 1);
  y2 = std::clamp(y2, 0, height_ - 1);
  uint8_t* pixels = draw_pixels();
  if (border) {
    // The border goes just outside the rectangle, where the screen has room for it.
    const auto b = static_cast<uint8_t>(ResolveColour(*border));
    // The border goes one pixel outside the clamped rectangle, and each edge is skipped where the
    // screen ends.
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      if (x < 0 || x >= width_) continue;
      if (y1 > 0) pixels[(y1 - 1) * width_ + x] = b;
      if (y2 + 1 < height_) pixels[(y2 + 1) * width_ + x] = b;
    }
    for (int y = y1; y <= y2; ++y) {
      if (x1 > 0) pixels[y * width_ + x1 - 1] = b;
      if (x2 + 1 < width_) pixels[y * width_ + x2 + 1] = b;
    }
  }
  if (fill) {
    const auto f = static_cast<uint8_t>(ResolveColour(*fill));
    // The fill covers the rectangle itself and is drawn after the border, so the two never
    // overlap.
    for (int y = y1; y <= y2; ++y) std::fill_n(pixels + y * width_ + x1, x2 - x1 + 1, f);
  }
  clip_ = Rect{x1, y1, x2, y2};
  // A relative viewport moves the origin to its top-left corner; an absolute one keeps screen
  // coordinates and only clips.
  origin_x_ = absolute ? 0 : x1;
  origin_y_ = absolute ? 0 : y1;
}

void Screen::ViewReset() {
  // Restores the whole screen as the clip rectangle with the origin at the corner, leaving the
  // graphics point unchanged.
  clip_ = Rect{0, 0, width_ - 1, height_ - 1};
  origin_x_ = 0;
  origin_y_ = 0;
}

}  // namespace kav5

/*
 * Renders a review's chart into a palette-indexed Canvas held in memory, then saves it as a PNG.
 * WriteReviewPlot first sizes one scale for estimated values and one for exact values. It maps
 * each move to an x slot and each value to a y position on its part's scale. It then draws the
 * title, frame and scale labels, the lines, the points, the mistake rings and the legend, in that
 * order, so later marks overwrite earlier ones. AsFrame hands WritePng a view of the canvas's
 * buffer, so the canvas must outlive the write.
 */
#include "tools/kav5tool/review_plot.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/png_writer.h"
#include "search/search_move.h"

namespace kav5 {
namespace {

// The 14-pixel cell height is the text height used by the font's glyphs.
constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kCellHeight = 14;
// The chart's frame, in pixels.
constexpr int kLeft = 72;
constexpr int kRight = 584;
constexpr int kTop = 34;
constexpr int kBottom = 280;

// Palette entries of the picture (EGA colours).
enum Colour : uint8_t {
  kBackground = 0,
  kAxis = 1,
  kText = 2,
  kEstimatedLine = 3,
  kEstimatedPoint = 4,
  kExactLine = 5,
  kExactPoint = 6,
  kMistake = 7,
  kGrid = 8,
};
// Only indices 0 to 8 are given colours; entries 9 to 15 are zero.
constexpr std::array<uint32_t, 16> kPalette = {0x000000, 0xAAAAAA, 0xFFFFFF, 0x00AAAA, 0x55FFFF,
                                               0xAA5500, 0xFFFF55, 0xFF5555, 0x555555};

// An estimate this large is a won or lost game inside the search's horizon: drawn at the edge.
constexpr int kWonEstimate = kGameWon - 100;

class Canvas {
 public:
  // One byte per pixel, row-major, every pixel starting as kBackground.
  Canvas() : pixels_(static_cast<size_t>(kWidth * kHeight), kBackground) {}

  void Dot(int x, int y, uint8_t colour) {
    // All drawing goes through Dot, which clips, so shapes near the edge may be partly drawn
    // without going out of bounds.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[static_cast<size_t>(y * kWidth + x)] = colour;
  }
  // Both corners are inclusive: Box(x-1, y-1, x+1, y+1) fills a 3x3 square.
  void Box(int x0, int y0, int x1, int y1, uint8_t colour) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Dot(x, y, colour);
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t colour) {
    // This is integer Bresenham with dy kept negative. The error term decides whether x, y or both
    // step, and the loop stops exactly on (x1, y1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
      Dot(x0, y0, colour);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  // Text in the program's 8x14 font, its top-left corner at (x, y).
  void Text(int x, int y, const std::string& text, uint8_t colour) {
    for (const char ch : text) {
      // Each glyph is 14 bytes, one per row, with the high bit as the leftmost pixel.
      const uint8_t* glyph = Glyph(kCellHeight, static_cast<uint8_t>(ch));
      for (int row = 0; row < kCellHeight; ++row)
        for (int bit = 0; bit < 8; ++bit)
          if (glyph[row] & (0x80 >> bit)) Dot(x + bit, y + row, colour);
      x += 8;
    }
  }
  void TextRight(int right, int y, const std::string& text, uint8_t colour) {
    // The text ends just left of `right`. For example, "0" with right = 68 starts at x = 60.
    Text(right - 8 * static_cast<int>(text.size()), y, text, colour);
  }

  Frame AsFrame() const {
    Frame frame;
    // The frame points into pixels_ and is valid only while this canvas lives.
    frame.pixels = pixels_.data();
    frame.width = kWidth;
    frame.height = kHeight;
    frame.cell_height = kCellHeight;
    frame.palette = kPalette;
    return frame;
  }

 private:
  std::vector<uint8_t> pixels_;
};

std::string Signed(int v) {
  // Signed(5) gives "+5", Signed(0) gives "0" and Signed(-5) gives "-5".
  return (v > 0 ? "+" : "") + std::to_string(v);
}

// The largest value of a part, rounded up to a round number, at least `floor`.
int ScaleOf(const std::vector<ChartPoint>& chart, bool exact, int floor, int round) {
  // Values at or beyond kWonEstimate are ignored so that a won or lost game does not flatten the
  // scale; yOf clamps them to the edge. For example, an estimated maximum of 237 with round 100
  // gives 300, and an exact maximum of 13 with round 4 gives 16.
  int top = floor;
  for (const ChartPoint& p : chart)
    if (p.exact == exact && std::abs(p.value) < kWonEstimate) top = std::max(top, std::abs(p.value));
  return (top + round - 1) / round * round;
}

}  // namespace

void WriteReviewPlot(const std::filesystem::path& path, const GameReview& review,
                     const MistakeThresholds& thresholds) {
  Canvas canvas;
  const std::vector<ChartPoint>& chart = review.chart;
  // Keeping n at least 1 avoids dividing by zero in xOf when the chart is empty.
  const int n = std::max<int>(1, static_cast<int>(chart.size()));
  const int estimateScale = ScaleOf(chart, false, std::max(100, thresholds.estimateUnits), 100);
  // The exact scale is capped at 64, the largest disc value these points are drawn for.
  const int exactScale = std::min(64, ScaleOf(chart, true, 8, 4));
  const int middle = (kTop + kBottom) / 2;
  // Each move sits at the centre of its own slot. With n = 60, move 1 gives 72 + 512 / 120 = 76,
  // and move 60 gives 72 + 60928 / 120 = 579.
  const auto xOf = [&](int move) { return kLeft + (2 * move - 1) * (kRight - kLeft) / (2 * n); };
  const auto yOf = [&](const ChartPoint& p) {
    const int scale = p.exact ? exactScale : estimateScale;
    const int v = std::clamp(p.value, -scale, scale);
    // With middle = 157 and scale 300, a value of 150 maps to 157 - 18450 / 300 = 96. Values
    // beyond the scale sit on the frame's top or bottom edge.
    return middle - v * (middle - kTop) / scale;
  };

  // Title, frame, the zero line and the two scales.
  canvas.Text(kLeft, 8,
              std::string("Value for ") + (review.side == Black ? "Black" : "White") + " after every move",
              kText);
  canvas.Line(kLeft, kTop, kLeft, kBottom, kAxis);
  canvas.Line(kRight, kTop, kRight, kBottom, kAxis);
  canvas.Line(kLeft, kBottom, kRight, kBottom, kAxis);
  // This draws a dotted zero line, one dot every 4 pixels.
  for (int x = kLeft + 2; x < kRight; x += 4) canvas.Dot(x, middle, kGrid);
  // Shifting by 7, half the 14-pixel cell, centres each label on its line.
  canvas.TextRight(kLeft - 4, kTop - 7, Signed(estimateScale), kEstimatedPoint);
  canvas.TextRight(kLeft - 4, middle - 7, "0", kEstimatedPoint);
  canvas.TextRight(kLeft - 4, kBottom - 7, Signed(-estimateScale), kEstimatedPoint);
  canvas.Text(kRight + 4, kTop - 7, Signed(exactScale), kExactPoint);
  canvas.Text(kRight + 4, middle - 7, "0", kExactPoint);
  canvas.Text(kRight + 4, kBottom - 7, Signed(-exactScale), kExactPoint);
  canvas.Text(4, kTop - 24, "units", kEstimatedPoint);
  canvas.TextRight(kWidth - 4, kTop - 24, "discs", kExactPoint);

  // Move numbers under the axis.
  for (int move = 1; move <= n; ++move) {
    // Only move 1 and every tenth move get a tick and a number.
    if (move != 1 && move % 10 != 0) continue;
    canvas.Line(xOf(move), kBottom, xOf(move), kBottom + 3, kAxis);
    const std::string label = std::to_string(move);
    // Subtracting 4 pixels per character, half the 8-pixel width, centres the number on the tick.
    canvas.Text(xOf(move) - 4 * static_cast<int>(label.size()), kBottom + 6, label, kText);
  }
  canvas.Text((kLeft + kRight) / 2 - 16, kBottom + 22, "move", kText);

  // The lines between neighbouring points of one part, then the points, then the mistakes.
  for (size_t i = 1; i < chart.size(); ++i) {
    // No line is drawn where the chart switches between estimated and exact, because the two parts
    // use different scales.
    if (chart[i].exact != chart[i - 1].exact) continue;
    canvas.Line(xOf(chart[i - 1].moveNumber), yOf(chart[i - 1]), xOf(chart[i].moveNumber), yOf(chart[i]),
                chart[i].exact ? kExactLine : kEstimatedLine);
  }
  for (const ChartPoint& p : chart) {
    const int x = xOf(p.moveNumber), y = yOf(p);
    canvas.Box(x - 1, y - 1, x + 1, y + 1, p.exact ? kExactPoint : kEstimatedPoint);
  }
  for (const ChartPoint& p : chart) {
    if (!p.mistake) continue;
    const int x = xOf(p.moveNumber), y = yOf(p);
    // A 9x9 square ring goes around the point, and a short tick just above the bottom axis marks
    // the move.
    canvas.Line(x - 4, y - 4, x + 4, y - 4, kMistake);
    canvas.Line(x - 4, y + 4, x + 4, y + 4, kMistake);
    canvas.Line(x - 4, y - 4, x - 4, y + 4, kMistake);
    canvas.Line(x + 4, y - 4, x + 4, y + 4, kMistake);
    canvas.Line(x, kBottom - 6, x, kBottom - 1, kMistake);
  }

  // The legend.
  const int legend = kHeight - 20;
  // The legend swatches repeat the marks used in the chart: a 3x3 point and the 9x9 mistake ring.
  canvas.Box(kLeft, legend + 5, kLeft + 2, legend + 7, kEstimatedPoint);
  canvas.Text(kLeft + 8, legend, "estimated (search)", kEstimatedPoint);
  canvas.Box(kLeft + 176, legend + 5, kLeft + 178, legend + 7, kExactPoint);
  canvas.Text(kLeft + 184, legend, "exact (solver)", kExactPoint);
  canvas.Line(kLeft + 320, legend + 2, kLeft + 328, legend + 2, kMistake);
  canvas.Line(kLeft + 320, legend + 10, kLeft + 328, legend + 10, kMistake);
  canvas.Line(kLeft + 320, legend + 2, kLeft + 320, legend + 10, kMistake);
  canvas.Line(kLeft + 328, legend + 2, kLeft + 328, legend + 10, kMistake);
  canvas.Text(kLeft + 336, legend, "mistake", kMistake);

  // This runs while canvas is still alive, as the frame's pixel pointer requires.
  WritePng(path, canvas.AsFrame());
}

}  // namespace kav5

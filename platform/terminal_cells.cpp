#include "platform/terminal_cells.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "platform/font.h"
#include "platform/text_readback.h"

namespace kav5 {
namespace {

constexpr int kCellWidth = 8;
// Check boxes are this wide in every mode; their height follows the mode's y scale.
constexpr int kBoxWidth = 10;
constexpr int kBoxMinHeight = 6;
constexpr int kBoxMaxHeight = 12;

int CellHeight(const Frame& frame) {
  return frame.cell_height == 8 ? 8 : 14;
}

// The attribute at (x, y), or -1 outside the frame.
int At(const Frame& frame, int x, int y) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return -1;
  return frame.pixels[static_cast<size_t>(y * frame.width + x)];
}

bool RowIs(const Frame& frame, int x1, int x2, int y, int value) {
  for (int x = x1; x <= x2; ++x) {
    if (At(frame, x, y) != value) return false;
  }
  return true;
}

bool RowHas(const Frame& frame, int x1, int x2, int y, int value) {
  for (int x = x1; x <= x2; ++x) {
    if (At(frame, x, y) == value) return true;
  }
  return false;
}

// The box whose frame's top-left pixel is (x0, y0): its height, or 0 when no box starts there.
// A box is a closed frame of one colour that nothing of that colour touches from outside, so the
// lines of a drawing and the grid of the board never pass for one.
int BoxHeightAt(const Frame& frame, int x0, int y0) {
  const int edge = At(frame, x0, y0);
  const int x9 = x0 + kBoxWidth - 1;
  if (edge < 0 || !RowIs(frame, x0, x9, y0, edge)) return 0;
  int height = 0;
  for (int y = y0 + 1; y < y0 + kBoxMaxHeight; ++y) {
    if (At(frame, x0, y) != edge || At(frame, x9, y) != edge) return 0;
    if (RowIs(frame, x0, x9, y, edge)) {
      height = y - y0 + 1;
      break;
    }
  }
  if (height < kBoxMinHeight) return 0;
  if (RowHas(frame, x0 - 1, x9 + 1, y0 - 1, edge) || RowHas(frame, x0 - 1, x9 + 1, y0 + height, edge))
    return 0;
  for (int y = y0; y < y0 + height; ++y) {
    if (At(frame, x0 - 1, y) == edge || At(frame, x9 + 1, y) == edge) return 0;
  }
  return height;
}

// The inside of the box at (x0, y0): empty (one colour, not the frame's) or checked (that colour
// and a mark of one other of at least a few pixels); nullopt for anything else.
std::optional<PictureCell> ReadBox(const Frame& frame, int x0, int y0, int height) {
  const int edge = At(frame, x0, y0);
  std::array<int, 2> values = {-1, -1};
  std::array<int, 2> counts = {0, 0};
  for (int y = y0 + 1; y < y0 + height - 1; ++y) {
    for (int x = x0 + 1; x < x0 + kBoxWidth - 1; ++x) {
      const int value = At(frame, x, y);
      size_t k = 0;
      while (k < values.size() && values[k] >= 0 && values[k] != value) ++k;
      if (k == values.size()) return std::nullopt;  // three colours inside: a picture
      values[k] = value;
      ++counts[k];
    }
  }
  const size_t inside = counts[0] >= counts[1] ? 0 : 1;
  if (values[inside] == edge) return std::nullopt;
  const auto attribute = [](int value) { return static_cast<uint8_t>(value); };
  const int mark_count = counts[1 - inside];
  if (mark_count == 0) return PictureCell{kEmptyBox, attribute(edge), attribute(values[inside])};
  if (mark_count < 3) return std::nullopt;  // a speck, not a mark
  return PictureCell{kCheckedBox, attribute(values[1 - inside]), attribute(values[inside])};
}

// Letters and digits keyed by the pixel rows the capitals ink (the core rows, the same for all of
// them but Q). The core leaves out the blank rows above and below, so a label in a bar lower than a
// cell still reads.
class CoreGlyphIndex {
 public:
  explicit CoreGlyphIndex(int cell_height) {
    const auto each = [](auto&& visit) {
      for (int ch = '0'; ch <= '9'; ++ch) visit(static_cast<uint8_t>(ch));
      for (int ch = 'A'; ch <= 'Z'; ++ch) visit(static_cast<uint8_t>(ch));
    };
    first_ = cell_height;
    last_ = -1;
    each([&](uint8_t ch) {
      // Q's tail goes below the others: it would take in the row under a label (a key cap's
      // shadow). Q is still known by the rows it shares with them.
      if (ch == 'Q') return;
      const uint8_t* rows = Glyph(cell_height, ch);
      for (int row = 0; row < cell_height; ++row) {
        if (rows[row] != 0) {
          first_ = std::min(first_, row);
          last_ = std::max(last_, row);
        }
      }
    });
    // Small letters too where they fit the capitals' rows (not g, j, p, q, y).
    const auto fits = [&](uint8_t ch) {
      const uint8_t* rows = Glyph(cell_height, ch);
      for (int row = 0; row < cell_height; ++row) {
        if (rows[row] != 0 && (row < first_ || row > last_)) return false;
      }
      return true;
    };
    const auto add = [&](uint8_t ch) {
      const uint8_t* rows = Glyph(cell_height, ch);
      map_.emplace(
          std::string(reinterpret_cast<const char*>(rows + first_), static_cast<size_t>(last_ - first_ + 1)),
          ch);
    };
    each(add);
    for (int ch = 'a'; ch <= 'z'; ++ch) {
      if (fits(static_cast<uint8_t>(ch))) add(static_cast<uint8_t>(ch));
    }
    const uint8_t* stop = Glyph(cell_height, '.');
    stop_.assign(reinterpret_cast<const char*>(stop + first_), static_cast<size_t>(last_ - first_ + 1));
  }
  int first() const { return first_; }
  int last() const { return last_; }
  std::optional<uint8_t> Find(const std::string& rows) const {
    const auto found = map_.find(rows);
    if (found == map_.end()) return std::nullopt;
    return found->second;
  }
  bool IsStop(const std::string& rows) const { return rows == stop_; }

 private:
  int first_ = 0;
  int last_ = 0;
  std::unordered_map<std::string, uint8_t> map_;
  std::string stop_;  // the full stop, read only between letters or digits
};

const CoreGlyphIndex& CoreIndexFor(int cell_height) {
  static const CoreGlyphIndex index8(8);
  static const CoreGlyphIndex index14(14);
  return cell_height == 8 ? index8 : index14;
}

// A character found in a picture and where its glyph block lies.
struct PlacedGlyph {
  PictureCell cell;
  int x = 0;    // the block's left pixel
  int top = 0;  // its first core row
};

// The letter or digit whose glyph block has its top-left pixel at (x, y), in two colours; with
// `stops`, also a full stop.
std::optional<PlacedGlyph> CoreGlyphAt(const Frame& frame, const CoreGlyphIndex& index, int x, int y,
                                       bool stops = false) {
  const int top = y + index.first();
  const int rows = index.last() - index.first() + 1;
  if (x < 0 || top < 0 || x + kCellWidth > frame.width || top + rows > frame.height) return std::nullopt;
  const std::optional<BlockValues> block = ScanBlockValues(frame, x, top, rows);
  if (!block || block->values[1] < 0) return std::nullopt;
  const std::array<int, 2>& values = block->values;
  const std::array<int, 2>& counts = block->counts;
  // The background mostly covers more of the block than the ink, but not always (N, M, W): try
  // the larger part first, then the other.
  const int larger = counts[0] >= counts[1] ? 0 : 1;
  for (const int background : {values[larger], values[1 - larger]}) {
    const std::string bits = BlockBits(frame, x, top, rows, background);
    std::optional<uint8_t> ch = index.Find(bits);
    if (!ch && stops && index.IsStop(bits)) ch = '.';
    if (ch) {
      const int foreground = background == values[0] ? values[1] : values[0];
      return PlacedGlyph{
          {static_cast<char32_t>(*ch), static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)},
          x,
          top};
    }
  }
  return std::nullopt;
}

// Offsets nearest to 0 first: 0, -1, 1, -2, 2, ...
int NearestFirst(int i) {
  return i % 2 == 0 ? -(i / 2) : (i + 1) / 2;
}

}  // namespace

std::optional<PictureCell> CheckBoxAt(const Frame& frame, int row, int column) {
  if (frame.pixels == nullptr) return std::nullopt;
  const int height = CellHeight(frame);
  const int cell_x = column * kCellWidth;
  const int cell_y = row * height;
  // The box's centre is (x0 + 5, y0 + height / 2): x0 lies within 5 pixels left of the cell.
  for (int x0 = cell_x - kBoxWidth / 2; x0 < cell_x + kCellWidth - kBoxWidth / 2; ++x0) {
    for (int y0 = cell_y - kBoxMaxHeight / 2; y0 < cell_y + height; ++y0) {
      const int edge = At(frame, x0, y0);
      if (edge < 0 || At(frame, x0 + kBoxWidth - 1, y0) != edge || At(frame, x0 - 1, y0) == edge) continue;
      const int box_height = BoxHeightAt(frame, x0, y0);
      if (box_height == 0) continue;
      const int centre_y = y0 + box_height / 2;
      if (centre_y < cell_y || centre_y >= cell_y + height) continue;
      if (std::optional<PictureCell> box = ReadBox(frame, x0, y0, box_height)) return box;
    }
  }
  return std::nullopt;
}

namespace {

bool SameText(const PictureCell& a, const PictureCell& b) {
  return a.foreground == b.foreground && a.background == b.background;
}

// A letter or digit in the same colours as `stop` on its rows, 8 or 16 pixels to one side
// (`step` -1 or +1): a full stop counts only inside a word or a spaced-out title ("5.0",
// "5 . 0"), never as a dot of a drawing.
bool TextBeside(const Frame& frame, const CoreGlyphIndex& index, const PlacedGlyph& stop, int step) {
  for (const int distance : {8, 16}) {
    const int y = stop.top - index.first();
    if (const auto glyph = CoreGlyphAt(frame, index, stop.x + step * distance, y)) {
      if (SameText(glyph->cell, stop.cell)) return true;
    }
  }
  return false;
}

std::optional<PlacedGlyph> PlacedGlyphAt(const Frame& frame, int row, int column) {
  if (frame.pixels == nullptr) return std::nullopt;
  const int height = CellHeight(frame);
  const CoreGlyphIndex& index = CoreIndexFor(height);
  // A glyph block belongs to the cell holding its centre: offsets -height/2 .. height/2 - 1 down
  // and -4 .. 3 across, the nearest tried first.
  for (int i = 0; i <= height; ++i) {
    const int dy = NearestFirst(i);
    if (dy >= height - height / 2) continue;
    for (int j = 0; j <= kCellWidth; ++j) {
      const int dx = NearestFirst(j);
      if (dx >= kCellWidth / 2) continue;
      const int x = column * kCellWidth + dx;
      const int y = row * height + dy;
      if (auto glyph = CoreGlyphAt(frame, index, x, y, true)) {
        if (glyph->cell.character != U'.') return glyph;
        if (TextBeside(frame, index, *glyph, -1) && TextBeside(frame, index, *glyph, 1)) return glyph;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureCell> PictureGlyphAt(const Frame& frame, int row, int column) {
  if (const std::optional<PlacedGlyph> glyph = PlacedGlyphAt(frame, row, column)) return glyph->cell;
  return std::nullopt;
}

std::optional<PictureCell> TextGapAt(const Frame& frame, int row, int column) {
  const int height = CellHeight(frame);
  const CoreGlyphIndex& index = CoreIndexFor(height);
  const int cell_x = column * kCellWidth;
  const int cell_y = row * height;
  for (const int side : {-1, 1}) {
    const std::optional<PlacedGlyph> glyph = PlacedGlyphAt(frame, row, column + side);
    if (!glyph) continue;
    const std::optional<PlacedGlyph> other = PlacedGlyphAt(frame, row, column - side);
    const int background = glyph->cell.background;
    const int first = std::max(cell_y, glyph->top);
    const int last = std::min(cell_y + height - 1, glyph->top + index.last() - index.first());
    if (first > last) continue;
    const auto covered = [&](int x, const std::optional<PlacedGlyph>& by) {
      return by && by->top == glyph->top && x >= by->x && x < by->x + kCellWidth;
    };
    bool gap = true;
    for (int y = first; y <= last && gap; ++y) {
      for (int x = cell_x; x < cell_x + kCellWidth && gap; ++x) {
        if (covered(x, glyph) || covered(x, other)) continue;
        gap = At(frame, x, y) == background;
      }
    }
    if (gap) return PictureCell{U' ', glyph->cell.background, glyph->cell.background};
  }
  return std::nullopt;
}

}  // namespace kav5

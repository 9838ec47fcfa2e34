#include "platform/terminal_render.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/font.h"
#include "platform/fontgen/cp437_unicode.h"
#include "platform/text_readback.h"

namespace kav5 {
namespace {

int CellHeight(const Frame& frame) {
  return frame.cell_height == 8 ? 8 : 14;
}

int RowCount(const Frame& frame) {
  return std::min(kTerminalRows, frame.height / CellHeight(frame));
}

int ColumnCount(const Frame& frame) {
  return std::min(kTerminalColumns, frame.width / 8);
}

uint32_t Colour(const Frame& frame, int attribute) {
  return frame.palette[static_cast<size_t>(attribute & 15)];
}

// The average colour of pixel rows [first, last) of the cell whose top-left pixel is (x0, y0).
uint32_t AverageColour(const Frame& frame, int x0, int y0, int first, int last) {
  uint32_t red = 0, green = 0, blue = 0, count = 0;
  for (int dy = first; dy < last; ++dy) {
    const uint8_t* row = frame.pixels + static_cast<size_t>((y0 + dy) * frame.width + x0);
    for (int dx = 0; dx < 8; ++dx) {
      const uint32_t rgb = Colour(frame, row[dx]);
      red += (rgb >> 16) & 0xFF;
      green += (rgb >> 8) & 0xFF;
      blue += rgb & 0xFF;
      ++count;
    }
  }
  if (count == 0) return 0;
  const auto mean = [count](uint32_t sum) { return (sum + count / 2) / count; };
  return mean(red) << 16 | mean(green) << 8 | mean(blue);
}

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

void AppendRgb(std::string& out, uint32_t rgb) {
  AppendNumber(out, static_cast<int>((rgb >> 16) & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb & 0xFF));
}

bool SameCellPixels(const Frame& frame, const std::vector<uint8_t>& old_pixels, int row, int column) {
  const int height = CellHeight(frame);
  for (int dy = 0; dy < height; ++dy) {
    const size_t offset = static_cast<size_t>((row * height + dy) * frame.width + column * 8);
    if (std::memcmp(frame.pixels + offset, old_pixels.data() + offset, 8) != 0) return false;
  }
  return true;
}

// Letters and digits keyed by the pixel rows the capitals ink (the core rows, the same for all of
// them), for text a picture carries off the cell grid. The core leaves out the blank rows above
// and below, so a label in a bar lower than a cell still reads.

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
  }
  int first() const { return first_; }
  int last() const { return last_; }
  std::optional<uint8_t> Find(const std::string& rows) const {
    const auto found = map_.find(rows);
    if (found == map_.end()) return std::nullopt;
    return found->second;
  }

 private:
  int first_ = 0;
  int last_ = 0;
  std::unordered_map<std::string, uint8_t> map_;
};

const CoreGlyphIndex& CoreIndexFor(int cell_height) {
  static const CoreGlyphIndex index8(8);
  static const CoreGlyphIndex index14(14);
  return cell_height == 8 ? index8 : index14;
}

// The letter or digit whose core rows, in two colours, lie at (x, y + first row).
std::optional<CellGlyph> CoreGlyphAt(const Frame& frame, const CoreGlyphIndex& index, int x, int y) {
  const int top = y + index.first();
  const int rows = index.last() - index.first() + 1;
  if (x < 0 || top < 0 || x + 8 > frame.width || top + rows > frame.height) return std::nullopt;
  const std::optional<BlockValues> block = ScanBlockValues(frame, x, top, rows);
  if (!block || block->values[1] < 0) return std::nullopt;
  const std::array<int, 2>& values = block->values;
  const std::array<int, 2>& counts = block->counts;
  // The background mostly covers more of the block than the ink, but not always (N, M, W): try
  // the larger part first, then the other.
  const int larger = counts[0] >= counts[1] ? 0 : 1;
  for (const int background : {values[larger], values[1 - larger]}) {
    const std::string bits = BlockBits(frame, x, top, rows, background);
    if (const std::optional<uint8_t> ch = index.Find(bits)) {
      const int foreground = background == values[0] ? values[1] : values[0];
      return CellGlyph{*ch, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)};
    }
  }
  return std::nullopt;
}

// Offsets nearest to 0 first: 0, -1, 1, -2, 2, ...
int NearestFirst(int i) {
  return i % 2 == 0 ? -(i / 2) : (i + 1) / 2;
}

// Text that a picture carries off the cell grid (the labels of the menu picture): the letter or
// digit whose glyph block has its centre in this cell. Only letters and digits count, so that
// lines and dots of a drawing are never taken for punctuation.
std::optional<CellGlyph> OffGridGlyph(const Frame& frame, int row, int column) {
  const int height = CellHeight(frame);
  const CoreGlyphIndex& index = CoreIndexFor(height);
  for (int i = 0; i < height; ++i) {
    const int dy = NearestFirst(i);
    if (dy >= height - height / 2) continue;
    for (int j = 0; j < 8; ++j) {
      const int dx = NearestFirst(j);
      if (dx >= 4) continue;
      if (auto glyph = CoreGlyphAt(frame, index, column * 8 + dx, row * height + dy)) return glyph;
    }
  }
  return std::nullopt;
}

TerminalCell GlyphCell(const Frame& frame, const CellGlyph& glyph) {
  const uint32_t background = Colour(frame, glyph.background);
  if (glyph.foreground == glyph.background) return TerminalCell{" ", background, background};
  const char32_t code_point = Cp437ToUnicode(glyph.ch);
  TerminalCell cell{"", Colour(frame, glyph.foreground), background};
  AppendUtf8(cell.text, code_point == 0 || code_point == U'\u00A0' ? U' ' : code_point);
  return cell;
}

}  // namespace

TerminalCell RenderCell(const Frame& frame, int row, int column) {
  if (const std::optional<CellGlyph> glyph = MatchCell(frame, row, column)) return GlyphCell(frame, *glyph);
  if (const std::optional<CellGlyph> glyph = OffGridGlyph(frame, row, column))
    return GlyphCell(frame, *glyph);
  const int height = CellHeight(frame);
  const int x0 = column * 8;
  const int y0 = row * height;
  const uint32_t upper = AverageColour(frame, x0, y0, 0, height / 2);
  const uint32_t lower = AverageColour(frame, x0, y0, height / 2, height);
  if (upper == lower) return TerminalCell{" ", lower, lower};
  return TerminalCell{"\u2580", upper, lower};
}

void TerminalRenderer::Invalidate() {
  drawn_.clear();
}

std::string TerminalRenderer::Render(const Frame& frame, int top, int left) {
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return {};
  const size_t pixel_count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  const bool same_picture = !drawn_.empty() && top == top_ && left == left_ &&
                            frame.width == last_frame_.width && frame.height == last_frame_.height &&
                            CellHeight(frame) == CellHeight(last_frame_) &&
                            frame.palette == last_frame_.palette && last_pixels_.size() == pixel_count;
  if (drawn_.empty() || top != top_ || left != left_) {
    // Nothing is known about the terminal: every cell differs from this impossible one.
    drawn_.assign(static_cast<size_t>(kTerminalRows * kTerminalColumns), TerminalCell{"", 1, 1});
  }

  std::string out;
  int cursor_row = -1, cursor_column = -1;
  std::optional<uint32_t> foreground, background;
  const int rows = RowCount(frame);
  const int columns = ColumnCount(frame);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (same_picture && SameCellPixels(frame, last_pixels_, row, column)) continue;
      TerminalCell cell = RenderCell(frame, row, column);
      TerminalCell& drawn = drawn_[static_cast<size_t>(row * kTerminalColumns + column)];
      if (cell == drawn) continue;
      if (row != cursor_row || column != cursor_column) {
        out += "\x1b[";
        AppendNumber(out, top + row + 1);
        out += ';';
        AppendNumber(out, left + column + 1);
        out += 'H';
      }
      const bool needs_foreground = cell.text != " " && foreground != cell.foreground;
      const bool needs_background = background != cell.background;
      if (needs_foreground || needs_background) {
        out += "\x1b[";
        if (needs_foreground) {
          out += "38;2;";
          AppendRgb(out, cell.foreground);
          foreground = cell.foreground;
        }
        if (needs_background) {
          if (needs_foreground) out += ';';
          out += "48;2;";
          AppendRgb(out, cell.background);
          background = cell.background;
        }
        out += 'm';
      }
      out += cell.text;
      cursor_row = row;
      cursor_column = column + 1;
      drawn = std::move(cell);
    }
  }
  if (!out.empty()) out += "\x1b[0m";

  last_pixels_.assign(frame.pixels, frame.pixels + pixel_count);
  last_frame_ = frame;
  last_frame_.pixels = nullptr;
  top_ = top;
  left_ = left;
  return out;
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
  const auto line_length = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const size_t word_end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, word_end - at);
    at = word_end;
    if (!line.empty() && line.size() + 1 + word.size() > line_length) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    while (line.size() + word.size() > line_length) {  // only a word longer than a whole line
      const size_t room = line_length - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      lines.push_back(std::move(line));
      line.clear();
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace kav5

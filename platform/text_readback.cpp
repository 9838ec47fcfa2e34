#include "platform/text_readback.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/font.h"
#include "platform/fontgen/cp437_unicode.h"

namespace kav5 {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Glyph bitmap -> CP437 character. Where several characters share a bitmap (the blanks 0, 32
// and 255; a few look-alikes), the printable ASCII one wins, then the upper half of the code
// page, then the symbols 1..31 and 127.
class GlyphIndex {
 public:
  explicit GlyphIndex(int cell_height) {
    const auto add = [&](int ch) {
      const uint8_t* rows = Glyph(cell_height, static_cast<uint8_t>(ch));
      map_.emplace(std::string(reinterpret_cast<const char*>(rows), static_cast<size_t>(cell_height)),
                   static_cast<uint8_t>(ch));
    };
    for (int ch = 32; ch < 127; ++ch) add(ch);
    for (int ch = 128; ch < 255; ++ch) add(ch);
    for (int ch = 1; ch < 32; ++ch) add(ch);
    add(127);
  }
  std::optional<uint8_t> Find(const std::string& rows) const {
    const auto found = map_.find(rows);
    if (found == map_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::unordered_map<std::string, uint8_t> map_;
};

const GlyphIndex& IndexFor(int cell_height) {
  static const GlyphIndex index8(8);
  static const GlyphIndex index14(14);
  return cell_height == 8 ? index8 : index14;
}

// The character in the cell whose top-left pixel is (x0, y0) with its attributes, or nullopt.
std::optional<CellGlyph> ReadCell(const Frame& frame, const GlyphIndex& index, int x0, int y0,
                                  int inverted_background) {
  const int height = frame.cell_height;
  const std::optional<BlockValues> block = ScanBlockValues(frame, x0, y0, height);
  if (!block) return std::nullopt;  // three or more attributes: a picture, not text
  const std::array<int, 2>& values = block->values;
  const std::array<int, 2>& counts = block->counts;
  // One value: a blank, also when it is the blank of inverted text; any other colour is a block.
  if (values[1] < 0) {
    const auto only = static_cast<uint8_t>(values[0]);
    return CellGlyph{static_cast<uint8_t>(only == 0 || only == inverted_background ? ' ' : 219), only, only};
  }

  // Backgrounds to try, in order of preference: attribute 0, the inverted background, and
  // between two other colours the one that covers more of the cell.
  const auto rank = [&](size_t i) {
    return values[i] == 0 ? 0 : values[i] == inverted_background ? 1 : 2 * height * 8 - counts[i];
  };
  std::array<int, 2> backgrounds = values;
  if (rank(1) < rank(0)) std::swap(backgrounds[0], backgrounds[1]);
  for (int background : backgrounds) {
    const std::string bits = BlockBits(frame, x0, y0, height, background);
    if (const auto ch = index.Find(bits)) {
      const int foreground = background == values[0] ? values[1] : values[0];
      return CellGlyph{*ch, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)};
    }
  }
  return std::nullopt;
}

int NormalCellHeight(const Frame& frame) {
  return frame.cell_height == 8 ? 8 : 14;
}

}  // namespace

std::optional<BlockValues> ScanBlockValues(const Frame& frame, int x, int top, int rows) {
  BlockValues block;
  for (int py = top; py < top + rows; ++py) {
    const uint8_t* row = frame.pixels + static_cast<size_t>(py * frame.width + x);
    for (int dx = 0; dx < 8; ++dx) {
      const int v = row[dx];
      if (v == block.values[0] || block.values[0] < 0) {
        block.values[0] = v;
        ++block.counts[0];
      } else if (v == block.values[1] || block.values[1] < 0) {
        block.values[1] = v;
        ++block.counts[1];
      } else {
        return std::nullopt;
      }
    }
  }
  return block;
}

std::string BlockBits(const Frame& frame, int x, int top, int rows, int background) {
  std::string bits(static_cast<size_t>(rows), '\0');
  for (int dy = 0; dy < rows; ++dy) {
    const uint8_t* row = frame.pixels + static_cast<size_t>((top + dy) * frame.width + x);
    uint8_t byte = 0;
    for (int dx = 0; dx < 8; ++dx) {
      if (row[dx] != background) byte = static_cast<uint8_t>(byte | (0x80u >> dx));
    }
    bits[static_cast<size_t>(dy)] = static_cast<char>(byte);
  }
  return bits;
}

std::vector<std::string> ReadBackText(const Frame& frame) {
  std::vector<std::string> lines(kRows, std::string(kColumns, ' '));
  if (frame.pixels == nullptr) return lines;
  const int cell_height = NormalCellHeight(frame);
  const GlyphIndex& index = IndexFor(cell_height);
  Frame cells = frame;
  cells.cell_height = cell_height;
  const int inverted_background = cell_height == 8 ? 1 : 15;
  for (int row = 0; row < kRows; ++row) {
    const int y0 = row * cell_height;
    if (y0 + cell_height > frame.height) break;
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      const int x0 = column * 8;
      std::optional<CellGlyph> cell;
      if (x0 + 8 <= frame.width) cell = ReadCell(cells, index, x0, y0, inverted_background);
      const uint8_t ch = cell ? cell->ch : ' ';
      AppendUtf8(line, ch == 0 || ch == 255 ? U' ' : Cp437ToUnicode(ch));
    }
    lines[static_cast<size_t>(row)] = line;
  }
  return lines;
}

std::optional<CellGlyph> MatchCell(const Frame& frame, int row, int column) {
  if (frame.pixels == nullptr || row < 0 || column < 0) return std::nullopt;
  Frame cells = frame;
  cells.cell_height = NormalCellHeight(frame);
  const int x0 = column * 8;
  const int y0 = row * cells.cell_height;
  if (x0 + 8 > frame.width || y0 + cells.cell_height > frame.height) return std::nullopt;
  return ReadCell(cells, IndexFor(cells.cell_height), x0, y0, cells.cell_height == 8 ? 1 : 15);
}

}  // namespace kav5

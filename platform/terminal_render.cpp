/*
 * Turns a frame of palette-indexed pixels into text for a 24-bit-colour terminal. RenderCell picks
 * what one cell shows by trying, in turn, a check box, a matched glyph, a picture glyph and a text
 * gap, and otherwise splits the cell into two averaged half-cell colours. TerminalRenderer::Render
 * remembers what it last wrote to each cell and a copy of the last frame's pixels, so it reworks
 * only cells near changed pixels and writes only cells whose output differs. Invalidate forgets
 * that memory, so the next Render rewrites every cell. WrapWords breaks a message into lines of a
 * given width.
 */
#include "platform/terminal_render.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "platform/fontgen/cp437_unicode.h"
#include "platform/terminal_cells.h"
#include "platform/text_readback.h"

namespace kav5 {
namespace {

// Any cell height other than 8 is drawn as 14.
int CellHeight(const Frame& frame) {
  return frame.cell_height == 8 ? 8 : 14;
}

int RowCount(const Frame& frame) {
  // Rows that fully fit, at most 25: for example, a height of 350 with 14-pixel cells gives 25.
  return std::min(kTerminalRows, frame.height / CellHeight(frame));
}

int ColumnCount(const Frame& frame) {
  return std::min(kTerminalColumns, frame.width / 8);
}

// Only the low four bits of a pixel pick the colour, so at most 16 palette entries are used.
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
  // The mean is rounded to nearest: a sum of 255 over 2 pixels gives (255 + 1) / 2 = 128.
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

// Compares the cell's 8 pixels on each row with the saved copy; it is called only when
// same_picture holds, so both buffers share the same width and offsets.
bool SameCellPixels(const Frame& frame, const std::vector<uint8_t>& old_pixels, int row, int column) {
  const int height = CellHeight(frame);
  for (int dy = 0; dy < height; ++dy) {
    const size_t offset = static_cast<size_t>((row * height + dy) * frame.width + column * 8);
    if (std::memcmp(frame.pixels + offset, old_pixels.data() + offset, 8) != 0) return false;
  }
  return true;
}

TerminalCell GlyphCell(const Frame& frame, const CellGlyph& glyph) {
  const uint32_t background = Colour(frame, glyph.background);
  // A glyph whose colours match is invisible, so it is drawn as a plain space in that colour.
  if (glyph.foreground == glyph.background) return TerminalCell{" ", background, background};
  const char32_t code_point = Cp437ToUnicode(glyph.ch);
  TerminalCell cell{"", Colour(frame, glyph.foreground), background};
  AppendUtf8(cell.text, code_point == 0 || code_point == U'\u00A0' ? U' ' : code_point);
  return cell;
}

TerminalCell PictureTerminalCell(const Frame& frame, const PictureCell& cell) {
  TerminalCell out{"", Colour(frame, cell.foreground), Colour(frame, cell.background)};
  AppendUtf8(out.text, cell.character);
  return out;
}

}  // namespace

TerminalCell RenderCell(const Frame& frame, int row, int column) {
  if (const std::optional<PictureCell> box = CheckBoxAt(frame, row, column))
    return PictureTerminalCell(frame, *box);
  if (const std::optional<CellGlyph> glyph = MatchCell(frame, row, column)) return GlyphCell(frame, *glyph);
  if (const std::optional<PictureCell> glyph = PictureGlyphAt(frame, row, column))
    return PictureTerminalCell(frame, *glyph);
  if (const std::optional<PictureCell> gap = TextGapAt(frame, row, column))
    return PictureTerminalCell(frame, *gap);
  const int height = CellHeight(frame);
  const int x0 = column * 8;
  const int y0 = row * height;
  const uint32_t upper = AverageColour(frame, x0, y0, 0, height / 2);
  const uint32_t lower = AverageColour(frame, x0, y0, height / 2, height);
  // An upper half block shows the foreground colour on the top half and the background on the
  // bottom; equal halves need only a space.
  if (upper == lower) return TerminalCell{" ", lower, lower};
  return TerminalCell{"\u2580", upper, lower};
}

void TerminalRenderer::Invalidate() {
  drawn_.clear();
}

std::string TerminalRenderer::Render(const Frame& frame, int top, int left) {
  // An empty frame writes nothing and leaves the remembered state as it was.
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return {};
  const size_t pixel_count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  // Unchanged pixels can mean unchanged cells only when the placement, size, cell height and
  // palette all match the last call.
  const bool same_picture = !drawn_.empty() && top == top_ && left == left_ &&
                            frame.width == last_frame_.width && frame.height == last_frame_.height &&
                            CellHeight(frame) == CellHeight(last_frame_) &&
                            frame.palette == last_frame_.palette && last_pixels_.size() == pixel_count;
  // drawn_ always holds 25 rows with a stride of kTerminalColumns, whatever the frame's row and
  // column counts.
  if (drawn_.empty() || top != top_ || left != left_) {
    // Nothing is known about the terminal: every cell differs from this impossible one.
    drawn_.assign(static_cast<size_t>(kTerminalRows * kTerminalColumns), TerminalCell{"", 1, 1});
  }

  std::string out;
  int cursor_row = -1, cursor_column = -1;
  std::optional<uint32_t> foreground, background;
  const int rows = RowCount(frame);
  const int columns = ColumnCount(frame);
  // A cell is read from its neighbours' pixels too (labels and check boxes off the cell grid), so
  // it is looked at again when it or a neighbour changed.
  std::vector<uint8_t> changed(static_cast<size_t>(rows * columns), 1);
  if (same_picture) {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        changed[static_cast<size_t>(row * columns + column)] =
            SameCellPixels(frame, last_pixels_, row, column) ? 0 : 1;
      }
    }
  }
  // True when this cell or any cell in its 3x3 neighbourhood, clipped at the edges, changed.
  const auto near_change = [&](int row, int column) {
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1); ++r) {
      for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
        if (changed[static_cast<size_t>(r * columns + c)] != 0) return true;
      }
    }
    return false;
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (same_picture && !near_change(row, column)) continue;
      TerminalCell cell = RenderCell(frame, row, column);
      TerminalCell& drawn = drawn_[static_cast<size_t>(row * kTerminalColumns + column)];
      // A cell identical to the screen writes nothing, so the next written cell must move the
      // cursor explicitly.
      if (cell == drawn) continue;
      // After a cell is written the cursor stands one column to its right, so a run of
      // neighbouring cells needs only one cursor move.
      if (row != cursor_row || column != cursor_column) {
        out += "\x1b[";
        AppendNumber(out, top + row + 1);
        out += ';';
        AppendNumber(out, left + column + 1);
        out += 'H';
      }
      // A space shows only its background, so its foreground is left unset and the tracked
      // foreground is kept.
      const bool needs_foreground = cell.text != " " && foreground != cell.foreground;
      const bool needs_background = background != cell.background;
      // Both colours go in one sequence, for example "\x1b[38;2;255;0;0;48;2;0;0;170m"; both start
      // unknown, so the first written cell always sets them.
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
  // Resets the attributes so that later output starts from the defaults.
  if (!out.empty()) out += "\x1b[0m";

  last_pixels_.assign(frame.pixels, frame.pixels + pixel_count);
  last_frame_ = frame;
  // The copy holds no pointer into the caller's pixel buffer; the pixels are kept in last_pixels_.
  last_frame_.pixels = nullptr;
  top_ = top;
  left_ = left;
  return out;
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
  // A width below 1 is treated as 1.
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
    // Example at width 5 with "ab cd ef": "ab" then " cd" fill 5 exactly, and "ef" would make 8,
    // so "ab cd" is pushed and "ef" starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > line_length) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // Example at width 4: "abcdefghij" gives the lines "abcd" and "efgh", and "ij" stays in the
    // open line.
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

// SGR mouse reports, and their cells as picture pixels.
#include "platform/terminal_mouse.h"

#include <array>
#include <charconv>

namespace kav5 {

namespace {

// These are the only bits the button field may carry on a primary press; any other bit (a button
// number, 32 for motion, 64 for the wheel) rejects the report.
constexpr int kModifierBits = 4 | 8 | 16;  // Shift, Alt, Ctrl

}  // namespace

std::optional<TerminalCellAt> PrimaryPressAt(std::string_view parameters, char final_byte) {
  if (final_byte != 'M' || parameters.empty() || parameters[0] != '<') return std::nullopt;
  std::array<int, 3> values{};
  std::string_view rest = parameters.substr(1);
  for (size_t i = 0; i < values.size(); ++i) {
    // The first two fields end at a ';' and the last runs to the end, so "<0;5;7;9" leaves the
    // third field "7;9", which from_chars stops short of and which is rejected.
    const size_t end = i + 1 < values.size() ? rest.find(';') : rest.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view field = rest.substr(0, end);
    const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), values[i]);
    if (field.empty() || error != std::errc() || stop != field.data() + field.size()) return std::nullopt;
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
  }
  if ((values[0] & ~kModifierBits) != 0 || values[1] < 1 || values[2] < 1) return std::nullopt;
  return TerminalCellAt{values[1], values[2]};
}

std::optional<Click> PictureClickAt(TerminalCellAt cell, int top, int left, int cell_height) {
  const int row = cell.row - 1 - top;
  const int column = cell.column - 1 - left;
  if (row < 0 || row >= 25 || column < 0 || column >= 80 || cell_height <= 0) return std::nullopt;
  // Cells are 8 pixels wide: terminal column 41 with left 0 is picture column 40, so x = 40*8+4 =
  // 324, the cell's centre.
  return Click{column * 8 + 4, row * cell_height + cell_height / 2};
}

}  // namespace kav5

// Clicks as key texts, and the small helpers the screens' click maps share.
#include "platform/pointer.h"

#include <cstdlib>

#include "platform/keys.h"

namespace kav5 {

// Six bytes: 0, kClickCode, then x and y, high byte first; only the low 16 bits of each survive,
// so (300, 5) gives 0, 0xFF, 0x01, 0x2C, 0x00, 0x05.
std::string ClickKeyText(Click click) {
  std::string text(1, '\0');
  text += static_cast<char>(kClickCode);
  for (const int value : {click.x, click.y}) {
    text += static_cast<char>((value >> 8) & 0xFF);
    text += static_cast<char>(value & 0xFF);
  }
  return text;
}

std::optional<Click> ParseClickKey(std::string_view key) {
  if (key.size() != 6 || key[0] != '\0' || static_cast<unsigned char>(key[1]) != kClickCode)
    return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(key[i])); };
  // Rebuilds each coordinate as high * 256 + low, which undoes ClickKeyText for values 0..65535.
  return Click{byte(2) * 256 + byte(3), byte(4) * 256 + byte(5)};
}

std::optional<TextCell> CellAt(Click click, int cell_height) {
  if (click.x < 0 || click.y < 0 || cell_height <= 0) return std::nullopt;
  // Cells are 8 pixels wide, so with cell height 14 the pixel (100, 30) falls in row 3, column 13.
  const TextCell cell{click.y / cell_height + 1, click.x / 8 + 1};
  if (cell.row > 25 || cell.column > 80) return std::nullopt;
  return cell;
}

bool OnText(Click click, int cell_height, int row, int first, int last) {
  const std::optional<TextCell> cell = CellAt(click, cell_height);
  return cell && cell->row == row && cell->column >= first && cell->column <= last;
}

KeyTexts ArrowKeysFor(int rows, int columns) {
  KeyTexts keys;
  // A negative count presses Up or Left and a positive one Down or Right; every row move comes
  // before any column move.
  for (int i = 0; i < std::abs(rows); ++i) keys.push_back(Extended(rows < 0 ? scan::kUp : scan::kDown));
  for (int i = 0; i < std::abs(columns); ++i)
    keys.push_back(Extended(columns < 0 ? scan::kLeft : scan::kRight));
  return keys;
}

}  // namespace kav5

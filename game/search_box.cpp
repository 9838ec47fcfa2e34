// The search box, drawn over whatever the left of the screen holds; the rows below a short box
// are blanked first so that a shallower search never leaves the tail of a deeper one standing.
#include "game/search_box.h"

#include "platform/platform.h"

namespace kav5 {

namespace {
constexpr int kValueRow = 13;
constexpr int kRightSideColumn = 13;
// "▌  " from column 3, a sign, five digits, a blank, then four blanks: the furthest the row reaches.
constexpr int kFurthestColumn = 16;
constexpr int kCellWidth_px = 8;
}  // namespace

void DrawBoxValueRow(Platform& platform, int16_t value) {
  const int cell_height = platform.cell_height_px();
  const int x = kRightSideColumn * kCellWidth_px;  // the first pixel right of column 13
  const int y = (kValueRow - 1) * cell_height;
  const Sprite beyond = platform.Get(x, y, kFurthestColumn * kCellWidth_px - 1, kValueRow * cell_height - 1);
  platform.Locate(kValueRow, 3);
  platform.Print("▌  ");
  platform.PrintNumber(value);
  platform.Print("    ");
  platform.Put(x, y, beyond, PutMode::Pset);
  platform.Locate(kValueRow, kRightSideColumn);  // restores the right side over digits that ran past it
  platform.Print("▐");
}

void DrawSearchBox(Platform& platform, int16_t moveValue, int16_t plies,
                   const std::array<int16_t, kMaxPlies + 1>& line, const CandidateArray& candidateRows,
                   const CandidateArray& candidateCols, int16_t displayMode) {
  platform.ViewPrintReset();
  if (displayMode != 99) platform.SetColor(11);
  for (int row = 17; row <= 22; ++row) {
    platform.Locate(row, 3);
    platform.Print("           ");
  }
  platform.Locate(11, 3);
  platform.Print("▄▄▄▄▄▄▄▄▄▄▄", true);
  platform.Locate(12, 3);
  platform.Print("▌  Value  ▐");
  DrawBoxValueRow(platform, moveValue);
  platform.Locate(14, 3);
  platform.Print("▌ROW  COL ▐");
  for (int q = 1; q <= plies && q <= kMaxPlies; ++q) {
    const int k = line[q];
    platform.Locate(plies - q + 15, 3);
    platform.Print("▌ ");
    platform.PrintNumber(candidateRows[k]);
    platform.Print("  ");
    platform.PrintNumber(candidateCols[k]);
    platform.Print("▐");
  }
  platform.Locate(plies + 15, 3);
  platform.Print("▀▀▀▀▀▀▀▀▀▀▀", true);
  if (displayMode != 99) platform.SetColor(6);
  platform.Present();
}

}  // namespace kav5

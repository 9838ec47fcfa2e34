// The search box, drawn over whatever the left of the screen holds; the rows below a short box
// are blanked first so that a shallower search never leaves the tail of a deeper one standing.
#include "game/search_box.h"

#include <algorithm>

#include "platform/platform.h"

namespace kav5 {

namespace {
constexpr int kValueRow = 13;
constexpr int kRightSideColumn = 13;
// "▌  " from column 3, a sign, five digits, a blank, then four blanks: the furthest the row reaches.
constexpr int kFurthestColumn = 16;
constexpr int kCellWidth_px = 8;
constexpr int kFirstBodyRow = 15;
// The bottom edge of the box of a 7-ply search, the deepest the game plays: a shallower box
// blanks the rows down to it.
constexpr int kLastSearchBoxRow = 22;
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

void DrawLeftBox(Platform& platform, DisplayMode displayMode, const LeftBox& box) {
  platform.ViewPrintReset();
  if (displayMode != DisplayMode::Cga) platform.SetColor(11);
  const int bottomRow = kFirstBodyRow + static_cast<int>(box.body.size());
  for (int row = bottomRow + 1; row <= box.clearToRow; ++row) {
    platform.Locate(row, 3);
    platform.Print("           ");
  }
  platform.Locate(11, 3);
  platform.Print("▄▄▄▄▄▄▄▄▄▄▄", true);
  if (box.value) {
    platform.Locate(12, 3);
    platform.Print("▌  Value  ▐");
    DrawBoxValueRow(platform, *box.value);
    platform.Locate(14, 3);
    platform.Print("▌ROW  COL ▐");
  } else {
    for (int i = 0; i < 3; ++i) {
      platform.Locate(12 + i, 3);
      platform.Print(box.title[static_cast<size_t>(i)]);
    }
  }
  int row = kFirstBodyRow;
  for (const std::optional<Square>& move : box.body) {
    platform.Locate(row++, 3);
    if (!move) {
      platform.Print("▌         ▐");
      continue;
    }
    platform.Print("▌ ");
    platform.PrintNumber(move->row);
    platform.Print("  ");
    platform.PrintNumber(move->column);
    platform.Print("▐");
  }
  platform.Locate(bottomRow, 3);
  platform.Print("▀▀▀▀▀▀▀▀▀▀▀", true);
  if (displayMode != DisplayMode::Cga) platform.SetColor(6);
  // The solver reads no keys and the search polls them only now and then, so nothing else would
  // show the box at once.
  platform.Present();
}

void DrawSearchBox(Platform& platform, int16_t moveValue, int16_t plies,
                   const std::array<int16_t, kMaxPlies + 1>& line, const CandidateArray& candidateRows,
                   const CandidateArray& candidateCols, DisplayMode displayMode) {
  LeftBox box;
  box.value = moveValue;
  // The root move (ply `plies`) on the first row, the deepest reply on the last.
  for (int q = std::min<int>(plies, kMaxPlies); q >= 1; --q) {
    const int k = line[static_cast<size_t>(q)];
    box.body.push_back(Square{candidateRows[static_cast<size_t>(k)], candidateCols[static_cast<size_t>(k)]});
  }
  box.clearToRow = kLastSearchBoxRow;
  DrawLeftBox(platform, displayMode, box);
}

}  // namespace kav5

// The search box, drawn over whatever the left of the screen holds; the rows below a short box
// are blanked first so that a shallower search never leaves the tail of a deeper one standing.
#include "search/search_box.h"

#include "platform/platform.h"

namespace kav5 {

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
  platform.Locate(13, 3);
  platform.Print("▌  ");
  platform.PrintNumber(moveValue);
  platform.Print("    ");
  platform.Locate(13, 13);  // restores the right side over digits that ran past it
  platform.Print("▐");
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
}

}  // namespace kav5

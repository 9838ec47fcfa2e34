#include "game/solver_box.h"

#include <algorithm>
#include <cstddef>

#include "game/search_box.h"
#include "platform/platform.h"

namespace kav5 {
namespace {

void BeginBox(Platform& platform, int16_t displayMode) {
  platform.ViewPrintReset();
  if (displayMode != 99) platform.SetColor(11);
}

// The solver reads no keys, so nothing else would show a box before the solve has ended.
void EndBox(Platform& platform, int16_t displayMode) {
  if (displayMode != 99) platform.SetColor(6);
  platform.Present();
}

}  // namespace

void DrawSolverWorkingBox(Platform& platform, const SolveEndgameArgs& args) {
  BeginBox(platform, args.displayMode);
  platform.Locate(11, 3);
  platform.Print("▄▄▄▄▄▄▄▄▄▄▄", true);
  platform.Locate(12, 3);
  platform.Print("▌ Perfect ▐");
  platform.Locate(13, 3);
  platform.Print("▌ Endgame ▐");
  platform.Locate(14, 3);
  platform.Print("▌ Solving.▐");
  for (int j = 1; j <= args.plies; ++j) {
    platform.Locate(args.plies - j + 15, 3);
    platform.Print("▌         ▐");
  }
  platform.Locate(args.plies + 15, 3);
  platform.Print("▀▀▀▀▀▀▀▀▀▀▀", true);
  EndBox(platform, args.displayMode);
}

void DrawSolverResultBox(Platform& platform, const SolveEndgameArgs& args) {
  const int empties = args.candidateCount;
  BeginBox(platform, args.displayMode);
  platform.Locate(11, 3);
  platform.Print("▄▄▄▄▄▄▄▄▄▄▄", true);
  platform.Locate(12, 3);
  platform.Print("▌  Value  ▐");
  DrawBoxValueRow(platform, args.moveValue);
  platform.Locate(14, 3);
  platform.Print("▌ROW  COL ▐");
  for (int j = 1; j <= args.plies; ++j) {
    if (j > empties) {
      // Fewer moves than the box has rows: blank the working box's rows (the bottom edge moves up).
      platform.Locate(j + 14, 3);
      platform.Print("           ");
      platform.Locate(j + 15, 3);
      platform.Print("           ");
      continue;
    }
    const int i = args.line[static_cast<std::size_t>(empties - j + 1)];
    platform.Locate(j + 14, 3);
    platform.Print("▌ ");
    platform.PrintNumber(args.candidateRows[static_cast<std::size_t>(i)]);
    platform.Print("  ");
    platform.PrintNumber(args.candidateCols[static_cast<std::size_t>(i)]);
    platform.Print("▐");
  }
  platform.Locate(std::min<int>(args.plies, empties) + 15, 3);
  platform.Print("▀▀▀▀▀▀▀▀▀▀▀", true);
  EndBox(platform, args.displayMode);
}

}  // namespace kav5

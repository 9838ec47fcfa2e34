#include "game/solver_box.h"

#include <algorithm>
#include <cstddef>

#include "game/search_box.h"
#include "platform/platform.h"

namespace kav5 {

void DrawSolverWorkingBox(Platform& platform, const SolveEndgameArgs& args) {
  LeftBox box;
  box.title = {"▌ Perfect ▐", "▌ Endgame ▐", "▌ Solving.▐"};
  box.body.resize(static_cast<std::size_t>(std::max<int>(args.plies, 0)));
  DrawLeftBox(platform, args.displayMode, box);
}

void DrawSolverResultBox(Platform& platform, const SolveEndgameArgs& args) {
  const int empties = args.candidateCount;
  LeftBox box;
  box.value = args.moveValue;
  // The solver's own move first; fewer moves than the working box had rows shorten the box and
  // blank the rows it leaves.
  for (int j = 1; j <= args.plies && j <= empties; ++j) {
    const auto i = static_cast<std::size_t>(args.line[static_cast<std::size_t>(empties - j + 1)]);
    box.body.push_back(Square{args.candidateRows[i], args.candidateCols[i]});
  }
  box.clearToRow = args.plies + 15;
  DrawLeftBox(platform, args.displayMode, box);
}

}  // namespace kav5

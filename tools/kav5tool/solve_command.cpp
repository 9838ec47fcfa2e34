// kav5tool solve: one SolveEndgame call.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <thread>

#include "game/solve_endgame.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Solve(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"board", "side", "data"});
  const EnginePosition position = tool::EnginePositionOf(args);
  // Deeper than the game ever asks (it solves at most 14 empty squares), for analysis.
  if (position.candidateCount < 1 || position.candidateCount > kMaxAnalysisEmpties)
    throw tool::UsageError("solve needs a board with 1 to 24 empty squares");
  SolveEndgameArgs s = SolveArgsFor(position, position.candidateCount);
  // Analysis this deep takes a second or more: every core helps (up to four), with the same
  // outputs as one thread.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  SolveEndgameQuiet(s, threads);
  std::ostringstream out;
  out << "move " << s.moveRow << " " << s.moveCol << " value " << s.moveValue << " pass "
      << PassNumber(s.passState) << " line";
  for (int k = s.candidateCount; k >= 1; --k)
    out << " " << tool::SquareText(s.candidateRows, s.candidateCols, s.line[static_cast<size_t>(k)]);
  std::cout << out.str() << "\n";
  return 0;
}

}  // namespace

int RunSolveCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool solve --board B --side S [--data FILE]", args, Solve);
}

}  // namespace kav5

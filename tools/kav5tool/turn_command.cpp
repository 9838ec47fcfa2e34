// kav5tool turn: the computer's turn from the count of empty squares on, without the book.
#include <iostream>

#include "game/engine_turn.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/null_platform.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Turn(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"board", "side", "plies", "threshold", "weights", "data"});
  EngineTurnArgs t;
  t.searchDepth = static_cast<int16_t>(args.Integer("plies", 2, 10));
  t.endgameThreshold = static_cast<int16_t>(args.Integer("threshold", 0, 15));
  t.evalWeights = args.GetWeights();
  const tool::EngineSetup setup = tool::MakeEngineSetup(args);
  t.board = setup.board;
  t.sideToMove = setup.side;
  t.candidateRows = setup.rows;
  t.candidateCols = setup.cols;
  t.candidateCount = setup.count;
  t.edgeLines = setup.edgeLines;
  auto platform = tool::MakeNullPlatform();
  RunEngineTurn(*platform, t);
  std::cout << "move " << t.moveRow << " " << t.moveCol << " value " << t.moveValue << " pass "
            << PassNumber(t.passState) << "\n";
  return 0;
}

}  // namespace

int RunTurnCommand(const std::vector<std::string>& args) {
  return tool::RunCommand(
      "kav5tool turn --board B --side S --plies N --threshold T [--weights a,b,c,d,e] [--data FILE]", args,
      Turn);
}

}  // namespace kav5

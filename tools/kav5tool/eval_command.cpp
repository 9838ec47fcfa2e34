// kav5tool eval: one EvaluateLeaf call.
#include <iostream>

#include "search/evaluate.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Eval(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"board", "side", "empties", "weights", "data"});
  // Integer enforces 1..64. The count goes to EvaluateLeaf as given and is not taken from the
  // board, so it may disagree with the board's real number of empty squares.
  const int empties = args.Integer("empties", 1, 64);
  const EvalWeights weights = args.GetWeights();
  // The board, side and optional data file give the position, and with it the edge lines that
  // EvaluateLeaf reads.
  const EnginePosition position = tool::EnginePositionOf(args);
  std::cout << "value "
            << EvaluateLeaf(position.board, position.sideToMove, static_cast<int16_t>(empties),
                            position.edgeLines, weights)
            << "\n";
  return 0;
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool eval --board B --side S --empties N [--weights a,b,c,d,e] [--data FILE]",
                          args, Eval);
}

}  // namespace kav5

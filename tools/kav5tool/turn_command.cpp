// kav5tool turn: the computer's turn from the count of empty squares on, without the book.
#include <iostream>

#include "game/engine_turn.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

// Runs one engine turn on a host that shows nothing, then prints the chosen square, its value and
// the pass state on one line; it returns 0 whenever it gets that far.
int Turn(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"board", "side", "plies", "threshold", "weights", "data"});
  EngineTurnArgs t;
  t.settings.searchDepth = static_cast<int16_t>(args.Integer("plies", 2, 10));
  t.settings.endgameThreshold = static_cast<int16_t>(args.Integer("threshold", 0, 15));
  t.settings.evalWeights = args.GetWeights();
  t.position = tool::EnginePositionOf(args);
  QuietEngineHost host;
  // The print reads moveRow, moveCol, moveValue and passState back from t, so this call is where
  // the result comes from.
  RunEngineTurn(host, t);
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

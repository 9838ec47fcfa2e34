// kav5tool search: one SearchMove call.
#include <iostream>
#include <sstream>

#include "game/engine_turn.h"
#include "search/search_move.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Search(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"board", "side", "plies", "weights", "data"});
  // Plies must be 2 to kMaxPlies, so the value fits the int16_t that the search arguments take.
  const auto plies = static_cast<int16_t>(args.Integer("plies", 2, kMaxPlies));
  const EvalWeights weights = args.GetWeights();
  SearchMoveArgs s = SearchArgsFor(tool::EnginePositionOf(args), plies, weights);
  QuietEngineHost host;
  // SearchMove fills the move, its value, the pass state and the best line in `s`.
  SearchMove(host, s);
  std::ostringstream out;
  out << "move " << s.moveRow << " " << s.moveCol << " value " << s.moveValue << " pass "
      << PassNumber(s.passState) << " best " << s.bestCandidate << " line";
  // The line is printed from index s.plies down to 1. Each entry is a candidate-list position that
  // SquareText turns into "row column"; out of range, it prints entry 0.
  for (int q = s.plies; q >= 1; --q)
    out << " " << tool::SquareText(s.candidateRows, s.candidateCols, s.bestLine[q]);
  std::cout << out.str() << "\n";
  return 0;
}

}  // namespace

int RunSearchCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool search --board B --side S --plies N [--weights a,b,c,d,e] [--data FILE]",
                          args, Search);
}

}  // namespace kav5

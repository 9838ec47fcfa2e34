// kav5tool perft: leaf counts of the move generator.
#include <iostream>

#include "search/perft.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int PerftCommand(const std::vector<std::string>& argv) {
  const tool::ToolArgs args(argv, {"depth", "board", "side"});
  const int depth = args.Integer("depth", 0, 20);
  Board board;
  int16_t side = Black;
  // Giving either --board or --side needs both, because GetBoard and GetSide each throw a usage
  // error when their own option is missing. With neither given, the search starts from StartBoard
  // with Black to move.
  if (args.Has("board") || args.Has("side")) {
    board = args.GetBoard();
    side = args.GetSide();
  } else {
    board = StartBoard();
  }
  std::cout << "perft " << depth << " " << Perft(board, side, depth) << "\n";
  return 0;
}

}  // namespace

int RunPerftCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool perft --depth N [--board B --side S]", args, PerftCommand);
}

}  // namespace kav5

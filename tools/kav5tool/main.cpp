// kav5tool: the engine and the files from the command line, one output line per call.
#include <iostream>
#include <string>
#include <vector>

#include "tools/kav5tool/commands.h"

namespace {

// The one usage text for every command. It goes to standard error on a missing or unknown command
// and to standard output when help is asked for.
constexpr const char* kUsage =
    "usage: kav5tool search --board B --side S --plies N [--weights a,b,c,d,e] [--data FILE]\n"
    "       kav5tool solve  --board B --side S [--data FILE]\n"
    "       kav5tool turn   --board B --side S --plies N --threshold T [--weights a,b,c,d,e] [--data FILE]\n"
    "       kav5tool eval   --board B --side S --empties N [--weights a,b,c,d,e] [--data FILE]\n"
    "       kav5tool book   --book FILE --board B --side S\n"
    "       kav5tool perft  --depth N [--board B --side S]\n"
    "       kav5tool bench\n"
    "       kav5tool review --save FILE | --transcript FILE --side B|W [--plies N] [--threshold T]\n"
    "                       [--estimate-threshold U] [--learn N [--dir DIR] [--dry-run]] [--plot FILE.png]\n"
    "Board: 64 characters, row 1 first: X Black, O White, - empty. Side: B or W.\n";

}  // namespace

int main(int argc, char** argv) {
  // With no command at all there is nothing to dispatch, so the usage is printed and 2 is
  // returned, the status for bad arguments.
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = argv[1];
  // Each command sees only the arguments after its own name, without the program name or the
  // command.
  const std::vector<std::string> args(argv + 2, argv + argc);
  // Commands match only by exact name, and each returns its own exit status unchanged.
  if (command == "search") return kav5::RunSearchCommand(args);
  if (command == "solve") return kav5::RunSolveCommand(args);
  if (command == "turn") return kav5::RunTurnCommand(args);
  if (command == "eval") return kav5::RunEvalCommand(args);
  if (command == "perft") return kav5::RunPerftCommand(args);
  if (command == "bench") return kav5::RunBenchCommand(args);
  if (command == "book") return kav5::RunBookCommand(args);
  if (command == "review") return kav5::RunReviewCommand(args);
  // Help is reached only when no command matched. It is a normal request, so the usage goes to
  // standard output with status 0.
  if (command == "--help" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  // Any other word is a usage error: named on standard error, followed by the usage, with status
  // 2.
  std::cerr << "kav5tool: unknown command " << command << "\n" << kUsage;
  return 2;
}

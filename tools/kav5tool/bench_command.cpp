// kav5tool bench: prints the node-count signature of the engine's fixed benchmark searches.
#include <iostream>

#include "game/bench_positions.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

int Bench(const std::vector<std::string>& argv) {
  if (!argv.empty()) throw tool::UsageError("bench takes no arguments");
  const bench::EngineSignature s = bench::ComputeEngineSignature();
  std::cout << "bench searches " << s.searchNodes << " solves " << s.solverNodes << " signature "
            << s.signature << "\n";
  return 0;
}

}  // namespace

int RunBenchCommand(const std::vector<std::string>& args) {
  return tool::RunCommand("kav5tool bench", args, Bench);
}

}  // namespace kav5

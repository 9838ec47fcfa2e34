// Argument handling shared by the kav5tool commands: options of the form --name value, the board
// and side notation, the data file, and the usage error.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data_file.h"
#include "search/board.h"
#include "search/engine_position.h"

namespace kav5::tool {

// Thrown for a bad argument; main prints the command's usage line and exits with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ToolArgs {
 public:
  // Accepts exactly the named options, each at most once and each with a value.
  ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& allowed);
  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  const std::string& Get(const std::string& name) const;  // required option
  int Integer(const std::string& name, int low, int high) const;

  Board GetBoard() const;          // --board: 64 of X (Black), O (White), - (empty), row 1 first
  int16_t GetSide() const;         // --side: B or W
  EvalWeights GetWeights() const;  // --weights a,b,c,d,e (default all 1)
  // --data FILE, or the supplied kav5.dat.
  DataFile GetDataFile() const;

 private:
  std::map<std::string, std::string> values_;
};

// The engine's view of --board and --side: the candidate list and the edge lines from the data file.
EnginePosition EnginePositionOf(const ToolArgs& args);

// Runs a command body: usage errors give the usage line and status 2, file errors their message
// and status 1.
int RunCommand(const std::string& usage, const std::vector<std::string>& args,
               int (*body)(const std::vector<std::string>&));

// "r c" of list position k (0 0 for no move).
std::string SquareText(const CandidateArray& rows, const CandidateArray& cols, int k);

}  // namespace kav5::tool

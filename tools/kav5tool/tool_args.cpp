/*
 * Turns the tool's "--name value" pairs into checked values, and runs command bodies so that their
 * errors become exit statuses. The constructor checks every name, duplicate and missing value up
 * front. Get, Integer, GetBoard, GetSide and GetWeights then convert single options when asked,
 * throwing UsageError for bad ones. GetDataFile and EnginePositionOf read the data file for the
 * engine's square order. RunCommand wraps a body so that UsageError exits with 2 and FileError
 * with 1.
 */
#include "tools/kav5tool/tool_args.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/errors.h"
#include "platform/file_locations.h"
#include "platform/files.h"
#include "search/board_text.h"

// The supplied files' folder relative to the tool's own: installed, and in a build tree.
#ifndef KAV5_INSTALLED_DATA_DIR
#define KAV5_INSTALLED_DATA_DIR "../share/kavenzo5"
#endif
#ifndef KAV5_BUILD_DATA_DIR
#define KAV5_BUILD_DATA_DIR "../supplied"
#endif

namespace kav5::tool {

ToolArgs::ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& allowed) {
  // Arguments are read in pairs, so a flag with no value, such as --dry-run, must be removed by
  // the caller first.
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name.rfind("--", 0) != 0 || !allowed.count(name.substr(2)))
      throw UsageError("unknown argument " + name);
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    // emplace fails when the name is already stored, which catches an option given twice.
    if (!values_.emplace(name.substr(2), args[i + 1]).second) throw UsageError(name + " given twice");
  }
}

const std::string& ToolArgs::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw UsageError("--" + name + " is missing");
  return it->second;
}

int ToolArgs::Integer(const std::string& name, int low, int high) const {
  const std::optional<long> n = ParseInteger(Get(name));
  // Both bounds are inclusive; a value that does not parse gets the same message.
  if (!n || *n < low || *n > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  return static_cast<int>(*n);
}

Board ToolArgs::GetBoard() const {
  const std::string& text = Get("board");
  // The length is checked first, so a wrong length gets its own message before the character
  // check.
  if (text.size() != 64) throw UsageError("--board must have 64 characters");
  const BoardTextResult parsed = ParseBoardText(text);
  // 64 characters hold 64 squares unless one of them is something else (a blank included).
  if (!parsed.ok()) throw UsageError("--board may hold only X, O and -");
  return parsed.board;
}

int16_t ToolArgs::GetSide() const {
  const std::string& side = Get("side");
  if (side == "B") return Black;
  if (side == "W") return White;
  throw UsageError("--side must be B or W");
}

EvalWeights ToolArgs::GetWeights() const {
  // Index 0 is not set from the text; indices 1 to 5 default to 1.
  EvalWeights weights{0, 1, 1, 1, 1, 1};
  if (!Has("weights")) return weights;
  const std::string& text = Get("weights");
  size_t start = 0;
  for (int k = 1; k <= 5; ++k) {
    const size_t end = text.find(',', start);
    // Options 1 to 4 each need a comma after them, and option 5 must have none. "1,2,3,4" fails at
    // k = 5, and so does "1,2,3,4,5,6".
    if ((k < 5) == (end == std::string::npos)) throw UsageError("--weights needs five numbers a,b,c,d,e");
    const std::optional<long> n =
        ParseInteger(text.substr(start, end == std::string::npos ? end : end - start));
    if (!n || *n < -100 || *n > 100) throw UsageError("--weights needs five numbers from -100 to 100");
    weights[static_cast<size_t>(k)] = static_cast<int16_t>(*n);
    start = end + 1;
  }
  return weights;
}

DataFile ToolArgs::GetDataFile() const {
  std::filesystem::path path =
      Has("data")
          ? std::filesystem::path(Get("data"))
          : FindDataDirectory(ExecutablePath(), KAV5_INSTALLED_DATA_DIR, KAV5_BUILD_DATA_DIR) / "kav5.dat";
  std::filesystem::path dir = path.parent_path();
  // A bare file name has an empty parent, so the current folder is used.
  if (dir.empty()) dir = ".";
  return ReadDataFile(Files(dir), path.filename().string());
}

EnginePosition EnginePositionOf(const ToolArgs& args) {
  const Board board = args.GetBoard();
  const int16_t side = args.GetSide();
  return MakeEnginePosition(board, side, args.GetDataFile().squareOrder);
}

int RunCommand(const std::string& usage, const std::vector<std::string>& args,
               int (*body)(const std::vector<std::string>&)) {
  // Asked for, the usage is the answer (on standard output, success), not a usage error.
  if (std::find_if(args.begin(), args.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    std::cout << "usage: " << usage << "\n";
    return 0;
  }
  try {
    return body(args);
  } catch (const UsageError& e) {
    std::cerr << "kav5tool: " << e.what() << "\nusage: " << usage << "\n";
    // Only UsageError and FileError are caught here; any other exception leaves RunCommand.
    return 2;
  } catch (const FileError& e) {
    std::cerr << "kav5tool: " << e.file() << ": " << e.reason() << "\n";
    return 1;
  }
}

std::string SquareText(const CandidateArray& rows, const CandidateArray& cols, int k) {
  // Any k outside 0 to 64 falls back to entry 0, so the arrays are never indexed out of range.
  if (k < 0 || k > 64) k = 0;
  return std::to_string(rows[static_cast<size_t>(k)]) + " " + std::to_string(cols[static_cast<size_t>(k)]);
}

}  // namespace kav5::tool

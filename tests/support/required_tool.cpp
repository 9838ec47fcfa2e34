// Finding outside programs on PATH, and whether a missing one may be skipped.
#include "tests/support/required_tool.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace kav5::test {
namespace {

// An environment variable that is set to something other than empty, "0" or "false".
bool Enabled(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return false;
  const std::string_view text(value);
  return !text.empty() && text != "0" && text != "false";
}

}  // namespace

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool ToolsRequired() {
  return Enabled("CI") || Enabled("KAV5_REQUIRE_TOOLS");
}

}  // namespace kav5::test

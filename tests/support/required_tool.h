// Tests that drive real outside programs (Xvfb, xdotool, ImageMagick's import, tmux) skip where
// such a program is not installed, so that a developer's machine without them still runs the
// rest. Where the tests must run in full (CI, which sets CI=true, and scripts/setup-and-test,
// which sets KAV5_REQUIRE_TOOLS=1), a missing program fails the test instead: a skip there would
// pass a run that never tested the window or the terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kav5::test {

// True when `program` is an executable file in one of the folders of PATH.
bool OnPath(const std::string& program);

// True when a missing outside program is a failure rather than a reason to skip.
bool ToolsRequired();

}  // namespace kav5::test

// Skips the current test when `program` is not installed, or fails it where tools are required.
// Use in a test body or SetUp (it returns from the calling function either way).
#define KAV5_REQUIRE_TOOL(program)                                                             \
  do {                                                                                         \
    const std::string kav5_tool_ = (program);                                                  \
    if (!::kav5::test::OnPath(kav5_tool_)) {                                                   \
      if (::kav5::test::ToolsRequired()) {                                                     \
        FAIL() << kav5_tool_ << " is not installed, and CI or KAV5_REQUIRE_TOOLS requires it"; \
      }                                                                                        \
      GTEST_SKIP() << kav5_tool_ << " is not installed";                                       \
    }                                                                                          \
  } while (false)

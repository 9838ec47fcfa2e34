// The menu inside the real program: it is the first screen, it writes kav5.par when executed, and
// a damaged kav5.par stops the program with a message that names the file.
#include <gtest/gtest.h>

#include <string>

#include "testkit/headless_run.h"

namespace kav5 {
namespace {

const std::string kWelcome =
    "        W E L C O M E   T O   T H E   W O R L D   O F   Q U I M B A S !         ";

TEST(MenuInProgram, IsTheFirstScreenOnEgaAndCga) {
  for (const bool cga : {false, true}) {
    SCOPED_TRACE(cga ? "CGA" : "EGA");
    test::HeadlessRun run;
    run.keys = "<text menu>";
    if (cga) run.extra_args = {"--cga"};
    const test::HeadlessResult result = test::RunHeadless(run);
    EXPECT_EQ(result.exit_status, 3) << result.stderr_text;
    EXPECT_EQ(result.Row("menu", 1), kWelcome);
    EXPECT_EQ(result.Row("menu", 25), std::string(80, ' '));
  }
}

TEST(MenuInProgram, ExecutingWritesTheChoicesAndStartsTheGame) {
  test::HeadlessRun run;
  // NOVICE, human Black, new game, no book; then choose ADVANCED and execute, and quit at the
  // first turn.
  run.files = {{"kav5.par", " 1  0  0  0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0 \r\n"}};
  run.keys =
      "<Up><Up><Left><Left><Down><text advanced><Enter><Right><Right><Down><Enter>"
      "<text game><F1>";
  const test::HeadlessResult result = test::RunHeadless(run);
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(result.Row("advanced", 25),
            "        Advanced Level is Slightly Easier than the 2 Ply Master Level           ");
  EXPECT_EQ(result.File("kav5.par"),
            " 0  1  0  0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0 \r\n");
  EXPECT_NE(result.Row("game", 1), kWelcome);
}

TEST(MenuInProgram, DamagedParameterFileStopsTheProgram) {
  test::HeadlessRun run;
  run.files = {{"kav5.par", " 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0 \r\n"}};
  run.keys = "<Enter>";
  const test::HeadlessResult result = test::RunHeadless(run);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.stderr_text.find("kav5.par"), std::string::npos) << result.stderr_text;
  EXPECT_NE(result.stderr_text.find("22 of 23"), std::string::npos) << result.stderr_text;
  EXPECT_EQ(result.File("kav5.par"),
            " 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0 \r\n");
}

}  // namespace
}  // namespace kav5

// A whole game, human script against the computer, to the game-over screen without a hang. The
// human's script tries every square in turn (Enter, Right, ... Down) until one is legal, so it
// plays a legal move on every turn whatever the computer answered; the pass prompt takes Enter.
// After every row of the scan the screen is read and "n" is typed: the turn ignores it, and the
// first one after the game ends answers the play-again question.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scenario.h"

namespace kav5::test {
namespace {

std::string ScanTheBoard() {
  std::string block;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) block += "<Enter><Right>";
    block += "<Down><text end>n";
  }
  return block;
}

TEST(WholeGame, HumanScriptAgainstTheComputerReachesGameOver) {
  for (const bool cga : {false, true}) {
    SCOPED_TRACE(cga ? "CGA" : "EGA");
    std::string keys = "<Enter>";
    for (int turn = 0; turn < 40; ++turn) keys += ScanTheBoard();
    HeadlessRun run{keys, {}, {}};
    if (cga) run.extra_args.push_back("--cga");
    const HeadlessResult r = RunHeadless(run);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_NE(r.Row("end", 23).find("GAME    OVER"), std::string::npos) << r.Row("end", 23);
    EXPECT_NE(r.Row("end", 24).find("Play again? (Y/N)"), std::string::npos) << r.Row("end", 24);

    // The transcript holds every move: 14 lines of board and heading, then one line per move.
    const std::string transcript = r.File("tran.scr");
    size_t lines = 0;
    for (size_t at = transcript.find("\r\n"); at != std::string::npos; at = transcript.find("\r\n", at + 2)) {
      ++lines;
    }
    EXPECT_GE(lines, 14u + 20u);
    EXPECT_LE(lines, 14u + 60u);
  }
}

}  // namespace
}  // namespace kav5::test

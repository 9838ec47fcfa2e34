// Long runs: the real program plays many whole games against itself (F5 at every human turn) at
// every level, with different seeds, in EGA and CGA, answering Y at every game over. No run may
// crash or hang, every transcript must be well-formed, and the memory of a long run must stay
// that of a short one.
//
// The key script plays one game in a block of 64 "<F5><Enter>" units: F5 hands the turn to the
// computer, Enter answers a pass prompt (on an ordinary turn it tries the occupied square of the
// last move and is refused). A game has at most 60 moves, so it is over before its block ends,
// and the remaining keys only rewrite the transcript. Then "y<Enter>" starts the next game from
// the menu, and the last game ends with "n". Had any game not ended within its block, its "y"
// would be ignored and the last "n" would arrive during play: the run would not end with status
// 0. So status 0 proves that every game of the run reached the game-over screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/program_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

struct Level {
  const char* name;
  int flag;   // kav5.par field: 1 NOVICE, 2 ADVANCED, 8..13 MASTER 2..7 plies
  int runs;   // processes
  int games;  // games per process
};

// Deeper levels play fewer games: a MASTER 7 game takes seconds, a NOVICE one a fraction.
const Level kLevels[] = {
    {"NOVICE", 1, 6, 10},   {"ADVANCED", 2, 6, 10}, {"MASTER 2", 8, 4, 12}, {"MASTER 3", 9, 3, 10},
    {"MASTER 4", 10, 3, 8}, {"MASTER 5", 11, 3, 6}, {"MASTER 6", 12, 3, 4}, {"MASTER 7", 13, 3, 3},
};

// The parameter file: the level, new game, the human's colour, thinking shown or hidden, and no
// book, a random book, or book 2.
std::string Parameters(int levelFlag, bool humanWhite, bool showThinking, int book) {
  int field[24] = {};
  if (levelFlag <= 2) {
    field[levelFlag] = 1;
    field[8] = 1;  // the MASTER depth box keeps a choice even when another level is chosen
  } else {
    field[3] = 1;
    field[levelFlag] = 1;
  }
  field[5] = 1;
  field[humanWhite ? 7 : 6] = 1;
  field[showThinking ? 14 : 15] = 1;
  field[21] = book == 0 ? 1 : 0;
  field[22] = book < 0 ? 1 : 0;
  field[23] = book > 0 ? book : 0;
  std::string line;
  for (int k = 1; k <= 23; ++k) line += " " + std::to_string(field[k]) + " ";
  return line + "\r\n";
}

std::string KeysForGames(int games) {
  std::string keys = "<Enter>";
  for (int g = 1; g <= games; ++g) {
    for (int unit = 0; unit < 64; ++unit) keys += "<F5><Enter>";
    keys += g < games ? "y<Enter>" : "n";
  }
  return keys;
}

std::vector<std::string> Lines(const std::string& text, bool* crlf) {
  std::vector<std::string> lines;
  *crlf = true;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      *crlf = false;  // an unfinished last line
      lines.push_back(text.substr(at));
      break;
    }
    if (end == at || text[end - 1] != '\r') *crlf = false;
    lines.push_back(text.substr(at, end == at ? 0 : end - at - 1));
    at = end + 1;
  }
  return lines;
}

int NumberIn(const std::string& field) {
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  for (size_t i = first; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return -1;
  }
  return std::stoi(field.substr(first));
}

// Checks "tran.scr"; returns "" when it is well-formed, else what is wrong.
std::string TranscriptFault(const std::string& text) {
  bool crlf = false;
  const std::vector<std::string> lines = Lines(text, &crlf);
  if (!crlf) return "a line does not end with CR LF";
  if (lines.size() < 14) return "only " + std::to_string(lines.size()) + " lines";
  for (const int blank : {0, 1, 2, 11, 12}) {
    if (lines[static_cast<size_t>(blank)] != " ")
      return "line " + std::to_string(blank + 1) + " is not one blank";
  }
  int board[9][9] = {};
  int numbered = 0;
  for (int r = 1; r <= 8; ++r) {
    const std::string& row = lines[static_cast<size_t>(2 + r)];
    if (row.size() != 44 || row.substr(0, 19) != std::string(19, ' ') || row.back() != ' ')
      return "board row " + std::to_string(r) + " is malformed: \"" + row + "\"";
    for (int c = 1; c <= 8; ++c) {
      const std::string cell = row.substr(static_cast<size_t>(19 + 3 * (c - 1)), 3);
      const bool centre = (r == 4 || r == 5) && (c == 4 || c == 5);
      if (centre) {
        const std::string mark = (r == c) ? "  W" : "  B";
        if (cell != mark)
          return "centre cell " + std::to_string(r) + "," + std::to_string(c) + " is \"" + cell + "\"";
        continue;
      }
      const int n = NumberIn(cell);
      if (n < 0 || n > 60) return "board cell \"" + cell + "\"";
      board[r][c] = n;
      if (n > 0) ++numbered;
    }
  }
  if (lines[13] != "      Move             Row  Column         Evaluation")
    return "heading \"" + lines[13] + "\"";
  const int moves = static_cast<int>(lines.size()) - 14;
  if (moves < 1 || moves > 60) return std::to_string(moves) + " moves";
  if (numbered != moves)
    return "the board numbers " + std::to_string(numbered) + " squares for " + std::to_string(moves) +
           " moves";
  for (int k = 1; k <= moves; ++k) {
    const std::string& line = lines[static_cast<size_t>(13 + k)];
    // 7 blanks, k in 3, 13 blanks, row in 3, 3 blanks, column in 3, 14 blanks, the value.
    if (line.size() < 46 + 2 || line.substr(0, 7) != std::string(7, ' ') ||
        line.substr(10, 13) != std::string(13, ' ') || line.substr(26, 3) != "   " ||
        line.substr(32, 14) != std::string(14, ' ') || line.back() != ' ')
      return "move line " + std::to_string(k) + " is malformed: \"" + line + "\"";
    const int number = NumberIn(line.substr(7, 3)), row = NumberIn(line.substr(23, 3)),
              column = NumberIn(line.substr(29, 3));
    if (number != k) return "move line " + std::to_string(k) + " numbers move " + std::to_string(number);
    if (row < 1 || row > 8 || column < 1 || column > 8)
      return "move " + std::to_string(k) + " is off the board";
    if (board[row][column] != k) return "move " + std::to_string(k) + " is not on the board of move numbers";
    const std::string value = line.substr(46, line.size() - 47);
    const std::string digits = value.substr(1);
    if ((value[0] != ' ' && value[0] != '-') || digits.empty() || NumberIn(digits) < 0)
      return "move " + std::to_string(k) + " has the value \"" + value + "\"";
  }
  return "";
}

struct RunPlan {
  std::string label;
  std::string parameters;
  std::vector<std::string> args;
  int games = 0;
};

struct Outcome {
  RunPlan plan;
  ProgramResult result;
  std::string transcript_fault;
};

Outcome Play(const RunPlan& plan) {
  Outcome outcome{plan, {}, {}};
  ProgramRun run;
  run.dir = ReliabilityDirectory("long-run");
  WriteWholeFile(run.dir / "kav5.par", plan.parameters);
  run.keys = KeysForGames(plan.games);
  run.extra_args = plan.args;
  run.timeout_seconds = 60 + 30.0 * plan.games;
  outcome.result = RunProgram(run);
  outcome.transcript_fault = TranscriptFault(ReadWholeFile(run.dir / "tran.scr"));
  fs::remove_all(run.dir);
  return outcome;
}

// Runs the plans two at a time (the program is single-threaded; CI machines have two cores).
std::vector<Outcome> PlayAll(const std::vector<RunPlan>& plans) {
  std::vector<Outcome> outcomes(plans.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < plans.size(); i = next++) outcomes[i] = Play(plans[i]);
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  return outcomes;
}

TEST(LongRun, ManyGamesAtEveryLevelEndCleanlyWithWellFormedTranscripts) {
  std::vector<RunPlan> plans;
  unsigned seed = 1;
  for (const Level& level : kLevels) {
    for (int run = 0; run < level.runs; ++run, ++seed) {
      RunPlan plan;
      const bool humanWhite = run % 2 == 1;
      const bool showThinking = run % 3 == 0;
      const int book = run % 3 == 0 ? 0 : run % 3 == 1 ? -1 : 2;
      plan.parameters = Parameters(level.flag, humanWhite, showThinking, book);
      plan.args = {"--seed", std::to_string(seed * 7919)};
      if (run % 2 == 1) plan.args.push_back("--cga");
      plan.games = level.games;
      std::ostringstream label;
      label << level.name << ", run " << run + 1 << ", seed " << seed * 7919 << (run % 2 ? ", CGA" : ", EGA")
            << (humanWhite ? ", human White" : ", human Black") << (showThinking ? ", thinking shown" : "")
            << (book == 0  ? ", no book"
                : book < 0 ? ", random book"
                           : ", book 2");
      plan.label = label.str();
      plans.push_back(plan);
    }
  }
  int games = 0;
  double seconds = 0;
  for (const Outcome& outcome : PlayAll(plans)) {
    SCOPED_TRACE(outcome.plan.label);
    EXPECT_FALSE(outcome.result.timed_out) << "hung";
    EXPECT_EQ(outcome.result.exit_status, 0) << outcome.result.stderr_text;
    EXPECT_EQ(outcome.transcript_fault, "");
    if (outcome.result.exit_status == 0) games += outcome.plan.games;
    seconds += outcome.result.seconds;
  }
  std::printf("long run: %d games in %zu runs, %.1f s of play\n", games, plans.size(), seconds);
  EXPECT_GE(games, 200);
}

TEST(LongRun, MemoryOfALongRunStaysThatOfAShortOne) {
#if KAV5_ADDRESS_SANITIZER
  // AddressSanitizer keeps freed memory in quarantine for a while, so the peak grows with the
  // games played whatever the program does; its leak check covers this build instead.
  GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
#endif
  const std::string parameters = Parameters(10, false, true, -1);  // MASTER 4, thinking shown
  RunPlan shortRun{"1 game", parameters, {"--seed", "11"}, 1};
  RunPlan longRun{"25 games", parameters, {"--seed", "11"}, 25};
  const std::vector<Outcome> outcomes = PlayAll({shortRun, longRun});
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.plan.label);
    ASSERT_EQ(outcome.result.exit_status, 0) << outcome.result.stderr_text;
  }
  const long shortKb = outcomes[0].result.peak_rss_kb, longKb = outcomes[1].result.peak_rss_kb;
  std::printf("peak memory: %ld kB after 1 game, %ld kB after 25\n", shortKb, longKb);
  EXPECT_LE(longKb, shortKb + shortKb / 5 + 2048) << "the memory grows with the games played";
}

}  // namespace
}  // namespace kav5::test

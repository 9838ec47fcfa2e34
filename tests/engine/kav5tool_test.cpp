// kav5tool from the command line: output lines, bad arguments and a broken data file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testkit/headless_run.h"

namespace kav5 {
namespace {

struct ToolResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

ToolResult Tool(const std::string& args) {
  ToolResult r;
  FILE* pipe = popen((std::string(KAV5_TOOL) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kStart = "---------------------------OX------XO---------------------------";

TEST(Kav5Tool, PerftFromTheStartPosition) {
  const char* expected[] = {"4", "12", "56", "244", "1396", "8200", "55092", "390216"};
  for (int depth = 1; depth <= 8; ++depth) {
    const ToolResult r = Tool("perft --depth " + std::to_string(depth));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "perft " + std::to_string(depth) + " " + expected[depth - 1] + "\n");
  }
}

TEST(Kav5Tool, SearchSolveTurnAndEvalAnswerOneLine) {
  const ToolResult search = Tool("search --board " + kStart + " --side B --plies 2");
  EXPECT_EQ(search.status, 0);
  // After two plies White is down to 3 discs: the evaluation's shortcut.
  EXPECT_EQ(search.output, "move 3 4 value 25000 pass 0 best 25 line 3 4 5 3\n");

  // Black takes (1,1) and wins 63 to 0; nobody can take (1,4): the line is that move, then none.
  const std::string nearlyFull = "-OX-" + std::string(60, 'X');
  const ToolResult solve = Tool("solve --board " + nearlyFull + " --side B");
  EXPECT_EQ(solve.status, 0);
  EXPECT_EQ(solve.output, "move 1 1 value 63 pass 1 line 1 1 0 0\n");

  const ToolResult turn = Tool("turn --board " + nearlyFull + " --side B --plies 4 --threshold 6");
  EXPECT_EQ(turn.output, "move 1 1 value 63 pass 1\n");

  const ToolResult eval = Tool("eval --board " + kStart + " --side B --empties 60 --weights 1,1,1,1,1");
  EXPECT_EQ(eval.status, 0);
  EXPECT_EQ(eval.output.rfind("value ", 0), 0u);
}

TEST(Kav5Tool, LastSquareTurnNamesTheSquareWithTheFinalMargin) {
  // One empty square that Black can take: the move is that square and its value the final margin.
  const std::string board = "-O" + std::string(62, 'X');
  EXPECT_EQ(Tool("turn --board " + board + " --side B --plies 2 --threshold 3").output,
            "move 1 1 value 64 pass 0\n");
  // Only White could take it: the square is still named for the game to refuse, no pass flag.
  EXPECT_EQ(Tool("turn --board -XO" + std::string(61, 'O') + " --side B --plies 2 --threshold 3").output,
            "move 1 1 value -100 pass 0\n");
}

TEST(Kav5Tool, BadArgumentsGiveTheUsageLine) {
  const std::string tooManyEmpties = std::string(25, '-') + std::string(39, 'X');
  const std::string cases[] = {
      "",
      "frobnicate",
      "search --board " + kStart + " --side B",             // no depth
      "search --board " + kStart + " --side B --plies 11",  // depth outside 2..10
      "search --board " + kStart + " --side B --plies 1",
      "search --board " + kStart.substr(1) + " --side B --plies 2",  // 63 squares
      "search --board " + std::string(63, '-') + "Q --side B --plies 2",
      "search --board '" + std::string(31, '-') + " " + std::string(32, '-') +
          "' --side B --plies 2",  // a blank
      "search --board " + kStart + " --side X --plies 2",
      "search --board " + kStart + " --side B --plies 2 --weights 1,2,3",
      "solve --board " + tooManyEmpties + " --side W",
      "eval --board " + kStart + " --side B --empties 0",
      "perft --depth many",
      "turn --board " + kStart + " --side B --plies 4",  // no threshold
  };
  for (const std::string& args : cases) {
    const ToolResult r = Tool(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("usage: kav5tool"), std::string::npos) << args << "\n" << r.output;
  }
}

TEST(Kav5Tool, HelpOfEachCommandIsItsUsageAndSuccess) {
  for (const std::string command : {"search", "solve", "turn", "eval", "book", "perft", "review"}) {
    for (const std::string flag : {"--help", "-h"}) {
      const ToolResult r = Tool(command + " " + flag);
      EXPECT_EQ(r.status, 0) << command << " " << flag << "\n" << r.output;
      EXPECT_EQ(r.output.rfind("usage: kav5tool " + command, 0), 0u) << command << " " << flag << "\n"
                                                                     << r.output;
    }
  }
}

TEST(Kav5Tool, ShortDataFileStopsWithItsName) {
  const auto dir = test::FreshDirectory("short-dat");
  std::ofstream(dir / "kav5.dat") << "0, 0, 0\n";
  const ToolResult r =
      Tool("search --board " + kStart + " --side B --plies 2 --data " + (dir / "kav5.dat").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("kav5.dat"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("200"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kav5

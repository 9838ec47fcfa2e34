// kav5tool book: the book reply for a position from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "books/book_file.h"
#include "platform/files.h"
#include "testkit/boards.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

// status is the tool's exit code, or -1 when the tool did not exit normally.
struct ToolResult {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
  return test::ReadWholeFile(path);
}

// Runs the tool's book command in dir through the shell. args are pasted in unquoted, so the shell
// splits them. stdout and stderr go to out.txt and err.txt in the working directory and are read
// back from dir.
ToolResult RunTool(const std::filesystem::path& dir, const std::string& args) {
  const std::string command =
      std::string("cd '") + dir.string() + "' && '" + KAV5_TOOL + "' book " + args + " >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ToolResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Slurp(dir / "out.txt");
  result.err = Slurp(dir / "err.txt");
  return result;
}

// Black to move after White's first reply; Black's book answers (3, 4).
const char* const kPosition =
    "------------------------"
    "---OX------XX-------O---"
    "----------------";

// Square (r, c) takes the value of (c, r), so the book reply (3, 4) is expected as (4, 3) on the
// transposed board.
std::string Transposed(const std::string& board) {
  std::string t(64, '-');
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      t[static_cast<std::size_t>(r * 8 + c)] = board[static_cast<std::size_t>(c * 8 + r)];
  return t;
}

class BookCommandTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = test::FreshDirectory("bookcmd");

  // Writes blk2.pos with one entry: kPosition with reply -34, the black book's code for (3, 4).
  void SetUp() override {
    const Board board = test::BoardOf(kPosition);
    BookTable book;
    BookEntry entry;
    entry.rowCode = EncodeRows(board);
    entry.response = -34;
    book.entries = {entry};
    WriteBook(Files(dir), "blk2.pos", book);
  }
};

TEST_F(BookCommandTest, PrintsTheReplyOnTheBoardAsGiven) {
  // Each case is a board, the side to move and the exact line expected on stdout; "move 0 0" means
  // the book has no reply.
  struct Case {
    std::string board;
    const char* side;
    const char* line;
  } cases[] = {
      {kPosition, "B", "move 3 4\n"},
      {Transposed(kPosition), "B", "move 4 3\n"},
      {kPosition, "W", "move 0 0\n"},  // the black book has no replies for White
      {std::string(64, '-'), "B", "move 0 0\n"},
  };
  for (const Case& c : cases) {
    const ToolResult result = RunTool(dir, "--book blk2.pos --board " + c.board + " --side " + c.side);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.line) << c.board << " " << c.side;
  }
  // Names the book by an absolute path from another working directory, with the options in a
  // different order.
  const ToolResult by_path = RunTool(
      "/", "--board " + std::string(kPosition) + " --side B --book '" + (dir / "blk2.pos").string() + "'");
  EXPECT_EQ(by_path.out, "move 3 4\n");
}

TEST_F(BookCommandTest, BadArgumentsGetTheUsageLineAndStatusTwo) {
  const std::string board = kPosition;
  // In order: no arguments, no side, an unknown side letter, a 63-square board, a bad square
  // character, an unknown option, and a side with no value.
  const std::string bad[] = {
      "",
      "--book blk2.pos --board " + board,
      "--book blk2.pos --board " + board + " --side X",
      "--book blk2.pos --board " + board.substr(1) + " --side B",
      "--book blk2.pos --board " + std::string(63, '-') + "Z --side B",
      "--book blk2.pos --board " + board + " --side B --plies 3",
      "--book blk2.pos --board " + board + " --side",
  };
  for (const std::string& args : bad) {
    const ToolResult result = RunTool(dir, args);
    EXPECT_EQ(result.status, 2) << args;
    EXPECT_NE(result.err.find("usage: kav5tool book --book FILE --board B --side S"), std::string::npos)
        << args;
    EXPECT_EQ(result.out, "") << args;
  }
}

// A missing book fails with status 1 and its name on stderr, and reading it must not create the
// file.
TEST_F(BookCommandTest, AMissingBookIsReportedAndNotCreated) {
  const ToolResult result = RunTool(dir, "--book wht9.pos --board " + std::string(kPosition) + " --side W");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("wht9.pos"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "wht9.pos"));
}

}  // namespace
}  // namespace kav5

// Writes that fail part-way: every file the program rewrites keeps its previous contents byte for
// byte, no half-written temporary file is left behind, and the program stops with one line naming
// the file and status 1. The failure is injected in the platform's file layer (KAV5_FAIL_WRITE),
// so the real program's real save paths are the ones tested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/reliability/program_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

// Files of `dir` whose names start with a dot: the temporary files of rewrites.
std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

TEST(InjectedWriteFailure, LeavesTheOldFileAndNoTemporaryFile) {
  const fs::path dir = ReliabilityDirectory("inject");
  const Files files(dir);
  const std::vector<uint8_t> old_bytes(1000, 7), new_bytes(3000, 9);
  files.WriteBytes("book.pos", old_bytes);

  FailRewriteForTesting("book.pos", 2);
  files.WriteBytes("book.pos", old_bytes);  // the first rewrite still passes
  try {
    files.WriteBytes("book.pos", new_bytes);
    ADD_FAILURE() << "the second rewrite did not fail";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "book.pos");
    EXPECT_EQ(error.reason(), "No space left on device");
  }
  EXPECT_EQ(files.ReadBytes("book.pos"), old_bytes);
  EXPECT_TRUE(TemporaryFiles(dir).empty());
  files.WriteBytes("book.pos", new_bytes);  // one failure only
  EXPECT_EQ(files.ReadBytes("book.pos"), new_bytes);

  // Every kind of rewrite goes through the same path: lines and number lines too.
  files.WriteLines("names.pos", std::vector<std::string>{"a", "b"});
  FailRewriteForTesting("names.pos");
  EXPECT_THROW(files.WriteLines("names.pos", std::vector<std::string>{"c"}), FileError);
  EXPECT_EQ(files.ReadLines("names.pos"), (std::vector<std::string>{"a", "b"}));
  FailRewriteForTesting("kav5.par");
  EXPECT_THROW(files.WriteNumberLine("kav5.par", " 1 "), FileError);
  EXPECT_FALSE(files.Exists("kav5.par"));  // a file that did not exist is not created half-written
  FailRewriteForTesting("");
  EXPECT_TRUE(TemporaryFiles(dir).empty());
}

// MASTER 2 plies, human Black, no book: quick and independent of the books.
const std::string kParameters = " 0  0  1  0  1  1  0  1  0  0  0  0  0  0  1  0  0  0  0  0  1  0  0 \r\n";
const std::string kEditWhiteBook3 =
    " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n";

struct FailedWrite {
  const char* what;
  const char* fail;  // KAV5_FAIL_WRITE
  std::string keys;
  std::string parameters;    // kav5.par placed in the directory
  const char* file;          // the file whose rewrite fails
  std::string old_contents;  // placed in the directory before the run ("" = none)
};

// The computer plays both sides (F5 at every turn) to the game-over screen.
std::string WholeGame() {
  std::string keys = "<Enter>";
  for (int unit = 0; unit < 64; ++unit) keys += "<F5><Enter>";
  return keys + "n";
}

std::string OldSavedGame() {
  // A saved game at move 0 with White to move, as an earlier session left it.
  std::string bytes(260, '\0');
  bytes[0] = 1;
  bytes[2 + 128 + 2 * 27] = 1;
  bytes[2 + 128 + 2 * 28] = static_cast<char>(0xFF);
  bytes[2 + 128 + 2 * 28 + 1] = static_cast<char>(0xFF);
  bytes[2 + 128 + 2 * 35] = static_cast<char>(0xFF);
  bytes[2 + 128 + 2 * 35 + 1] = static_cast<char>(0xFF);
  bytes[2 + 128 + 2 * 36] = 1;
  return bytes;
}

std::string OldBook() {
  std::string bytes(36, '\0');
  bytes[0] = 1;
  for (int r = 0; r < 8; ++r) {  // rows of the empty board: 3280 each
    bytes[static_cast<size_t>(18 + 2 * r)] = static_cast<char>(3280 & 0xFF);
    bytes[static_cast<size_t>(18 + 2 * r + 1)] = static_cast<char>(3280 >> 8);
  }
  bytes[34] = 44;
  return bytes;
}

class FailedWriteThroughTheProgram : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FailedWriteThroughTheProgram, KeepsThePreviousFileAndStopsWithAMessage) {
  const FailedWrite& c = GetParam();
  const fs::path dir = ReliabilityDirectory("failed-write");
  WriteWholeFile(dir / "kav5.par", c.parameters);
  if (!c.old_contents.empty()) WriteWholeFile(dir / c.file, c.old_contents);
  const std::string before = ReadWholeFile(dir / c.file);
  const std::string par_before = ReadWholeFile(dir / "kav5.par");

  ProgramRun run;
  run.dir = dir;
  run.keys = c.keys;
  run.environment = {{"KAV5_FAIL_WRITE", c.fail}};
  const ProgramResult r = RunProgram(run);

  EXPECT_EQ(r.exit_status, 1) << r.stderr_text;
  EXPECT_EQ(r.stderr_text, std::string("kavenzo5: ") + c.file + ": No space left on device\n");
  EXPECT_TRUE(ReadWholeFile(dir / c.file) == before) << "the old " << c.file << " was changed";
  if (c.old_contents.empty() && std::string(c.file) != "kav5.par") {
    EXPECT_FALSE(fs::exists(dir / c.file));
  }
  EXPECT_TRUE(TemporaryFiles(dir).empty()) << TemporaryFiles(dir).front();
  // A save that failed on kav5.sav never went on to mark kav5.par as holding a saved game.
  if (std::string(c.file) == "kav5.sav") {
    EXPECT_EQ(ReadWholeFile(dir / "kav5.par"), par_before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedWriteThroughTheProgram,
    ::testing::Values(
        // F3 in the first human turn, over an older saved game, and where there was none.
        FailedWrite{"SaveOverAnOldSavedGame", "kav5.sav", "<Enter><F3><F1>", kParameters, "kav5.sav",
                    OldSavedGame()},
        FailedWrite{"FirstSave", "kav5.sav", "<Enter><F3><F1>", kParameters, "kav5.sav", ""},
        // The save's second file: the menu's write is the first rewrite of kav5.par.
        FailedWrite{"SaveMarksTheParameterFile", "kav5.par:2", "<Enter><F3><F1>", kParameters, "kav5.par",
                    ""},
        // The menu writes its choices when Enter executes them.
        FailedWrite{"MenuWritesItsChoices", "kav5.par", "<Enter>", kParameters, "kav5.par", ""},
        // The book screen writes the names after its prompt, and the book when F2 leaves it.
        FailedWrite{"BookScreenWritesTheNames", "names.pos", "<Enter><Enter><F1>", kEditWhiteBook3,
                    "names.pos", ""},
        FailedWrite{"EditorWritesTheBook", "wht3.pos", "<Enter><Enter><F2>", kEditWhiteBook3, "wht3.pos",
                    OldBook()},
        // The transcript at the game-over screen.
        FailedWrite{"GameOverWritesTheTranscript", "tran.scr", WholeGame(), kParameters, "tran.scr",
                    "an older transcript\r\n"},
        // Copying a supplied file into an empty working directory.
        FailedWrite{"SeedingTheWorkingDirectory", "kav5.dat", "", kParameters, "kav5.dat", ""}),
    [](const ::testing::TestParamInfo<FailedWrite>& param_info) {
      return std::string(param_info.param.what);
    });

}  // namespace
}  // namespace kav5::test

// The real program, run headless: the demonstration screen, screenshots, exit statuses, error
// lines and the supplied files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/supplied_files.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

using test::HeadlessRun;
using test::RunHeadless;

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  // The PNG header is the 8-byte signature, then the IHDR chunk's length and type (4 bytes each),
  // then width at offset 16 and height at offset 20, each a big-endian 32-bit value. If the file
  // is missing or shorter than 24 bytes, the stream fails and {0, 0} is returned, so the size
  // comparisons fail instead of reading garbage.
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in) return {0, 0};
  auto big_endian = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {big_endian(16), big_endian(20)};
}

// Counts every byte that is not a UTF-8 continuation byte (top bits 10), so a block character
// written as three bytes counts once. This lets screen rows be measured in cells, not bytes.
size_t CodePoints(const std::string& utf8) {
  size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Pads to the width in code points, not bytes. The subtraction is on size_t, so callers pass text
// no wider than width.
std::string Padded(std::string text, size_t width = 80) {
  text += std::string(width - CodePoints(text), ' ');
  return text;
}

// Checks the text dump named "a": exactly 25 rows of 80 cells each. It then compares fixed rows:
// the title centred with 26 leading spaces, the mode line that differs between EGA and CGA, the
// colour and block-character samples, and the help line on the last row. The ASSERT on the row
// count stops the test before lines[24] could be indexed out of range.
void ExpectDemoText(const test::HeadlessResult& result, const std::string& mode_line) {
  const std::vector<std::string> lines = result.Screen("a");
  ASSERT_EQ(lines.size(), 25u);
  for (const std::string& line : lines) EXPECT_EQ(CodePoints(line), 80u) << line;
  EXPECT_EQ(lines[0], Padded(std::string(26, ' ') + "Kavenzo 5.0 - platform test"));
  EXPECT_EQ(lines[2], Padded(mode_line));
  EXPECT_EQ(lines[4], Padded("Colours: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"));
  EXPECT_EQ(lines[6],
            Padded("Blocks: \u2584\u258c\u2590\u2580 \u2584\u2584\u2580\u2580 \u258c\u2590\u258c\u2590"));
  EXPECT_EQ(lines[7], Padded("Circles with a fill and a tile, a sprite and its copy:"));
  EXPECT_EQ(lines[24], Padded("Keys show their codes. F1 or Esc quits."));
}

TEST(Demo, EgaScreenshotAndText) {
  // RunHeadless takes the key script, the program arguments and files to place in the work
  // directory. Here it takes a screenshot and a text dump, then quits with F1, so the exit status
  // is 0.
  const auto result = RunHeadless({"<shot a><text a><F1>", {"--demo"}, {}});
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(PngSize(result.shots / "a.png"), std::make_pair(640, 350));
  ExpectDemoText(result, "EGA 640x350, 16 colours, 2 pages");
  // The dump is taken before any key reaches the program, so row 23 still reports no key.
  EXPECT_EQ(result.Row("a", 23), Padded("Last key: none"));
}

TEST(Demo, CgaScreenshotAndText) {
  // Esc quits the demonstration just as F1 does.
  const auto result = RunHeadless({"<shot a><text a><Esc>", {"--demo", "--cga"}, {}});
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(PngSize(result.shots / "a.png"), std::make_pair(640, 200));
  ExpectDemoText(result, "CGA 640x200, 2 colours");
}

// Screenshots are taken when the program next waits, after the keys before them took effect.
TEST(Demo, KeysReachTheProgramAndTheEventLog) {
  // Extended and function keys are logged as "key 0 <code>" (Up 72, F5 63, F1 59), characters as
  // "key <code>". Dump a follows "z" and dump b follows Enter, so row 23 shows 122 and then 13.
  const auto result = RunHeadless({"<Up><F5>z<text a><Enter><text b><F1>", {"--demo"}, {}});
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(result.Row("a", 23), Padded("Last key: 122"));
  EXPECT_EQ(result.Row("b", 23), Padded("Last key: 13"));
  EXPECT_EQ(result.Events(),
            (std::vector<std::string>{"key 0 72", "key 0 63", "key 122", "key 13", "key 0 59"}));
}

TEST(Demo, KeysFromAFile) {
  const auto dir = test::FreshDirectory("keys-file");
  // Line ends inside the file are ignored between tokens.
  std::ofstream(dir / "keys.txt") << "<text a>\n<F1>\n";  // line ends between tokens are ignored
  // Runs the executable directly with --keys instead of an inline script. Output is discarded, so
  // only the exit status and the dump file are checked.
  const std::string command = std::string(KAV5_EXE) + " --headless --demo --dir " + (dir / "work").string() +
                              " --data-dir " + KAV5_DATA_DIR + " --keys " + (dir / "keys.txt").string() +
                              " --shots " + (dir / "shots").string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status; WIFEXITED and WEXITSTATUS decode it, so a crash fails the
  // ASSERT rather than looking like some exit code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The text dump exists only if the script file was read and its "<text a>" token ran.
  EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "a.txt"));
}

TEST(ExitStatus, ScriptsArgumentsAndErrors) {
  // The expected statuses are 3 when the key script runs out, 2 for a bad option or script (which
  // also prints the usage line), and 0 for valid runs. An empty stderr_part always matches.
  const struct {
    const char* keys;
    std::vector<std::string> args;
    int status;
    const char* stderr_part;
  } cases[] = {
      {"<Up>", {"--demo"}, 3, "key script ran out"},
      {"<F1>", {"--demo", "--bogus"}, 2, "unknown option \"--bogus\"\nusage: kavenzo5"},
      {"<Foo>", {"--demo"}, 2, "unknown token \"<Foo>\""},
      {"<F1>", {"--demo", "--clock", "25:00:00"}, 2, "--clock needs a time"},
      {"<F1>", {"--demo", "--seed", "-4"}, 2, "--seed needs a number"},
      {"<F1>", {"--demo", "--window"}, 2, "--window, --terminal and --headless exclude each other"},
      {"<F1>", {"--demo", "--terminal"}, 2, "--window, --terminal and --headless exclude each other"},
      {"<F1>", {"--demo", "--dir"}, 2, "--dir needs a value"},
      {"<F1>",
       {"--demo", "--terminal-graphics=pixels"},
       2,
       "--terminal-graphics needs auto, kitty, sixel or cells"},
      {"<F1>", {"--demo", "--terminal-graphics"}, 2, "--terminal-graphics needs a value"},
      {"<F1>", {"--demo", "--terminal-graphics=sixel"}, 0, ""},
      {"<F1>", {"--demo", "--terminal-graphics", "cells"}, 0, ""},
      {"<F1>", {"--demo", "--clock", "23:59:59", "--seed", "5"}, 0, ""},
      {"", {"--help"}, 0, ""},
  };
  // Each case is a separate headless run with no supplied files.
  for (const auto& c : cases) {
    const auto result = RunHeadless({c.keys, c.args, {}});
    EXPECT_EQ(result.exit_status, c.status) << c.keys << " " << result.stderr_text;
    EXPECT_NE(result.stderr_text.find(c.stderr_part), std::string::npos) << result.stderr_text;
    // Every status-2 case must be followed by the usage text on its own line.
    if (c.status == 2) {
      EXPECT_NE(result.stderr_text.find("\nusage: kavenzo5 ["), std::string::npos);
    }
  }
}

// A file that cannot be read or written ends the run with exactly one line naming it.
TEST(ExitStatus, FileErrorsGiveOneClearLine) {
  // The "absent" entry inside the fresh directory is never created, so the data directory does not
  // exist. The run must end with status 1 and a single line naming that full path.
  const std::string missing = (test::FreshDirectory("no-data") / "absent").string();
  const auto no_data = RunHeadless({"<F1>", {"--demo", "--data-dir", missing}, {}});
  EXPECT_EQ(no_data.exit_status, 1);
  EXPECT_EQ(no_data.stderr_text, "kavenzo5: " + missing + ": No such file or directory\n");

  // The program itself stops at its first read of a file nobody supplied.
  const auto partial = test::FreshDirectory("partial-data");
  // Copies every data file except kav5.dat. Without --demo the program itself runs and fails at
  // its first read of kav5.dat, and the message names that file as the program asked for it.
  for (const auto& entry : std::filesystem::directory_iterator(KAV5_DATA_DIR)) {
    if (entry.path().filename() != "kav5.dat")
      std::filesystem::copy(entry.path(), partial / entry.path().filename());
  }
  const auto no_dat = RunHeadless({"<Enter><F1>", {"--data-dir", partial.string()}, {}});
  EXPECT_EQ(no_dat.exit_status, 1);
  EXPECT_EQ(no_dat.stderr_text, "kavenzo5: kav5.dat: No such file or directory\n");

  // The events file sits under a directory that does not exist, so it cannot be created.
  const std::string events = missing + "/events.txt";
  const auto no_events = RunHeadless({"<F1>", {"--demo", "--events", events}, {}});
  EXPECT_EQ(no_events.exit_status, 1);
  EXPECT_EQ(no_events.stderr_text, "kavenzo5: " + events + ": No such file or directory\n");
}

TEST(SuppliedFiles, MissingOnesAreCopiedExistingOnesKept) {
  // A names.pos placed beforehand with its own content, CRLF included, must be kept byte for byte
  // rather than replaced by the data copy.
  const auto result = RunHeadless({"<F1>", {"--demo"}, {{"names.pos", "my own names\r\n"}}});
  EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(result.File("names.pos"), "my own names\r\n");
  // Every data-directory file that IsSuppliedFileName accepts must appear in the work directory,
  // identical to its source except names.pos. Every other file must stay out.
  size_t supplied = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KAV5_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!IsSuppliedFileName(name)) {
      EXPECT_FALSE(result.HasFile(name)) << name;
      continue;
    }
    ++supplied;
    EXPECT_TRUE(result.HasFile(name)) << name;
    if (name != "names.pos") {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream original;
      original << in.rdbuf();
      EXPECT_EQ(result.File(name), original.str()) << name;
    }
  }
  // Guards against an empty or unmatched data directory making the loop check nothing.
  EXPECT_GT(supplied, 0u);
  EXPECT_FALSE(result.HasFile(".pictures-stamp"));
}

TEST(SuppliedFiles, NamesOfTheProgramsFiles) {
  // The upper-case "KAV5.DAT" is expected to be accepted as well.
  for (const char* name :
       {"kav5.dat", "kav5.par", "names.pos", "wht21.pos", "kavenz5.ega", "chk5.cga", "KAV5.DAT"}) {
    EXPECT_TRUE(IsSuppliedFileName(name)) << name;
  }
  for (const char* name :
       {"Makefile", "cmake_install.cmake", ".pictures-stamp", ".pos", "tran.scr", "kav5.sav"}) {
    EXPECT_FALSE(IsSuppliedFileName(name)) << name;
  }
}

}  // namespace
}  // namespace kav5

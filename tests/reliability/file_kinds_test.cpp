// Names that are not plain files, given to the real program. A FIFO or a device where the program
// reads a file is refused at once with the usual one-line message, instead of blocking on the
// FIFO or reading /dev/zero until memory runs out. A symbolic link that the program rewrites stays
// a link, and the file it leads to is replaced, wherever it lies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/reliability/program_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

// MASTER 2 plies, human White (the computer opens from black book 1), thinking hidden.
const std::string kPlayHumanWhite =
    " 0  0  1  0  1  0  1  1  0  0  0  0  0  0  1  0  0  0  0  0  0  0  1 \r\n";
// The book editor on white book 3.
const std::string kEditWhiteBook3 =
    " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n";

// The temporary files a rewrite may leave: none may remain after a run.
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

enum class Thing { Fifo, DevZero, LinkLoop };

struct SpecialRow {
  const char* file;
  Thing thing;
  const std::string* parameters;
  const char* keys;  // takes the program to where it reads the file
  const char* reason;
};

void Place(const fs::path& path, Thing thing) {
  switch (thing) {
    case Thing::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Thing::DevZero:
      fs::create_symlink("/dev/zero", path);
      break;
    case Thing::LinkLoop:
      fs::create_symlink(path.filename().string() + ".other", path);
      fs::create_symlink(path.filename(), path.string() + ".other");
      break;
  }
}

TEST(SpecialFiles, AFifoOrADeviceInPlaceOfAFileIsRefusedAtOnce) {
  constexpr const char* kNotRegular = "Not a regular file";
  const SpecialRow rows[] = {
      {"kav5.dat", Thing::Fifo, &kPlayHumanWhite, "", kNotRegular},
      {"kav5.par", Thing::Fifo, nullptr, "", kNotRegular},
      {"kav5.par", Thing::DevZero, nullptr, "", kNotRegular},
      {"kav5.par", Thing::LinkLoop, nullptr, "", "Too many levels of symbolic links"},
      {"names.pos", Thing::DevZero, &kPlayHumanWhite, "", kNotRegular},
      {"names.pos", Thing::Fifo, &kPlayHumanWhite, "", kNotRegular},
      {"scrn5.ega", Thing::Fifo, &kPlayHumanWhite, "", kNotRegular},
      {"blk1.pos", Thing::Fifo, &kPlayHumanWhite, "<Enter>", kNotRegular},
      {"blk1.pos", Thing::DevZero, &kPlayHumanWhite, "<Enter>", kNotRegular},
      {"wht3.pos", Thing::Fifo, &kEditWhiteBook3, "<Enter><Enter>", kNotRegular},
      {"worig.pos", Thing::Fifo, &kEditWhiteBook3, "<Enter><Enter>", kNotRegular},
  };
  for (const SpecialRow& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " as thing " + std::to_string(static_cast<int>(row.thing)));
    ProgramRun run;
    run.dir = ReliabilityDirectory("special");
    run.data_dir = SuppliedFilesWithout({row.file, "wht3.pos"});
    run.keys = std::string(row.keys) + "<text at>";
    run.timeout_seconds = 20;
    if (row.parameters != nullptr) WriteWholeFile(run.dir / "kav5.par", *row.parameters);
    Place(run.dir / row.file, row.thing);
    const ProgramResult r = RunProgram(run);
    ASSERT_FALSE(r.timed_out) << "the program hung on the file";
    EXPECT_EQ(r.exit_status, 1) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, std::string("kavenzo5: ") + row.file + ": " + row.reason + "\n");
  }
}

TEST(SpecialFiles, AKeyScriptFromAFifoIsRefused) {
  ProgramRun run;
  run.dir = ReliabilityDirectory("special-keys");
  const fs::path fifo = run.dir.parent_path() / "keys.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  run.extra_args = {"--keys", fifo.string()};
  run.timeout_seconds = 20;
  const ProgramResult r = RunProgram(run);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.stderr_text, "kavenzo5: keys.fifo: Not a regular file\n");
}

// How a rewritten file's name is linked to the file that holds it.
enum class Link {
  Relative,  // FILE -> real/FILE
  Chain,     // FILE -> (absolute) hop -> real/FILE
  Dangling,  // FILE -> real/FILE, which does not exist yet
};

struct LinkRow {
  const char* file;
  Link link;
  const char* contents;  // what the file holds before the run (nullptr: nothing, for Dangling)
  const std::string* parameters;
  const char* keys;  // a session that rewrites the file
};

TEST(SpecialFiles, ARewriteKeepsTheLinkAndReplacesTheFileItLeadsTo) {
  // A parameter file with numbers after the 23rd and names with LF line ends: the rewrites drop
  // the one and end lines with CR LF, so a rewrite shows in the file's bytes.
  const std::string parameters = kPlayHumanWhite + " 7  8  9 \r\n";
  std::string names;
  for (int i = 1; i <= 42; ++i) names += "Book " + std::to_string(i) + "\n";
  const LinkRow rows[] = {
      {"kav5.par", Link::Relative, parameters.c_str(), nullptr, "<Enter>"},
      {"kav5.par", Link::Chain, parameters.c_str(), nullptr, "<Enter>"},
      {"kav5.sav", Link::Dangling, nullptr, &kPlayHumanWhite, "<Enter><F3>"},
      {"kav5.sav", Link::Relative, "old", &kPlayHumanWhite, "<Enter><F3>"},
      {"names.pos", Link::Chain, names.c_str(), &kEditWhiteBook3, "<Enter><Enter><F2>"},
      {"wht3.pos", Link::Dangling, nullptr, &kEditWhiteBook3, "<Enter><Enter><F2>"},
      {"wht3.pos", Link::Relative, "", &kEditWhiteBook3, "<Enter><Enter><F2>"},
  };
  for (const LinkRow& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " link " + std::to_string(static_cast<int>(row.link)));
    const fs::path base = ReliabilityDirectory("links");
    ProgramRun run;
    run.dir = base / "work";
    fs::create_directories(run.dir / "real");
    run.data_dir = SuppliedFilesWithout({"wht3.pos"});
    run.keys = row.keys;
    if (row.parameters != nullptr) WriteWholeFile(run.dir / "kav5.par", *row.parameters);
    const fs::path real = run.dir / "real" / row.file;
    if (row.contents != nullptr) WriteWholeFile(real, row.contents);
    const fs::path link_text = fs::path("real") / row.file;
    if (row.link == Link::Chain) {
      fs::create_symlink(fs::absolute(real), base / "hop");
      fs::create_symlink(base / "hop", run.dir / row.file);
    } else {
      fs::create_symlink(link_text, run.dir / row.file);
    }

    const ProgramResult r = RunProgram(run);
    ASSERT_TRUE(r.exit_status == 0 || r.exit_status == 3) << r.stderr_text;
    ASSERT_TRUE(fs::is_symlink(run.dir / row.file)) << "the link was replaced";
    EXPECT_EQ(fs::read_symlink(run.dir / row.file), row.link == Link::Chain ? base / "hop" : link_text);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
    const std::string now = ReadWholeFile(real);
    EXPECT_FALSE(now.empty());
    if (row.contents != nullptr) {
      EXPECT_NE(now, row.contents) << "the file behind the link was not rewritten";
    }
    EXPECT_EQ(Temporaries(run.dir), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav5::test

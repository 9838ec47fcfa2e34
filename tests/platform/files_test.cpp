#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/errors.h"
#include "platform/supplied_files.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  return test::ReadWholeFile(path);
}

void Put(const std::filesystem::path& path, const std::string& text) {
  test::WriteWholeFile(path, text);
}

// Nothing but the named files in the directory: no temporary file was left behind.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RecordFiles, WordsRoundTripLittleEndian) {
  const std::vector<int16_t> words = {0, 1, -1, 32767, -32768, 258, -100};
  const std::vector<uint8_t> bytes = BytesFromWords(words);
  ASSERT_EQ(bytes.size(), 14u);
  EXPECT_EQ(bytes[2], 0x01);  // 1 is 01 00
  EXPECT_EQ(bytes[3], 0x00);
  EXPECT_EQ(bytes[10], 0x02);  // 258 is 02 01
  EXPECT_EQ(bytes[11], 0x01);

  const Files files(test::FreshDirectory("records"));
  files.WriteBytes("kav5.sav", bytes);
  EXPECT_EQ(WordsFromBytes(files.ReadBytes("kav5.sav")), words);
}

TEST(RecordFiles, OddTrailingByteIsIgnored) {
  const std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x07};
  EXPECT_EQ(WordsFromBytes(bytes), std::vector<int16_t>{-1});
}

TEST(Files, MissingFileNamesTheFileAndTheReason) {
  const Files files(test::FreshDirectory("missing"));
  try {
    (void)files.ReadNumberTokens("kav5.dat");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "kav5.dat");
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
  EXPECT_THROW((void)files.ReadLines("names.pos"), FileError);
  EXPECT_THROW((void)files.ReadBytes("kav5.sav"), FileError);
  EXPECT_NO_THROW(files.Delete("kav5.sav"));  // deleting a missing file is no error
}

TEST(Files, RewriteReplacesWholeFileAndKeepsNoTemporary) {
  const auto dir = test::FreshDirectory("rewrite");
  const Files files(dir);
  Put(dir / "kav5.par", "a much longer old content that must disappear entirely\r\n");
  files.WriteNumberLine("kav5.par", " 1  2 -3 ");
  EXPECT_EQ(Slurp(dir / "kav5.par"), " 1  2 -3 \r\n");
  const std::vector<std::string> lines = {"first", "", "third"};
  files.WriteLines("names.pos", lines);
  EXPECT_EQ(Slurp(dir / "names.pos"), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"kav5.par", "names.pos"}));
}

// A new file gets the modes the mask leaves, but its owner can always read and write it back
// (a browser's runtime reports a mask of 0777); a rewritten file keeps the modes it had.
TEST(Files, NewFileModesFollowTheMaskButStayTheOwners) {
  const struct {
    mode_t mask;
    mode_t mode;
  } cases[] = {{022, 0644}, {077, 0600}, {0777, 0600}, {0, 0666}};
  const auto dir = test::FreshDirectory("modes");
  const Files files(dir);
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "tran.scr");
    const mode_t old_mask = ::umask(c.mask);
    files.WriteLines("tran.scr", std::vector<std::string>{"x"});
    ::umask(old_mask);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "tran.scr").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.mode) << std::oct << c.mask;
  }
  ASSERT_EQ(::chmod((dir / "tran.scr").c_str(), 0640), 0);
  files.WriteLines("tran.scr", std::vector<std::string>{"y"});
  struct stat info {};
  ASSERT_EQ(::stat((dir / "tran.scr").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A write that fails half-way (here the file-size limit stops it) leaves the old file as it was
// and no temporary file behind.
TEST(Files, FailedRewriteKeepsTheOldFile) {
  const auto dir = test::FreshDirectory("failed-write");
  const Files files(dir);
  Put(dir / "kav5.sav", "old contents");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<uint8_t> big(5000, 0x41);
  bool threw = false;
  try {
    files.WriteBytes("kav5.sav", big);
  } catch (const FileError& error) {
    threw = true;
    EXPECT_EQ(error.file(), "kav5.sav");
    EXPECT_EQ(error.reason(), "File too large");
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_TRUE(threw);
  EXPECT_EQ(Slurp(dir / "kav5.sav"), "old contents");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"kav5.sav"});
}

TEST(Files, RewriteOverADirectoryFailsCleanly) {
  const auto dir = test::FreshDirectory("over-dir");
  std::filesystem::create_directory(dir / "tran.scr");
  const Files files(dir);
  const std::vector<std::string> lines = {"x"};
  EXPECT_THROW(files.WriteLines("tran.scr", lines), FileError);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"tran.scr"});
  EXPECT_THROW((void)files.ReadLines("tran.scr"), FileError);
}

TEST(Files, ReadLinesAcceptsCrLfAndLf) {
  const auto dir = test::FreshDirectory("lines");
  Put(dir / "a", "one\r\ntwo\nthree");
  Put(dir / "b", "x\r\n\r\ny\r\n\x1a");
  Put(dir / "c", "");
  const Files files(dir);
  EXPECT_EQ(files.ReadLines("a"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(files.ReadLines("b"), (std::vector<std::string>{"x", "", "y"}));
  EXPECT_TRUE(files.ReadLines("c").empty());
}

// Ctrl-Z (26) ends the text only where nothing but line ends (and more Ctrl-Z) follows it;
// anywhere else it is a character of its line, and the lines after it are all read.
TEST(Files, ReadLinesEndOfFileMarkEndsOnlyTheLastOfTheText) {
  const auto dir = test::FreshDirectory("ctrl-z");
  const Files files(dir);
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntw\x1ao\r\nthree\r\n", {"one", "tw\x1ao", "three"}},
      {"\x1a\r\nafter\r\n", {"\x1a", "after"}},
      {"one\x1a more\x1a", {"one\x1a more"}},
      {"one\r\n\x1a", {"one"}},
      {"one\r\n\x1a\r\n", {"one"}},
      {"one\r\n\x1a\r\n\x1a\n", {"one"}},
      {"one\x1a\r\n", {"one"}},
      {"\x1a", {}},
  };
  for (const auto& c : cases) {
    Put(dir / "names.pos", c.bytes);
    EXPECT_EQ(files.ReadLines("names.pos"), c.lines) << PrintableToken(c.bytes);
  }
}

// Reading takes regular files only: a device under the name is refused before anything is read.
TEST(Files, ReadsRefuseWhatIsNotARegularFile) {
  const auto dir = test::FreshDirectory("not-regular");
  std::filesystem::create_symlink("/dev/null", dir / "kav5.sav");
  const Files files(dir);
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { (void)files.ReadBytes("kav5.sav"); }, [&] { (void)files.ReadLines("kav5.sav"); },
           [&] { (void)files.ReadNumberTokens("kav5.sav"); }}) {
    try {
      read();
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), "kav5.sav");
      EXPECT_EQ(error.reason(), "Not a regular file");
    }
  }
}

// A rewrite through a symbolic link keeps the link and replaces the file at the end of its chain,
// with the temporary file beside that file; a link loop or a FIFO behind the link is refused.
TEST(Files, RewriteThroughLinksReplacesTheFileTheyLeadTo) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link -> target, made in order
    const char* file;                                        // the file replaced, from the dir
    bool exists_before;
    const char* refusal;
  } cases[] = {
      {"same folder", {{"kav5.par", "real.par"}}, "real.par", true, nullptr},
      {"other folder", {{"kav5.par", "other/kav5.par"}}, "other/kav5.par", true, nullptr},
      {"relative to the link",
       {{"other/hop", "../deep/kav5.par"}, {"kav5.par", "other/hop"}},
       "deep/kav5.par",
       true,
       nullptr},
      {"dangling", {{"kav5.par", "other/new.par"}}, "other/new.par", false, nullptr},
      {"loop",
       {{"kav5.par", "loop.par"}, {"loop.par", "kav5.par"}},
       nullptr,
       false,
       "Too many levels of symbolic links"},
      {"fifo behind", {{"kav5.par", "pipe"}}, nullptr, false, "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = test::FreshDirectory("links");
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "deep");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    if (c.exists_before) Put(dir / c.file, "old\r\n");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir / link);
    const Files files(dir);
    if (c.refusal != nullptr) {
      try {
        files.WriteNumberLine("kav5.par", " 1 ");
        ADD_FAILURE() << "no error";
      } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), c.refusal);
      }
      EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    } else {
      files.WriteNumberLine("kav5.par", " 1 ");
      EXPECT_EQ(Slurp(dir / c.file), " 1 \r\n");
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.file)));
    }
    for (const auto& [link, target] : c.links) EXPECT_EQ(fs::read_symlink(dir / link), target);
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
}

// Temporary files of rewrites that a killed program left: removed at start when they are exactly
// of the writer's form, for a file the program writes, a plain file, and not held by a rewrite
// still running. Everything else stays.
TEST(Files, UnfinishedRewritesAreRemovedAndNothingElse) {
  namespace fs = std::filesystem;
  EXPECT_EQ(RewrittenFileOf(".kav5.sav.a1B2c3"), "kav5.sav");
  EXPECT_EQ(RewrittenFileOf(".names.pos.ZZZZZZ"), "names.pos");
  for (const char* other : {"kav5.sav.a1B2c3", ".kav5.sav.a1B2c", ".kav5.sav.a1B2c3d", ".kav5.sav-a1B2c3",
                            ".kav5.sav.a1B2_3", "..a1B2c3", ".a1B2c3"}) {
    EXPECT_EQ(RewrittenFileOf(other), std::nullopt) << other;
  }

  const auto dir = test::FreshDirectory("leftovers");
  std::string killed = (dir / TemporaryNamePattern("kav5.sav")).string();
  ::close(::mkstemp(killed.data()));
  const std::vector<std::string> kept = {".notes.txt.a1B2c3", ".kav5.sav.a1B2c",  "kav5.sav.a1B2c3",
                                         ".kav5.par.Q9w8E7",  ".blk1.pos.000000", ".tran.scr.held00"};
  for (const std::string& name : {kept[0], kept[1], kept[2]}) Put(dir / name, "x");
  Put(dir / "target", "the user's");
  fs::create_symlink("target", dir / kept[3]);  // a link of that name: neither it nor its target
  fs::create_directory(dir / kept[4]);
  Put(dir / kept[5], "being written");
  const int held = ::open((dir / kept[5]).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a rewrite running in another program holds it

  RemoveUnfinishedRewrites(dir);
  ::close(held);
  EXPECT_FALSE(fs::exists(killed));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name;
  EXPECT_EQ(Slurp(dir / "target"), "the user's");
}

TEST(Files, NumberTokensSplitOnBlanksCommasTabsAndLineEnds) {
  const auto dir = test::FreshDirectory("tokens");
  Put(dir / "kav5.dat", " 1 -2,3\t4\r\n 5\n6 \r\n");
  const Files files(dir);
  EXPECT_EQ(files.ReadNumberTokens("kav5.dat"), (std::vector<std::string>{"1", "-2", "3", "4", "5", "6"}));
}

TEST(Files, AppendTextAddsToTheEnd) {
  const auto dir = test::FreshDirectory("append");
  const Files files(dir);
  files.AppendText("lpt1.txt", "a\r\n");
  files.AppendText("lpt1.txt", "b");
  EXPECT_EQ(Slurp(dir / "lpt1.txt"), "a\r\nb");
  files.Delete("lpt1.txt");
  EXPECT_FALSE(files.Exists("lpt1.txt"));
}

TEST(ParseNumbers, IntegersAreStrict) {
  const struct {
    const char* token;
    std::optional<long> value;
  } cases[] = {{"0", 0},
               {"-1", -1},
               {"+3", 3},
               {"30000", 30000},
               {"-32768", -32768},
               {"", std::nullopt},
               {"-", std::nullopt},
               {"+", std::nullopt},
               {"+-3", std::nullopt},
               {"1.5", std::nullopt},
               {"12abc", std::nullopt},
               {"1 2", std::nullopt},
               {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.token), c.value) << '"' << c.token << '"';
}

TEST(ParseNumbers, RealsAsTheNumberReaderAcceptsThem) {
  const struct {
    const char* token;
    std::optional<double> value;
  } cases[] = {{"1", 1.0},
               {"+3", 3.0},
               {"-1", -1.0},
               {"1.", 1.0},
               {".5", 0.5},
               {"-.25", -0.25},
               {"1E2", 100.0},
               {"2.5e-1", 0.25},
               {"1D3", 1000.0},
               {"1e+2", 100.0},
               // Read exactly (the nearest double), whatever the library: 0.1 is not 1/10.
               {"0.1", 0x1.999999999999ap-4},
               {"3.4028235E38", 0x1.fffffe54daff8p+127},
               {"4.9e-324", 0x0.0000000000001p-1022},
               {"0e999", 0.0},
               // Out of range: too large, or a nonzero number that would read as zero.
               {"1e999", std::nullopt},
               {"-1D400", std::nullopt},
               {"1e-999", std::nullopt},
               {"", std::nullopt},
               {".", std::nullopt},
               {"-", std::nullopt},
               {"1e", std::nullopt},
               {"1..2", std::nullopt},
               {"1.2.3", std::nullopt},
               {"abc", std::nullopt},
               {"1x", std::nullopt},
               {"e5", std::nullopt},
               {"--1", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseReal(c.token), c.value) << '"' << c.token << '"';
}

}  // namespace
}  // namespace kav5

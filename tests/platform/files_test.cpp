#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "tests/support/headless_run.h"

namespace kav5 {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Put(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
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

TEST(Files, NumberTokensSplitOnBlanksCommasTabsAndLineEnds) {
  const auto dir = test::FreshDirectory("tokens");
  Put(dir / "kav5.dat", " 1 -2,3\t4\r\n 5\n6 \r\n");
  const Files files(dir);
  EXPECT_EQ(files.ReadNumberTokens("kav5.dat"),
            (std::vector<std::string>{"1", "-2", "3", "4", "5", "6"}));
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
  } cases[] = {{"0", 0},         {"-1", -1},         {"+3", 3},          {"30000", 30000},
               {"-32768", -32768}, {"", std::nullopt}, {"-", std::nullopt}, {"+", std::nullopt},
               {"+-3", std::nullopt}, {"1.5", std::nullopt}, {"12abc", std::nullopt},
               {"1 2", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.token), c.value) << '"' << c.token << '"';
}

TEST(ParseNumbers, RealsAsTheNumberReaderAcceptsThem) {
  const struct {
    const char* token;
    std::optional<double> value;
  } cases[] = {{"1", 1.0},          {"+3", 3.0},       {"-1", -1.0},         {"1.", 1.0},
               {".5", 0.5},         {"-.25", -0.25},   {"1E2", 100.0},       {"2.5e-1", 0.25},
               {"1D3", 1000.0},     {"1e+2", 100.0},   {"", std::nullopt},   {".", std::nullopt},
               {"-", std::nullopt}, {"1e", std::nullopt}, {"1..2", std::nullopt}, {"1.2.3", std::nullopt},
               {"abc", std::nullopt}, {"1x", std::nullopt}, {"e5", std::nullopt}, {"--1", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseReal(c.token), c.value) << '"' << c.token << '"';
}

}  // namespace
}  // namespace kav5

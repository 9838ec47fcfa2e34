// The installed program: `cmake --install` into a temporary DESTDIR under a prefix of its own,
// then the installed programs run with the build tree's supplied files moved out of reach, from
// an unrelated folder, with a fresh HOME, as a player who installed the game would run them.
// These cases move a folder of the build tree, so they run alone (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "testkit/files.h"
#include "testkit/headless_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// One installation for the whole suite: installing takes a moment, and the cases only read it.
class InstalledTree : public ::testing::Test {
 protected:
  static constexpr const char* kPrefix = "opt/kavenzo-test";

  static void SetUpTestSuite() {
    destdir_ = new fs::path(FreshDirectory("destdir"));
    const std::string command = std::string("DESTDIR=") + destdir_->string() + " " + KAV5_CMAKE +
                                " --install " + KAV5_BUILD_DIR + " --prefix /" + kPrefix + " > " +
                                (destdir_->parent_path() / "install.log").string() + " 2>&1";
    install_status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete destdir_;
    destdir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << "cmake --install failed"; }

  static fs::path Root() { return *destdir_ / kPrefix; }

  // Runs `program args` from the folder `cwd` with nothing of the test's environment but the
  // variables given; returns the exit status and fills `output` with what it printed.
  static int RunInstalled(const std::string& program, const std::string& args, const fs::path& cwd,
                          const std::string& environment, std::string* output) {
    const fs::path out = cwd.parent_path() / (cwd.filename().string() + ".out");
    const std::string command = "cd " + cwd.string() + " && env -i PATH=/usr/bin:/bin " + environment + " " +
                                (Root() / "bin" / program).string() + " " + args + " > " + out.string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    if (output != nullptr) *output = ReadBytes(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static fs::path* destdir_;
  static int install_status_;
};

fs::path* InstalledTree::destdir_ = nullptr;
int InstalledTree::install_status_ = -1;

// Moves the build tree's supplied files aside for the lifetime of the guard, so that a program
// that still looked for them there would fail.
class SuppliedFilesOutOfReach {
 public:
  SuppliedFilesOutOfReach() : aside_(fs::path(KAV5_DATA_DIR).string() + ".aside") {
    fs::rename(KAV5_DATA_DIR, aside_);
  }
  ~SuppliedFilesOutOfReach() { fs::rename(aside_, KAV5_DATA_DIR); }
  SuppliedFilesOutOfReach(const SuppliedFilesOutOfReach&) = delete;
  SuppliedFilesOutOfReach& operator=(const SuppliedFilesOutOfReach&) = delete;

 private:
  fs::path aside_;
};

TEST_F(InstalledTree, PlaysAGameFromAnyFolderWithItsFilesInTheDataHome) {
  const fs::path base = FreshDirectory("player");
  const fs::path home = base / "home", elsewhere = base / "elsewhere";
  fs::create_directories(home);
  fs::create_directories(elsewhere);
  const SuppliedFilesOutOfReach guard;

  // A move, the computer's reply, F3 saves, F4 prints, F1 quits.
  std::string output;
  const int status = RunInstalled("kavenzo5", "--headless --keys-text '<Enter><Up><Enter><F3><F4><F1>'",
                                  elsewhere, "HOME=" + home.string(), &output);
  ASSERT_EQ(status, 0) << output;
  const fs::path files = home / ".local" / "share" / "kavenzo5";
  const std::set<std::string> supplied = FileNames(Root() / "share" / "kavenzo5");
  EXPECT_GE(supplied.size(), 50u);
  const std::set<std::string> written = FileNames(files);
  for (const std::string& name : supplied) EXPECT_TRUE(written.count(name)) << name;
  EXPECT_TRUE(written.count("kav5.sav"));
  EXPECT_TRUE(written.count("lpt1.txt"));
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "the folder the program was started in stays untouched";

  // XDG_DATA_HOME moves the player's folder; a relative one is ignored, as the XDG rules say.
  const fs::path xdg = base / "xdg";
  ASSERT_EQ(RunInstalled("kavenzo5", "--headless --keys-text '<Enter><F3><F1>'", elsewhere,
                         "HOME=" + home.string() + " XDG_DATA_HOME=" + xdg.string(), &output),
            0)
      << output;
  EXPECT_TRUE(fs::exists(xdg / "kavenzo5" / "kav5.sav"));
  ASSERT_EQ(RunInstalled("kavenzo5", "--headless --keys-text '<Enter><F1>'", elsewhere,
                         "HOME=" + home.string() + " XDG_DATA_HOME=relative", &output),
            0)
      << output;
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // Without HOME there is no folder to play in: a usage error that names --dir, nothing written.
  EXPECT_EQ(RunInstalled("kavenzo5", "--headless --keys-text '<Enter><F1>'", elsewhere, "", &output), 2);
  EXPECT_NE(output.find("--dir"), std::string::npos) << output;
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // --help says where the player's files and the supplied files are.
  ASSERT_EQ(RunInstalled("kavenzo5", "--help", elsewhere, "HOME=" + home.string(), &output), 0);
  EXPECT_NE(output.find(files.string()), std::string::npos) << output;
  EXPECT_NE(output.find((Root() / "share" / "kavenzo5").string()), std::string::npos) << output;

  // The tool reads the installed data file.
  ASSERT_EQ(RunInstalled("kav5tool",
                         "eval --board ---------------------------OX------XO--------------------------- "
                         "--side B --empties 60",
                         elsewhere, "HOME=" + home.string(), &output),
            0)
      << output;
  EXPECT_EQ(output.rfind("value ", 0), 0u) << output;
}

TEST_F(InstalledTree, NoBinaryHoldsAPathOfTheBuildMachine) {
  for (const auto& entry : fs::directory_iterator(Root() / "bin")) {
    const std::string bytes = ReadBytes(entry.path());
    ASSERT_FALSE(bytes.empty()) << entry.path();
    for (const std::string& path : {std::string(KAV5_SOURCE_DIR), std::string(KAV5_BUILD_DIR)}) {
      EXPECT_EQ(bytes.find(path), std::string::npos) << entry.path().filename() << " holds " << path;
    }
  }
}

// What a desktop needs: the entry, the icons at every size of the theme (PNGs of that size), the
// manual pages and the AppStream metadata.
TEST_F(InstalledTree, InstallsTheDesktopFiles) {
  const fs::path share = Root() / "share";
  EXPECT_TRUE(fs::exists(share / "applications" / "net.kavenzo.kavenzo5.desktop"));
  EXPECT_TRUE(fs::exists(share / "metainfo" / "net.kavenzo.kavenzo5.metainfo.xml"));
  EXPECT_TRUE(fs::exists(share / "man" / "man6" / "kavenzo5.6.gz"));
  EXPECT_TRUE(fs::exists(share / "man" / "man6" / "kav5tool.6.gz"));
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = ReadBytes(share / "icons" / "hicolor" / folder / "apps" / "kavenzo5.png");
    ASSERT_GE(png.size(), 24u) << folder;
    EXPECT_EQ(png.substr(1, 3), "PNG") << folder;
    // IHDR: width and height, big-endian, at bytes 16 and 20.
    const auto word = [&](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), size) << folder;
    EXPECT_EQ(word(20), size) << folder;
  }
}

}  // namespace
}  // namespace kav5::test

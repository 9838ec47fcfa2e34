// A program killed while it saves leaves the old file or the new one, never a mix: a forked child
// rewrites a large saved game through the platform's file layer and is killed with SIGKILL at
// random moments, from before the write starts to after it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/reliability/program_run.h"

namespace kav5::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 12));
  return bytes;
}

// Forks a child that signals through a pipe and then rewrites `name` with `bytes`. Returns its
// pid once it is about to write.
pid_t StartWriter(const fs::path& dir, const std::vector<uint8_t>& bytes) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    const Files files(dir);
    const char go = 'g';
    if (::write(ready[1], &go, 1) != 1) ::_exit(2);
    try {
      files.WriteBytes("kav5.sav", bytes);
    } catch (const FileError&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char go = 0;
  if (::read(ready[0], &go, 1) != 1) go = 0;
  ::close(ready[0]);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

TEST(KilledSave, LeavesTheOldOrTheNewFileAtEveryKillPoint) {
  const fs::path dir = ReliabilityDirectory("killed-save");
  const Files files(dir);
  // Sizes differ, so a mix of the two could not pass for either.
  const std::vector<uint8_t> old_bytes = Pattern(3 << 20, 1), new_bytes = Pattern(4 << 20, 2);
  files.WriteBytes("kav5.sav", old_bytes);

  // How long a whole rewrite takes here (the quickest of three), so that the kill points span it
  // and a little beyond.
  double quickest = 1e9;
  for (int trial = 0; trial < 3; ++trial) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartWriter(dir, trial % 2 == 0 ? new_bytes : old_bytes);
    ASSERT_GT(pid, 0);
    const int status = WaitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    quickest =
        std::min(quickest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ASSERT_EQ(files.ReadBytes("kav5.sav"), new_bytes);
  files.WriteBytes("kav5.sav", old_bytes);

  std::mt19937 random(12345);
  std::uniform_real_distribution<double> when(0, quickest * 1.1);
  int old_seen = 0, new_seen = 0, killed = 0;
  constexpr int kKillPoints = 120;
  for (int k = 0; k < kKillPoints; ++k) {
    const pid_t pid = StartWriter(dir, new_bytes);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(when(random)));
    ::kill(pid, SIGKILL);
    const int status = WaitFor(pid);
    if (WIFSIGNALED(status)) ++killed;

    const std::vector<uint8_t> now = files.ReadBytes("kav5.sav");
    if (now == old_bytes) {
      ++old_seen;
    } else if (now == new_bytes) {
      ++new_seen;
      files.WriteBytes("kav5.sav", old_bytes);
    } else {
      FAIL() << "kill point " << k << ": kav5.sav is neither the old nor the new file (" << now.size()
             << " bytes)";
    }
    // What a killed write leaves behind is a temporary file of its own name, never "kav5.sav".
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name == "kav5.sav") continue;
      EXPECT_EQ(name.rfind(".kav5.sav.", 0), 0u) << name;
      fs::remove(entry.path());
    }
  }
  // The kill points did fall both before and after the rename.
  EXPECT_GE(killed, kKillPoints / 4);
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);
  RecordProperty("killed", killed);
  RecordProperty("old", old_seen);
  RecordProperty("new", new_seen);
  std::printf("kill points: %d killed, %d left the old file, %d the new one\n", killed, old_seen, new_seen);
}

// What a killed save left behind is removed when the program next starts; a file of the user's
// that only looks alike stays.
TEST(KilledSave, TheNextStartRemovesTheLeftTemporaryFile) {
  const fs::path dir = ReliabilityDirectory("killed-save-start");
  std::string left = (dir / TemporaryNamePattern("kav5.sav")).string();
  const int fd = ::mkstemp(left.data());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "half", 4), 4);
  ::close(fd);
  WriteWholeFile(dir / ".notes.txt.a1B2c3", "the user's");

  ProgramRun run;
  run.dir = dir;
  run.keys = "<text at>";
  const ProgramResult r = RunProgram(run);
  EXPECT_EQ(r.exit_status, 3) << r.stderr_text;
  EXPECT_FALSE(fs::exists(left)) << left;
  EXPECT_EQ(ReadWholeFile(dir / ".notes.txt.a1B2c3"), "the user's");
}

}  // namespace
}  // namespace kav5::test

// Runs kavenzo5 --headless as a child process and collects what it left behind.
#include "testkit/headless_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kav5::test {
namespace {

// Splits on '\n' and drops one trailing '\r' per line, so CRLF text reads like LF text. Empty
// lines in the middle are kept, but a final piece is added only when it is non-empty: "a\r\nb"
// gives {"a", "b"}, and "a\n\n" gives {"a", ""}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Runs `args` with stdout discarded and stderr into `stderr_path`; returns the exit status, or
// 128 + the signal number when the program was killed.
int RunProcess(const std::vector<std::string>& args, const std::filesystem::path& stderr_path) {
  std::vector<char*> argv;
  // execve's argument array is char* const[]. The strings stay owned by args, which lives until
  // the child has been started and waited for.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // environ hands the child this process's own environment.
  const pid_t pid = StartQuietChild(argv.data(), environ, stderr_path.c_str());
  int status = 0;
  // Retried while waitpid fails, for instance when a signal interrupts it, so a status is always
  // collected for pid.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 reports 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// The child points stderr at the truncated file and stdin and stdout at /dev/null, then execs. If
// execve returns, _exit(127) ends the child without running the parent's atexit handlers or
// flushing its stdio buffers. If either open fails, that descriptor stays inherited.
int StartQuietChild(char* const argv[], char* const envp[], const char* stderr_file) {
  const pid_t pid = ::fork();
  // Only the parent can see a fork failure, and it throws there.
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int err = ::open(stderr_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    if (err >= 0) ::dup2(err, 2);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
    }
    ::execve(argv[0], argv, envp);
    ::_exit(127);
  }
  return pid;
}

// Lays out base/work, base/shots, base/events.txt and base/stderr.txt in a fresh directory, writes
// the run's files into work, then runs the program and waits for it. The returned paths stay
// readable until the test process ends.
HeadlessResult RunHeadless(const HeadlessRun& run) {
  HeadlessResult result;
  const std::filesystem::path base = FreshDirectory("run");
  result.dir = base / "work";
  result.shots = base / "shots";
  std::filesystem::create_directories(result.dir);
  std::filesystem::create_directories(result.shots);
  // Written before the program starts, so it finds them in its working directory. Each name is
  // relative to work.
  for (const auto& [name, contents] : run.files) WriteWholeFile(result.dir / name, contents);
  std::vector<std::string> args = {
      KAV5_EXE,     "--headless",          "--dir",       result.dir.string(),
      "--data-dir", KAV5_DATA_DIR,         "--keys-text", run.keys,
      "--shots",    result.shots.string(), "--events",    (base / "events.txt").string()};
  // Extra arguments follow the fixed ones, so they come last on the command line.
  args.insert(args.end(), run.extra_args.begin(), run.extra_args.end());
  const std::filesystem::path stderr_path = base / "stderr.txt";
  result.exit_status = RunProcess(args, stderr_path);
  // Read after the child has exited, so the file holds everything the program wrote to stderr.
  result.stderr_text = ReadWholeFile(stderr_path);
  return result;
}

// A shot that was never taken yields an empty list, not an error.
std::vector<std::string> HeadlessResult::Screen(const std::string& name) const {
  const std::filesystem::path path = shots / (name + ".txt");
  if (!std::filesystem::exists(path)) return {};
  return SplitLines(ReadWholeFile(path));
}

std::string HeadlessResult::Row(const std::string& name, int row) const {
  const std::vector<std::string> lines = Screen(name);
  // Rows are 1-based. Any row outside the lines read, including a missing screen, gives an empty
  // string.
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(row - 1)];
}

std::string HeadlessResult::File(const std::string& name) const {
  return ReadWholeFile(dir / name);
}

bool HeadlessResult::HasFile(const std::string& name) const {
  return std::filesystem::exists(dir / name);
}

std::vector<std::string> HeadlessResult::Events() const {
  // events.txt sits in base beside the shots folder, so it is found through the shots folder's
  // parent.
  return SplitLines(ReadWholeFile(shots.parent_path() / "events.txt"));
}

int HeadlessResult::Beeps() const {
  int beeps = 0;
  // Only lines exactly equal to "beep" count.
  for (const std::string& line : Events()) beeps += line == "beep" ? 1 : 0;
  return beeps;
}

}  // namespace kav5::test

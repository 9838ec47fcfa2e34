// The child-process runner of the reliability tests.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testkit/headless_run.h"
#include "tests/reliability/program_run.h"

namespace kav5::test {

// Each call returns a new directory from FreshDirectory, so runs played side by side by the
// long-run test's two threads never share a working folder.
std::filesystem::path ReliabilityDirectory(const std::string& hint) {
  return FreshDirectory(hint);
}

// Copies only the regular files of the build's data directory, skipping subdirectories and every
// file whose name equals an entry of left_out; a left-out name that is not there matches nothing
// and is ignored.
std::filesystem::path SuppliedFilesWithout(const std::vector<std::string>& left_out) {
  const std::filesystem::path dir = FreshDirectory("supplied");
  for (const auto& entry : std::filesystem::directory_iterator(KAV5_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    bool skip = !entry.is_regular_file();
    for (const std::string& out : left_out) skip = skip || name == out;
    if (!skip) std::filesystem::copy_file(entry.path(), dir / name);
  }
  return dir;
}

// Splits NAME.txt of the shots folder into lines, dropping a CR before each LF, and returns line
// `row` counted from 1; a row below 1 or past the last line gives an empty string.
std::string ProgramResult::Row(const std::string& name, int row) const {
  std::istringstream in(ReadWholeFile(shots / (name + ".txt")));
  std::string line;
  for (int k = 1; std::getline(in, line); ++k) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (k == row) return line;
  }
  return {};
}

ProgramResult RunProgram(const ProgramRun& run) {
  ProgramResult result;
  std::filesystem::create_directories(run.dir);
  // Every run gets its own base folder for its shots and its stderr file, so two runs started at
  // once cannot overwrite each other's screens.
  const std::filesystem::path base = FreshDirectory("child");
  result.shots = base / "shots";
  std::filesystem::create_directories(result.shots);
  const std::filesystem::path stderr_path = base / "stderr.txt";

  std::vector<std::string> args = {
      KAV5_EXE,     "--headless",
      "--dir",      run.dir.string(),
      "--data-dir", run.data_dir.empty() ? std::string(KAV5_DATA_DIR) : run.data_dir.string(),
      "--shots",    result.shots.string()};
  // The key script is the text, unless the extra arguments name a script file.
  if (std::find(run.extra_args.begin(), run.extra_args.end(), "--keys") == run.extra_args.end()) {
    // The key text goes before the extra arguments, so those arguments come last on the command
    // line.
    args.insert(args.end(), {"--keys-text", run.keys});
  }
  args.insert(args.end(), run.extra_args.begin(), run.extra_args.end());
  std::vector<char*> argv;
  // The argv pointers point into the strings of args, so args must outlive the start of the child
  // and must not grow after this loop.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Everything the child needs is made before the fork: the long-run test starts children from
  // several threads, and a child of a threaded process may only make async-signal-safe calls.
  std::vector<std::string> environment;
  // Copies the inherited environment but drops any entry whose name is set in run.environment,
  // which is then appended; the prefix test on "NAME=" keeps "NAMEX=..." while dropping
  // "NAME=...", so each overridden name appears once.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    bool replaced = false;
    for (const auto& [name, value] : run.environment) replaced = replaced || text.rfind(name + "=", 0) == 0;
    if (!replaced) environment.push_back(text);
  }
  for (const auto& [name, value] : run.environment) environment.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string stderr_file = stderr_path.string();

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = StartQuietChild(argv.data(), envp.data(), stderr_file.c_str());

  int status = 0;
  struct rusage usage {};
  for (;;) {
    // WNOHANG makes this a poll, so the loop can watch the clock; wait4 also fills usage with the
    // child's resource use, from which the peak memory is read. After SIGKILL the loop keeps
    // polling until the killed child is reaped.
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The flag makes the kill happen once, however many more polls the dying child takes.
    if (!result.timed_out && elapsed > run.timeout_seconds) {
      result.timed_out = true;
      ::kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_rss_kb = usage.ru_maxrss;
  // A timed-out run reports -1 rather than the 128 + 9 its SIGKILL would otherwise give.
  if (result.timed_out) {
    result.exit_status = -1;
  } else if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.exit_status = 128 + WTERMSIG(status);
  }
  result.stderr_text = ReadWholeFile(stderr_path);
  return result;
}

}  // namespace kav5::test

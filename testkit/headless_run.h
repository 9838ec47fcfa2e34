// Runs the real program headless from a key script, in a fresh working directory, and reads back
// what it showed and wrote. Used by every scenario test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/files.h"

namespace kav5::test {

struct HeadlessRun {
  // Key script in the token syntax of --keys-text, e.g. "<Enter><Right><Enter><text a><F1>".
  std::string keys;
  std::vector<std::string> extra_args;  // e.g. {"--cga"}, {"--seed", "7"}, {"--clock", "23:59:50"}
  // Files to place in the working directory before the run (name -> contents), on top of the
  // supplied files the program copies there itself.
  std::vector<std::pair<std::string, std::string>> files;
};

struct HeadlessResult {
  int exit_status = -1;
  std::string stderr_text;
  std::filesystem::path dir;    // the working directory (kept until the test process ends)
  std::filesystem::path shots;  // the shots folder

  // NAME.txt written by <text NAME>: 25 lines of 80 characters (UTF-8). Empty when missing.
  std::vector<std::string> Screen(const std::string& name) const;
  // One row (1..25) of a <text NAME> screen.
  std::string Row(const std::string& name, int row) const;
  std::string File(const std::string& name) const;  // a file of the working directory, as bytes
  bool HasFile(const std::string& name) const;
  std::vector<std::string> Events() const;  // lines of the --events file ("beep", ...)
  int Beeps() const;
};

HeadlessResult RunHeadless(const HeadlessRun& run);

// Starts the program argv[0] with `envp`, stdin and stdout on /dev/null and stderr into the file
// `stderr_file`; returns its process id. The child makes only async-signal-safe calls, so callers
// on several threads may use it when they build every argument before the call.
int StartQuietChild(char* const argv[], char* const envp[], const char* stderr_file);

}  // namespace kav5::test

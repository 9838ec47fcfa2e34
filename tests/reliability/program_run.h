// Runs the real program as a child process for the reliability tests: with a chosen data
// directory (so a supplied file can be truly missing), extra environment variables (the write
// failure hook), a time limit (a hang is a failure, not a stuck test), and the child's peak
// memory from wait4's resource usage.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testkit/files.h"

// Whether this build runs under AddressSanitizer, whose memory use says nothing of the program's.
#if defined(__SANITIZE_ADDRESS__)
#define KAV5_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAV5_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KAV5_ADDRESS_SANITIZER
#define KAV5_ADDRESS_SANITIZER 0
#endif

namespace kav5::test {

struct ProgramRun {
  std::filesystem::path dir;       // --dir; created when missing
  std::filesystem::path data_dir;  // --data-dir; empty: the build's supplied files
  std::string keys;                // --keys-text (unless extra_args hold --keys FILE)
  std::vector<std::string> extra_args;
  std::vector<std::pair<std::string, std::string>> environment;  // set in the child only
  double timeout_seconds = 60;
};

struct ProgramResult {
  int exit_status = -1;  // 128 + signal when killed; -1 when it ran out of time
  bool timed_out = false;
  std::string stderr_text;
  long peak_rss_kb = 0;
  double seconds = 0;
  std::filesystem::path shots;  // the folder of <text NAME> and <shot NAME>

  // One row (1..25) of a <text NAME> screen, empty when there is none.
  std::string Row(const std::string& name, int row) const;
};

ProgramResult RunProgram(const ProgramRun& run);

// A fresh empty directory of its own under the test's temporary root.
std::filesystem::path ReliabilityDirectory(const std::string& hint);

// A copy of the build's supplied files in a fresh directory, less the files named.
std::filesystem::path SuppliedFilesWithout(const std::vector<std::string>& left_out);

}  // namespace kav5::test

// The ways the program stops. None of them is an exit() from the middle of a mode: each is an
// exception that unwinds to main(), which restores the terminal or window and exits with the
// status shown.
#pragma once

#include <stdexcept>
#include <string>

namespace kav5 {

// A file that cannot be opened, read or written. main() prints "kavenzo5: <file>: <reason>" and
// exits with status 1. Nothing has been overwritten when it is thrown.
class FileError : public std::runtime_error {
 public:
  FileError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// QuitProgram and every answer that ends the program: status 0.
struct ProgramExit {
  int status = 0;
};

// Headless runs: the program waits for a key and the key script has run out (status 3).
struct ScriptExhausted {};

}  // namespace kav5

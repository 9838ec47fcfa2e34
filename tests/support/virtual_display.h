// An X server without a screen for the tests that need a real window or terminal (Xvfb), and
// the shell commands they run against it (xdotool, import).
#pragma once

#include <sys/types.h>

#include <string>

namespace kav5::test {

// Output of a shell command run against `display`, without its line end; its errors are dropped.
std::string CaptureOnDisplay(const std::string& display, const std::string& command);

// Stops a child: SIGTERM, then SIGKILL when it has not ended within three seconds. Nothing for
// a pid of 0 or less.
void StopChild(pid_t pid);

// Xvfb on a display number of its own, answering clients when Start returns.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() { Stop(); }

  // Starts the server with one screen of `geometry` ("1024x768x24"); an empty string, and the
  // reason in `error`, when it did not start or does not answer.
  std::string Start(const std::string& geometry, std::string* error);
  void Stop();
  const std::string& name() const { return name_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace kav5::test

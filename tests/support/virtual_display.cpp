#include "tests/support/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace kav5::test {

using namespace std::chrono_literals;

std::string CaptureOnDisplay(const std::string& display, const std::string& command) {
  const std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void StopChild(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 150; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

namespace {

// Starts Xvfb on display `number`; its pid, or -1 when the display is taken or the server fails
// (it writes the number to the pipe once it listens, and exits when it cannot).
pid_t StartServer(int number, const std::string& geometry) {
  int report[2];
  if (::pipe(report) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string display = ":" + std::to_string(number), fd = std::to_string(report[1]);
    // -noreset: by default the server resets when its last client leaves (the readiness check,
    // a screenshot), and a client connecting meanwhile is refused.
    ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
             "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(report[1]);
  std::string reported;
  pollfd wait_for{report[0], POLLIN, 0};
  while (::poll(&wait_for, 1, 10000) > 0) {
    char c = 0;
    if (::read(report[0], &c, 1) != 1 || c == '\n') break;
    reported.push_back(c);
  }
  ::close(report[0]);
  if (reported != std::to_string(number)) {
    StopChild(pid);
    return -1;
  }
  return pid;
}

}  // namespace

std::string VirtualDisplay::Start(const std::string& geometry, std::string* error) {
  Stop();
  // Each test process starts from a display number of its own, so that tests running side by
  // side never take the number of a server another test is just stopping (a client could still
  // reach that one for a moment, and then lose it).
  const int first = 100 + static_cast<int>(::getpid() % 800);
  int number = first;
  for (; number < first + 40; ++number) {
    pid_ = StartServer(number, geometry);
    if (pid_ > 0) break;
  }
  if (pid_ <= 0) {
    *error = "Xvfb did not start on any display from :" + std::to_string(first);
    return {};
  }
  name_ = ":" + std::to_string(number);
  // Ready when a client can connect.
  for (int i = 0; i < 250; ++i) {
    if (!CaptureOnDisplay(name_, "xdotool getdisplaygeometry").empty()) return name_;
    std::this_thread::sleep_for(20ms);
  }
  *error = "Xvfb did not answer on " + name_;
  return {};
}

void VirtualDisplay::Stop() {
  StopChild(pid_);
  pid_ = -1;
}

}  // namespace kav5::test

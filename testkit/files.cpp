/*
 * Gives each test process one temporary root, made on first use and removed at exit, and hands out
 * numbered subdirectories under it. It also reads and writes whole files in binary mode.
 */
#include "testkit/files.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kav5::test {
namespace {

// One root per test process, so parallel test executables never share directories. It is
// removed when the process ends, unless KAV5_KEEP_TEST_DIRS is set (to look at what a run left).
class TempRootHolder {
 public:
  TempRootHolder() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
    // directory's path. An unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kav5-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    root_ = pattern;
  }
  ~TempRootHolder() {
    if (std::getenv("KAV5_KEEP_TEST_DIRS") != nullptr) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

const std::filesystem::path& TempRoot() {
  // A function-local static is built on the first call, with thread-safe initialisation, and
  // destroyed at process exit, which is when the root is removed.
  static const TempRootHolder holder;
  return holder.root();
}

}  // namespace

std::filesystem::path FreshDirectory(const std::string& hint) {
  static std::atomic<int> counter{0};
  // The process-wide atomic counter keeps names unique even for equal hints: two calls with "run"
  // give run-1 and run-2.
  const std::filesystem::path dir = TempRoot() / (hint + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A stream that failed to open supplies no characters, so a missing file yields an empty string.
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // close() flushes the data, so checking the stream afterwards catches failures to open, to write
  // and to flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kav5::test

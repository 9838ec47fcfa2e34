#include "tests/menu/menu_test_helpers.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace kav5::test {

std::filesystem::path MenuTestDirectory(const std::string& hint) {
  static std::atomic<int> counter{0};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("kav5-menu-" + std::to_string(::getpid()) + "-" + hint + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kav5::test

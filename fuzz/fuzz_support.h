// Shared pieces of the fuzz targets: the readers that take a file name read the input from a
// file of a private temporary directory, as the program would find it in its working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kav5::fuzz {

// One directory per fuzzing process, removed when it ends.
inline const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kav5-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::error_code ignored; std::filesystem::remove_all(WorkDir(), ignored); });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline void PutFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(WorkDir() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

}  // namespace kav5::fuzz

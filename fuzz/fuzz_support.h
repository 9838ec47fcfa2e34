// Shared pieces of the fuzz targets: the readers that take a file name read the input from a
// file of a private temporary directory, as the program would find it in its working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "testkit/files.h"

namespace kav5::fuzz {

// One directory per fuzzing process, removed when it ends.
inline const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = test::FreshDirectory("fuzz");
  return dir;
}

inline void PutFile(const std::string& name, const uint8_t* data, size_t size) {
  test::WriteWholeFile(WorkDir() / name, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace kav5::fuzz

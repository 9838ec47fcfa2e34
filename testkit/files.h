// Temporary directories and whole files for tests, benchmarks and fuzz targets.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kav5::test {

// A fresh empty directory under this process's temporary root (TMPDIR or /tmp), which is removed
// when the process ends unless KAV5_KEEP_TEST_DIRS is set (to look at what a run left).
std::filesystem::path FreshDirectory(const std::string& hint);

// The whole file as bytes; empty when it is missing or cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Creates or replaces the file with exactly `bytes`; throws std::runtime_error when it cannot.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kav5::test

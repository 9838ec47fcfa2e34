// Small helpers shared by the menu tests: a fresh directory and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace kav5::test {

// A new empty directory under the system's temporary directory, unique within the run.
std::filesystem::path MenuTestDirectory(const std::string& hint);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace kav5::test

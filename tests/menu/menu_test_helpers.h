// Small helpers shared by the menu tests: whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace kav5::test {

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace kav5::test

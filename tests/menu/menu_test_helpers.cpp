/*
 * Thin wrappers that pass whole-file writes and reads for the menu tests on to the testkit file
 * routines.
 */
#include "tests/menu/menu_test_helpers.h"

#include <fstream>
#include <sstream>

#include "testkit/files.h"

namespace kav5::test {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  test::WriteWholeFile(path, bytes);
}

std::string ReadFile(const std::filesystem::path& path) {
  return test::ReadWholeFile(path);
}

}  // namespace kav5::test

// "names.pos": any bytes read as exactly 42 names, and writing them and reading them back keeps
// every name that holds no line end.
#include <cstdlib>

#include "books/book_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  fuzz::PutFile("names.pos", data, size);
  const Files files(fuzz::WorkDir());
  const std::vector<std::string> names = ReadBookNames(files);
  if (names.size() != 42) std::abort();
  WriteBookNames(files, names);
  const std::vector<std::string> again = ReadBookNames(files);
  if (again.size() != 42) std::abort();
  for (size_t i = 0; i < names.size(); ++i) {
    const bool plain = names[i].find_first_of(std::string("\r\n\x1a", 3)) == std::string::npos;
    if (plain && again[i] != names[i]) std::abort();
  }
  return 0;
}

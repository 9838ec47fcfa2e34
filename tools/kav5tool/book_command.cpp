// kav5tool book --book FILE --board B --side S: the opening-book reply for a position.
#include <iostream>

#include "tools/kav5tool/commands.h"

namespace kav5 {

int RunBookCommand(const std::vector<std::string>&) {
  std::cerr << "kav5tool: book: not available yet\n";
  return 2;
}

}  // namespace kav5

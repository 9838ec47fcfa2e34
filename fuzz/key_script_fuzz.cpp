// Key scripts: any text either parses into keys, screenshots and screen dumps with safe names, or
// is refused with a message.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  std::string error;
  const auto items = ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!items) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const ScriptItem& item : *items) {
    if (item.kind == ScriptItem::Kind::Key) {
      if (DescribeKey(item.key).empty()) std::abort();
    } else if (item.name.empty() || item.name.find('/') != std::string::npos || item.name.front() == '.') {
      std::abort();
    }
  }
  return 0;
}

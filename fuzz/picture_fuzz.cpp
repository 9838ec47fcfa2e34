// Picture files: any bytes either decode into a sprite of a legal size whose pixels are
// attributes 0..15 and which encodes back into the same bytes, or are refused with a reason.
#include <cstdlib>
#include <span>
#include <string>

#include "platform/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  std::string error;
  const std::optional<Sprite> sprite = DecodePicture(std::span(data, size), &error);
  if (!sprite) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> bytes = EncodePicture(*sprite);
  if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
  return 0;
}

// Picture files: "KVP1", width and height as 16-bit little-endian words, then one attribute byte
// per pixel, row by row.
#include "platform/picture_file.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/files.h"

namespace kav5 {
namespace {
// The header is the four magic bytes plus two 16-bit words (4 + 2 + 2 = 8).
constexpr size_t kHeaderBytes = 8;
// Encoding and decoding check against the same limits, so any size EncodePicture accepts also
// passes DecodePicture's size check.
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 350;
}  // namespace

std::vector<uint8_t> EncodePicture(const Sprite& sprite) {
  // Writing a picture that could not be read back would only move the fault to the next start.
  if (sprite.width < 1 || sprite.width > kMaxWidth || sprite.height < 1 || sprite.height > kMaxHeight ||
      sprite.pixels.size() != static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height)) {
    throw std::invalid_argument("EncodePicture: bad sprite size");
  }
  std::vector<uint8_t> bytes(kHeaderBytes + sprite.pixels.size());
  // Each dimension is split low byte first: a width of 640 (0x280) is written as 0x80, then 0x02.
  const uint8_t header[kHeaderBytes] = {'K',
                                        'V',
                                        'P',
                                        '1',
                                        static_cast<uint8_t>(sprite.width & 0xFF),
                                        static_cast<uint8_t>(sprite.width >> 8),
                                        static_cast<uint8_t>(sprite.height & 0xFF),
                                        static_cast<uint8_t>(sprite.height >> 8)};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  std::copy(sprite.pixels.begin(), sprite.pixels.end(), bytes.begin() + kHeaderBytes);
  return bytes;
}

std::optional<Sprite> DecodePicture(std::span<const uint8_t> bytes, std::string* error) {
  // The reason is stored only when `error` is non-null, so callers that need just the result may
  // pass nullptr.
  const auto fail = [error](std::string reason) -> std::optional<Sprite> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (bytes.size() < kHeaderBytes || bytes[0] != 'K' || bytes[1] != 'V' || bytes[2] != 'P' ||
      bytes[3] != '1') {
    return fail("not a picture file");
  }
  Sprite sprite;
  // The high byte is promoted to int before the shift, so 0x80 | 0x02 << 8 gives 640 back.
  sprite.width = bytes[4] | bytes[5] << 8;
  sprite.height = bytes[6] | bytes[7] << 8;
  if (sprite.width < 1 || sprite.width > kMaxWidth || sprite.height < 1 || sprite.height > kMaxHeight) {
    return fail("bad picture size " + std::to_string(sprite.width) + "x" + std::to_string(sprite.height));
  }
  const auto count = static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
  // The length must match exactly: a 2x3 picture must be 8 + 6 = 14 bytes, and both shorter and
  // longer input are refused with distinct reasons.
  if (bytes.size() != kHeaderBytes + count) {
    return fail(bytes.size() < kHeaderBytes + count ? "picture data is cut short"
                                                    : "extra bytes after the picture");
  }
  sprite.pixels.assign(bytes.begin() + kHeaderBytes, bytes.end());
  // Attributes are checked after the copy, and any value above 15 rejects the whole picture.
  for (uint8_t attribute : sprite.pixels) {
    if (attribute > 15) return fail("bad attribute " + std::to_string(attribute));
  }
  return sprite;
}

Sprite ReadPictureFile(const Files& files, const std::string& name) {
  const std::vector<uint8_t> bytes = files.ReadBytes(name);  // throws FileError when missing
  std::string error;
  std::optional<Sprite> sprite = DecodePicture(bytes, &error);
  // DecodePicture's reason becomes the FileError text alongside the file name.
  if (!sprite) throw FileError(name, error);
  return std::move(*sprite);
}

void WritePictureFile(const Files& files, const std::string& name, const Sprite& sprite) {
  files.WriteBytes(name, EncodePicture(sprite));
}

}  // namespace kav5

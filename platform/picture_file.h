// Picture files: one captured screen rectangle, as the program loads it into a sprite buffer.
//
// Layout (all integers little-endian):
//   bytes 0-3   magic "KVP1"
//   bytes 4-5   width in pixels (1..640)
//   bytes 6-7   height in pixels (1..350)
//   then        width * height attribute bytes (0..15), row by row from the top-left
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace kav5 {

class Files;

std::vector<uint8_t> EncodePicture(const Sprite& sprite);
// nullopt, with the reason in `error`, for anything that is not a well-formed picture.
std::optional<Sprite> DecodePicture(std::span<const uint8_t> bytes, std::string* error);

// Throws FileError naming the file when it is missing or malformed.
Sprite ReadPictureFile(const Files& files, const std::string& name);
void WritePictureFile(const Files& files, const std::string& name, const Sprite& sprite);

}  // namespace kav5

/*
 * Decodes a PNG with libpng's simplified API into 8-bit RGB and packs each pixel into one integer.
 * Any failure to open or decode returns the default, empty picture.
 */
#include "testkit/png_picture.h"

#include <png.h>

namespace kav5::test {

PngPicture ReadPngPicture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngPicture out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // The format is set between begin_read and finish_read, so libpng converts whatever the file
  // holds to three bytes per pixel, which PNG_IMAGE_SIZE then counts.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < buffer.size(); i += 3) {
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    out.rgb.push_back(static_cast<uint32_t>(buffer[i]) << 16 | static_cast<uint32_t>(buffer[i + 1]) << 8 |
                      buffer[i + 2]);
  }
  return out;
}

}  // namespace kav5::test

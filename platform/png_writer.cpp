/*
 * Saves a frame as an 8-bit palette PNG through libpng. WritePng checks the frame and copies its
 * attributes with each byte masked to 0..15. It then builds one row pointer per pixel row into
 * that copy and opens the file. EncodePng sets the header, sets a 16-entry palette from the
 * frame's 0xRRGGBB colours and writes the rows, with a libpng failure coming back to the setjmp as
 * a message. If encoding or closing fails, WritePng removes the file and throws FileError.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/errors.h"

namespace kav5 {
namespace {

// libpng reports errors by longjmp; this function holds only plain data across the setjmp so no
// destructor is skipped. Returns nullptr on success, otherwise the reason.
const char* EncodePng(std::FILE* file, const Frame& frame, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "cannot start the PNG encoder";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot start the PNG encoder";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "write failed";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // Each 0xRRGGBB colour is split by shifts, and the png_byte cast keeps the low eight bits, so
    // 0xAA5500 gives red 0xAA, green 0x55 and blue 0x00.
    const uint32_t rgb = frame.palette[static_cast<size_t>(i)];
    palette[i].red = static_cast<png_byte>(rgb >> 16);
    palette[i].green = static_cast<png_byte>(rgb >> 8);
    palette[i].blue = static_cast<png_byte>(rgb);
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Frame& frame) {
  const std::string name = path.string();
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0)
    throw FileError(name, "no picture to write");
  // Attributes above 15 cannot occur in a frame; masking keeps the PNG valid whatever happens.
  std::vector<png_byte> pixels(frame.pixels, frame.pixels + static_cast<size_t>(frame.width * frame.height));
  for (png_byte& p : pixels) p &= 15;
  // The row pointers point into `pixels`, which must stay alive until EncodePng returns; row y
  // starts at y * width, so row 2 of a 640-wide frame starts at byte 1280.
  std::vector<png_bytep> rows(static_cast<size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y)
    rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y * frame.width);

  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) throw FileError(name, std::strerror(errno));
  const char* failure = EncodePng(file, frame, rows.data());
  // The file is closed even after an encoding failure, and a failed close counts as a write
  // failure because buffered bytes may not have reached the file.
  const bool closed = std::fclose(file) == 0;
  if (failure != nullptr || !closed) {
    std::remove(name.c_str());
    throw FileError(name, failure != nullptr ? failure : "write failed");
  }
}

}  // namespace kav5

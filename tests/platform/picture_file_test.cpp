// Picture files: what is written reads back as the same sprite; anything malformed is refused
// with a reason, and reading it from disk names the file.
#include "platform/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

// The header is the four magic bytes, then width and height as 16-bit little-endian values; for
// example, width 67 gives the bytes 67, 0.
std::vector<uint8_t> Header(int width, int height) {
  return {'K',
          'V',
          'P',
          '1',
          static_cast<uint8_t>(width & 0xFF),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height & 0xFF),
          static_cast<uint8_t>(height >> 8)};
}

// Draws a filled circle and some text, then captures an inclusive rectangle: x 264..330 and y
// 125..159 make 67 by 35 pixels.
TEST(PictureFile, EncodeDecodeRoundTripOfACapturedRectangle) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Circle(286, 142, 18, 3, 0.8);
  screen.Paint(286, 142, 2, 3);
  screen.Locate(10, 35);
  screen.Print("Quimbas");
  const Sprite sprite = screen.Get(264, 125, 330, 159);

  const std::vector<uint8_t> bytes = EncodePicture(sprite);
  // One byte per pixel after the 8-byte header: 8 + 67*35 = 2353 bytes.
  ASSERT_EQ(bytes.size(), 8u + 67u * 35u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), Header(67, 35));
  std::string error;
  const std::optional<Sprite> decoded = DecodePicture(bytes, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 67);
  EXPECT_EQ(decoded->height, 35);
  EXPECT_EQ(decoded->pixels, sprite.pixels);

  // The largest picture, a whole EGA page, round-trips too.
  const Sprite page = screen.Get(0, 0, 639, 349);
  // A null error pointer is accepted; a 640x350 page is the largest size the decoder allows.
  EXPECT_EQ(DecodePicture(EncodePicture(page), nullptr)->pixels, page.pixels);
}

TEST(PictureFile, MalformedPicturesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A valid 2x2 picture: the header plus four attribute bytes.
  std::vector<uint8_t> good = Header(2, 2);
  good.insert(good.end(), {1, 2, 3, 4});
  std::vector<Case> cases = {
      {"empty", {}},
      {"header cut short", {'K', 'V', 'P', '1', 2, 0}},
      {"wrong magic", {'K', 'V', 'P', '2', 1, 0, 1, 0, 0}},
      {"zero width", Header(0, 1)},
      {"zero height", Header(1, 0)},
      {"too wide", Header(641, 1)},
      {"too high", Header(1, 351)},
      {"pixels missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"extra bytes", good},
      {"attribute above 15", good},
  };
  // Cases 8 and 9 start as copies of the valid picture and are changed here by index: one gains a
  // trailing byte, and the other's last pixel becomes 16, outside 0..15. Reordering the list would
  // break this.
  cases[8].bytes.push_back(0);
  cases[9].bytes.back() = 16;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The unchanged valid picture decodes, showing the refusals above come from the defects.
  EXPECT_TRUE(DecodePicture(good, nullptr));
}

TEST(PictureFile, EncodingASpriteThatCouldNotBeReadBackIsRefused) {
  // Encoding refuses sprites that decoding would reject: zero size, a width over 640, and a pixel
  // count that does not match width*height (3 for 2x2).
  EXPECT_THROW(EncodePicture(Sprite{}), std::invalid_argument);
  EXPECT_THROW(EncodePicture(Sprite{641, 1, std::vector<uint8_t>(641, 0)}), std::invalid_argument);
  EXPECT_THROW(EncodePicture(Sprite{2, 2, {0, 0, 0}}), std::invalid_argument);
}

TEST(PictureFile, FilesRoundTripAndErrorsNameTheFile) {
  const Files files(test::FreshDirectory("pictures"));
  // Includes the extreme attributes 0 and 15.
  const Sprite sprite{3, 2, {0, 1, 2, 13, 14, 15}};
  WritePictureFile(files, "foot5.ega", sprite);
  EXPECT_EQ(ReadPictureFile(files, "foot5.ega").pixels, sprite.pixels);

  // A missing file must raise a FileError whose file() is the name as passed, not a full path.
  try {
    (void)ReadPictureFile(files, "missing.ega");
    FAIL() << "no error for a missing file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "missing.ega");
  }

  // Only six bytes, so the header is cut short; the FileError must name the file and give a
  // reason.
  files.WriteBytes("bad.ega", std::vector<uint8_t>{'K', 'V', 'P', '1', 9, 0});
  try {
    (void)ReadPictureFile(files, "bad.ega");
    FAIL() << "no error for a malformed file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "bad.ega");
    EXPECT_FALSE(error.reason().empty());
  }
}

}  // namespace
}  // namespace kav5

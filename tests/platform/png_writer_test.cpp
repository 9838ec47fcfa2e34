// Screenshots: the PNG holds the shown page at the mode's own resolution with its palette.
#include "platform/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/errors.h"
#include "platform/screen.h"
#include "testkit/headless_run.h"
#include "testkit/png_picture.h"

namespace kav5 {
namespace {

// The same Screen is reused: after the mode switches to CGA, the corner is expected to be black
// even though the EGA background showed colour 1.
TEST(WritePng, NativeResolutionWithThePaletteApplied) {
  const std::filesystem::path dir = test::FreshDirectory("png");
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.SetColor(4, 1);
  screen.PSet(3, 2, 4);
  // The palette changes after the pixel is drawn, so the expected colour shows that attribute 4 is
  // mapped through the palette when the PNG is written.
  screen.SetPalette(4, 27);
  WritePng(dir / "ega.png", screen.CurrentFrame());
  const test::PngPicture ega = test::ReadPngPicture(dir / "ega.png");
  ASSERT_EQ(ega.width, 640);
  ASSERT_EQ(ega.height, 350);
  // Pixels are in row order, 640 per row, so pixel (3,2) is at index 2*640+3 = 1283.
  EXPECT_EQ(ega.rgb[2 * 640 + 3], EgaColourRgb(27));
  EXPECT_EQ(ega.rgb[0], 0x0000AAu);  // background: palette entry 0 shows colour 1

  screen.SetScreenMode(ScreenMode::Cga);
  screen.PSet(639, 199, 1);
  WritePng(dir / "cga.png", screen.CurrentFrame());
  const test::PngPicture cga = test::ReadPngPicture(dir / "cga.png");
  ASSERT_EQ(cga.width, 640);
  ASSERT_EQ(cga.height, 200);
  // (639,199) is the last pixel of a 640x200 page, so it is rgb.back().
  EXPECT_EQ(cga.rgb.back(), 0xFFFFFFu);
  EXPECT_EQ(cga.rgb.front(), 0x000000u);
}

TEST(WritePng, AnUnwritablePlaceIsAFileError) {
  Screen screen;
  const std::filesystem::path path = test::FreshDirectory("png") / "no such dir" / "a.png";
  // The parent directory does not exist, so the write fails, and the next check expects no file to
  // be left behind.
  EXPECT_THROW(WritePng(path, screen.CurrentFrame()), FileError);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kav5

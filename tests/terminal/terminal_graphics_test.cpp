// The terminal's pixel modes: what the terminal's replies choose, where the image goes, and the
// images themselves, decoded back and compared with the page they show.
#include "platform/terminal_graphics.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kav5 {
namespace {

// Each case pairs what a terminal answered with the mode chosen: a kitty graphics reply of OK
// gives Kitty whatever the device attributes say, and otherwise a 4 among the attributes after the
// first number gives Sixel, so 62;1;22;44 stays Cells.
TEST(TerminalGraphics, RepliesChooseKittyThenSixelThenCells) {
  const struct {
    const char* replies;
    TerminalGraphics mode;
  } cases[] = {
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c", TerminalGraphics::Kitty},
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", TerminalGraphics::Kitty},
      {"\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c", TerminalGraphics::Sixel},
      {"\x1b[?4;6c", TerminalGraphics::Cells},  // 4 as the terminal's class, not a feature
      {"\x1b[?62;1;22;44c", TerminalGraphics::Cells},
      {"\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?1;2c", TerminalGraphics::Cells},
      {"", TerminalGraphics::Cells},  // no answer before the timeout
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GraphicsFromReplies(c.replies), c.mode) << testing::PrintToString(std::string(c.replies));
  }
  // The replies count as complete once the device attributes reply has its closing c; without it,
  // the reading goes on.
  EXPECT_TRUE(RepliesComplete("\x1b[6;20;10t\x1b[?62;4c"));
  EXPECT_FALSE(RepliesComplete("\x1b[6;20;10t\x1b[?62;4"));
}

// A cell size report (6;17;9) wins over the window size (4;700;800). Without it, the window's
// pixels are divided by the 40 rows and 100 columns: 680 / 40 = 17 high, 900 / 100 = 9 wide.
TEST(TerminalGraphics, CellSizeFromEitherReply) {
  EXPECT_EQ(CellPixelsFromReplies("\x1b[4;700;800t\x1b[6;17;9t\x1b[?1c", 40, 100), (CellPixels{9, 17}));
  EXPECT_EQ(CellPixelsFromReplies("\x1b[4;680;900t\x1b[?1c", 40, 100), (CellPixels{9, 17}));
  EXPECT_EQ(CellPixelsFromReplies("\x1b[?1c", 40, 100), std::nullopt);
}

// The arguments are TMUX, STY and TERM. Empty TMUX or STY counts as unset (the last-but-one case).
// A TERM naming screen or tmux is enough without either.
TEST(TerminalGraphics, MultiplexersKeepToCells) {
  EXPECT_TRUE(InsideMultiplexer("/tmp/tmux-1/default,1,0", nullptr, "xterm"));
  EXPECT_TRUE(InsideMultiplexer(nullptr, "1234.pts-0", "xterm"));
  EXPECT_TRUE(InsideMultiplexer(nullptr, nullptr, "screen-256color"));
  EXPECT_TRUE(InsideMultiplexer("", "", "tmux-256color"));
  EXPECT_FALSE(InsideMultiplexer("", nullptr, "xterm-256color"));
  EXPECT_FALSE(InsideMultiplexer(nullptr, nullptr, nullptr));
}

TEST(TerminalGraphics, ImageIsTheLargest4By3ThatLeavesTheLastRowFree) {
  // 100x40 cells of 10x20: 39 rows free = 780 pixels high -> 780 high, 1040 wide: too wide for
  // 1000, so 750 wide at most -> 740 high (whole cells of 20), 986 wide.
  const std::optional<ImagePlacement> place = PlaceImage(40, 100, {10, 20});
  ASSERT_TRUE(place);
  EXPECT_EQ(place->height_px, 740);
  EXPECT_EQ(place->width_px, 986);
  EXPECT_EQ(place->rows, 37);
  EXPECT_EQ(place->columns, 99);
  EXPECT_EQ(place->top, 1);
  EXPECT_EQ(place->left, 0);
  EXPECT_LE(place->top + place->rows, 39) << "the last row stays free";
  // 25x80 cells of 10x20 leave 24 rows, 480 pixels high, for an image 640 wide that fits the 800
  // available.
  EXPECT_EQ(PlaceImage(25, 80, {10, 20})->height_px, 480);
  // 200x400 cells would allow 3980 pixels high, but the height stops at 960.
  EXPECT_EQ(PlaceImage(200, 400, {10, 20})->height_px, 960) << "at most twice 640x480";
  // 12 rows of 16 leave 11 rows, 176 pixels, under the 240 needed.
  EXPECT_EQ(PlaceImage(12, 40, {8, 16}), std::nullopt) << "not even 320x240";
  EXPECT_EQ(PlaceImage(40, 100, {0, 0}), std::nullopt);
}

TEST(TerminalGraphics, ACellOfTheImagePointsAtThePagePixelUnderItsMiddle) {
  // 986x740 pixels at cell (1, 0) of 10x20: page x = (10c + 5) * 640 / 986, y = (20r + 10) * 350 / 740.
  const ImagePlacement place = *PlaceImage(40, 100, {10, 20});
  const struct {
    int row, column;
    std::optional<PagePoint> point;
  } cases[] = {
      {1, 0, PagePoint{3, 4}},       {1, 98, PagePoint{639, 4}}, {37, 98, PagePoint{639, 345}},
      {20, 49, PagePoint{321, 184}}, {0, 10, std::nullopt},      {38, 10, std::nullopt},
      {10, 99, std::nullopt},
  };
  // Traced for cell (20, 49), the image's row 19: y = 390 * 350 / 740 = 184, x = 495 * 640 / 986 =
  // 321. Row 0 lies above the image, row 38 below it, and column 99 past its 99 columns (0..98).
  for (const auto& c : cases) {
    EXPECT_EQ(PagePointAtCell(place, {10, 20}, 640, 350, c.row, c.column), c.point)
        << c.row << "," << c.column;
  }
}

// Decodes a sixel image into colour register numbers, width x height (-1 where nothing was set).
std::vector<int> DecodeSixel(const std::string& data, int width, int height) {
  // Decoding starts after the q that ends the sixel introducer.
  std::vector<int> pixels(static_cast<size_t>(width * height), -1);
  const size_t start = data.find('q');
  int x = 0, band = 0, colour = 0;
  for (size_t i = start + 1; i < data.size(); ++i) {
    const char c = data[i];
    const auto number = [&]() {
      int value = 0;
      while (i + 1 < data.size() && std::isdigit(static_cast<unsigned char>(data[i + 1])))
        value = value * 10 + (data[++i] - '0');
      return value;
    };
    // The raster attributes carry up to four numbers separated by semicolons, all skipped.
    if (c == '"') {
      for (int k = 0; k < 4; ++k) {
        number();
        if (data[i + 1] == ';') ++i;
      }
    } else if (c == '#') {
      // The register number stays selected after a definition's parameters are skipped.
      colour = number();
      if (data[i + 1] == ';') {  // a definition: skip it
        while (data[i + 1] == ';' || std::isdigit(static_cast<unsigned char>(data[i + 1]))) ++i;
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      band += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      char sixel = c;
      if (c == '!') {
        count = number();
        sixel = data[++i];
      }
      for (int n = 0; n < count; ++n, ++x) {
        for (int k = 0; k < 6; ++k) {
          if (((sixel - '?') >> k & 1) != 0 && band + k < height && x < width) {
            pixels[static_cast<size_t>((band + k) * width + x)] = colour;
          }
        }
      }
    } else if (c == '\x1b') {
      break;
    }
  }
  return pixels;
}

// The page has a colour per row (y % 16) for sixteen bands, with a diagonal in colour 14 over them
// and text near the top-left corner, so rows, columns and colours all vary.
Screen TestPage() {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  for (int y = 0; y < 350; ++y) screen.Line(0, y, 639, y, y % 16);
  screen.Line(0, 0, 639, 349, 14);
  screen.Locate(5, 5);
  screen.Print("Kavenzo");
  return screen;
}

TEST(TerminalGraphics, SixelIsThePageScaledByNearestPixel) {
  Screen screen = TestPage();
  const Frame frame = screen.CurrentFrame();
  const int width = 320, height = 240;
  // Both the whole image and a band of rows 60..100 are encoded. The band decodes from its own
  // top, hence y - first.
  for (const auto& [first, last] : {std::pair{0, 240}, std::pair{60, 100}}) {
    const std::string sixel = EncodeSixel(frame, width, height, first, last);
    // A sixel image is a device control string, opened by ESC P and closed by ESC backslash.
    ASSERT_EQ(sixel.rfind("\x1bP", 0), 0u);
    ASSERT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
    const std::vector<int> decoded = DecodeSixel(sixel, width, last - first);
    int wrong = 0;
    for (int y = first; y < last; ++y) {
      for (int x = 0; x < width; ++x) {
        // Nearest pixel: image row 100 comes from page row 100 * 350 / 240 = 145, and column x
        // from page column 2x.
        const int expected = frame.pixels[(y * 350 / height) * 640 + x * 640 / width];
        if (decoded[static_cast<size_t>((y - first) * width + x)] != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "rows " << first << ".." << last;
  }
  // The registers hold the palette in percent.
  EXPECT_NE(EncodeSixel(frame, width, height, 0, 6).find("#14;2;100;100;33"), std::string::npos);
}

TEST(TerminalGraphics, KittyImageIsTheCompressedPageInChunks) {
  Screen screen = TestPage();
  const Frame frame = screen.CurrentFrame();
  const std::string out = EncodeKitty(frame, 99, 37);
  // A chunk is the control keys and base64 payload between ESC _ G and ESC backslash.
  static const std::regex chunk("\x1b_G([^;]*);([A-Za-z0-9+/=]*)\x1b\\\\");
  std::string data;
  std::vector<std::string> controls;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), chunk); it != std::sregex_iterator(); ++it) {
    controls.push_back((*it)[1]);
    EXPECT_LE((*it)[2].length(), 4096);
    data += (*it)[2];
  }
  ASSERT_GE(controls.size(), 2u);
  // s and v give the page's 640x350 size, and c and r the 99 columns and 37 rows passed in.
  EXPECT_EQ(controls.front(), "a=T,f=24,o=z,s=640,v=350,c=99,r=37,i=1,p=1,C=1,q=2,m=1");
  for (size_t k = 1; k + 1 < controls.size(); ++k) EXPECT_EQ(controls[k], "m=1");
  EXPECT_EQ(controls.back(), "m=0");

  // base64, then zlib: the page's RGB.
  std::string packed;
  // Each base64 character adds six bits, and a byte is taken whenever eight or more are waiting.
  // Four characters, 24 bits, give three bytes.
  int bits = 0, value = 0;
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (const char c : data) {
    if (c == '=') break;
    value = value << 6 | static_cast<int>(digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      packed += static_cast<char>(value >> bits & 0xFF);
    }
  }
  std::vector<unsigned char> rgb(640 * 350 * 3);
  // uncompress reports through size how many bytes it wrote, so the check below proves that the
  // whole page's 672000 bytes came back.
  uLongf size = rgb.size();
  ASSERT_EQ(uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  ASSERT_EQ(size, rgb.size());
  // The first pixel, row 100 column 17, and the last one.
  for (const int at : {0, 640 * 100 + 17, 640 * 349 + 639}) {
    const uint32_t colour = frame.palette[frame.pixels[at]];
    const uint32_t got = uint32_t{rgb[at * 3]} << 16 | uint32_t{rgb[at * 3 + 1]} << 8 | rgb[at * 3 + 2];
    EXPECT_EQ(got, colour) << "pixel " << at;
  }
}

// The renderer keeps what it sent, so the same frame again produces no output.
TEST(PixelRenderer, SendsOnlyTheCellRowsThatChanged) {
  Screen screen = TestPage();
  const ImagePlacement place = *PlaceImage(40, 100, {10, 20});
  PixelRenderer renderer(TerminalGraphics::Sixel);
  const std::string first = renderer.Render(screen.CurrentFrame(), place, {10, 20});
  // The cursor goes to the 1-based row 2, column 1: the placement's top of 1 counted from zero.
  EXPECT_EQ(first.rfind("\x1b[2;1H\x1bP", 0), 0u) << "the whole image from its top-left cell";
  EXPECT_EQ(renderer.Render(screen.CurrentFrame(), place, {10, 20}), "") << "nothing changed";

  // Source row 200 is image row 200 * 740 / 350 = 422.9: rows 423..424, in the cell row
  // 420..439, the 22nd of the image.
  screen.Line(0, 200, 639, 200, 15);
  const std::string band = renderer.Render(screen.CurrentFrame(), place, {10, 20});
  // The band is cell row 21 from the image top at 1, terminal row 23, sent as one cell row: 986
  // wide and 20 high.
  EXPECT_EQ(band.rfind("\x1b[23;1H\x1bP0;1;0q\"1;1;986;20#", 0), 0u) << band.substr(0, 40);

  // A palette change shows everywhere: the whole image again.
  screen.SetPalette(3, 4);
  // The whole image is 740 high again.
  EXPECT_EQ(
      renderer.Render(screen.CurrentFrame(), place, {10, 20}).rfind("\x1b[2;1H\x1bP0;1;0q\"1;1;986;740#", 0),
      0u);
}

}  // namespace
}  // namespace kav5

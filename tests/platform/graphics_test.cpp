// The graphics primitives on the framebuffer: circles and fills that stay inside their border,
// tile patterns, sprites put in every mode, the viewport, and the palette.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace kav5 {
namespace {

// Copies the shown frame, one byte per pixel, row by row, so two copies can be compared for any
// change at all.
std::vector<uint8_t> Page(const Screen& screen) {
  const Frame frame = screen.CurrentFrame();
  return {frame.pixels, frame.pixels + frame.width * frame.height};
}

// The bounding box of the pixels of one attribute.
struct Box {
  // The starting corners lie past any screen in both directions, so the first matching pixel sets
  // all four. If no pixel matches, x2 and y2 stay -1.
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};
Box BoxOf(const Screen& screen, int attribute) {
  Box box;
  for (int y = 0; y < screen.height_px(); ++y) {
    for (int x = 0; x < screen.width_px(); ++x) {
      if (screen.PixelAt(x, y) != attribute) continue;
      box.x1 = std::min(box.x1, x);
      box.x2 = std::max(box.x2, x);
      box.y1 = std::min(box.y1, y);
      box.y2 = std::max(box.y2, y);
    }
  }
  return box;
}

// Checks that everything strictly between the leftmost and rightmost border pixel of each row of
// a convex outline is `inside(x, y)` unless it is border, and everything else is 0.
template <typename Inside>
void ExpectFilledExactlyInside(const Screen& screen, int border, Inside inside) {
  // A row with no border pixel, or with only one, leaves nothing strictly between left and right,
  // so every non-border pixel in it must be 0. A row crossing a concave outline would span a gap
  // the fill never reached, which is why the outline must be convex.
  for (int y = 0; y < screen.height_px(); ++y) {
    int left = -1;
    int right = -1;
    for (int x = 0; x < screen.width_px(); ++x) {
      if (screen.PixelAt(x, y) == border) {
        if (left < 0) left = x;
        right = x;
      }
    }
    for (int x = 0; x < screen.width_px(); ++x) {
      const int pixel = screen.PixelAt(x, y);
      if (pixel == border) continue;
      if (left >= 0 && x > left && x < right) {
        ASSERT_EQ(pixel, inside(x, y)) << "inside at " << x << "," << y;
      } else {
        ASSERT_EQ(pixel, 0) << "leak outside at " << x << "," << y;
      }
    }
  }
}

// x_radius and y_radius are the half-widths the test expects of the bounding box of the drawn
// outline.
struct CircleCase {
  ScreenMode mode;
  int x, y, radius;
  double aspect;
  int x_radius, y_radius;
};

class CircleFill : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleFill, AspectShrinksOneRadiusAndTheFillStaysInside) {
  const CircleCase& c = GetParam();
  Screen screen;
  screen.SetScreenMode(c.mode);
  // CGA pixels hold only 0 or 1, so the border must be attribute 1 there. EGA uses 3 so that fill
  // colour 2 can be told apart from it.
  const int border = c.mode == ScreenMode::Cga ? 1 : 3;
  screen.Circle(c.x, c.y, c.radius, border, c.aspect);
  const Box box = BoxOf(screen, border);
  // The cases show an aspect below 1 shrinking the vertical radius and an aspect above 1 shrinking
  // the horizontal one. At 0.8, 18 gives 14; at 0.45, 17 gives 8 and 10 gives 5; at 2.0, 20 gives
  // 10. Each result is rounded to the nearest pixel, with 4.5 going up.
  EXPECT_EQ(box.x1, c.x - c.x_radius);
  EXPECT_EQ(box.x2, c.x + c.x_radius);
  EXPECT_EQ(box.y1, c.y - c.y_radius);
  EXPECT_EQ(box.y2, c.y + c.y_radius);
  if (c.mode == ScreenMode::Cga) {
    // On CGA the fill and the border are both attribute 1, so the fill has to stop at pixels of
    // its own colour.
    screen.Paint(c.x, c.y, 1, 1);
    ExpectFilledExactlyInside(screen, border, [](int, int) { return 1; });
  } else {
    screen.Draw("P2,3");  // the circle left the graphics point at its centre
    ExpectFilledExactlyInside(screen, border, [](int, int) { return 2; });
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleFill,
                         ::testing::Values(CircleCase{ScreenMode::Ega, 286, 142, 18, 0.8, 18, 14},
                                           CircleCase{ScreenMode::Ega, 286, 142, 10, 0.8, 10, 8},
                                           CircleCase{ScreenMode::Ega, 300, 150, 40, 1.0, 40, 40},
                                           CircleCase{ScreenMode::Ega, 300, 150, 20, 2.0, 10, 20},
                                           CircleCase{ScreenMode::Cga, 286, 82, 17, 0.45, 17, 8},
                                           CircleCase{ScreenMode::Cga, 286, 75, 10, 0.45, 10, 5}));

TEST(TileFill, OneByteTileOnEgaAlternatesAttributesZeroAndOne) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Circle(286, 142, 10, 4, 0.8);
  // 85 is binary 01010101. A one-byte EGA tile fills plane 0 only, bit 7 leftmost, so even x get
  // attribute 0 and odd x get 1.
  const std::array<uint8_t, 1> tile = {85};
  screen.PaintTile(286, 142, tile, 4);
  ExpectFilledExactlyInside(screen, 4, [](int x, int) { return x % 2; });
}

struct TileCase {
  ScreenMode mode;
  std::vector<uint8_t> tile;
  int border;
  std::vector<std::array<int, 8>> rows;  // expected attribute of x mod 8, per y mod rows
};

class TileFill : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileFill, PatternIsAlignedToTheScreenGrid) {
  const TileCase& c = GetParam();
  Screen screen;
  screen.SetScreenMode(c.mode);
  // A box whose border attribute appears in the tile as well: the fill must still finish.
  screen.Line(101, 51, 140, 51, c.border);
  screen.Line(140, 51, 140, 70, c.border);
  screen.Line(140, 70, 101, 70, c.border);
  screen.Line(101, 70, 101, 51, c.border);
  screen.PaintTile(120, 60, c.tile, c.border);
  for (int y = 52; y < 70; ++y) {
    for (int x = 102; x < 140; ++x) {
      // The tile row is picked by y mod the tile height and the column by x mod 8, both on
      // absolute screen coordinates. They are not counted from the seed point (120, 60) or from
      // the box corner.
      const auto& row = c.rows[static_cast<size_t>(y) % c.rows.size()];
      ASSERT_EQ(screen.PixelAt(x, y), row[static_cast<size_t>(x % 8)]) << x << "," << y;
    }
  }
  // One pixel either side of the box on row 60 must stay 0, showing the fill did not leak through
  // the border.
  EXPECT_EQ(screen.PixelAt(100, 60), 0);
  EXPECT_EQ(screen.PixelAt(141, 60), 0);
}

// In the first EGA case, planes 0, 1 and 2 are 0x0F, 0xF0 and 0xFF, and plane 3 is padded with 0.
// The left four pixels therefore have planes 1 and 2 set, giving 2 + 4 = 6, and the right four
// have planes 0 and 2, giving 1 + 4 = 5. Eight bytes make two tile rows of four planes each, and
// the second row sets only bit 7 of plane 3, hence 8 at x mod 8 == 0. The all-ones cases fill with
// the border attribute itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileFill,
    ::testing::Values(
        // CGA: one byte per row, bit 7 leftmost.
        TileCase{ScreenMode::Cga, {136, 34}, 1, {{1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 1, 0}}},
        TileCase{ScreenMode::Cga, {0xFF}, 1, {{1, 1, 1, 1, 1, 1, 1, 1}}},
        // EGA: planes 0..3 per row; a short tile is padded with zeros.
        TileCase{ScreenMode::Ega, {0x0F, 0xF0, 0xFF}, 7, {{6, 6, 6, 6, 5, 5, 5, 5}}},
        TileCase{ScreenMode::Ega,
                 {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
                 15,
                 {{1, 1, 1, 1, 1, 1, 1, 1}, {8, 0, 0, 0, 0, 0, 0, 0}}},
        TileCase{ScreenMode::Ega, {0xFF, 0xFF, 0xFF, 0xFF}, 15, {{15, 15, 15, 15, 15, 15, 15, 15}}}));

TEST(Paint, StartingOnTheBorderOrOutsideTheClipFillsNothing) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Line(0, 10, 639, 10, 3);
  const std::vector<uint8_t> before = Page(screen);
  // (5, 10) lies on the border line, so this fill changes nothing. Once the clip is set, (5, 20)
  // lies outside it and is ignored as well.
  screen.Paint(5, 10, 2, 3);
  screen.View(0, 100, 639, 200, true);
  screen.Paint(5, 20, 2, 3);
  EXPECT_EQ(Page(screen), before);
  // Inside the clip rectangle the fill stops at its edges.
  screen.Paint(5, 150, 2, 3);
  // The line at y 10 is outside the clip, so this fill spreads over the whole clip rectangle, and
  // both its edges, 100 and 200, are filled.
  EXPECT_EQ(screen.PixelAt(5, 99), 0);
  EXPECT_EQ(screen.PixelAt(5, 100), 2);
  EXPECT_EQ(screen.PixelAt(639, 200), 2);
  EXPECT_EQ(screen.PixelAt(5, 201), 0);
}

// Fills row by row with values that differ between neighbours and between rows. The modulo keeps
// them within the mode's attributes: 2 for CGA and 16 for EGA.
Sprite Pattern(int width, int height, int modulo) {
  Sprite sprite{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    sprite.pixels.push_back(static_cast<uint8_t>((i * 7 + i / width) % modulo));
  return sprite;
}

TEST(Put, ExclusiveOrTwiceRestoresThePixels) {
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
    Screen screen;
    screen.SetScreenMode(mode);
    const int modulo = mode == ScreenMode::Cga ? 2 : 16;
    screen.Put(250, 60, Pattern(60, 50, modulo), PutMode::Pset);
    screen.Circle(286, 75, 10, 1, 0.45);
    // Get includes both corners, so x 264 to 309 is 46 pixels wide and y 65 to 84 is 20 high.
    const Sprite cursor = screen.Get(264, 65, 309, 84);
    EXPECT_EQ(cursor.width, 46);
    EXPECT_EQ(cursor.height, 20);
    const std::vector<uint8_t> before = Page(screen);
    // The second Put overlaps the pattern and the circle drawn earlier, so XOR meets nonzero
    // pixels there. Each Put is then undone by a second Put of the same sprite at the same place.
    screen.Put(100, 20, cursor, PutMode::Xor);
    screen.Put(280, 70, cursor, PutMode::Xor);
    EXPECT_NE(Page(screen), before);
    screen.Put(280, 70, cursor, PutMode::Xor);
    screen.Put(100, 20, cursor, PutMode::Xor);
    EXPECT_EQ(Page(screen), before);
  }
}

TEST(Put, PresetInvertsAndTheOtherModesCombine) {
  Screen ega;
  ega.SetScreenMode(ScreenMode::Ega);
  const Sprite all{16, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
  ega.Put(10, 10, all, PutMode::Preset);
  // Preset writes the complement of each sprite pixel within four bits, so a becomes 15 - a.
  for (int a = 0; a < 16; ++a) EXPECT_EQ(ega.PixelAt(10 + a, 10), 15 - a);
  ega.Put(10, 10, Sprite{2, 1, {6, 6}}, PutMode::And);  // 15 & 6, 14 & 6
  ega.Put(12, 10, Sprite{2, 1, {1, 1}}, PutMode::Or);   // 13 | 1, 12 | 1
  EXPECT_EQ(ega.PixelAt(10, 10), 6);
  EXPECT_EQ(ega.PixelAt(11, 10), 6);
  EXPECT_EQ(ega.PixelAt(12, 10), 13);
  EXPECT_EQ(ega.PixelAt(13, 10), 13);

  Screen cga;
  cga.SetScreenMode(ScreenMode::Cga);
  // On CGA the complement is taken within one bit, so 0 becomes 1 and 1 becomes 0.
  cga.Put(0, 0, Sprite{3, 1, {0, 1, 0}}, PutMode::Preset);
  EXPECT_EQ(cga.PixelAt(0, 0), 1);
  EXPECT_EQ(cga.PixelAt(1, 0), 0);
  EXPECT_EQ(cga.PixelAt(2, 0), 1);
}

TEST(Get, CornersAreIncludedInEitherOrder) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.PSet(10, 20, 7);
  screen.PSet(19, 24, 9);
  const Sprite a = screen.Get(10, 20, 19, 24);
  // Swapped corners give the same rectangle, and so the same pixels.
  const Sprite b = screen.Get(19, 24, 10, 20);
  EXPECT_EQ(a.width, 10);
  EXPECT_EQ(a.height, 5);
  EXPECT_EQ(a.at(0, 0), 7);
  EXPECT_EQ(a.at(9, 4), 9);
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(View, ClipRectangleKeepsCoordinatesAndViewportMovesTheOrigin) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  // With the last argument true, the clip keeps screen coordinates: the sprite put at (120, 15) is
  // cut off at x 126 and y 20 rather than moved.
  screen.View(126, 20, 494, 300, true);
  screen.Put(120, 15, Sprite{10, 10, std::vector<uint8_t>(100, 7)}, PutMode::Pset);
  EXPECT_EQ(screen.PixelAt(125, 20), 0);
  EXPECT_EQ(screen.PixelAt(126, 19), 0);
  EXPECT_EQ(screen.PixelAt(126, 20), 7);
  screen.Line(0, 200, 639, 200, 5);
  EXPECT_EQ(screen.PixelAt(125, 200), 0);
  EXPECT_EQ(screen.PixelAt(126, 200), 5);
  EXPECT_EQ(screen.PixelAt(494, 200), 5);
  EXPECT_EQ(screen.PixelAt(495, 200), 0);

  // With false, the origin moves to (100, 50). PSet(0, 0) lands on screen pixel (100, 50), (-1,
  // -1) falls outside the viewport and is dropped, and Get reads in the same moved coordinates.
  screen.View(100, 50, 199, 99, false);
  screen.PSet(0, 0, 9);
  screen.PSet(-1, -1, 9);
  EXPECT_EQ(screen.PixelAt(100, 50), 9);
  EXPECT_EQ(screen.PixelAt(99, 49), 0);
  EXPECT_EQ(screen.Get(0, 0, 0, 0).at(0, 0), 9);

  // After the reset, coordinates are screen coordinates again with the origin at the corner.
  screen.ViewReset();
  screen.PSet(0, 0, 4);
  EXPECT_EQ(screen.PixelAt(0, 0), 4);
}

TEST(View, FillsTheRectangleAndDrawsABorderAroundIt) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  // Fill attribute 5 covers both corners of the rectangle itself. Border attribute 6 is drawn one
  // pixel outside it, and nothing lies beyond that.
  screen.View(92, 28, 531, 321, true, 5, 6);
  EXPECT_EQ(screen.PixelAt(92, 28), 5);
  EXPECT_EQ(screen.PixelAt(531, 321), 5);
  EXPECT_EQ(screen.PixelAt(91, 27), 6);
  EXPECT_EQ(screen.PixelAt(532, 322), 6);
  EXPECT_EQ(screen.PixelAt(533, 323), 0);
}

TEST(Draw, MovesDrawsAndPaints) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.SetColor(3);
  // BM moves without drawing and M draws, so the four M steps outline the square from 10 to 30.
  // P2,3 then fills from (20, 20) with attribute 2 up to border 3.
  screen.Draw("BM 10,10 M 30,10 M30,30 M 10,30 M 10,10 BM 20,20 P2,3");
  EXPECT_EQ(screen.PixelAt(10, 10), 3);
  EXPECT_EQ(screen.PixelAt(30, 30), 3);
  EXPECT_EQ(screen.PixelAt(20, 20), 2);
  EXPECT_EQ(screen.PixelAt(11, 29), 2);
  EXPECT_EQ(screen.PixelAt(9, 10), 0);
  EXPECT_EQ(screen.PixelAt(31, 20), 0);

  // Relative moves, pixel steps and a colour for this figure only.
  screen.Draw("C5 BM50,50 R10 D5 M-10,+0");
  // R10 and D5 step relative to the last point, and the signed M-10,+0 is relative too. The figure
  // ends at (50, 55) with only three sides drawn, so its inside stays 0.
  EXPECT_EQ(screen.PixelAt(50, 50), 5);
  EXPECT_EQ(screen.PixelAt(60, 50), 5);
  EXPECT_EQ(screen.PixelAt(60, 55), 5);
  EXPECT_EQ(screen.PixelAt(50, 55), 5);
  EXPECT_EQ(screen.PixelAt(55, 52), 0);
  // C5 coloured only this figure, so the foreground is still the 3 set by SetColor.
  EXPECT_EQ(screen.foreground(), 3);
}

TEST(Line, CoversBothEndpointsWithoutGaps) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Line(5, 5, 25, 12, 6);
  EXPECT_EQ(screen.PixelAt(5, 5), 6);
  EXPECT_EQ(screen.PixelAt(25, 12), 6);
  // The line spans 21 columns and 8 rows, so exactly one pixel per column means no column is
  // skipped or doubled.
  for (int x = 5; x <= 25; ++x) {
    int count = 0;
    for (int y = 0; y < 20; ++y) count += screen.PixelAt(x, y) == 6;
    EXPECT_EQ(count, 1) << x;
  }
}

TEST(Palette, EgaColourNumbersMapToTheirRgb) {
  const std::vector<std::pair<int, uint32_t>> cases = {
      {0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},  {7, 0xAAAAAA}, {20, 0xAA5500},
      {36, 0xFF0000}, {56, 0x555555}, {57, 0x5555FF}, {63, 0xFFFFFF}, {27, 0x00FFFF}};
  // Checks a sample of colour numbers against their RGB values. Number 20 is the one the default
  // palette puts in entry 6, as the last test below checks.
  for (const auto& [colour, rgb] : cases) EXPECT_EQ(EgaColourRgb(colour), rgb) << colour;
}

TEST(Palette, ChangingAnEntryRecoloursWhatIsAlreadyDrawn) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Circle(100, 100, 20, 2, 1.0);
  screen.Paint(100, 100, 2, 2);
  const std::vector<uint8_t> pixels = Page(screen);
  EXPECT_EQ(screen.CurrentFrame().palette[2], EgaColourRgb(2));
  // SetPalette changes only the colour an attribute shows. Entry 2 of the frame's palette turns to
  // the RGB of colour 36, while every stored pixel keeps attribute 2.
  screen.SetPalette(2, 36);
  const Frame frame = screen.CurrentFrame();
  EXPECT_EQ(frame.palette[2], 0xFF0000u);
  EXPECT_EQ(Page(screen), pixels);
  EXPECT_EQ(frame.pixels[100 * 640 + 100], 2);
  // The background colour is palette entry 0.
  screen.SetColor(4, 1);
  // The second argument of SetColor is the background colour number 1, and its RGB goes into entry
  // 0.
  EXPECT_EQ(screen.CurrentFrame().palette[0], 0x0000AAu);
  EXPECT_EQ(screen.foreground(), 4);
  // A new mode starts from the default palette.
  screen.SetScreenMode(ScreenMode::Ega);
  EXPECT_EQ(screen.CurrentFrame().palette[6], EgaColourRgb(20));
  EXPECT_EQ(screen.CurrentFrame().palette[0], 0u);
}

TEST(Palette, CgaIsBlackAndWhiteAndIgnoresPaletteCalls) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Cga);
  // On CGA both calls are ignored, and the palette stays black and white.
  screen.SetPalette(1, 4);
  screen.SetColor(1, 1);
  const Frame frame = screen.CurrentFrame();
  EXPECT_EQ(frame.palette[0], 0x000000u);
  EXPECT_EQ(frame.palette[1], 0xFFFFFFu);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(frame.cell_height, 8);
  // Any colour but 0 draws the one bit on.
  screen.PSet(0, 0, 7);
  EXPECT_EQ(screen.PixelAt(0, 0), 1);
}

TEST(Pages, DrawingGoesToTheDrawPageAndTheFrameShowsTheShownPage) {
  Screen screen;
  // The calls below show that the first page number is the drawing page and the second the shown
  // page, the same order SetPages uses. PSet writes to page 0 while page 1 is shown, so the frame
  // reads 0 until SetPages(0, 0) shows page 0.
  screen.SetScreenMode(ScreenMode::Ega, 0, 1);
  EXPECT_EQ(screen.page_count(), 2);
  screen.PSet(5, 5, 9);
  EXPECT_EQ(screen.CurrentFrame().pixels[5 * 640 + 5], 0);
  screen.SetPages(0, 0);
  EXPECT_EQ(screen.CurrentFrame().pixels[5 * 640 + 5], 9);
  // Drawing switches to the empty page 1 while page 0, which holds the 9, stays shown.
  screen.SetPages(1, 0);
  EXPECT_EQ(screen.PixelAt(5, 5), 0);  // reads the drawing page
  // Entering a mode clears every page.
  screen.SetScreenMode(ScreenMode::Ega, 1, 0);
  // The 9 on page 0 is gone after the mode is entered again, even though page 0 is the shown page.
  EXPECT_EQ(screen.CurrentFrame().pixels[5 * 640 + 5], 0);
}

}  // namespace
}  // namespace kav5

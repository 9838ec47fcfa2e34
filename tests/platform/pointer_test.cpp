#include "platform/pointer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_script.h"
#include "platform/terminal_mouse.h"
#include "platform/window_fit.h"

namespace kav5 {
namespace {

TEST(ClickKey, KeyTextRoundTripsAndNoKeyReadsAsAClick) {
  for (const Click click : {Click{0, 0}, Click{639, 349}, Click{256, 255}, Click{1, 199}}) {
    const std::string text = ClickKeyText(click);
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[0], '\0');  // loops that know nothing of clicks see an unknown extended key
    EXPECT_EQ(ParseClickKey(text), click);
  }
  for (const std::string& key : {std::string("\r"), std::string("\0H", 2), std::string("#"), std::string()}) {
    EXPECT_FALSE(ParseClickKey(key)) << key.size();
  }
}

TEST(ClickKey, ScriptTokenIsAClickInPicturePixels) {
  std::string error;
  const auto items = ParseKeyScript("<Click 0 0><click  639   349 >!<Click 12 7>", &error);
  ASSERT_TRUE(items) << error;
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[0].key.kind, KeyEvent::Kind::Click);
  EXPECT_EQ((*items)[1].key.x, 639);
  EXPECT_EQ((*items)[1].key.y, 349);
  EXPECT_TRUE((*items)[2].immediate);
  EXPECT_EQ(DescribeKey((*items)[2].key), "click 12 7");
  for (const char* bad : {"<Click>", "<Click 5>", "<Click 640 0>", "<Click 0 350>", "<Click -1 2>",
                          "<Click 1 2 3>", "<Click a b>"}) {
    EXPECT_FALSE(ParseKeyScript(bad, &error)) << bad;
  }
}

TEST(ClickKey, CellsAndArrowKeys) {
  EXPECT_EQ(CellAt({0, 0}, 14)->row, 1);
  EXPECT_EQ(CellAt({639, 349}, 14)->column, 80);
  EXPECT_EQ(CellAt({639, 349}, 14)->row, 25);
  EXPECT_EQ(CellAt({8, 199}, 8)->column, 2);
  EXPECT_FALSE(CellAt({0, 200}, 8));  // below a CGA page
  EXPECT_TRUE(OnText({15, 8 * 23}, 8, 24, 2, 2));
  EXPECT_FALSE(OnText({16, 8 * 23}, 8, 24, 2, 2));
  const std::string up("\0H", 2), left("\0K", 2), right("\0M", 2), down("\0P", 2);
  EXPECT_EQ(ArrowKeysFor(-2, 1), (KeyTexts{up, up, right}));
  EXPECT_EQ(ArrowKeysFor(1, -3), (KeyTexts{down, left, left, left}));
  EXPECT_TRUE(ArrowKeysFor(0, 0).empty());
}

// The window's letterbox: a 4:3 picture centred between bars, or whole multiples of its lines.
TEST(WindowFit, PictureRectangleInTheWindow) {
  const struct {
    int window_w, window_h, picture_h;
    bool integer_scale;
    WindowRect rect;
  } cases[] = {
      {640, 480, 350, false, {0, 0, 640, 480}},     // exactly 4:3
      {1000, 480, 350, false, {180, 0, 640, 480}},  // wide: bars left and right
      {640, 600, 350, false, {0, 60, 640, 480}},    // tall: bars above and below
      {640, 480, 350, true, {87, 65, 466, 350}},    // one line per picture line
      {1024, 768, 350, true, {45, 34, 933, 700}},   // two lines per picture line
      {1024, 768, 200, true, {112, 84, 800, 600}},  // CGA: three
      {300, 200, 350, true, {17, 0, 266, 200}},     // lower than the picture: the plain fit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureRect(c.window_w, c.window_h, c.picture_h, c.integer_scale), c.rect)
        << c.window_w << "x" << c.window_h << " " << c.picture_h << (c.integer_scale ? " integer" : "");
  }
}

TEST(WindowFit, WindowPixelsToPicturePixelsAndTheBarsToNothing) {
  const WindowRect rect{180, 0, 640, 480};  // an EGA page in a 1000x480 window
  const struct {
    double x, y;
    std::optional<Click> click;
  } cases[] = {
      {180, 0, Click{0, 0}},     {819.9, 479.9, Click{639, 349}}, {500, 240, Click{320, 175}},
      {181.5, 1.4, Click{1, 1}}, {179.9, 100, std::nullopt},      {820, 100, std::nullopt},
      {500, 480, std::nullopt},  {500, -0.1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturePixelAt(rect, 640, 350, c.x, c.y), c.click) << c.x << "," << c.y;
  }
  EXPECT_EQ(PicturePixelAt({0, 60, 640, 480}, 640, 200, 639, 539), (Click{639, 199}));  // CGA
}

// A terminal cell is the centre of the text cell shown there; the picture may stand off the
// terminal's corner when the terminal is larger than 80x25.
TEST(TerminalMouse, CellsToPicturePixels) {
  EXPECT_EQ(PictureClickAt({1, 1}, 0, 0, 14), (Click{4, 7}));
  EXPECT_EQ(PictureClickAt({80, 25}, 0, 0, 14), (Click{636, 343}));
  EXPECT_EQ(PictureClickAt({80, 25}, 0, 0, 8), (Click{636, 196}));
  EXPECT_EQ(PictureClickAt({11, 4}, 2, 5, 14), (Click{44, 21}));
  for (const TerminalCellAt beside : {TerminalCellAt{5, 4}, {6, 2}, {86, 10}, {10, 28}}) {
    EXPECT_EQ(PictureClickAt(beside, 2, 5, 14), std::nullopt) << beside.column << "," << beside.row;
  }
}

}  // namespace
}  // namespace kav5

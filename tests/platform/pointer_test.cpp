#include "platform/pointer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_script.h"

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

}  // namespace
}  // namespace kav5

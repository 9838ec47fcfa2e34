/*
 * Checks how clicks in pixels become the key texts the game would otherwise read from the
 * keyboard: board squares, key-legend keys and the answers to the play-again and pass prompts. The
 * parameterised fixture runs each click test once per layout, EGA and CGA, first setting the
 * display mode, the board geometry and a cursor at (4,4) on a TestGame. On a square, a move click
 * yields arrow keys from the cursor followed by Enter, while a setup click yields the arrows
 * alone. Two further tests hold the legend's span table to the footer's width and to the colours
 * of the supplied footer picture.
 */
#include "game/board_clicks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/key_legend.h"
#include "platform/files.h"
#include "platform/picture_file.h"
#include "tests/game/game_fixture.h"

namespace kav5::test {
namespace {

// One layout under test: its display mode, the geometry handed to the game, and the heights of a
// board square and of a text cell, in pixels.
struct Layout {
  DisplayMode displayCode;
  Geometry geometry;
  int squareHeight;
  int cellHeight;
};
// With the test's formulas, square (row, column) starts at x = 46*column + 80 and y = 35*row - 15,
// so square (1,1) covers x 126..171 and y 20..54.
constexpr Layout kEga{DisplayMode::Ega, {80, 46, -15, 35}, 35, 14};
// Same columns as EGA, but 20-pixel squares: square (1,1) covers y 12..31.
constexpr Layout kCga{DisplayMode::Cga, {80, 46, -8, 20}, 20, 8};

class BoardClicks : public ::testing::TestWithParam<Layout> {
 protected:
  // The cursor starts at (4,4), and the expected arrow counts are measured from there: (3,4) needs
  // one Up, (6,1) needs two Down and three Left.
  BoardClicks() {
    t.game->displayCode = GetParam().displayCode;
    t.game->boardGeometry = GetParam().geometry;
    t.game->moveRow = 4;
    t.game->moveCol = 4;
  }
  TestGame t;
};

TEST_P(BoardClicks, EveryEdgePixelOfASquareIsThatSquare) {
  const Layout& layout = GetParam();
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const int left = 46 * column + 80, top = layout.squareHeight * row + layout.geometry.yOrigin;
      // Squares are 46 wide with no gap pixel, so right = left + 45; bottom is the square's last
      // pixel row.
      const int right = left + 45, bottom = top + layout.squareHeight - 1;
      for (const Click click :
           {Click{left, top}, Click{right, top}, Click{left, bottom}, Click{right, bottom}}) {
        EXPECT_EQ(SquareAt(*t.game, click), (BoardSquare{row, column})) << click.x << "," << click.y;
      }
    }
  }
  const int top = layout.squareHeight + layout.geometry.yOrigin;
  const int bottom = 9 * layout.squareHeight + layout.geometry.yOrigin;
  // 125 is one pixel left of column 1 (which starts at 126), 494 is one pixel right of column 8
  // (which ends at 493), and top - 1 and bottom lie just above row 1 and just below row 8.
  for (const Click outside :
       {Click{125, 100}, Click{494, 100}, Click{300, top - 1}, Click{300, bottom}, Click{0, 0}}) {
    EXPECT_FALSE(SquareAt(*t.game, outside)) << outside.x << "," << outside.y;
    EXPECT_TRUE(HumanMoveClickKeys(*t.game, outside).empty());
  }
}

TEST_P(BoardClicks, SquareMovesTheCursorThereAndEntersSetupOnlyMoves) {
  const Layout& layout = GetParam();
  // Each arrow key is a two-byte text: a NUL byte, then the key's code.
  const std::string up("\0H", 2), left("\0K", 2), right("\0M", 2), down("\0P", 2);
  const Click c34{46 * 4 + 80, layout.squareHeight * 3 + layout.geometry.yOrigin};   // (3,4)
  // The last pixel of column 1, to check that a right-edge click still counts as that square.
  const Click c61{46 + 80 + 45, layout.squareHeight * 6 + layout.geometry.yOrigin};  // (6,1)
  EXPECT_EQ(HumanMoveClickKeys(*t.game, c34), (KeyTexts{up, "\r"}));
  EXPECT_EQ(HumanMoveClickKeys(*t.game, c61), (KeyTexts{down, down, left, left, left, "\r"}));
  EXPECT_EQ(SetupClickKeys(*t.game, c34), (KeyTexts{up}));
  // With the cursor already on row 3, the same click needs only Enter in move mode, and in setup
  // mode it needs nothing at all.
  t.game->moveRow = 3;
  EXPECT_EQ(HumanMoveClickKeys(*t.game, c34), (KeyTexts{"\r"}));
  EXPECT_TRUE(SetupClickKeys(*t.game, c34).empty());  // already there: nothing to do
}

// Clicks on the key legend of row 25: each key cap and its meaning press the key, the gaps between
// the keys and the rows above press nothing.
TEST_P(BoardClicks, LegendKeysAndTheirMeaningsPressTheKey) {
  const Layout& layout = GetParam();
  // The middle pixel row of text row 25; in EGA this is 24*14 + 7 = 343.
  const int y = 24 * layout.cellHeight + layout.cellHeight / 2;
  struct Case {
    int x;
    std::optional<int> key;
  };
  std::vector<Case> cases;
  if (layout.displayCode == DisplayMode::Ega) {
    // Caps at 37, 136, 259, 358, 465 (32 pixels), meanings after them; the picture starts at 24.
    cases = {{36, {}}, {37, 1},  {68, 1},   {69, 1},   {108, 1},  {109, {}}, {135, {}}, {136, 2},
             {167, 2}, {168, 2}, {231, 2},  {232, {}}, {258, {}}, {259, 3},  {330, 3},  {331, {}},
             {358, 4}, {437, 4}, {438, {}}, {465, 5},  {600, 5},  {601, {}}, {620, {}}, {0, {}}};
  } else {
    // "   ▌ F1 = QUIT ▐ F2 = RETRACT ▐ F3 = SAVE ▐ F4 = PRINT ▐ F5 = SWITCH SIDES ▐": column c is
    // pixels 8c-8..8c-1.
    const auto at = [](int column) { return 8 * column - 4; };
    cases = {{at(3), {}},  {at(4), {}}, {at(5), 1},   {at(6), 1},   {at(15), 1}, {at(16), {}},
             {at(17), 2},  {at(30), 2}, {at(31), {}}, {at(33), 3},  {at(45), 4}, {at(55), 4},
             {at(56), {}}, {at(58), 5}, {at(75), 5},  {at(76), {}}, {at(77), {}}};
  }
  // A click on legend key n is expected to come back as the one-character text soft[n-1].
  const char soft[] = {'#', '$', '%', '&', '\''};
  for (const Case& c : cases) {
    EXPECT_EQ(LegendKeyAt(*t.game, {c.x, y}), c.key) << c.x;
    const KeyTexts keys = HumanMoveClickKeys(*t.game, {c.x, y});
    if (c.key) {
      EXPECT_EQ(keys, (KeyTexts{std::string(1, soft[*c.key - 1])})) << c.x;
    } else {
      EXPECT_TRUE(keys.empty()) << c.x;
    }
  }
  // The last pixel row of text row 24, just above the legend, must not hit any key.
  EXPECT_FALSE(LegendKeyAt(*t.game, {50, 23 * layout.cellHeight + layout.cellHeight - 1}));  // row 24
  EXPECT_TRUE(SetupClickKeys(*t.game, {50, y}).empty());  // setup mode shows no legend
}

TEST_P(BoardClicks, PromptsAnswerOnTheirText) {
  const int h = GetParam().cellHeight;
  // A pixel three from the right edge and two from the bottom of text cell (row, column), whose
  // pixels run from 8*column - 8 to 8*column - 1.
  const auto cell = [h](int row, int column) { return Click{8 * column - 5, h * row - 2}; };
  EXPECT_EQ(PlayAgainClickKeys(*t.game, cell(24, 14)), (KeyTexts{"Y"}));
  EXPECT_EQ(PlayAgainClickKeys(*t.game, cell(24, 16)), (KeyTexts{"N"}));
  for (const Click nothing : {cell(24, 15), cell(24, 13), cell(23, 14), cell(25, 16)}) {
    EXPECT_TRUE(PlayAgainClickKeys(*t.game, nothing).empty());
  }
  // Each tested click on rows 23 and 24 up to column 41 answers the pass prompt with Enter, while
  // column 42 and row 10 give nothing.
  EXPECT_EQ(PassPromptClickKeys(*t.game, cell(24, 1)), (KeyTexts{"\r"}));
  EXPECT_EQ(PassPromptClickKeys(*t.game, cell(24, 41)), (KeyTexts{"\r"}));
  EXPECT_EQ(PassPromptClickKeys(*t.game, cell(23, 10)), (KeyTexts{"\r"}));
  EXPECT_TRUE(PassPromptClickKeys(*t.game, cell(24, 42)).empty());
  EXPECT_TRUE(PassPromptClickKeys(*t.game, cell(10, 10)).empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardClicks, ::testing::Values(kEga, kCga), [](const auto& param_info) {
  return param_info.param.displayCode == DisplayMode::Cga ? "Cga" : "Ega";
});

// The footer picture is drawn from the same table; the table itself must fit the picture.
TEST(LegendSpans, KeysLieInsideThePictureWithGapsBetween) {
  const auto spans = LegendSpans();
  EXPECT_GE(spans[0].cap_x, 0);
  EXPECT_LE(spans[4].end_x, kFooterWidth);
  for (size_t k = 0; k + 1 < spans.size(); ++k) EXPECT_LT(spans[k].end_x, spans[k + 1].cap_x);
}

// The supplied footer picture shows every key where the click map expects it: a light grey cap
// (attribute 7) and cyan letters (attribute 4) after it, and neither in the gaps.
TEST(LegendSpans, TheFooterPictureShowsEveryKeyWhereTheMapHasIt) {
  const Sprite footer = ReadPictureFile(Files(KAV5_DATA_DIR), "foot5.ega");
  ASSERT_EQ(footer.width, kFooterWidth);
  // Counts the pixels equal to the given attribute over every pixel row, in columns x1 to x2-1.
  const auto count = [&](int x1, int x2, uint8_t attribute) {
    int n = 0;
    for (int y = 0; y < footer.height; ++y) {
      for (int x = x1; x < x2; ++x)
        n += footer.pixels[static_cast<size_t>(y * footer.width + x)] == attribute;
    }
    return n;
  };
  const auto spans = LegendSpans();
  int gap_start = 0;
  for (size_t k = 0; k < spans.size(); ++k) {
    SCOPED_TRACE("F" + std::to_string(k + 1));
    // On average, each column of a key cap must have more than seven light grey pixels.
    EXPECT_GT(count(spans[k].cap_x, spans[k].meaning_x, 7), (spans[k].meaning_x - spans[k].cap_x) * 7);
    EXPECT_GT(count(spans[k].meaning_x, spans[k].end_x, 4), 20);
    // Between the previous key's end (starting from 0) and this key's cap, neither colour may
    // appear.
    EXPECT_EQ(count(gap_start, spans[k].cap_x, 7) + count(gap_start, spans[k].cap_x, 4), 0);
    gap_start = spans[k].end_x;
  }
}

}  // namespace
}  // namespace kav5::test

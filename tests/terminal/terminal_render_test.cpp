// The terminal picture: text cells as their characters in their colours, graphics cells as half
// blocks, and only what changed sent again.
#include "platform/terminal_render.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kav5 {
namespace {

constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kLightRed = 0xFF5555;
constexpr uint32_t kGreen = 0x00AA00;

int CountCursorMoves(const std::string& out) {
  static const std::regex move("\x1b\\[[0-9]+;[0-9]+H");
  return static_cast<int>(
      std::distance(std::sregex_iterator(out.begin(), out.end(), move), std::sregex_iterator()));
}

TEST(TerminalCell, TextCellIsItsCharacterInItsColoursInBothModes) {
  for (const ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
    Screen screen;
    screen.SetScreenMode(mode);
    screen.SetColor(14);
    screen.Locate(3, 4);
    screen.Print("Hé▌");
    const Frame frame = screen.CurrentFrame();
    const uint32_t ink = mode == ScreenMode::Ega ? kYellow : 0xFFFFFF;
    EXPECT_EQ(RenderCell(frame, 2, 3), (TerminalCell{"H", ink, kBlack}));
    EXPECT_EQ(RenderCell(frame, 2, 4), (TerminalCell{"é", ink, kBlack}));
    EXPECT_EQ(RenderCell(frame, 2, 5), (TerminalCell{"▌", ink, kBlack}));
    EXPECT_EQ(RenderCell(frame, 0, 0), (TerminalCell{" ", kBlack, kBlack}));
  }
}

TEST(TerminalCell, InvertedTextKeepsItsCharacterWithColoursSwapped) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.SetColor(15);
  screen.Locate(1, 1);
  screen.Print("Q");
  const Sprite cell = screen.Get(0, 0, 7, 13);
  screen.Put(0, 0, cell, PutMode::Preset);
  EXPECT_EQ(RenderCell(screen.CurrentFrame(), 0, 0), (TerminalCell{"Q", kBlack, 0xFFFFFF}));
}

TEST(TerminalCell, GraphicsCellIsAHalfBlockOfItsAverageColours) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  // Cell (1, 2): upper rows alternate red and light red columns, lower rows green; three
  // attributes, so no glyph can match.
  for (int dy = 0; dy < 14; ++dy) {
    for (int dx = 0; dx < 8; ++dx) screen.PSet(16 + dx, 14 + dy, dy < 7 ? (dx % 2 == 0 ? 4 : 12) : 2);
  }
  const TerminalCell cell = RenderCell(screen.CurrentFrame(), 1, 2);
  EXPECT_EQ(cell.text, "▀");
  const uint32_t red = ((kRed >> 16) + (kLightRed >> 16) + 1) / 2;
  const uint32_t rest = ((kLightRed & 0xFF) + 1) / 2;
  EXPECT_EQ(cell.foreground, red << 16 | rest << 8 | rest);
  EXPECT_EQ(cell.background, kGreen);
}

TEST(TerminalCell, CapitalsThatAPictureCarriesOffTheGridReadAsCharacters) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.SetColor(4);
  screen.Locate(1, 1);
  screen.Print("N0?");
  const Sprite label = screen.Get(0, 0, 23, 13);
  screen.Cls();
  // A black bar only 12 pixels high in a grey picture, and the label 3 pixels right of the cell
  // grid and 2 up: every cell holds three colours, none a glyph on the grid.
  screen.View(0, 0, 639, 349, true, 7);
  screen.ViewReset();
  screen.View(0, 28, 60, 39, true, 0);
  screen.ViewReset();
  screen.Put(3, 26, label, PutMode::Or);
  const Frame frame = screen.CurrentFrame();
  EXPECT_EQ(RenderCell(frame, 2, 0), (TerminalCell{"N", kRed, kBlack}));
  EXPECT_EQ(RenderCell(frame, 2, 1), (TerminalCell{"0", kRed, kBlack}));
  EXPECT_EQ(RenderCell(frame, 2, 2).text, "\u2580") << "punctuation is never read off the grid";
}

TEST(TerminalRenderer, FirstFrameDrawsEveryCellAtTheOrigin) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Locate(1, 1);
  screen.Print("Human");
  TerminalRenderer renderer;
  const std::string out = renderer.Render(screen.CurrentFrame(), 2, 10);
  EXPECT_EQ(out.rfind("\x1b[3;11H", 0), 0u) << "starts at the picture's top-left";
  EXPECT_NE(out.find("Human"), std::string::npos);
  EXPECT_EQ(CountCursorMoves(out), 25) << "one move per row, cells in a row follow each other";
}

TEST(TerminalRenderer, SecondFrameSendsOnlyTheChangedCells) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Line(0, 100, 639, 100, 2);
  TerminalRenderer renderer;
  ASSERT_FALSE(renderer.Render(screen.CurrentFrame(), 0, 0).empty());
  EXPECT_EQ(renderer.Render(screen.CurrentFrame(), 0, 0), "") << "nothing changed";

  screen.SetColor(14);
  screen.Locate(10, 41);
  screen.Print("X");
  const std::string out = renderer.Render(screen.CurrentFrame(), 0, 0);
  EXPECT_EQ(out, "\x1b[10;41H\x1b[38;2;255;255;85;48;2;0;0;0mX\x1b[0m");

  // Drawn over and put back: the pixels differ from the last frame, the cell does not.
  screen.Locate(10, 41);
  screen.Print("X");
  EXPECT_EQ(renderer.Render(screen.CurrentFrame(), 0, 0), "");

  // A palette change recolours what is drawn: only the cells showing that attribute change.
  screen.SetPalette(2, 4);
  const std::string recoloured = renderer.Render(screen.CurrentFrame(), 0, 0);
  EXPECT_EQ(CountCursorMoves(recoloured), 1) << "the green line's one row";
  // The line is one pixel row of the cell's upper seven: a seventh of its red.
  EXPECT_NE(recoloured.find("\x1b[38;2;24;0;0;48;2;0;0;0m\u2580\u2580"), std::string::npos);

  // Moved or forgotten: everything again.
  EXPECT_EQ(CountCursorMoves(renderer.Render(screen.CurrentFrame(), 1, 0)), 25);
  renderer.Invalidate();
  EXPECT_EQ(CountCursorMoves(renderer.Render(screen.CurrentFrame(), 1, 0)), 25);
}

// A label off the cell grid is read from the pixels of two cells: when only the neighbour's
// pixels change, the cell that now reads as a letter is sent again.
TEST(TerminalRenderer, ACellIsSentAgainWhenANeighbourItReadsFromChanges) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.SetColor(4);
  screen.Locate(1, 1);
  screen.Print("N");
  const Sprite label = screen.Get(0, 0, 7, 13);
  screen.Cls();
  screen.View(0, 0, 639, 349, true, 7);
  screen.ViewReset();
  screen.View(0, 28, 60, 39, true, 0);
  screen.ViewReset();
  screen.Put(3, 26, label, PutMode::Or);
  const Frame whole = screen.CurrentFrame();
  ASSERT_EQ(RenderCell(whole, 2, 0).text, "N");
  // The label's right part, in the next cell, covered by the bar: the cell no longer reads as N.
  screen.View(8, 28, 15, 39, true, 0);
  screen.ViewReset();
  ASSERT_NE(RenderCell(screen.CurrentFrame(), 2, 0).text, "N");
  TerminalRenderer renderer;
  renderer.Render(screen.CurrentFrame(), 0, 0);
  screen.Put(3, 26, label, PutMode::Or);  // only the next cell's pixels change
  EXPECT_NE(renderer.Render(screen.CurrentFrame(), 0, 0).find("\x1b[3;1H"), std::string::npos)
      << "the cell reading N is sent again";
}

TEST(WrapWords, BreaksBetweenWordsAndCutsOnlyAWordLongerThanALine) {
  const struct {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"needs a terminal of at least 80x25", 80, {"needs a terminal of at least 80x25"}},
      {"needs a terminal of at least 80x25", 12, {"needs a", "terminal of", "at least", "80x25"}},
      {"exactly ten more", 10, {"exactly", "ten more"}},
      {"abcdefghij", 10, {"abcdefghij"}},
      {"a characters; b", 5, {"a", "chara", "cters", "; b"}},
      {"  blanks   between  ", 20, {"blanks between"}},
      {"", 10, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace kav5

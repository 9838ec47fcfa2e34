// Text output on the framebuffer, read back from the pixels: what was written must read back,
// in both graphics modes, inverted, and after the cursor has wrapped and scrolled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/fontgen/cp437_unicode.h"
#include "platform/screen.h"
#include "platform/text_readback.h"

namespace kav5 {
namespace {

std::vector<std::string> Lines(const Screen& screen) {
  return ReadBackText(screen.CurrentFrame());
}

// The first `n` characters of a line read back (lines are UTF-8, so count code points).
std::string Prefix(const std::string& line, size_t n) {
  size_t bytes = 0;
  for (size_t chars = 0; chars < n && bytes < line.size(); ++chars) {
    ++bytes;
    while (bytes < line.size() && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return line.substr(0, bytes);
}

std::string Blank(size_t n) {
  return std::string(n, ' ');
}

struct ModeCase {
  ScreenMode mode;
  const char* name;
};

class TextReadBack : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TextReadBack, WrittenTextReadsBackIncludingBlockCharacters) {
  Screen screen;
  screen.SetScreenMode(GetParam().mode);
  const std::vector<std::string> texts = {
      "Kavenzo 5.0  Quimbas",
      "   ▌ F1 = QUIT ▐ F2 = RETRACT ▐",
      "▄▄▄▄▄▄▄▄▄▄▄▄▄",
      "▀▀▀▀▀▀▀▀▀▀▀▀▀",
      "Time Used: 00:12:34  abcxyz ~!@#$%^&*()_+-=[]{};':\",./<>?",
      "Play again? (Y/N)                Computer Wins",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    screen.Locate(static_cast<int>(i) + 3, 5);
    screen.Print(texts[i]);
  }
  const std::vector<std::string> lines = Lines(screen);
  ASSERT_EQ(lines.size(), 25u);
  for (size_t i = 0; i < texts.size(); ++i) {
    const size_t length = Utf8ToCp437(texts[i]).size();
    EXPECT_EQ(lines[i + 2], Blank(4) + texts[i] + Blank(76 - length)) << "row " << i + 3;
  }
  EXPECT_EQ(lines[0], Blank(80));
}

TEST_P(TextReadBack, InvertedTextReadsBackAsTheSameText) {
  Screen screen;
  screen.SetScreenMode(GetParam().mode);
  screen.SetColor(GetParam().mode == ScreenMode::Ega ? 4 : 1);
  // On the two-colour screen an inverted half block cannot be told from the opposite half block,
  // so the CGA case has letters only.
  const std::string text = GetParam().mode == ScreenMode::Cga ? "NEW GAME x" : "NEW GAME ▐▌ x";
  screen.Locate(10, 11);
  screen.Print(text);
  const int cell = screen.cell_height_px();
  // The highlight of the menu: capture the cells and put them back inverted.
  const Sprite capture = screen.Get(80, 9 * cell, 80 + 8 * 20 - 1, 10 * cell - 1);
  screen.Put(80, 9 * cell, capture, PutMode::Preset);
  EXPECT_EQ(screen.PixelAt(80 + 8 * 19, 9 * cell), GetParam().mode == ScreenMode::Cga ? 1 : 15);
  EXPECT_EQ(Lines(screen)[9], Blank(10) + text + Blank(70 - Utf8ToCp437(text).size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, TextReadBack,
                         ::testing::Values(ModeCase{ScreenMode::Ega, "Ega"}, ModeCase{ScreenMode::Cga, "Cga"},
                                           ModeCase{ScreenMode::Text, "Text"}),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(TextReadBack, CellsOfPicturesReadAsBlanks) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.View(0, 0, 7, 13, true, 5);  // one cell of a plain colour: a full block
  screen.ViewReset();
  screen.Circle(30, 7, 6, 3, 1.0);  // a cell with a shape that is no glyph
  screen.Paint(30, 7, 2, 3);
  const std::string line = Lines(screen)[0];
  EXPECT_EQ(Prefix(line, 6), "█     ");
}

TEST(ScreenText, CharacterPaintsItsWholeCell) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.View(0, 0, 639, 349, true, 9);  // everything attribute 9
  screen.ViewReset();
  screen.SetColor(4);
  screen.Locate(2, 3);
  screen.Print("A");
  int zeros = 0;
  int fours = 0;
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x) {
      zeros += screen.PixelAt(x, y) == 0;
      fours += screen.PixelAt(x, y) == 4;
    }
  }
  EXPECT_EQ(zeros + fours, 8 * 14);
  EXPECT_GT(fours, 10);
  EXPECT_EQ(screen.PixelAt(15, 14), 9);
  EXPECT_EQ(screen.PixelAt(24, 27), 9);
}

TEST(ScreenText, CursorAdvancesWrapsAfterColumn80AndLineEndsMoveDown) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Locate(5, 79);
  screen.Print("abc");  // c wraps to row 6
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_column(), 2);
  screen.Print("x", true);
  EXPECT_EQ(screen.cursor_row(), 7);
  EXPECT_EQ(screen.cursor_column(), 1);
  const auto lines = Lines(screen);
  EXPECT_EQ(lines[4].substr(78), "ab");
  EXPECT_EQ(Prefix(lines[5], 3), "cx ");

  // Exactly 80 characters and a line end give one new line, not two.
  screen.Locate(10, 1);
  screen.Print(std::string(80, '='), true);
  EXPECT_EQ(screen.cursor_row(), 11);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenText, FillingTheBottomRightCellDoesNotScroll) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Locate(24, 1);
  screen.Print("above");
  screen.Locate(25, 1);
  screen.Print(std::string(80, '#'));
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 80);
  const auto lines = Lines(screen);
  EXPECT_EQ(Prefix(lines[23], 5), "above");
  EXPECT_EQ(lines[24], std::string(80, '#'));
  // The next character wraps, which scrolls the screen.
  screen.Print("!");
  const auto after = Lines(screen);
  EXPECT_EQ(Prefix(after[22], 5), "above");
  EXPECT_EQ(after[23], std::string(80, '#'));
  EXPECT_EQ(after[24], "!" + Blank(79));
}

TEST(ScreenText, ScrollingStaysInsideTheTextWindow) {
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
    Screen screen;
    screen.SetScreenMode(mode);
    screen.Locate(22, 1);
    screen.Print("outside above");
    screen.ViewPrint(23, 25);
    EXPECT_EQ(screen.cursor_row(), 23);
    EXPECT_EQ(screen.cursor_column(), 1);
    for (const char* line : {"one", "two", "three", "four"}) screen.Print(line, true);
    // "one" and "two" scrolled out of rows 23..25; the cursor sits on the new blank bottom row.
    const auto lines = Lines(screen);
    EXPECT_EQ(Prefix(lines[21], 13), "outside above");
    EXPECT_EQ(Prefix(lines[22], 6), "three ");
    EXPECT_EQ(Prefix(lines[23], 5), "four ");
    EXPECT_EQ(lines[24], Blank(80));
    EXPECT_EQ(screen.cursor_row(), 25);
    // A wrap on the bottom row scrolls the window too.
    screen.Print(std::string(81, 'w'));
    const auto wrapped = Lines(screen);
    EXPECT_EQ(Prefix(wrapped[21], 13), "outside above");
    EXPECT_EQ(Prefix(wrapped[22], 5), "four ");
    EXPECT_EQ(wrapped[23], std::string(80, 'w'));
    EXPECT_EQ(wrapped[24], "w" + Blank(79));
    screen.ViewPrintReset();
    EXPECT_EQ(screen.text_top(), 1);
    EXPECT_EQ(screen.text_bottom(), 25);
  }
}

TEST(ScreenText, NumbersAndUnmappedCharacters) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.PrintNumber(-5);
  screen.PrintNumber(12);
  screen.Print("€ é");  // the euro sign is not in code page 437
  EXPECT_EQ(Prefix(Lines(screen)[0], 12), "-5  12 ? é  ");
}

TEST(ScreenText, ClsClearsThePageAndHomesTheCursorInTheWindow) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.Print("text");
  screen.Line(0, 100, 639, 100, 7);
  screen.ViewPrint(5, 10);
  screen.Locate(8, 8);
  screen.Cls();
  EXPECT_EQ(screen.cursor_row(), 5);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.PixelAt(320, 100), 0);
  EXPECT_EQ(Lines(screen)[0], Blank(80));
}

TEST(ScreenText, TextModeKeepsTheBackgroundPerCell) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Text);
  screen.SetColor(14, 1);
  screen.Print("Hi");
  EXPECT_EQ(screen.PixelAt(0, 0), 1);
  EXPECT_EQ(screen.PixelAt(639, 349), 0);
  EXPECT_EQ(Prefix(Lines(screen)[0], 3), "Hi ");
}

TEST(Cp437, EveryCharacterMapsToUnicodeAndBack) {
  for (int ch = 1; ch < 256; ++ch) {
    const char32_t code_point = Cp437ToUnicode(static_cast<uint8_t>(ch));
    ASSERT_EQ(UnicodeToCp437(code_point), ch) << ch;
  }
  EXPECT_EQ(Utf8ToCp437("▌ ▐ ▄ ▀"), "\xDD \xDE \xDC \xDF");
  EXPECT_EQ(Cp437ToUtf8("\xDD\x41"), "▌A");
  EXPECT_EQ(Utf8ToCp437("a\xFF"
                        "b\xE2\x96"),
            "a?b?");  // malformed sequences
}

}  // namespace
}  // namespace kav5

namespace kav5 {
namespace {

TEST(Font, BlockCharactersAndBlanksHaveTheirShapes) {
  for (int height : {8, 14}) {
    SCOPED_TRACE(height);
    const uint8_t* full = Glyph(height, 219);
    const uint8_t* lower = Glyph(height, 220);
    const uint8_t* left = Glyph(height, 221);
    const uint8_t* right = Glyph(height, 222);
    const uint8_t* upper = Glyph(height, 223);
    for (int row = 0; row < height; ++row) {
      EXPECT_EQ(full[row], 0xFF);
      EXPECT_EQ(left[row], 0xF0);
      EXPECT_EQ(right[row], 0x0F);
      EXPECT_EQ(lower[row] | upper[row], 0xFF);
      EXPECT_EQ(lower[row] & upper[row], 0);
      EXPECT_EQ(Glyph(height, ' ')[row], 0);
      EXPECT_EQ(Glyph(height, 0)[row], 0);
    }
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(lower[height - 1], 0xFF);
    int lit = 0;
    for (int row = 0; row < height; ++row) lit += Glyph(height, 'A')[row] != 0;
    EXPECT_GT(lit, height / 2);
  }
}

}  // namespace
}  // namespace kav5

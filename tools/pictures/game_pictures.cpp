// The game screen's pictures: the empty-square tiles of both layouts, the key legend of row 25,
// the title label and the setup-mode key panel. They are drawn in the attributes of the game
// screen, whose palette makes 1 dark grey, 2 white, 3 black, 4 bright cyan, 5 and 7 light grey,
// 9 red, 10 green, 14 sky blue and 0 the blue background.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/key_legend.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "tools/pictures/pictures.h"

namespace kav5 {

namespace {

constexpr int kDarkGrey = 1;
constexpr int kWhite = 2;
constexpr int kBlack = 3;
constexpr int kCyan = 4;
constexpr int kLightGrey = 7;
constexpr int kRed = 9;
constexpr int kGreen = 10;
constexpr int kSkyBlue = 14;

// A piece of text in one colour.
struct Segment {
  std::string_view text;
  int colour;
};

// Renders text with the platform's font into a sprite whose non-glyph pixels are `background`.
// The text is printed on row 1 of the (cleared) drawing page and captured from there, so this is
// done before the picture itself is drawn.
Sprite RenderText(Platform& platform, std::initializer_list<Segment> segments, int background) {
  platform.Cls();
  platform.Locate(1, 1);
  int cells = 0;
  for (const Segment& segment : segments) {
    platform.SetColor(segment.colour);
    platform.Print(segment.text);
    cells += static_cast<int>(segment.text.size());
  }
  Sprite sprite = platform.Get(0, 0, cells * 8 - 1, platform.cell_height_px() - 1);
  for (uint8_t& pixel : sprite.pixels) {
    if (pixel == 0) pixel = static_cast<uint8_t>(background);
  }
  platform.Cls();
  return sprite;
}

// Nearest-neighbour enlargement, for the big letters of the title.
Sprite Scale(const Sprite& sprite, int sx, int sy) {
  Sprite out{sprite.width * sx, sprite.height * sy, {}};
  out.pixels.resize(static_cast<size_t>(out.width * out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.pixels[static_cast<size_t>(y * out.width + x)] = sprite.at(x / sx, y / sy);
    }
  }
  return out;
}

void Box(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  platform.Line(x1, y1, x2, y1, colour);
  platform.Line(x1, y2, x2, y2, colour);
  platform.Line(x1, y1, x1, y2, colour);
  platform.Line(x2, y1, x2, y2, colour);
}

void FilledBox(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) platform.Line(x1, y, x2, y, colour);
}

// A plaque: a filled panel with a light rim, a dark shadow and rounded corners on the blue
// background.
void Plaque(Platform& platform, int width, int height, int fill) {
  FilledBox(platform, 0, 0, width - 1, height - 1, fill);
  Box(platform, 0, 0, width - 1, height - 1, kLightGrey);
  platform.Line(1, height - 2, width - 2, height - 2, kBlack);
  platform.Line(width - 2, 1, width - 2, height - 2, kBlack);
  for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
    platform.Line(x, y, x, y, 0);
  }
}

void Centre(Platform& platform, const Sprite& sprite, int width, int y) {
  platform.Put((width - sprite.width) / 2, y, sprite, PutMode::Pset);
}

void Save(Platform& platform, const char* name, int width, int height) {
  WritePictureFile(platform.files(), name, platform.Get(0, 0, width - 1, height - 1));
}

// The EGA empty square, 46x35: green felt with a light edge at the top and left and a shadowed
// black grid line at the bottom and right. Inside the disc's circle it holds no black (attribute
// 3), which bounds the fill of a disc.
void DrawEgaSquare(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  FilledBox(platform, 0, 0, 45, 34, kGreen);
  platform.Line(0, 0, 45, 0, kLightGrey);
  platform.Line(0, 0, 0, 34, kLightGrey);
  platform.Line(1, 33, 44, 33, kDarkGrey);
  platform.Line(44, 1, 44, 33, kDarkGrey);
  platform.Line(0, 34, 45, 34, kBlack);
  platform.Line(45, 0, 45, 34, kBlack);
  Save(platform, "kavenz5.ega", 46, 35);
}

// The CGA empty square, 46x20: a closed frame around the same dotted pattern that fills the
// centre squares of the start position. The frames keep that fill from leaking out of the centre.
void DrawCgaSquare(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Cga);
  Box(platform, 0, 0, 45, 19, 1);
  static constexpr uint8_t kDots[] = {136, 34};
  platform.PaintTile(10, 10, kDots, 1);
  Save(platform, "kavenz5.cga", 46, 20);
}

// The key legend of row 25, 592x14: each key as a light key cap, its meaning in cyan, where the
// game's click map expects them.
void DrawFooter(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  const std::array<LegendSpan, 5> spans = LegendSpans();
  // Rendering text clears the page, so every key's text is rendered before any is put.
  std::vector<Sprite> caps, meanings;
  for (const LegendKey& key : kLegendKeys) {
    caps.push_back(RenderText(platform, {{key.cap, kBlack}}, kLightGrey));
    meanings.push_back(RenderText(platform, {{key.meaning, kCyan}}, 0));
  }
  for (size_t k = 0; k < kLegendKeys.size(); ++k) {
    const Sprite& cap = caps[k];
    const Sprite& meaning = meanings[k];
    const int x = spans[k].cap_x;
    platform.Put(x, 0, cap, PutMode::Pset);
    // Rounded corners and a shadow under the cap.
    const int right = x + cap.width - 1;
    for (const int cx : {x, right}) {
      platform.Line(cx, 0, cx, 0, 0);
      platform.Line(cx, 13, cx, 13, 0);
    }
    platform.Line(x + 1, 13, right - 1, 13, kDarkGrey);
    platform.Put(spans[k].meaning_x, 0, meaning, PutMode::Pset);
  }
  Save(platform, "foot5.ega", kFooterWidth, 14);
}

// The title label, 112x124: the product's name in tall letters, its version, a pair of discs and
// the game's name, on a dark plaque.
void DrawLabel(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  constexpr int kWidth = 112;
  constexpr int kHeight = 124;
  const Sprite name = Scale(RenderText(platform, {{"KAVENZO", kWhite}}, kDarkGrey), 1, 2);
  const Sprite version = Scale(RenderText(platform, {{"5.0", kRed}}, kDarkGrey), 2, 2);
  const Sprite game = RenderText(platform, {{"Quimbas", kCyan}}, kDarkGrey);

  Plaque(platform, kWidth, kHeight, kDarkGrey);
  Centre(platform, name, kWidth, 6);
  Centre(platform, version, kWidth, 36);
  platform.Line(12, 68, kWidth - 13, 68, kSkyBlue);
  platform.Line(12, 69, kWidth - 13, 69, kBlack);
  // Two discs as on the board: White filled 2 and Black 3, both outlined in 3.
  platform.Circle(40, 86, 13, kBlack, 0.8);
  platform.Paint(40, 86, kWhite, kBlack);
  platform.Circle(72, 86, 13, kBlack, 0.8);
  platform.Paint(72, 86, kBlack, kBlack);
  Centre(platform, game, kWidth, 103);
  Save(platform, "kavlab5.ega", kWidth, kHeight);
}

// The setup-mode key panel, 120x98, at (0,161): a red title bar and the keys in cyan.
void DrawSetupPanel(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  constexpr int kWidth = 120;
  constexpr int kHeight = 98;
  const Sprite title = RenderText(platform, {{"SETUP MODE", kWhite}}, kRed);
  const Sprite lines[] = {RenderText(platform, {{"b", kCyan}, {" = Black", kLightGrey}}, kDarkGrey),
                          RenderText(platform, {{"w", kCyan}, {" = White", kLightGrey}}, kDarkGrey),
                          RenderText(platform, {{"<Space>", kCyan}, {"=Empty", kLightGrey}}, kDarkGrey),
                          RenderText(platform, {{"<Enter>", kCyan}, {"=Done ", kLightGrey}}, kDarkGrey)};

  Plaque(platform, kWidth, kHeight, kDarkGrey);
  FilledBox(platform, 3, 3, kWidth - 4, 19, kRed);
  Centre(platform, title, kWidth, 5);
  int y = 26;
  for (const Sprite& line : lines) {
    platform.Put(8, y, line, PutMode::Pset);
    y += 16;
  }
  Save(platform, "wind2.ega", kWidth, kHeight);
}

}  // namespace

void DrawGamePictures(Platform& platform) {
  DrawEgaSquare(platform);
  DrawCgaSquare(platform);
  DrawFooter(platform);
  DrawLabel(platform);
  DrawSetupPanel(platform);
}

}  // namespace kav5

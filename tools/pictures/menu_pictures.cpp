// The options menu's pictures: the whole menu ("scrn5.ega", "scrn5.cga") and the checked box
// ("chk5.ega", "chk5.cga").
//
// The menu picture is put by exclusive-or: on EGA onto a rectangle filled with attribute 5, on CGA
// onto the black screen. So the picture is designed here in the attributes it should show, on a
// canvas filled with the colour it will land on, and every pixel is then XORed with that colour
// before the file is written. Labels sit inside the items' highlight rectangles, which the menu
// shows inverted (attribute a becomes 15 - a): with the menu's palette a red label on a white
// button turns into a dark grey label on light magenta, readable both ways.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "menu/menu_layout.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "tools/pictures/pictures.h"

namespace kav5 {
namespace {

// Attributes as the menu's EGA palette shows them.
constexpr int kEgaBlueText = 0;   // the screen background colour, dark blue
constexpr int kEgaDarkGrey = 1;   // colour 56
constexpr int kEgaWhite = 2;      // colour 63
constexpr int kEgaPanel = 5;      // colour 7, light grey: the filled rectangle
constexpr int kEgaRed = 14;       // colour 36; inverted it becomes 1, dark grey
constexpr int kEgaCheckMark = 9;  // colour 36, red

struct Style {
  bool cga = false;
  int scale = 100;  // y scale in percent
  int glyph_height = 14;
  int background = kEgaPanel;  // what the picture is put onto
  int frame = kEgaDarkGrey;    // group frames and check-box frames
  int caption = kEgaBlueText;  // title and group captions
  int button = kEgaWhite;      // fill of the highlight rectangles
  int label = kEgaRed;         // text inside them
  int box_inside = kEgaWhite;
  int check_mark = kEgaCheckMark;
  int box_height = kBoxHeightEga;

  int Y(int y) const { return ScaleY(y, scale); }
};

Style EgaStyle() {
  return Style{};
}

Style CgaStyle() {
  Style style;
  style.cga = true;
  style.scale = 57;
  style.glyph_height = 8;
  style.background = 0;
  style.frame = 1;
  style.caption = 1;
  style.button = 0;  // white labels on black; inverted, black on white
  style.label = 1;
  style.box_inside = 0;
  style.check_mark = 1;
  style.box_height = ScaleY(kEmptyBoxCapture.y2, 57) - ScaleY(kEmptyBoxCapture.y1, 57) + 1;
  return style;
}

// A scratch row of text cells outside the menu rectangle, where labels are printed before they
// are copied to their place pixel by pixel.
constexpr int kScratchRow = 25;

void FillRect(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) platform.Line(x1, y, x2, y, colour);
}

void FrameRect(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  platform.Line(x1, y1, x2, y1, colour);
  platform.Line(x2, y1, x2, y2, colour);
  platform.Line(x2, y2, x1, y2, colour);
  platform.Line(x1, y2, x1, y1, colour);
}

// Draws `text` with the font at pixel (x, y) in `colour`, leaving the pixels between the glyph
// strokes as they were: the text is printed into the scratch row, captured, and its glyph pixels
// are set one by one.
void DrawText(Platform& platform, const Style& style, int x, int y, std::string_view text, int colour) {
  const int top = (kScratchRow - 1) * style.glyph_height;
  const int width = static_cast<int>(text.size()) * 8;
  platform.SetColor(1);
  platform.Locate(kScratchRow, 1);
  platform.Print(text);
  const Sprite glyphs = platform.Get(0, top, width - 1, top + style.glyph_height - 1);
  platform.Locate(kScratchRow, 1);
  platform.Print(std::string(text.size(), ' '));
  for (int gy = 0; gy < glyphs.height; ++gy) {
    for (int gx = 0; gx < glyphs.width; ++gx) {
      if (glyphs.at(gx, gy) != 0) platform.Line(x + gx, y + gy, x + gx, y + gy, colour);
    }
  }
}

int TextWidth(std::string_view text) {
  return static_cast<int>(text.size()) * 8;
}

// Text centred between x1 and x2 with its top at EGA y (scaled).
void Caption(Platform& platform, const Style& style, int x1, int x2, int y, std::string_view text) {
  DrawText(platform, style, x1 + (x2 - x1 + 1 - TextWidth(text)) / 2, style.Y(y), text, style.caption);
}

// A group frame in EGA coordinates.
void GroupFrame(Platform& platform, const Style& style, int x1, int y1, int x2, int y2) {
  FrameRect(platform, x1, style.Y(y1), x2, style.Y(y2), style.frame);
}

void Box(Platform& platform, const Style& style, int x, int y) {
  const int top = style.Y(y);
  const int bottom = top + style.box_height - 1;
  FillRect(platform, x, top, x + kBoxWidth - 1, bottom, style.box_inside);
  FrameRect(platform, x, top, x + kBoxWidth - 1, bottom, style.frame);
}

// The button of one item: its highlight rectangle filled, the label centred in it.
void Button(Platform& platform, const Style& style, int item, std::string_view label) {
  const MenuRect r = ItemLayout(item)->highlight;
  const int top = style.Y(r.y1);
  const int bottom = style.Y(r.y2);
  // The top row stays panel-coloured so that buttons stacked on each other stay apart.
  FillRect(platform, r.x1, top + 1, r.x2, bottom, style.button);
  const int x = r.x1 + (r.x2 - r.x1 + 1 - TextWidth(label)) / 2;
  const int y = top + std::max(0, (bottom - top + 1 - style.glyph_height) / 2);
  DrawText(platform, style, x, y, label, style.label);
}

std::string ItemLabel(int item) {
  switch (item) {
    case 1:
      return "NOVICE";
    case 2:
      return "ADVANCED";
    case 3:
      return "MASTER";
    case 4:
      return "SETUP MODE";
    case 24:
      return "RESTORE GAME";
    case 5:
      return "NEW GAME";
    case 25:
      return "BOOK EDITOR";
    case 26:
      return "FLASHCARDS";
    case 6:
      return "HUMAN PLAYS BLACK";
    case 7:
      return "HUMAN PLAYS WHITE";
    case 8:
      return "EXECUTE";
    case 9:
      return "2 PLY";
    case 10:
      return "3 PLY";
    case 11:
      return "4 PLY";
    case 12:
      return "5 PLY";
    case 13:
      return "6 PLY";
    case 23:
      return "7 PLY";
    case 14:
      return "SHOW";
    case 15:
      return "HIDE";
    case 27:
      return "NO BOOK";
    case 28:
      return "RANDOM BOOK";
  }
  return std::to_string(item - kBookItemBase);  // books 1..21
}

// Writes the captured picture, XORed with the colour it will be put onto, so that putting it by
// exclusive-or shows the attributes drawn here.
void WriteXorPicture(Platform& platform, const std::string& name, Sprite sprite, int onto) {
  for (uint8_t& pixel : sprite.pixels) pixel = static_cast<uint8_t>(pixel ^ onto);
  WritePictureFile(platform.files(), name, sprite);
}

void DrawMenu(Platform& platform, const Style& style, const std::string& name) {
  const MenuRect area = kMenuPictureRect;
  const int top = style.Y(area.y1);
  const int bottom = style.Y(area.y2);
  FillRect(platform, area.x1, top, area.x2, bottom, style.background);

  Caption(platform, style, area.x1, area.x2, 31, "K A V E N Z O   5 . 0   O P T I O N S");

  GroupFrame(platform, style, 104, 48, 206, 145);
  Caption(platform, style, 104, 206, 51, "LEVEL");
  GroupFrame(platform, style, 212, 48, 331, 145);
  Caption(platform, style, 212, 331, 51, "GAME TYPE");
  GroupFrame(platform, style, 336, 48, 525, 145);
  Caption(platform, style, 336, 525, 51, "COLOUR");
  GroupFrame(platform, style, 96, 160, 272, 313);
  Caption(platform, style, 96, 272, 164, "OPENING BOOK");
  GroupFrame(platform, style, 280, 186, 382, 313);
  Caption(platform, style, 280, 382, 190, "SEARCH DEPTH");
  Caption(platform, style, 280, 382, 205, "MASTER ONLY");
  GroupFrame(platform, style, 388, 186, 525, 313);
  Caption(platform, style, 388, 525, 190, "THINKING");
  Caption(platform, style, 388, 525, 205, "MASTER ONLY");
  Caption(platform, style, 388, 525, 280, "ARROWS MOVE");
  Caption(platform, style, 388, 525, 294, "ENTER CHOOSES");

  for (const int item : AllMenuItems()) {
    Button(platform, style, item, ItemLabel(item));
    if (const std::optional<MenuPoint> point = ItemLayout(item)->box) {
      Box(platform, style, point->x, point->y);
    }
  }
  // The menu captures its empty box from here.
  Box(platform, style, kEmptyBoxCapture.x1, kEmptyBoxCapture.y1);

  WriteXorPicture(platform, name, platform.Get(area.x1, top, area.x2, bottom), style.background);
}

// The tick inside a checked box, one string per pixel row of the box's inside ('#' marked).
constexpr const char* kTickEga[] = {
    "........", ".......#", "......##", ".....##.", "#...##..",
    "##.##...", ".###....", "..#.....", "........",
};
constexpr const char* kTickCga[] = {
    ".......#", "#.....#.", ".#...#..", "..#.#...", "...#....",
};

// A checked box, put by replacing pixels, so it is written as drawn.
void DrawCheckedBox(Platform& platform, const Style& style, const std::string& name) {
  platform.Cls();
  Box(platform, style, 0, 0);
  const std::span<const char* const> tick =
      style.cga ? std::span<const char* const>(kTickCga) : std::span<const char* const>(kTickEga);
  const int rows = std::min(style.box_height - 2, static_cast<int>(tick.size()));
  for (int row = 0; row < rows; ++row) {
    const char* line = tick[static_cast<size_t>(row)];
    for (int col = 0; col < kBoxWidth - 2; ++col) {
      if (line[col] == '#') platform.Line(1 + col, 1 + row, 1 + col, 1 + row, style.check_mark);
    }
  }
  WritePictureFile(platform.files(), name, platform.Get(0, 0, kBoxWidth - 1, style.box_height - 1));
}

}  // namespace

void DrawMenuPictures(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  const Style ega = EgaStyle();
  DrawMenu(platform, ega, "scrn5.ega");
  DrawCheckedBox(platform, ega, "chk5.ega");

  platform.SetScreenMode(ScreenMode::Cga);
  const Style cga = CgaStyle();
  DrawMenu(platform, cga, "scrn5.cga");
  DrawCheckedBox(platform, cga, "chk5.cga");
}

}  // namespace kav5

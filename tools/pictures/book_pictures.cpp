// The book screen's pictures, in the look of the game screen's: key caps in black on light grey
// with their meaning in cyan for the footers, and a dark plaque for the side label.
//   enter5.ega  the editor's key footer, 608x14, put at (8, 336) (text row 25, columns 2..77)
//   flash5.ega  the flashcard footer, 512x14, put at (48, 336) (text row 25, columns 7..70)
//   black5.ega, white5.ega  the side label naming the book's colour, 120x98, put at (0, 161)
// Each footer item stands in the columns of the same item of the CGA footer line, so that writing
// blanks over an item's cells (the flashcard test hides "F3" that way) hides it in EGA mode too.
//
// Attributes as the book screen's palette shows them: 0 the blue background, 1 dark grey, 2 white,
// 3 black, 4 bright cyan, 7 light grey.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/book_footer.h"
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

// Text in one colour on a background, rendered with the platform's font on row 1 of the cleared
// page and captured.
Sprite RenderText(Platform& platform, std::string_view text, int colour, int background) {
  platform.Cls();
  platform.Locate(1, 1);
  platform.SetColor(colour);
  platform.Print(text);
  const int cells = static_cast<int>(text.size());
  Sprite sprite = platform.Get(0, 0, cells * 8 - 1, platform.cell_height_px() - 1);
  for (uint8_t& pixel : sprite.pixels) {
    if (pixel == 0) pixel = static_cast<uint8_t>(background);
  }
  platform.Cls();
  return sprite;
}

void FilledBox(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) platform.Line(x1, y, x2, y, colour);
}

// A key cap at (x, 0): the key's name in black on light grey, rounded corners, a dark shadow.
void PutKeyCap(Platform& platform, const Sprite& cap, int x) {
  platform.Put(x, 0, cap, PutMode::Pset);
  const int right = x + cap.width - 1;
  for (const int cx : {x, right}) {
    platform.Line(cx, 0, cx, 0, 0);
    platform.Line(cx, 13, cx, 13, 0);
  }
  platform.Line(x + 1, 13, right - 1, 13, kDarkGrey);
}

// A footer picture from its table: each key cap and its meaning where a click expects them.
void DrawFooter(Platform& platform, const BookFooter& footer) {
  platform.SetScreenMode(ScreenMode::Ega);
  std::vector<std::pair<int, Sprite>> caps;
  std::vector<std::pair<int, Sprite>> meanings;
  for (const BookFooterItem& item : footer.items) {
    const int x = (item.column - footer.firstColumn) * 8;
    Sprite cap = RenderText(platform, " F" + std::to_string(item.key) + " ", kBlack, kLightGrey);
    const int after = x + cap.width;
    caps.emplace_back(x, std::move(cap));
    meanings.emplace_back(after, RenderText(platform, item.meaning, kCyan, 0));
  }
  for (const auto& [x, cap] : caps) PutKeyCap(platform, cap, x);
  for (const auto& [x, meaning] : meanings) platform.Put(x, 0, meaning, PutMode::Pset);
  WritePictureFile(platform.files(), footer.picture, platform.Get(0, 0, footer.columns * 8 - 1, 13));
}

// A plaque: a filled panel with a light rim, a dark shadow and rounded corners.
void Plaque(Platform& platform, int width, int height, int fill) {
  FilledBox(platform, 0, 0, width - 1, height - 1, fill);
  platform.Line(0, 0, width - 1, 0, kLightGrey);
  platform.Line(0, height - 1, width - 1, height - 1, kLightGrey);
  platform.Line(0, 0, 0, height - 1, kLightGrey);
  platform.Line(width - 1, 0, width - 1, height - 1, kLightGrey);
  platform.Line(1, height - 2, width - 2, height - 2, kBlack);
  platform.Line(width - 2, 1, width - 2, height - 2, kBlack);
  for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
    platform.Line(x, y, x, y, 0);
  }
}

// "COMPUTER'S OPENING BOOK ... RESPONSES" on a dark plaque, with the book's colour named on a bar
// of that colour.
void DrawSideLabel(Platform& platform, bool black, const char* name) {
  platform.SetScreenMode(ScreenMode::Ega);
  constexpr int kWidth = 120;
  constexpr int kHeight = 98;
  const int bar = black ? kBlack : kWhite;
  const std::pair<Sprite, int> lines[] = {
      {RenderText(platform, "COMPUTER'S", kCyan, kDarkGrey), 5},
      {RenderText(platform, "OPENING", kCyan, kDarkGrey), 19},
      {RenderText(platform, "BOOK", kCyan, kDarkGrey), 33},
      {RenderText(platform, black ? "BLACK" : "WHITE", black ? kWhite : kBlack, bar), 54},
      {RenderText(platform, "RESPONSES", kCyan, kDarkGrey), 77}};
  Plaque(platform, kWidth, kHeight, kDarkGrey);
  FilledBox(platform, 3, 52, kWidth - 4, 69, bar);
  for (const auto& [sprite, y] : lines) platform.Put((kWidth - sprite.width) / 2, y, sprite, PutMode::Pset);
  WritePictureFile(platform.files(), name, platform.Get(0, 0, kWidth - 1, kHeight - 1));
}

}  // namespace

void DrawBookPictures(Platform& platform) {
  DrawFooter(platform, kEditorFooter);
  DrawFooter(platform, kFlashcardFooter);
  DrawSideLabel(platform, true, "black5.ega");
  DrawSideLabel(platform, false, "white5.ega");
}

}  // namespace kav5

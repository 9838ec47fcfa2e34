// The book screen's pictures, drawn with the platform's font on the EGA page and captured:
//   enter5.ega  the editor's key footer, put at (8, 336): text row 25 from column 2
//   flash5.ega  the flashcard footer, put at (48, 336): text row 25 from column 7
//   black5.ega, white5.ega  the side label naming the book's colour, put at (0, 161), 120x98
// The footers sit exactly on the text grid, with the characters of the CGA footer lines in the same
// columns, so that the program can blank one item of a footer by writing blanks over its cells.
//
// Attributes as the book screen's palette shows them: 2 white, 3 black, 4 bright cyan, 5 grey.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "tools/pictures/pictures.h"

namespace kav5 {

namespace {

constexpr int kFrame = 5;  // the half-block frame around the items
constexpr int kKey = 2;    // the key's name ("F1")
constexpr int kLabel = 4;  // what the key does

// Writes `segments` one after the other from (row, column), each in its own attribute.
void PrintSegments(Platform& p, int row, int column,
                   const std::vector<std::pair<int, std::string>>& segments) {
  p.Locate(row, column);
  for (const auto& [attribute, text] : segments) {
    p.SetColor(attribute);
    p.Print(text);
  }
}

// One footer item: the key in white, the rest in cyan, closed by the frame's right half-block.
void AddItem(std::vector<std::pair<int, std::string>>& segments, std::string_view lead,
             std::string_view key, std::string_view label) {
  segments.emplace_back(kLabel, std::string(lead));
  segments.emplace_back(kKey, std::string(key));
  segments.emplace_back(kLabel, std::string(label));
  segments.emplace_back(kFrame, "▐");
}

void DrawEditorFooter(Platform& p) {
  p.Cls();
  std::vector<std::pair<int, std::string>> segments = {{kFrame, "▌"}};
  const std::pair<const char*, const char*> items[] = {
      {"F1", ": DOS"},     {"F2", ": MENU"},    {"F3", ": MOVE"}, {"F4", ": DELETE"},
      {"F5", ": FORWARD"}, {"F6", ": REVERSE"}, {"F7", ": NEW"}};
  bool first = true;
  for (const auto& [key, label] : items) {
    AddItem(segments, first ? "" : " ", key, label);
    first = false;
  }
  PrintSegments(p, 25, 2, segments);  // 76 characters: columns 2..77
  WritePictureFile(p.files(), "enter5.ega", p.Get(8, 336, 8 + 76 * 8 - 1, 349));
}

void DrawFlashcardFooter(Platform& p) {
  p.Cls();
  std::vector<std::pair<int, std::string>> segments = {{kFrame, "▌"}};
  AddItem(segments, " ", "F1", " = QUIT TO DOS ");
  AddItem(segments, "  ", "F2", " = QUIT TO MENU ");
  AddItem(segments, "  ", "F3", " = NEXT FLASHCARD ");
  PrintSegments(p, 25, 7, segments);  // 64 characters: columns 7..70
  WritePictureFile(p.files(), "flash5.ega", p.Get(48, 336, 48 + 64 * 8 - 1, 349));
}

// The label is a frame of 15 columns: a half-block line on top and at the bottom (7 pixels each)
// and six text rows between (84 pixels), 120x98 pixels in all. The row naming the colour is set
// on a band of that colour.
void DrawSideLabel(Platform& p, bool black, const std::string& name) {
  p.Cls();
  const std::string lines[] = {" COMPUTER'S  ", "   OPENING   ", "    BOOK     ",
                               std::string(13, ' '), black ? "    BLACK    " : "    WHITE    ",
                               "  RESPONSES  "};
  PrintSegments(p, 1, 1, {{kFrame, "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄"}});
  for (int i = 0; i < 6; ++i) {
    const int text = i == 4 ? (black ? 2 : 3) : kLabel;
    PrintSegments(p, 2 + i, 1, {{kFrame, "▌"}, {text, lines[i]}, {kFrame, "▐"}});
  }
  PrintSegments(p, 8, 1, {{kFrame, "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"}});

  // The colour band behind "BLACK" or "WHITE": text row 6, inside the frame.
  const int band = black ? 3 : 2;
  Screen& screen = p.screen();
  for (int y = 5 * 14; y < 6 * 14; ++y) {
    for (int x = 8; x < 14 * 8; ++x) {
      if (screen.PixelAt(x, y) == 0) screen.PSet(x, y, band);
    }
  }
  WritePictureFile(p.files(), name, p.Get(0, 7, 119, 7 + 98 - 1));
}

}  // namespace

void DrawBookPictures(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Ega);
  DrawEditorFooter(platform);
  DrawFlashcardFooter(platform);
  DrawSideLabel(platform, true, "black5.ega");
  DrawSideLabel(platform, false, "white5.ega");
  platform.SetColor(15);
}

}  // namespace kav5

// The key footers of the book screen (row 25), and which key a click on them presses. The EGA
// footers are the pictures "enter5.ega" and "flash5.ega", drawn by the picture tool from these
// tables, so the picture and the click map cannot disagree; each item stands in the columns of
// the same item of the CGA footer line. The CGA footers are text lines whose items lie between
// half-block bars.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kav5 {

struct BookFooterItem {
  int column;  // the first column of the key cap " Fk " on row 25
  int key;     // 1..7
  std::string_view meaning;
};

struct BookFooter {
  std::string_view cgaLine;  // written at row 25, column 1
  std::span<const BookFooterItem> items;
  const char* picture;  // the EGA picture, put at ((firstColumn - 1) * 8, 336)
  int firstColumn;
  int columns;  // the picture's width in text columns
};

inline constexpr std::array<BookFooterItem, 7> kEditorFooterItems{{{2, 1, " DOS"},
                                                                   {11, 2, " MENU"},
                                                                   {21, 3, " MOVE"},
                                                                   {31, 4, " DELETE"},
                                                                   {43, 5, " FORWARD"},
                                                                   {56, 6, " REVERSE"},
                                                                   {69, 7, " NEW"}}};
inline constexpr BookFooter kEditorFooter{
    " ▌F1: DOS▐ F2: MENU▐ F3: MOVE▐ F4: DELETE▐ F5: FORWARD▐ F6: REVERSE▐ F7: NEW▐", kEditorFooterItems,
    "enter5.ega", 2, 76};

inline constexpr std::array<BookFooterItem, 3> kFlashcardFooterItems{
    {{9, 1, " QUIT TO DOS"}, {29, 2, " QUIT TO MENU"}, {50, 3, " NEXT FLASHCARD"}}};
inline constexpr BookFooter kFlashcardFooter{
    "      ▌ F1 = QUIT TO DOS ▐  F2 = QUIT TO MENU ▐  F3 = NEXT FLASHCARD ▐", kFlashcardFooterItems,
    "flash5.ega", 7, 64};

// The last column of an item in the EGA picture: the cap " Fk " is four columns, then the meaning.
constexpr int LastColumn(const BookFooterItem& item) {
  return item.column + 3 + static_cast<int>(item.meaning.size());
}

// The F key whose cap or meaning covers `column` of row 25, or nullopt on a gap or a bar.
constexpr std::optional<int> BookFooterKeyAt(const BookFooter& footer, bool cga, int column) {
  if (!cga) {
    for (const BookFooterItem& item : footer.items) {
      if (column >= item.column && column <= LastColumn(item)) return item.key;
    }
    return std::nullopt;
  }
  // CGA: item k lies after the k-th bar, up to the next one.
  int at = 0;
  int bars = 0;
  for (const char ch : footer.cgaLine) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of the same character
    ++at;
    const bool bar = byte >= 0x80;  // the only characters beyond ASCII are the bars
    if (bar) ++bars;
    if (at == column) {
      if (bar || bars == 0 || bars > static_cast<int>(footer.items.size())) return std::nullopt;
      return footer.items[static_cast<std::size_t>(bars - 1)].key;
    }
  }
  return std::nullopt;
}

}  // namespace kav5

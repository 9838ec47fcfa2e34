// Where the menu's items sit on the screen. Coordinates are EGA pixels of the 640x350 screen; a CGA
// display scales every y by 57/100 (rounded) and keeps x. The highlight rectangle is what shows
// inverted while the item is current; the box point is the top-left corner of its check box.
//
// Header-only so that the picture builder can lay out the menu picture from the same table.
#pragma once

#include <array>
#include <optional>

namespace kav5 {

struct MenuRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners included
};

struct MenuPoint {
  int x = 0, y = 0;
};

struct MenuItemLayout {
  int item = 0;
  MenuRect highlight;
  std::optional<MenuPoint> box;  // execute has none
};

// The menu picture covers this rectangle; on EGA it is filled with colour 5 first and the picture
// is put on it by exclusive-or.
inline constexpr MenuRect kMenuPictureRect{92, 28, 531, 321};
inline constexpr int kMenuPictureFillColour = 5;
// The empty check box is captured from the screen here (below NOVICE's box), so the picture must
// hold an empty box frame at this point.
inline constexpr MenuRect kEmptyBoxCapture{191, 84, 200, 94};
inline constexpr int kBoxWidth = 10;
inline constexpr int kBoxHeightEga = 11;
inline constexpr int kExecuteItem = 8;
inline constexpr int kBookItemBase = 100;  // book k is item 100 + k
inline constexpr int kBookCount = 21;

inline constexpr std::array<MenuItemLayout, 21> kFixedMenuItems = {{
    {1, {110, 70, 190, 83}, MenuPoint{191, 70}},     {2, {110, 98, 190, 111}, MenuPoint{191, 98}},
    {3, {110, 125, 190, 138}, MenuPoint{191, 126}},  {4, {218, 70, 315, 83}, MenuPoint{316, 70}},
    {24, {218, 84, 315, 97}, MenuPoint{316, 84}},    {5, {218, 98, 315, 111}, MenuPoint{316, 98}},
    {25, {218, 112, 315, 125}, MenuPoint{316, 112}}, {26, {218, 126, 315, 139}, MenuPoint{316, 126}},
    {6, {340, 70, 509, 83}, MenuPoint{510, 70}},     {7, {340, 98, 509, 111}, MenuPoint{510, 98}},
    {8, {340, 126, 509, 139}, std::nullopt},         {9, {290, 224, 359, 237}, MenuPoint{360, 224}},
    {10, {290, 238, 359, 251}, MenuPoint{360, 238}}, {11, {290, 252, 359, 265}, MenuPoint{360, 252}},
    {12, {290, 266, 359, 279}, MenuPoint{360, 266}}, {13, {290, 280, 359, 293}, MenuPoint{360, 280}},
    {23, {290, 294, 359, 307}, MenuPoint{360, 294}}, {14, {395, 224, 509, 237}, MenuPoint{510, 224}},
    {15, {395, 252, 509, 265}, MenuPoint{510, 252}}, {27, {100, 182, 259, 195}, MenuPoint{260, 182}},
    {28, {100, 196, 259, 209}, MenuPoint{260, 196}},
}};

constexpr bool IsBookItem(int item) {
  return item > kBookItemBase && item <= kBookItemBase + kBookCount;
}

// Books sit in three columns and seven rows: book 1 top left, book 3 top right, book 21 bottom
// right.
constexpr int BookColumn(int item) {
  return (item - kBookItemBase - 1) % 3;
}
constexpr int BookRow(int item) {
  return (item - kBookItemBase - 1) / 3;
}

// The layout of any item; nullopt for a number that is no item.
constexpr std::optional<MenuItemLayout> ItemLayout(int item) {
  if (IsBookItem(item)) {
    const int col = BookColumn(item);
    const int row = BookRow(item);
    return MenuItemLayout{item,
                          {105 + 55 * col, 210 + 14 * row, 142 + 55 * col, 223 + 14 * row},
                          MenuPoint{143 + 55 * col, 210 + 14 * row}};
  }
  for (const MenuItemLayout& layout : kFixedMenuItems) {
    if (layout.item == item) return layout;
  }
  return std::nullopt;
}

// Every item: the fixed ones, then books 1..21.
constexpr std::array<int, 42> AllMenuItems() {
  std::array<int, 42> items{};
  size_t n = 0;
  for (const MenuItemLayout& layout : kFixedMenuItems) items[n++] = layout.item;
  for (int k = 1; k <= kBookCount; ++k) items[n++] = kBookItemBase + k;
  return items;
}

// The y scale s is 100 on EGA and 57 on CGA; y * s / 100 rounds to the nearest pixel, halves to
// even, as storing a real into an integer does.
constexpr int ScaleY(int y, int scale) {
  const int product = y * scale;
  int quotient = product / 100;
  const int remainder = product % 100;
  if (remainder > 50 || (remainder == 50 && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace kav5

// Where the board lies on the screen, in pixels: the layout the game screen and the book screen
// share. The game takes its geometry from the data file; the book screen keeps the supplied one.
#pragma once

#include <cstdint>

namespace kav5 {

// Square (r, c) has its top-left corner at (c * columnWidth + xOrigin, r * rowHeight + yOrigin).
struct Geometry {
  int16_t xOrigin = 0;
  int16_t columnWidth = 0;
  int16_t yOrigin = 0;
  int16_t rowHeight = 0;

  constexpr int SquareX(int column) const { return column * columnWidth + xOrigin; }
  constexpr int SquareY(int row) const { return row * rowHeight + yOrigin; }
};

// The squares of the board and the screen they must fit on, in pixels. A square has the size of
// the empty-square picture; the disc and cursor sprites are captured at that size.
struct BoardScreen {
  const char* name;
  int screenWidth, screenHeight;
  int squareWidth, squareHeight;

  // A disc's centre (and the cursor ring's) relative to its square's top-left corner.
  constexpr int CentreX() const { return squareWidth / 2 - 1; }
  constexpr int CentreY() const { return squareHeight / 2; }
};
inline constexpr BoardScreen kEgaBoardScreen{"EGA", 640, 350, 46, 35};
inline constexpr BoardScreen kCgaBoardScreen{"CGA", 640, 200, 46, 20};

// The geometries of the supplied data file. The book screen always draws its board with the EGA
// one; on CGA it keeps the EGA origin with the CGA row height, so it sits higher than the game's.
inline constexpr Geometry kSuppliedEgaGeometry{80, 46, -15, 35};
inline constexpr Geometry kSuppliedCgaGeometry{80, 46, -8, 20};
inline constexpr Geometry kBookCgaGeometry{80, 46, -15, 20};

}  // namespace kav5

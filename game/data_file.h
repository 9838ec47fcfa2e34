// The data file "kav5.dat": the start position, the square order and the two board geometries.
#pragma once

#include <string_view>

#include "platform/files.h"
#include "search/board.h"
#include "search/engine_position.h"

namespace kav5 {

// Pixel geometry of the board: square (r, c) has its top-left corner at
// (c * column_width + x_origin, r * row_height + y_origin).
struct Geometry {
  int16_t x_origin = 0;
  int16_t column_width = 0;
  int16_t y_origin = 0;
  int16_t row_height = 0;
};

// The squares of the board and the screen they must fit on, in pixels. A square has the size of
// the empty-square picture; the disc and cursor sprites are captured at that size.
struct BoardScreen {
  const char* name;
  int screen_width, screen_height;
  int square_width, square_height;
};
inline constexpr BoardScreen kEgaBoardScreen{"EGA", 640, 350, 46, 35};
inline constexpr BoardScreen kCgaBoardScreen{"CGA", 640, 200, 46, 20};

struct DataFile {
  Board startBoard;
  SquareOrder squareOrder{};
  Geometry egaGeometry, cgaGeometry;
};

// Reads the 200 numbers of the data file (separated by commas, blanks or line ends; anything after
// the 200th is not read). Throws FileError naming the file when it cannot be read, holds fewer
// than 200 numbers, holds something that is not a number, or holds values the program cannot use
// (a board value other than -1, 0, 1; a square order that does not name each square once, with
// the eight squares next to a corner along an edge as pairs 33..40; a geometry whose squares
// overlap or leave the screen, checked for both layouts whichever one is in use).
DataFile ReadDataFile(const Files& files, std::string_view name = "kav5.dat");

// The eight edge lines from pairs 33..40 of the square order: each starts on its square and steps
// +1 where the start coordinate is 2, -1 where it is 7, 0 otherwise.
EdgeLines DeriveEdgeLines(const SquareOrder& squareOrder);

// The candidate list of a board: its empty squares in square order. Returns the count.
int16_t BuildCandidateList(const Board& board, const SquareOrder& squareOrder, CandidateArray& rows,
                           CandidateArray& cols);

// The engine's view of `board` with `sideToMove` to move: the candidate list in the square order
// and the edge lines it gives.
EnginePosition MakeEnginePosition(const Board& board, int16_t sideToMove, const SquareOrder& squareOrder);

}  // namespace kav5

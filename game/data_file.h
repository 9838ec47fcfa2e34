// The data file "kav5.dat": the start position, the square order and the two board geometries.
#pragma once

#include <string_view>

#include "platform/board_layout.h"
#include "platform/files.h"
#include "search/board.h"
#include "search/engine_position.h"

namespace kav5 {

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

// The data file: 64 board values, 64 (row, column) pairs of the square order, then the EGA and
// CGA geometry values interleaved (EGA k, CGA k for k = 1..4).
#include "game/data_file.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/errors.h"

namespace kav5 {
namespace {

constexpr int kNumbers = 200;

bool IsCSquare(int row, int column) {
  const bool rowEdge = row == 1 || row == 8, columnEdge = column == 1 || column == 8;
  return (rowEdge && (column == 2 || column == 7)) || (columnEdge && (row == 2 || row == 7));
}

// The board is drawn square by square at the geometry's corners, and the disc and cursor sprites
// are captured from its centre squares: every square must lie whole on the screen, and no square
// may overlap its neighbour, or a captured disc would carry part of the next square with it.
// `first` is the number of the geometry's x origin in the file; its other values follow every
// second number (the EGA and CGA values are interleaved).
void CheckGeometry(const std::string& file, const Geometry& g, const BoardScreen& screen, int first) {
  const std::string mode = screen.name;
  const auto number = [&](int k) { return std::to_string(first + 2 * (k - 1)); };
  const auto step = [&](const char* what, int value, int k, int size) {
    if (value >= size) return;
    throw FileError(file, mode + " " + what + " " + std::to_string(value) + " (number " + number(k) +
                              ") is less than a square's " + std::to_string(size) +
                              " pixels: the squares would overlap");
  };
  step("column width", g.columnWidth, 2, screen.squareWidth);
  step("row height", g.rowHeight, 4, screen.squareHeight);

  // Squares 1 and 8 of a line are its ends, since the step is positive.
  const auto line = [&](const char* axis, const char* originName, int origin, const char* stepName,
                        int stepValue, int k, const char* lineName, int size, int extent) {
    const int low = origin + stepValue, high = origin + 8 * stepValue + size - 1;
    if (low >= 0 && high < extent) return;
    const int bad = low < 0 ? 1 : 8;
    const int at = origin + bad * stepValue;
    throw FileError(file, mode + " " + originName + " " + std::to_string(origin) + " and " + stepName + " " +
                              std::to_string(stepValue) + " (numbers " + number(k) + " and " + number(k + 1) +
                              ") put " + lineName + " " + std::to_string(bad) + " at " + axis + " " +
                              std::to_string(at) + ".." + std::to_string(at + size - 1) +
                              ", off the screen (" + axis + " 0.." + std::to_string(extent - 1) + ")");
  };
  line("x", "x origin", g.xOrigin, "column width", g.columnWidth, 1, "column", screen.squareWidth,
       screen.screenWidth);
  line("y", "y origin", g.yOrigin, "row height", g.rowHeight, 3, "row", screen.squareHeight,
       screen.screenHeight);
}

}  // namespace

DataFile ReadDataFile(const Files& files, std::string_view name) {
  const std::string file(name);
  const std::vector<std::string> tokens = files.ReadNumberTokens(name, kNumbers);
  if (tokens.size() < kNumbers)
    throw FileError(file, "holds " + std::to_string(tokens.size()) + " numbers, 200 are needed");
  std::array<int, kNumbers + 1> value{};
  for (int i = 1; i <= kNumbers; ++i) {
    const std::optional<long> n = ParseInteger(tokens[static_cast<std::size_t>(i - 1)]);
    if (!n || *n < -32768 || *n > 32767)
      throw FileError(file, "number " + std::to_string(i) + " (\"" +
                                PrintableToken(tokens[static_cast<std::size_t>(i - 1)]) +
                                "\") is not a 16-bit integer");
    value[static_cast<std::size_t>(i)] = static_cast<int>(*n);
  }

  DataFile data;
  for (int i = 0; i < 64; ++i) {
    const int v = value[static_cast<std::size_t>(i + 1)];
    if (v < -1 || v > 1)
      throw FileError(file, "number " + std::to_string(i + 1) + " is a board square and must be -1, 0 or 1");
    data.startBoard(i / 8 + 1, i % 8 + 1) = static_cast<int16_t>(v);
  }
  // The search and the evaluation rely on the square order naming every square once, with the
  // eight squares next to a corner along an edge as pairs 33..40 (they seed the edge lines).
  std::array<bool, 64> seen{};
  for (int k = 1; k <= 64; ++k) {
    const int at = 64 + 2 * k - 1;
    const int row = value[static_cast<std::size_t>(at)], column = value[static_cast<std::size_t>(at + 1)];
    const std::string pair = "pair " + std::to_string(k) + " of the square order (numbers " +
                             std::to_string(at) + " and " + std::to_string(at + 1) + ")";
    if (row < 1 || row > 8 || column < 1 || column > 8)
      throw FileError(file, pair + " is not a square of the board");
    if (seen[static_cast<std::size_t>((row - 1) * 8 + column - 1)])
      throw FileError(file, pair + " names a square twice");
    if ((k >= 33 && k <= 40) != IsCSquare(row, column))
      throw FileError(
          file, pair + (k >= 33 && k <= 40 ? " must be a square next to a corner along an edge"
                                           : " is a square next to a corner, which belongs in pairs 33..40"));
    seen[static_cast<std::size_t>((row - 1) * 8 + column - 1)] = true;
    data.squareOrder[static_cast<std::size_t>(k)] =
        Square{static_cast<int16_t>(row), static_cast<int16_t>(column)};
  }
  auto geometry = [&](int first) {
    auto v = [&](int k) {
      return static_cast<int16_t>(value[static_cast<std::size_t>(first + 2 * (k - 1))]);
    };
    return Geometry{v(1), v(2), v(3), v(4)};
  };
  data.egaGeometry = geometry(193);
  data.cgaGeometry = geometry(194);
  CheckGeometry(file, data.egaGeometry, kEgaBoardScreen, 193);
  CheckGeometry(file, data.cgaGeometry, kCgaBoardScreen, 194);
  return data;
}

EdgeLines DeriveEdgeLines(const SquareOrder& squareOrder) {
  EdgeLines lines;
  auto step = [](int start) -> int16_t { return start == 2 ? 1 : start == 7 ? -1 : 0; };
  for (int k = 1; k <= 8; ++k) {
    const Square s = squareOrder[static_cast<std::size_t>(32 + k)];
    lines(1, 1, k) = s.row;
    lines(2, 1, k) = s.column;
    lines(1, 2, k) = step(s.row);
    lines(2, 2, k) = step(s.column);
  }
  return lines;
}

int16_t BuildCandidateList(const Board& board, const SquareOrder& squareOrder, CandidateArray& rows,
                           CandidateArray& cols) {
  int16_t count = 0;
  rows.fill(0);
  cols.fill(0);
  for (int k = 1; k <= 64; ++k) {
    const Square s = squareOrder[static_cast<std::size_t>(k)];
    if (s.row < 1 || s.row > 8 || s.column < 1 || s.column > 8 || board(s.row, s.column) != 0) continue;
    ++count;
    rows[static_cast<std::size_t>(count)] = s.row;
    cols[static_cast<std::size_t>(count)] = s.column;
  }
  return count;
}

EnginePosition MakeEnginePosition(const Board& board, int16_t sideToMove, const SquareOrder& squareOrder) {
  EnginePosition position;
  position.board = board;
  position.sideToMove = sideToMove;
  position.candidateCount =
      BuildCandidateList(board, squareOrder, position.candidateRows, position.candidateCols);
  position.edgeLines = DeriveEdgeLines(squareOrder);
  return position;
}

}  // namespace kav5

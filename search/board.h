// The plain values every module shares: the board, colours, squares, the candidate list, the edge
// lines and the evaluation weights. Indices are 1-based as the game counts them (row 1 is the top
// row on screen, column 1 the left column); slot 0 of every array is unused.
#pragma once

#include <array>
#include <cstdint>

namespace kav5 {

constexpr int16_t White = 1;
constexpr int16_t Black = -1;

// 8x8 squares, 0 empty, +1 a White disc, -1 a Black disc.
struct Board {
  std::array<std::array<int16_t, 9>, 9> square{};  // [row][column], 1..8

  int16_t& operator()(int row, int column) { return square[row][column]; }
  int16_t operator()(int row, int column) const { return square[row][column]; }
  bool operator==(const Board&) const = default;
};

struct Square {
  int16_t row = 0;  // 0 = no move (a pass)
  int16_t column = 0;
  bool operator==(const Square&) const = default;
};

// The data file's order of the 64 squares, pairs 1..64.
using SquareOrder = std::array<Square, 65>;

// Rows and columns of the candidate list, entries 1..CandidateCount; entry 0 stays 0.
using CandidateArray = std::array<int16_t, 65>;

// EdgeLines(i, j, k): for line k = 1..8, (i=1: row, i=2: column) of the start square S (j = 1)
// and of the step D (j = 2).
struct EdgeLines {
  std::array<std::array<std::array<int16_t, 9>, 3>, 3> value{};
  int16_t& operator()(int i, int j, int k) { return value[i][j][k]; }
  int16_t operator()(int i, int j, int k) const { return value[i][j][k]; }
};

// What a move leaves for the other colour, as the search and the solver report it.
enum class PassState : int16_t {
  None = 0,      // the game goes on with a move
  MustPass = 1,  // the colour to move next has no legal move
  GameOver = 2,  // neither colour can move
};
// The number the tools print for a pass state.
constexpr int PassNumber(PassState state) {
  return static_cast<int>(state);
}

// The five evaluation weights, 1..5.
using EvalWeights = std::array<int16_t, 6>;

// The usual start: White on (4,4) and (5,5), Black on (4,5) and (5,4).
inline Board StartBoard() {
  Board board;
  board(4, 4) = White;
  board(5, 5) = White;
  board(4, 5) = Black;
  board(5, 4) = Black;
  return board;
}

}  // namespace kav5

// Pieces shared by the parts of the reference engine: the eight directions and the board bounds.
#pragma once

namespace kav5::reference {

// Directions 1..8: up, up-right, right, down-right, down, down-left, left, up-left.
constexpr int kDirRow[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDirCol[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};

inline bool OnBoard(int r, int c) {
  return r >= 1 && r <= 8 && c >= 1 && c <= 8;
}

}  // namespace kav5::reference

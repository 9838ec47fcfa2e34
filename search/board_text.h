// Boards as text, the way kav5tool, the tests and the benchmarks write them: one character per
// square, row 1 first and columns 1..8 within a row; 'X' a Black disc, 'O' a White disc, '-' an
// empty square. Blanks and line ends may stand between squares (a board laid out as eight rows);
// any other character is an error, never skipped or read as an empty square.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/board.h"

namespace kav5 {

enum class BoardTextError {
  StrayCharacter,  // a character that is no square and no blank
  WrongCount,      // not exactly 64 squares
};

struct BoardTextResult {
  Board board;                          // meaningful only without an error
  std::optional<BoardTextError> error;  // the first fault found
  bool ok() const { return !error.has_value(); }
};

[[nodiscard]] BoardTextResult ParseBoardText(std::string_view text);

// 64 characters without blanks; with `rowSeparator` set, it stands between the rows.
std::string FormatBoardText(const Board& board, std::optional<char> rowSeparator = std::nullopt);

}  // namespace kav5

/*
 * Reads a board from text one square at a time, skipping blanks, and writes one back in the same
 * alphabet; parsing stops at the first stray character.
 */
#include "search/board_text.h"

namespace kav5 {

BoardTextResult ParseBoardText(std::string_view text) {
  BoardTextResult result;
  int squares = 0;
  for (const char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    if (ch != 'X' && ch != 'O' && ch != '-') {
      result.error = BoardTextError::StrayCharacter;
      return result;
    }
    // Squares past the 64th are still counted but not stored, so 65 squares keep a full board and
    // then report WrongCount.
    if (squares < 64)
      result.board(squares / 8 + 1, squares % 8 + 1) = ch == 'X' ? Black : ch == 'O' ? White : 0;
    ++squares;
  }
  if (squares != 64) result.error = BoardTextError::WrongCount;
  return result;
}

std::string FormatBoardText(const Board& board, std::optional<char> rowSeparator) {
  std::string text;
  for (int row = 1; row <= 8; ++row) {
    // The separator goes only between rows, so a set separator gives 64 characters plus seven.
    if (row > 1 && rowSeparator) text += *rowSeparator;
    for (int column = 1; column <= 8; ++column)
      text += board(row, column) == Black ? 'X' : board(row, column) == White ? 'O' : '-';
  }
  return text;
}

}  // namespace kav5

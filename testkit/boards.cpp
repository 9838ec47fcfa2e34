/*
 * Wraps the board text parser and formatter for tests: BoardOf turns a parse failure into
 * std::invalid_argument that quotes the text and names the kind of error, and BoardText formats
 * with a blank between rows.
 */
#include "testkit/boards.h"

#include <stdexcept>

#include "search/board_text.h"

namespace kav5::test {

Board BoardOf(std::string_view text) {
  const BoardTextResult parsed = ParseBoardText(text);
  if (!parsed.ok()) {
    const char* what = *parsed.error == BoardTextError::StrayCharacter
                           ? "a character other than X, O, - or a blank"
                           : "not 64 squares";
    throw std::invalid_argument("board text \"" + std::string(text) + "\" holds " + what);
  }
  return parsed.board;
}

std::string BoardText(const Board& board) {
  return FormatBoardText(board, ' ');
}

}  // namespace kav5::test

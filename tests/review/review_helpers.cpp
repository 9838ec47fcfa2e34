/*
 * Builds "tran.scr" text for a game from the start position, laid out as the game writes it: three
 * blank lines, eight board rows of move numbers with the four starting discs as letters, two blank
 * lines, the heading, then one line per move with an evaluation of 0. TranscriptText joins the
 * lines with CR LF.
 */
#include "tests/review/review_helpers.h"

namespace kav5::reviewtest {
namespace {

// Right-aligns v in width characters; a longer number is returned whole without padding.
std::string Right(long v, size_t width) {
  std::string text = std::to_string(v);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

std::vector<std::string> TranscriptLines(const std::vector<Square>& moves) {
  Board numbers;
  for (size_t k = 0; k < moves.size(); ++k)
    numbers(moves[k].row, moves[k].column) = static_cast<int16_t>(k + 1);
  std::vector<std::string> lines(3, " ");
  for (int r = 1; r <= 8; ++r) {
    std::string row(19, ' ');
    for (int c = 1; c <= 8; ++c) {
      const bool centre = (r == 4 || r == 5) && (c == 4 || c == 5);
      // The starting discs show W on (4,4) and (5,5) and B on (4,5) and (5,4); every other cell
      // shows its move number.
      row += centre ? (r == c ? "  W" : "  B") : Right(numbers(r, c), 3);
    }
    lines.push_back(row + " ");
  }
  lines.insert(lines.end(), {" ", " ", "      Move             Row  Column         Evaluation"});
  for (size_t k = 0; k < moves.size(); ++k) {
    // Each move line puts the number, row and column in three-character fields and ends with " 0 "
    // as the evaluation.
    lines.push_back(std::string(7, ' ') + Right(static_cast<long>(k + 1), 3) + std::string(13, ' ') +
                    Right(moves[k].row, 3) + "   " + Right(moves[k].column, 3) + std::string(14, ' ') +
                    " 0 ");
  }
  return lines;
}

std::string TranscriptText(const std::vector<Square>& moves) {
  std::string text;
  for (const std::string& line : TranscriptLines(moves)) text += line + "\r\n";
  return text;
}

}  // namespace kav5::reviewtest

/*
 * Builds the game record as text lines: three blank lines, eight rows of the move-number board,
 * two blank lines, a heading, then one line per recorded move. Cell reads the 98 and 99 marks that
 * SetCentreMarks writes on the centre squares as B and W, and any other value as a move number.
 */
#include "game/transcript.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace kav5 {

namespace {

// Pads on the left only, so a number longer than `width` stays whole: 1234 at width 3 is "1234".
std::string RightAligned(long value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// A square of the board of move numbers: the move that filled it, or the mark of an initial disc.
std::string Cell(int16_t value) {
  if (value == 98) return "  B";
  if (value == 99) return "  W";
  return RightAligned(value, 3);
}

}  // namespace

std::vector<std::string> GameRecordLines(const Game& game, RecordStyle style) {
  const bool printed = style == RecordStyle::Printed;
  const std::string blank_line = printed ? "" : " ";
  std::vector<std::string> lines(3, blank_line);

  const Board& map = game.moveNumberMap();
  for (int r = 1; r <= 8; ++r) {
    // 19 blanks, then eight 3-character cells, make a 43-character row, or 44 with the
    // transcript's closing blank.
    std::string row(19, ' ');
    for (int c = 1; c <= 8; ++c) row += Cell(map(r, c));
    if (!printed) row += ' ';
    lines.push_back(row);
  }
  lines.push_back(blank_line);
  lines.push_back(blank_line);
  lines.push_back("      Move             Row  Column         Evaluation");

  // Entry 0 of moveRecord is skipped, so the list is capped at size()-1 moves even if moveNumber
  // is larger.
  const int moves = std::min<int>(game.moveNumber, static_cast<int>(game.moveRecord.size()) - 1);
  for (int k = 1; k <= moves; ++k) {
    const MoveRecordEntry& move = game.moveRecord[static_cast<std::size_t>(k)];
    std::string line(7, ' ');
    line += RightAligned(k, 3);
    line += std::string(13, ' ');
    line += RightAligned(std::abs(move.signedRow), 3);  // the sign only told who moved
    line += std::string(3, ' ');
    line += RightAligned(move.column, 3);
    line += std::string(14, ' ');
    line += FormatNumber(move.value);
    lines.push_back(line);
  }
  return lines;
}

void SetCentreMarks(Game& game) {
  Board& map = game.moveNumberMap();
  map(4, 4) = 99;
  map(4, 5) = 98;
  map(5, 4) = 98;
  map(5, 5) = 99;
}

}  // namespace kav5

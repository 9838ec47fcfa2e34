// The record of a game: a board of move numbers followed by the list of moves. It goes to
// "tran.scr" at the end of a game and to the printer with F4; the two differ only in blanks.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

namespace kav5 {

enum class RecordStyle {
  Transcript,  // "tran.scr": blank lines hold one blank, board rows end with a blank
  Printed,     // the printer: blank lines are empty, board rows end after the eighth cell
};

// The lines of the record, without line ends, from the MoveNumberMap and the move records.
std::vector<std::string> GameRecordLines(const Game& game, RecordStyle style);

// Marks the four centre squares of the MoveNumberMap as initial discs: 99 White, 98 Black.
void SetCentreMarks(Game& game);

}  // namespace kav5

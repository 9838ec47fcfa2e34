// The move rule as the game plays it, with the disc-by-disc drawing and the records.
#pragma once

#include <cstdint>

#include "search/board.h"

namespace kav5 {

struct Game;

// Whether `me` may play (row, column) on `board`: the square lies on the board, is empty and
// closes at least one line of the opponent's discs. Any row and column may be asked about.
bool IsLegalMove(const Board& board, int row, int column, int16_t me);

// Plays (MoveRow, MoveCol) for SideToMove when it turns at least one disc: turns the discs one by
// one on screen, then records the move (MoveNumber, MoveRecord, PositionHistory, MoveNumberMap).
// Returns 1 if the move was legal; an illegal move changes nothing and returns 0. A square off the
// board or already taken is an illegal move, and so is any move once the history is full, so no
// caller can make it read or write outside the board or the records.
int16_t PlayMove(Game& game);

}  // namespace kav5

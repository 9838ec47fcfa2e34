// The move rule as the game plays it, with the disc-by-disc drawing and the records.
#pragma once

#include <cstdint>

namespace kav5 {

struct Game;

// Plays (MoveRow, MoveCol) for SideToMove when it turns at least one disc: turns the discs one by
// one on screen, then records the move (MoveNumber, MoveRecord, PositionHistory, MoveNumberMap).
// Returns 1 if the move was legal; an illegal move changes nothing and returns 0.
int16_t PlayMove(Game& game);

}  // namespace kav5

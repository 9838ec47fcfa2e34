// F2: takes back the last move, whoever played it, and gives the move to its player's colour.
#pragma once

#include "game/game.h"

namespace kav5 {

// Does nothing at move 0. Otherwise the human plays on with the colour of the retracted move; the
// clocks, PassState and MoveValue stay as they are, and the panel keeps the last turn's counts.
void RetractMove(Game& game);

}  // namespace kav5

// The turn loop: StartTurn, the human's pass prompt and FinishTurn.
#pragma once

#include "game/game.h"

namespace kav5 {

GameState StartTurn(Game& game);
GameState AnnouncePass(Game& game);
GameState FinishTurn(Game& game);

// Seconds since midnight as the turn clocks use them.
float Now(Game& game);

}  // namespace kav5

// The start of every game: the data file, the parameter file, the options menu, the book and the
// screen, up to the first turn. A Y to the play-again question leads here again.
#pragma once

#include "game/game.h"

namespace kav5 {

// Returns StartTurn (the turn loop), or Quit when the book tools or setup mode end the program.
GameState StartNewGame(Game& game);

// Step 16: 0 NOVICE, 1 ADVANCED, 2 MASTER from the menu's level choices.
int16_t LevelCodeOf(const Options& options);

}  // namespace kav5

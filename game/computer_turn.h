// The computer's turn and the loading of the computer's opening book.
#pragma once

#include "game/game.h"

namespace kav5 {

// Step 9 of StartNewGame: unless noBook, picks the book number (at random when randomBook) and
// loads the book of the computer's colour into game.bookTable.
void LoadBookForGame(Game& game);

// Chooses and plays the computer's move; returns StartTurn, EndOfGame or Quit.
GameState ComputerTurn(Game& game);

}  // namespace kav5

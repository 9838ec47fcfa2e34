// Game over, the transcript "tran.scr" and the printed move list.
#pragma once

#include "game/game.h"

namespace kav5 {

// Announces the result, writes the transcript and asks to play again: returns StartNewGame or Quit.
GameState EndOfGame(Game& game);
void WriteTranscript(Game& game);
// F4: sets the centre marks and sends the record of the game to the printer.
void PrintMoveList(Game& game);

}  // namespace kav5

// The turn loop: StartTurn, the human's pass prompt and FinishTurn, and the turn clocks.
#pragma once

#include <string>

#include "game/game.h"

namespace kav5 {

// Recounts the discs (WhiteCount, BlackCount) and rebuilds the list of empty squares in square
// order (CandidateList, CandidateCount) from the Board as it stands. Every turn starts with it,
// and the computer's turn runs it again itself, since F5 hands it the move straight from the
// human's key loop, where a take-back may have changed the board since the turn started.
void CountPosition(Game& game);

GameState StartTurn(Game& game);
GameState AnnouncePass(Game& game);
GameState FinishTurn(Game& game);

// The turn clocks' reading: whole seconds on the platform's monotonic timer, not the time of day,
// so that neither midnight, nor a change of summer time, nor a clock set by hand changes what a
// turn is charged. TurnStart holds such a reading.
float Now(Game& game);

// Adds the time since TurnStart to the clock of SideToMove and restarts the turn's clock. Both
// the human's FinishTurn and the computer's turn charge their time through it.
void ChargeTurnTime(Game& game);

// A clock as the panel shows it: minutes with one leading blank cut to their last three
// characters, ":", two-digit seconds. 7 s -> " 0:07", 725 s -> " 12:05", 7500 s -> "125:00".
std::string FormatClock(float seconds);

}  // namespace kav5

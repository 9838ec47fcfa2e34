// F3's save and the menu's restore of the game in play; the file itself is game/saved_game_file.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/saved_game_file.h"

namespace kav5 {

// The integers of the saved game.
std::vector<int16_t> EncodeSavedGame(const Game& game);

// F3: writes "kav5.sav" and "kav5.par" (the settings read at the start of this game, with the
// saved-game mark and whether Black is to move). Both files are replaced whole, never half-written.
void SaveGame(Game& game);

// Puts a saved game read by ReadSavedGame into the game, brings the board on screen in line with
// it and gives the move to the human.
void RestoreGame(Game& game, const SavedGame& saved);

}  // namespace kav5

// Setup mode: the user edits the start position square by square before the game begins.
#pragma once

#include <string_view>

#include "game/game.h"
#include "game/human_move.h"

namespace kav5 {

using SetupKey = BoardKey;
// The setup key table: the human's command and cursor keys (but Esc and "q" do not quit), plus
// "B"/"b"/"0" Black, "W"/"w"/Ctrl-Q White, Space empty.
SetupKey ClassifySetupKey(std::string_view key);

// Runs the setup key loop on the drawn board. Ends with Enter (the human moves first) or F5 (the
// computer moves first with the human's former colour); either way the position set up becomes
// history entry 0. Returns StartTurn, or Quit after F1.
GameState SetupMode(Game& game);

}  // namespace kav5

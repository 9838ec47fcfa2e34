// What a click on the game screen stands for: a square of the board, a key of the key legend, or
// the answer of a prompt. Each function gives the keys a player would type for the same effect.
#pragma once

#include <optional>

#include "game/game.h"
#include "platform/pointer.h"

namespace kav5 {

struct BoardSquare {
  int row = 0;
  int column = 0;
  friend bool operator==(const BoardSquare&, const BoardSquare&) = default;
};

// The square under the click on the active board geometry, edge pixels included.
std::optional<BoardSquare> SquareAt(const Game& game, Click click);
// The F key (1..5) whose key cap or meaning in the key legend of row 25 is under the click.
std::optional<int> LegendKeyAt(const Game& game, Click click);

// The human's turn: a square moves the cursor there and confirms it (arrows, then Enter); a key
// of the legend is that key.
KeyTexts HumanMoveClickKeys(const Game& game, Click click);
// Setup mode: a square moves the cursor there; the placing keys stay keys.
KeyTexts SetupClickKeys(const Game& game, Click click);
// The pass prompt "Computer's move - Hit <ENTER> to continue" (rows 23 and 24): Enter.
KeyTexts PassPromptClickKeys(const Game& game, Click click);
// "Play again? (Y/N)" on row 24: the Y or the N.
KeyTexts PlayAgainClickKeys(const Game& game, Click click);

}  // namespace kav5

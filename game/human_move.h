// The human's turn: the board cursor, the command keys and the key loop.
#pragma once

#include <string_view>

#include "game/game.h"

namespace kav5 {

// F1..F6 read as "#", "$", "%", "&", "'", "(" wherever the game reads keys.
void AssignGameSoftKeys(Platform& platform);

// What a key means on the human's turn. Setup mode reads the same table apart from its own rows.
enum class HumanKey { None, Quit, Retract, Save, Print, Switch, Up, Right, Down, Left, Enter };
HumanKey ClassifyHumanKey(std::string_view key);

// The key loop of the human's turn, after the prompt. Returns FinishTurn with the confirmed
// empty square in MoveRow/MoveCol, ComputerTurn after F5, or Quit.
GameState ReadHumanMove(Game& game);

// The cursor is drawn and erased by exclusive-or, so it is always erased where it was drawn.
void EraseCursor(Game& game);                           // if shown
void DrawCursor(Game& game);                            // at (MoveRow, MoveCol), marks it shown
void MoveCursor(Game& game, int rowStep, int colStep);  // Up/Down/Left/Right, wrapping 1..8
void EnterKey(Game& game);
void SwitchSides(Game& game);

}  // namespace kav5

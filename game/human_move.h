// The human's turn: the board cursor, the command keys and the key loop.
#pragma once

#include <string_view>

#include "game/game.h"

namespace kav5 {

// F1..F6 read as kSoftF1..kSoftF6 ("#" .. "(") wherever the game reads keys.
void AssignGameSoftKeys(Platform& platform);

// What a key means on the board: the human's turn and setup mode share the command and cursor
// keys; setup mode adds the three keys that put a disc or nothing on the cursor square.
enum class BoardKey {
  None,
  Quit,
  Retract,
  Save,
  Print,
  Switch,
  Up,
  Right,
  Down,
  Left,
  Enter,
  SetBlack,  // setup mode only
  SetWhite,
  SetEmpty
};
using HumanKey = BoardKey;
// The human's turn's key table (never one of the Set keys).
HumanKey ClassifyHumanKey(std::string_view key);

// Carries out a command or cursor key the turn and setup mode share; Quit and the Set keys are
// left to the caller.
void ApplyBoardKey(Game& game, BoardKey key);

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

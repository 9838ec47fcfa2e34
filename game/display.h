// The game screen: EGA and CGA set-up with the square sprites, the panels and the status panel.
#pragma once

#include "game/game.h"

namespace kav5 {

void SetUpDisplay(Game& game);  // EGA or CGA set-up by game.displayCode
void DrawPanels(Game& game);    // title, level lines, footer
// Rows 3 and 6 of the status panel: the human's and the computer's colour and disc count.
void WriteSideLines(Game& game);
// Redraws and copies every square of Board that differs from PositionHistory(MoveNumber).
void SyncBoardToHistory(Game& game);
// Top-left pixel of square (row, column) with the active geometry.
int SquareX(const Game& game, int column);
int SquareY(const Game& game, int row);

}  // namespace kav5

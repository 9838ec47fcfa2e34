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

// Rows 2, 3, 5 and 6 of the status panel: "Human", "Computer" and their colours and counts.
void WriteStatusPanel(Game& game);
// Rows 9 to 11: "Time Used" and both clocks.
void WriteClocks(Game& game);
// The level lines at rows 15 to 17 (from LevelCode and SearchDepth).
void WriteLevelLines(Game& game);
// The F1..F5 key legend on row 25: the footer picture on EGA, a text line on CGA.
void ShowKeyLegend(Game& game);
// Sets the text colour on EGA; CGA text has no colours.
void SetTextColour(Game& game, int attribute);
// Puts the sprite of a square value (0 empty, +1 White, -1 Black) on square (row, column).
void DrawSquare(Game& game, int row, int column, int16_t value);

// The prompt of the human's turn at row 23, column 10.
inline constexpr const char* kYourMovePrompt = "                     Your move, ";
// The colour label used by the prompt and the status panel.
inline const char* ColourWord(int16_t side) {
  return side == White ? "White " : "Black ";
}

}  // namespace kav5

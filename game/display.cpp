// Shared drawing of the game screen: square positions, square sprites and the board resync.
#include "game/display.h"

#include "platform/platform.h"

namespace kav5 {

// Defined in the EGA and CGA display files; SetUpDisplay picks one of the two.
void SetUpEgaDisplay(Game& game);  // ega_display.cpp
void SetUpCgaDisplay(Game& game);  // cga_display.cpp

// Only DisplayMode::Cga gets the CGA set-up; every other display code, whatever it is, gets the
// EGA screen.
void SetUpDisplay(Game& game) {
  if (game.displayCode == DisplayMode::Cga) {
    SetUpCgaDisplay(game);
  } else {
    SetUpEgaDisplay(game);
  }
}

int SquareX(const Game& game, int column) {
  return game.boardGeometry.SquareX(column);
}

int SquareY(const Game& game, int row) {
  return game.boardGeometry.SquareY(row);
}

// On CGA the call does nothing, so callers can set colours without checking the mode.
void SetTextColour(Game& game, int attribute) {
  if (game.displayCode != DisplayMode::Cga) game.platform.SetColor(attribute);
}

// Any value other than White (+1) or Black (-1) draws the empty square; Pset overwrites the
// square's pixels whole.
void DrawSquare(Game& game, int row, int column, int16_t value) {
  const Sprite& sprite = value == White   ? game.whiteDiscSprite
                         : value == Black ? game.blackDiscSprite
                                          : game.emptySquareSprite;
  game.platform.Put(SquareX(game, column), SquareY(game, row), sprite, PutMode::Pset);
}

// Only squares that differ are redrawn and copied, so afterwards game.board equals the position
// stored for moveNumber, which must already be in positionHistory.
void SyncBoardToHistory(Game& game) {
  const Board& target = game.positionHistory[static_cast<size_t>(game.moveNumber)];
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if (game.board(row, column) == target(row, column)) continue;
      DrawSquare(game, row, column, target(row, column));
      game.board(row, column) = target(row, column);
    }
  }
}

}  // namespace kav5

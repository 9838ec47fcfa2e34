// The EGA game screen: 640x350 in 16 colours. The disc and cursor sprites are not stored anywhere:
// they are drawn once with the graphics primitives on the board of the start position and
// captured from the screen, so they always match the board's squares exactly. Where the board
// lies comes from the data file's EGA geometry; every point below is taken from the corners of
// the centre squares, so the supplied geometry gives square (4,4) at (264, 125).
#include "game/data_file.h"
#include "game/display.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

// Attribute -> EGA colour of the game screen, set after the start position is drawn. Attribute 2
// fills the White discs and attribute 3 the Black discs and every disc outline.
struct PaletteEntry {
  int attribute;
  int colour;
};
constexpr PaletteEntry kGamePalette[] = {{2, 63},  {4, 27},  {5, 7},   {9, 36}, {8, 53},
                                         {13, 47}, {14, 11}, {15, 39}, {1, 56}, {10, 42}};

}  // namespace

void SetUpEgaDisplay(Game& game) {
  Platform& platform = game.platform;

  // 1. Draw on page 0 while page 1 (blank) is shown; the background (attribute 0) is blue.
  platform.SetScreenMode(ScreenMode::Ega, 0, 1);
  platform.SetColor(15, 1);

  game.boardGeometry = game.egaGeometry;
  constexpr int kWidth = kEgaBoardScreen.squareWidth, kHeight = kEgaBoardScreen.squareHeight;
  const int left = SquareX(game, 4), right = SquareX(game, 5);  // columns 4 and 5
  const int top = SquareY(game, 4), bottom = SquareY(game, 5);  // rows 4 and 5
  const int centreX = kEgaBoardScreen.CentreX(), centreY = kEgaBoardScreen.CentreY();

  // 2-3. The empty square, and a clip rectangle around the board area (one pixel beyond it).
  game.emptySquareSprite = ReadPictureFile(platform.files(), "kavenz5.ega");
  platform.View(SquareX(game, 1), SquareY(game, 1), SquareX(game, 8) + kWidth, SquareY(game, 8) + kHeight,
                true);

  // 4. The cursor: a dotted ring on plain background, drawn on square (4,4) before the board
  // covers it. It is put by exclusive-or, so everything around the ring must be attribute 0.
  platform.Circle(left + centreX, top + centreY, 10, 4, 0.8);
  static constexpr uint8_t kDots[] = {85};
  platform.PaintTile(left + centreX, top + centreY, kDots, 4);
  game.moveCursorSprite = platform.Get(left, top, left + kWidth - 1, top + kHeight - 1);

  // 5-6. The empty board.
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      platform.Put(SquareX(game, column), SquareY(game, row), game.emptySquareSprite, PutMode::Pset);
    }
  }

  // 7-8. The start position: White on (4,4) and (5,5), Black on (4,5) and (5,4).
  platform.SetPalette(2, 63);
  platform.SetPalette(3, 0);
  const auto disc = [&](int x, int y, const char* fill) {
    platform.Circle(x, y, 18, 3, 0.8);
    platform.Draw(fill);
  };
  disc(left + centreX, top + centreY, "P2,3");
  disc(right + centreX, bottom + centreY, "P2,3");
  disc(right + centreX, top + centreY, "P3,3");
  disc(left + centreX, bottom + centreY, "P3,3");

  // 9-10. The colours of the game screen, then show what was drawn.
  for (const PaletteEntry& entry : kGamePalette) platform.SetPalette(entry.attribute, entry.colour);
  platform.SetPages(0, 0);

  // 11. The disc sprites, from squares (4,4) and (5,4).
  game.whiteDiscSprite = platform.Get(left, top, left + kWidth - 1, top + kHeight - 1);
  game.blackDiscSprite = platform.Get(left, bottom, left + kWidth - 1, bottom + kHeight - 1);
}

}  // namespace kav5

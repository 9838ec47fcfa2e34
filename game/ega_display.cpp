// The EGA game screen: 640x350 in 16 colours. The disc and cursor sprites are not stored anywhere:
// they are drawn once with the graphics primitives on the board of the start position and
// captured from the screen, so they always match the board's squares exactly.
#include "game/display.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr Geometry kEgaGeometry{80, 46, -15, 35};  // square (4,4) at (264, 125)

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

  // 2-3. The empty square, and a clip rectangle around the board area.
  game.emptySquareSprite = ReadPictureFile(platform.files(), "kavenz5.ega");
  platform.View(126, 20, 494, 300, true);

  // 4. The cursor: a dotted ring on plain background, drawn on square (4,4) before the board
  // covers it. It is put by exclusive-or, so everything around the ring must be attribute 0.
  platform.Circle(286, 142, 10, 4, 0.8);
  static constexpr uint8_t kDots[] = {85};
  platform.PaintTile(286, 142, kDots, 4);
  game.moveCursorSprite = platform.Get(264, 125, 309, 159);

  // 5-6. The empty board.
  game.boardGeometry = kEgaGeometry;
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
  disc(286, 142, "P2,3");
  disc(332, 177, "P2,3");
  disc(332, 142, "P3,3");
  disc(286, 177, "P3,3");

  // 9-10. The colours of the game screen, then show what was drawn.
  for (const PaletteEntry& entry : kGamePalette) platform.SetPalette(entry.attribute, entry.colour);
  platform.SetPages(0, 0);

  // 11. The disc sprites, from squares (4,4) and (5,4).
  game.whiteDiscSprite = platform.Get(264, 125, 309, 159);
  game.blackDiscSprite = platform.Get(264, 160, 309, 194);
}

}  // namespace kav5

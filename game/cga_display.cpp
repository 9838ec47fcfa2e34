// The CGA game screen: 640x200 in two colours. White discs are solid, Black discs are outlines on
// the dotted background of the centre squares. As on EGA, the disc and cursor sprites are drawn
// with the graphics primitives and captured from the screen.
#include "game/display.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {
constexpr Geometry kCgaGeometry{80, 46, -8, 20};  // square (4,4) at (264, 72)
}  // namespace

void SetUpCgaDisplay(Game& game) {
  Platform& platform = game.platform;

  // 1. Two-colour graphics.
  game.displayCode = kDisplayCga;
  platform.ViewPrintReset();
  platform.Cls();
  platform.SetScreenMode(ScreenMode::Cga);

  // 2. The empty square.
  game.emptySquareSprite = ReadPictureFile(platform.files(), "kavenz5.cga");

  // 3. The cursor: a dotted ring on plain background, put later by exclusive-or.
  platform.Circle(286, 75, 10, 1, 0.45);
  static constexpr uint8_t kDots[] = {85};
  platform.PaintTile(286, 75, kDots, 1);
  game.moveCursorSprite = platform.Get(264, 65, 309, 84);

  // 4-5. The empty board around the four centre squares.
  game.boardGeometry = kCgaGeometry;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if ((row == 4 || row == 5) && (column == 4 || column == 5)) continue;
      platform.Put(SquareX(game, column), SquareY(game, row), game.emptySquareSprite, PutMode::Pset);
    }
  }

  // 6. The start position: solid White discs on (4,4) and (5,5), Black outlines on (4,5), (5,4).
  const auto disc = [&](int x, int y, int fill) {
    platform.Circle(x, y, 17, 1, 0.45);
    platform.Paint(x, y, fill, 1);
  };
  disc(286, 82, 1);
  disc(332, 102, 1);
  disc(332, 82, 0);
  disc(286, 102, 0);

  // 7. The dotted background of the centre squares, bounded by the surrounding squares' frames.
  static constexpr uint8_t kCentreTile[] = {136, 34};
  platform.PaintTile(310, 82, kCentreTile, 1);

  // 8. The grid lines between the centre squares.
  platform.Line(310, 72, 310, 112);
  platform.Line(355, 72, 355, 112);
  platform.Line(309, 72, 309, 112);
  platform.Line(264, 72, 264, 112);
  platform.Line(264, 92, 355, 92);

  // 9. The disc sprites, from squares (5,5) and (5,4); (4,4) is put again so that it matches them.
  game.whiteDiscSprite = platform.Get(310, 92, 355, 112);
  game.blackDiscSprite = platform.Get(264, 92, 309, 112);
  platform.Put(264, 72, game.whiteDiscSprite, PutMode::Pset);
}

}  // namespace kav5

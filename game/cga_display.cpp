// The CGA game screen: 640x200 in two colours. White discs are solid, Black discs are outlines on
// the dotted background of the centre squares. As on EGA, the disc and cursor sprites are drawn
// with the graphics primitives and captured from the screen. Where the board lies comes from the
// data file's CGA geometry; every point below is taken from the corners of the centre squares, so
// the supplied geometry gives square (4,4) at (264, 72).
#include "game/data_file.h"
#include "game/display.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

void SetUpCgaDisplay(Game& game) {
  Platform& platform = game.platform;

  // 1. Two-colour graphics.
  game.displayCode = DisplayMode::Cga;
  platform.ViewPrintReset();
  platform.Cls();
  platform.SetScreenMode(ScreenMode::Cga);

  game.boardGeometry = game.cgaGeometry;
  constexpr int kWidth = kCgaBoardScreen.squareWidth, kHeight = kCgaBoardScreen.squareHeight;
  const int left = SquareX(game, 4), right = SquareX(game, 5);  // columns 4 and 5
  const int top = SquareY(game, 4), bottom = SquareY(game, 5);  // rows 4 and 5
  const int centreX = kCgaBoardScreen.CentreX();
  const int centreY = kCgaBoardScreen.CentreY();

  // 2. The empty square.
  game.emptySquareSprite = ReadPictureFile(platform.files(), "kavenz5.cga");

  // 3. The cursor: a dotted ring on plain background, put later by exclusive-or, captured so that
  // the ring sits in the middle of a square. The scratch drawing is put once more by
  // exclusive-or, which blanks it again: it lies partly above square (4,4), where a geometry
  // with gaps between the rows leaves nothing to cover it.
  const int cursorTop = top - 7;
  platform.Circle(left + centreX, cursorTop + centreY, 10, 1, 0.45);
  static constexpr uint8_t kDots[] = {85};
  platform.PaintTile(left + centreX, cursorTop + centreY, kDots, 1);
  game.moveCursorSprite = platform.Get(left, cursorTop, left + kWidth - 1, cursorTop + kHeight - 1);
  platform.Put(left, cursorTop, game.moveCursorSprite, PutMode::Xor);

  // 4-5. The empty board around the four centre squares.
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
  disc(left + centreX, top + centreY, 1);
  disc(right + centreX, bottom + centreY, 1);
  disc(right + centreX, top + centreY, 0);
  disc(left + centreX, bottom + centreY, 0);

  // 7. The dotted background of the centre squares, bounded by the surrounding squares' frames.
  // The fill is clipped to the centre squares, so that a geometry with gaps between the squares
  // cannot let it run out over the screen.
  const int blockRight = right + kWidth - 1, blockBottom = bottom + kHeight;  // row 6's top frame
  platform.View(left, top, blockRight, blockBottom, true);
  static constexpr uint8_t kCentreTile[] = {136, 34};
  platform.PaintTile(right, top + centreY, kCentreTile, 1);
  platform.ViewReset();

  // 8. The grid lines around and between the centre squares.
  platform.Line(right, top, right, blockBottom);
  platform.Line(blockRight, top, blockRight, blockBottom);
  platform.Line(left + kWidth - 1, top, left + kWidth - 1, blockBottom);
  platform.Line(left, top, left, blockBottom);
  platform.Line(left, bottom, blockRight, bottom);

  // 9. The disc sprites, from squares (5,5) and (5,4), one row taller than a square so that they
  // carry the frame line below them; (4,4) is put again so that it matches them.
  game.whiteDiscSprite = platform.Get(right, bottom, right + kWidth - 1, bottom + kHeight);
  game.blackDiscSprite = platform.Get(left, bottom, left + kWidth - 1, bottom + kHeight);
  platform.Put(left, top, game.whiteDiscSprite, PutMode::Pset);
}

}  // namespace kav5

/*
 * Builds the in-process game that the game tests share: a platform with no presenter, its files
 * kept in a fresh directory, the EGA screen mode, and square sprites that are each one solid
 * attribute. Every sprite is a single colour, so BoardOnScreen can recover the position from one
 * pixel per square. SetPosition redraws all 64 squares, which keeps the board, history entry 0 and
 * the screen in agreement. The constructor ends on the four-disc start position.
 */
#include <fstream>
#include <sstream>

#include "game/display.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"
#include "tests/game/game_fixture.h"

namespace kav5::test {

namespace {
Sprite Solid(int width, int height, int attribute) {
  return Sprite{width, height,
                std::vector<uint8_t>(static_cast<size_t>(width * height), static_cast<uint8_t>(attribute))};
}
}  // namespace

TestGame::TestGame() : dir(FreshDirectory("game")) {
  platform = std::make_unique<Platform>(std::make_unique<NullPresenter>(), Files(dir), PlatformOptions{});
  game = std::make_unique<Game>(*platform);
  platform->SetScreenMode(ScreenMode::Ega);
  game->boardGeometry = {80, 46, -15, 35};
  game->emptySquareSprite = Solid(46, 35, kEmptyAttribute);
  game->whiteDiscSprite = Solid(46, 35, kWhiteAttribute);
  game->blackDiscSprite = Solid(46, 35, kBlackAttribute);
  game->moveCursorSprite = Solid(46, 35, 4);
  // Numbers the squares row by row: n = 10 gives (9 / 8 + 1, 9 % 8 + 1), which is row 2, column 2.
  for (int n = 1; n <= 64; ++n) {
    game->squareOrder[static_cast<size_t>(n)] = {static_cast<int16_t>((n - 1) / 8 + 1),
                                                 static_cast<int16_t>((n - 1) % 8 + 1)};
  }
  SetPosition(BoardOf("-------- -------- -------- ---OX--- ---XO--- -------- -------- --------"));
}

void TestGame::SetPosition(const Board& board) {
  game->board = board;
  game->positionHistory[0] = board;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) DrawSquare(*game, row, column, board(row, column));
  }
}

Board TestGame::BoardOnScreen() const {
  Board board;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const int pixel = platform->PixelAt(SquareX(*game, column) + 22, SquareY(*game, row) + 17);
      // The empty tile's attribute, the cursor's attribute and any other value all read back as an
      // empty square.
      board(row, column) = pixel == kWhiteAttribute ? White : pixel == kBlackAttribute ? Black : 0;
    }
  }
  return board;
}

void TestGame::WriteFile(const std::string& name, const std::string& contents) const {
  WriteWholeFile(dir / name, contents);
}

std::string TestGame::ReadFile(const std::string& name) const {
  return ReadWholeFile(dir / name);
}

}  // namespace kav5::test

// Click maps of the game screen. The board's squares abut (the data file's geometry puts them one
// square size apart), so every pixel of the board belongs to exactly one square.
#include "game/board_clicks.h"

#include <string>
#include <string_view>

#include "game/display.h"
#include "game/key_legend.h"
#include "platform/board_layout.h"
#include "platform/keys.h"

namespace kav5 {

namespace {

int CellHeight(const Game& game) {
  return game.displayCode == DisplayMode::Cga ? 8 : 14;
}

KeyTexts CursorTo(const Game& game, BoardSquare square) {
  return ArrowKeysFor(square.row - game.moveRow, square.column - game.moveCol);
}

}  // namespace

std::optional<BoardSquare> SquareAt(const Game& game, Click click) {
  const BoardScreen& screen = game.displayCode == DisplayMode::Cga ? kCgaBoardScreen : kEgaBoardScreen;
  for (int row = 1; row <= 8; ++row) {
    const int top = SquareY(game, row);
    if (click.y < top || click.y >= top + screen.squareHeight) continue;
    for (int column = 1; column <= 8; ++column) {
      const int left = SquareX(game, column);
      if (click.x >= left && click.x < left + screen.squareWidth) return BoardSquare{row, column};
    }
  }
  return std::nullopt;
}

std::optional<int> LegendKeyAt(const Game& game, Click click) {
  if (game.displayCode != DisplayMode::Cga) return EgaLegendKeyAt(click.x, click.y);
  const std::optional<TextCell> cell = CellAt(click, CellHeight(game));
  if (!cell || cell->row != 25) return std::nullopt;
  return CgaLegendKeyAt(cell->column);
}

KeyTexts HumanMoveClickKeys(const Game& game, Click click) {
  if (const std::optional<BoardSquare> square = SquareAt(game, click)) {
    KeyTexts keys = CursorTo(game, *square);
    keys.emplace_back(1, kEnterChar);
    return keys;
  }
  if (const std::optional<int> key = LegendKeyAt(game, click)) {
    return {GameSoftString(*key)};
  }
  return {};
}

KeyTexts SetupClickKeys(const Game& game, Click click) {
  if (const std::optional<BoardSquare> square = SquareAt(game, click)) return CursorTo(game, *square);
  return {};
}

KeyTexts PassPromptClickKeys(const Game& game, Click click) {
  // "No move available" from row 23, column 10; "Computer's move - Hit <ENTER> to continue" on
  // row 24 from column 1.
  const int height = CellHeight(game);
  if (OnText(click, height, 23, 10, 26) || OnText(click, height, 24, 1, 41))
    return {std::string(1, kEnterChar)};
  return {};
}

KeyTexts PlayAgainClickKeys(const Game& game, Click click) {
  // "Play again? (Y/N)" from row 24, column 1: the Y in column 14, the N in column 16.
  const int height = CellHeight(game);
  if (OnText(click, height, 24, 14, 14)) return {"Y"};
  if (OnText(click, height, 24, 16, 16)) return {"N"};
  return {};
}

}  // namespace kav5

// StartNewGame: from the data file to the first turn. Everything a game needs is set afresh here;
// PositionHistory entries above 0 keep what an earlier game left, but they are never read.
#include "game/start_new_game.h"

#include "books/book_tools.h"
#include "game/computer_turn.h"
#include "game/data_file.h"
#include "game/display.h"
#include "game/save_game.h"
#include "game/setup_mode.h"
#include "menu/options_menu.h"
#include "menu/parameter_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

// Steps 10-11: the book editor or the flashcard test. True when the user wants the menu again.
bool RunBookTools(Game& game) {
  Options& options = game.options;
  BookToolsArgs args{game.displayCode, options.bookNumber, options.editFlag, options.flashFlag,
                     options.humanSide};
  const bool flash = options.flashFlag == 1;
  BookTools(game.platform, args);
  game.displayCode = args.displayMode;
  options.displayMode = args.displayMode;
  options.bookNumber = args.bookNumber;
  options.editFlag = args.editFlag;
  options.flashFlag = args.flashFlag;
  options.humanSide = args.humanSide;
  return (flash ? options.flashFlag : options.editFlag) == 1;
}

}  // namespace

int16_t LevelCodeOf(const Options& options) {
  int16_t level = options.randomLevel == 1 ? 1 : 0;
  if (options.masterLevel == 1) level = 2;
  return level;
}

GameState StartNewGame(Game& game) {
  Platform& platform = game.platform;

  // 1-3.
  game.moveNumber = 0;
  game.moveRow = game.moveCol = 0;
  platform.Cls();
  game.moveNumberMap() = Board{};
  game.evalWeights = {0, 1, 1, 1, 1, 1};
  game.sideToMove = 0;
  game.whiteTime = game.blackTime = 0;
  game.humanSide = White;
  game.bookRow = 1;
  game.cursorShown = false;
  game.setupPanelShown = 0;

  // 4-5. The start position, the square order and the geometries.
  const DataFile data = ReadDataFile(platform.files());
  game.board = data.startBoard;
  game.positionHistory[0] = data.startBoard;
  game.squareOrder = data.squareOrder;
  game.egaGeometry = data.egaGeometry;
  game.cgaGeometry = data.cgaGeometry;
  game.edgeLines = DeriveEdgeLines(game.squareOrder);

  // 6-7.
  game.passState = 0;
  game.savedSettings = ReadParameterFile(platform);

  // 8-11. The menu, and the book tools, which come back to the menu or end the program.
  for (;;) {
    game.options.displayMode = game.displayCode;
    OptionsMenu(platform, game.options);
    game.displayCode = game.options.displayMode;
    LoadBookForGame(game);
    if (game.options.flashFlag != 1 && game.options.editFlag != 1) break;
    if (!RunBookTools(game)) return GameState::Quit;
  }

  // 12-13.
  game.searchDepth = game.options.levelPlies;
  game.humanSide = game.options.humanSide;
  SetUpDisplay(game);

  // 14-16. Black always moves first in a new game.
  game.sideToMove = Black;
  game.levelCode = LevelCodeOf(game.options);
  DrawPanels(game);

  // 17-18.
  if (game.options.startInSetup == 1 && SetupMode(game) == GameState::Quit) {
    return GameState::Quit;
  }
  if (game.options.restoreSaved == 1) RestoreGame(game);

  // 19.
  return GameState::StartTurn;
}

}  // namespace kav5

// StartNewGame: from the data file to the first turn. Everything a game needs is set afresh here;
// PositionHistory entries above 0 keep what an earlier game left, but they are never read.
#include "game/start_new_game.h"

#include <optional>
#include <string>
#include <vector>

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

// Splits `text` at blanks into lines of at most `width` characters; a longer word is cut.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  const auto flush = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) flush();
    while (word.size() > width) {
      flush();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    line += line.empty() ? word : " " + word;
  }
  flush();
  return lines;
}

// The menu asked for the saved game and it cannot be used: says which file and what is wrong with
// it, and waits for a key before the menu comes back. The file is left as it is.
void ShowRestoreRefusal(Platform& platform, const std::string& reason) {
  constexpr int kFirstRow = 9;
  constexpr int kColumn = 3;
  constexpr size_t kWidth = 76;
  platform.ViewPrintReset();
  platform.Cls();
  int row = kFirstRow;
  platform.Locate(row, kColumn);
  platform.Print("The saved game cannot be restored.");
  row += 2;
  for (const std::string& line : WrapText(std::string(kSavedGameFile) + ": " + reason, kWidth)) {
    platform.Locate(row++, kColumn);
    platform.PrintCp437(line);
  }
  platform.Locate(row + 1, kColumn);
  platform.Print("Press any key to return to the menu.");
  static_cast<void>(platform.Wait());  // any key
}

}  // namespace

int16_t LevelCodeOf(const Options& options) {
  int16_t level = options.randomLevel == 1 ? 1 : 0;
  if (options.masterLevel == 1) level = 2;
  return level;
}

GameState StartNewGame(Game& game) {
  Platform& platform = game.platform;

  // 1-3. A new game starts from nothing: no moves, no cursor square, a clear screen.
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

  // 6. No pass is pending at the start.
  game.passState = PassState::None;

  // 8-11. The menu, and the book tools, which come back to the menu or end the program. A saved
  //       game that cannot be restored is reported on the screen and the menu comes back too.
  std::optional<SavedGame> saved;
  for (;;) {
    game.options.displayMode = game.displayCode;
    OptionsMenu(platform, game.options);
    game.displayCode = game.options.displayMode;
    LoadBookForGame(game);
    if (game.options.flashFlag == 1 || game.options.editFlag == 1) {
      if (!RunBookTools(game)) return GameState::Quit;
      continue;
    }
    if (game.options.restoreSaved != 1) break;
    std::string error;
    saved = ReadSavedGame(platform.files(), &error);
    if (saved) break;
    ShowRestoreRefusal(platform, error);
  }

  // 7. The settings this game is played with, as the menu has just executed and written them: F3
  //    writes them back with the saved-game mark.
  game.savedSettings = ReadParameterFile(platform);

  // 12-13. The menu's level and colour take effect, then the screen of the display mode.
  game.searchDepth = game.options.levelPlies;
  game.humanSide = game.options.humanSide;
  SetUpDisplay(game);

  // 14-16. Black always moves first in a new game.
  game.sideToMove = Black;
  game.levelCode = LevelCodeOf(game.options);
  DrawPanels(game);

  // 17-18. Setup mode or the saved game, as the menu asked.
  if (game.options.startInSetup == 1 && SetupMode(game) == GameState::Quit) {
    return GameState::Quit;
  }
  if (game.options.restoreSaved == 1 && saved) RestoreGame(game, *saved);

  // 19. Play begins.
  return GameState::StartTurn;
}

}  // namespace kav5

// SetupMode: a key panel beside the board and the board cursor; "b", "w" and Space put a Black
// disc, a White disc or nothing on the cursor square. No check is made: any position may be set.
#include "game/setup_mode.h"

#include <string>

#include "game/board_clicks.h"
#include "game/display.h"
#include "game/end_of_game.h"
#include "game/human_move.h"
#include "game/retract.h"
#include "game/save_game.h"
#include "game/turn_loop.h"
#include "platform/keys.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr const char* kCgaSetupPanel[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌ SETUP MODE  ▐", "▌             ▐",
                                          "▌ b = Black   ▐", "▌ w = White   ▐", "▌<Space>=Empty▐",
                                          "▌<Enter>=Done ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"};

// Puts a disc (or nothing) on the cursor square; the sprite wipes the cursor's image, so the
// cursor is drawn there again.
void SetSquare(Game& game, int16_t value) {
  game.board(game.moveRow, game.moveCol) = value;
  // The position being set up is the game's start, also for a save made in setup mode.
  game.positionHistory[static_cast<size_t>(game.moveNumber)] = game.board;
  DrawSquare(game, game.moveRow, game.moveCol, value);
  game.cursorShown = false;
  DrawCursor(game);
}

}  // namespace

SetupKey ClassifySetupKey(std::string_view key) {
  if (key.size() == 1) {
    switch (key[0]) {
      case 'B':
      case 'b':
      case '0':
        return SetupKey::SetBlack;
      case 'W':
      case 'w':
      case kCtrlQChar:
        return SetupKey::SetWhite;
      case ' ':
        return SetupKey::SetEmpty;
      case kEscChar:
      case 'q':
        return SetupKey::None;  // of the turn's quit keys only F1 ends setup mode
      default:
        break;
    }
  }
  if (IsExtended(key, scan::kAltEsc)) return SetupKey::None;
  return ClassifyHumanKey(key);
}

GameState SetupMode(Game& game) {
  Platform& platform = game.platform;
  const bool ega = game.displayCode != DisplayMode::Cga;

  // 1-2. The human sets up the position, so the human's colour is to move while it is set.
  game.setupPanelShown = 1;
  game.sideToMove = game.humanSide;
  if (ega) {
    platform.SetPalette(2, 63);
    platform.SetColor(4);
  }

  // 3. CGA: the key panel as text; the key legend makes room for it.
  if (!ega) {
    platform.ViewPrintReset();
    int row = 12;
    for (const char* line : kCgaSetupPanel) {
      platform.Locate(row++, 1);
      platform.Print(line);
    }
    platform.Locate(25, 1);
    platform.Print(std::string(78, ' '));
  }

  // 4. EGA: the key panel as a picture.
  platform.ViewReset();
  if (ega) {
    game.setupPanelPicture = ReadPictureFile(platform.files(), "wind2.ega");
    platform.Put(0, 161, game.setupPanelPicture, PutMode::Pset);
  }

  // 5-6. The turn's clock starts; the cursor starts on (4,4) unless a square was already chosen.
  game.turnStart = Now(game);
  if (game.moveRow == 0) game.moveRow = 4;
  if (game.moveCol == 0) game.moveCol = 4;
  EraseCursor(game);
  DrawCursor(game);
  game.keyDone = 0;

  // 7. The key loop.
  AssignGameSoftKeys(platform);
  ClickKeys clicks;
  const auto clickKeys = [&](Click click) { return SetupClickKeys(game, click); };
  while (game.keyDone == 0) {
    const SetupKey key = ClassifySetupKey(clicks.Wait(platform, clickKeys));
    if (key == SetupKey::Quit) return GameState::Quit;
    if (key == SetupKey::SetBlack)
      SetSquare(game, Black);
    else if (key == SetupKey::SetWhite)
      SetSquare(game, White);
    else if (key == SetupKey::SetEmpty)
      SetSquare(game, 0);
    else
      ApplyBoardKey(game, key);
  }

  // The position set up is where this game starts: retracting back to the start and saving
  // before the first move keep it.
  game.positionHistory[static_cast<size_t>(game.moveNumber)] = game.board;
  return GameState::StartTurn;
}

}  // namespace kav5

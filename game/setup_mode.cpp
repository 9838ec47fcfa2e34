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
      case 17:
        return SetupKey::SetWhite;
      case ' ':
        return SetupKey::SetEmpty;
      case 27:
      case 'q':
        return SetupKey::None;
      default:
        break;
    }
  }
  if (key.size() == 2 && key[0] == '\0' && key[1] == 1) return SetupKey::None;
  switch (ClassifyHumanKey(key)) {
    case HumanKey::Quit:
      return SetupKey::Quit;  // only F1 is left
    case HumanKey::Retract:
      return SetupKey::Retract;
    case HumanKey::Save:
      return SetupKey::Save;
    case HumanKey::Print:
      return SetupKey::Print;
    case HumanKey::Switch:
      return SetupKey::Switch;
    case HumanKey::Up:
      return SetupKey::Up;
    case HumanKey::Right:
      return SetupKey::Right;
    case HumanKey::Down:
      return SetupKey::Down;
    case HumanKey::Left:
      return SetupKey::Left;
    case HumanKey::Enter:
      return SetupKey::Enter;
    case HumanKey::None:
      return SetupKey::None;
  }
  return SetupKey::None;
}

GameState SetupMode(Game& game) {
  Platform& platform = game.platform;
  const bool ega = game.displayCode != kDisplayCga;

  // 1-2.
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

  // 5-6.
  game.turnStart = Now(game);
  if (game.moveRow == 0) game.moveRow = 4;
  if (game.moveCol == 0) game.moveCol = 4;
  EraseCursor(game);
  DrawCursor(game);
  game.keyDone = 0;

  // 7. The key loop.
  AssignGameSoftKeys(platform);
  ClickKeys clicks;
  const auto click_keys = [&](Click click) { return SetupClickKeys(game, click); };
  while (game.keyDone == 0) {
    switch (ClassifySetupKey(clicks.Wait(platform, click_keys))) {
      case SetupKey::Quit:
        return GameState::Quit;
      case SetupKey::Retract:
        RetractMove(game);
        break;
      case SetupKey::Save:
        SaveGame(game);
        break;
      case SetupKey::Print:
        PrintMoveList(game);
        break;
      case SetupKey::Switch:
        SwitchSides(game);
        break;
      case SetupKey::Up:
        MoveCursor(game, -1, 0);
        break;
      case SetupKey::Right:
        MoveCursor(game, 0, 1);
        break;
      case SetupKey::Down:
        MoveCursor(game, 1, 0);
        break;
      case SetupKey::Left:
        MoveCursor(game, 0, -1);
        break;
      case SetupKey::Enter:
        EnterKey(game);
        break;
      case SetupKey::SetBlack:
        SetSquare(game, Black);
        break;
      case SetupKey::SetWhite:
        SetSquare(game, White);
        break;
      case SetupKey::SetEmpty:
        SetSquare(game, 0);
        break;
      case SetupKey::None:
        break;
    }
  }

  // The position set up is where this game starts: retracting back to the start and saving
  // before the first move keep it.
  game.positionHistory[static_cast<size_t>(game.moveNumber)] = game.board;
  return GameState::StartTurn;
}

}  // namespace kav5

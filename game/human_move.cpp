// The human's turn: a cursor on the board moved by the arrow keys and confirmed with Enter, and
// the command keys F1..F5, which act at any moment of the turn.
#include "game/human_move.h"

#include <string>

#include "game/board_clicks.h"
#include "game/display.h"
#include "game/end_of_game.h"
#include "game/retract.h"
#include "game/save_game.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

// Extended key codes (character 0 followed by the code).
constexpr char kExtQuit = 1;
constexpr char kExtEnter = 28;
constexpr char kExtUp = 72;
constexpr char kExtLeft = 75;
constexpr char kExtRight = 77;
constexpr char kExtDown = 80;

int Wrap(int value) {
  return value < 1 ? 8 : value > 8 ? 1 : value;
}

}  // namespace

void AssignGameSoftKeys(Platform& platform) {
  static constexpr const char* kSoftStrings[] = {"#", "$", "%", "&", "'", "("};
  for (int key = 1; key <= 6; ++key) platform.SetSoftKey(key, kSoftStrings[key - 1]);
}

HumanKey ClassifyHumanKey(std::string_view key) {
  if (key.size() == 2 && key[0] == '\0') {
    switch (key[1]) {
      case kExtUp:
        return HumanKey::Up;
      case kExtRight:
        return HumanKey::Right;
      case kExtDown:
        return HumanKey::Down;
      case kExtLeft:
        return HumanKey::Left;
      case kExtEnter:
        return HumanKey::Enter;
      case kExtQuit:
        return HumanKey::Quit;
      default:
        return HumanKey::None;
    }
  }
  if (key.size() != 1) return HumanKey::None;
  switch (key[0]) {
    case '#':
      return HumanKey::Quit;  // F1
    case '$':
      return HumanKey::Retract;  // F2
    case '%':
      return HumanKey::Save;  // F3
    case '&':
      return HumanKey::Print;  // F4
    case '\'':
      return HumanKey::Switch;  // F5
    case '\r':
      return HumanKey::Enter;
    case 27:
      return HumanKey::Quit;  // Esc
    case 'q':
      return HumanKey::Quit;  // not "Q"
    default:
      return HumanKey::None;
  }
}

void EraseCursor(Game& game) {
  if (!game.cursorShown) return;
  game.platform.Put(game.cursorX, game.cursorY, game.moveCursorSprite, PutMode::Xor);
  game.cursorShown = false;
}

void DrawCursor(Game& game) {
  game.cursorX = SquareX(game, game.moveCol);
  game.cursorY = SquareY(game, game.moveRow);
  game.platform.Put(game.cursorX, game.cursorY, game.moveCursorSprite, PutMode::Xor);
  game.cursorShown = true;
}

void MoveCursor(Game& game, int rowStep, int colStep) {
  EraseCursor(game);
  game.moveRow = static_cast<int16_t>(Wrap(game.moveRow + rowStep));
  game.moveCol = static_cast<int16_t>(Wrap(game.moveCol + colStep));
  DrawCursor(game);
}

void EnterKey(Game& game) {
  Platform& platform = game.platform;
  // 1. Enter also ends setup mode, whose key panel goes and gives way to the key legend.
  if (game.setupPanelShown != 0) {
    if (game.displayCode == kDisplayCga) {
      for (int row = 12; row <= 19; ++row) {
        platform.Locate(row, 1);
        platform.Print(std::string(15, ' '));
      }
    } else {
      platform.View(0, 161, 119, 258, true, 0);
      platform.ViewReset();
    }
    ShowKeyLegend(game);
    game.setupPanelShown = 0;
  }
  // 2-3.
  EraseCursor(game);
  game.keyDone = 1;
}

void SwitchSides(Game& game) {
  // 1. The computer takes the human's colour and is to move.
  game.sideToMove = game.humanSide;
  game.humanSide = static_cast<int16_t>(-game.humanSide);
  // 2. The panel's colour lines, with the counts of the last turn start.
  SetTextColour(game, 4);
  WriteSideLines(game);
  SetTextColour(game, 5);
  // 3.
  EraseCursor(game);
  game.keyDone = 1;
}

GameState ReadHumanMove(Game& game) {
  Platform& platform = game.platform;
  ClickKeys clicks;
  const auto click_keys = [&](Click click) { return HumanMoveClickKeys(game, click); };
  for (;;) {
    // 1. The search and the book screen assign their own soft strings.
    AssignGameSoftKeys(platform);
    // 2-3.
    EraseCursor(game);
    DrawCursor(game);
    game.keyDone = 0;
    ShowKeyLegend(game);

    // 4. The key loop; F2, F3 and F4 leave the human on move.
    while (game.keyDone == 0) {
      switch (ClassifyHumanKey(clicks.Wait(platform, click_keys))) {
        case HumanKey::Quit:
          return GameState::Quit;
        case HumanKey::Retract:
          RetractMove(game);
          break;
        case HumanKey::Save:
          SaveGame(game);
          break;
        case HumanKey::Print:
          PrintMoveList(game);
          break;
        case HumanKey::Switch:
          SwitchSides(game);
          break;
        case HumanKey::Up:
          MoveCursor(game, -1, 0);
          break;
        case HumanKey::Right:
          MoveCursor(game, 0, 1);
          break;
        case HumanKey::Down:
          MoveCursor(game, 1, 0);
          break;
        case HumanKey::Left:
          MoveCursor(game, 0, -1);
          break;
        case HumanKey::Enter:
          EnterKey(game);
          break;
        case HumanKey::None:
          break;
      }
    }

    // 5. F5 handed the move to the computer.
    if (game.sideToMove == -game.humanSide) return GameState::ComputerTurn;
    // 6. An occupied square: the turn goes on, without a beep and without charging time.
    if (game.board(game.moveRow, game.moveCol) == 0) return GameState::FinishTurn;
  }
}

}  // namespace kav5

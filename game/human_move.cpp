// The human's turn: a cursor on the board moved by the arrow keys and confirmed with Enter, and
// the command keys F1..F5, which act at any moment of the turn.
#include "game/human_move.h"

#include <string>

#include "game/board_clicks.h"
#include "game/display.h"
#include "game/end_of_game.h"
#include "game/retract.h"
#include "game/save_game.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

int Wrap(int value) {
  return value < 1 ? 8 : value > 8 ? 1 : value;
}

}  // namespace

void AssignGameSoftKeys(Platform& platform) {
  for (int key = 1; key <= 6; ++key) platform.SetSoftKey(key, GameSoftString(key));
}

HumanKey ClassifyHumanKey(std::string_view key) {
  switch (ScanCodeOf(key)) {
    case -1:
      break;  // not an extended key
    case scan::kUp:
      return HumanKey::Up;
    case scan::kRight:
      return HumanKey::Right;
    case scan::kDown:
      return HumanKey::Down;
    case scan::kLeft:
      return HumanKey::Left;
    case scan::kKeypadEnter:
      return HumanKey::Enter;
    case scan::kAltEsc:
      return HumanKey::Quit;
    default:
      return HumanKey::None;
  }
  if (key.size() != 1) return HumanKey::None;
  switch (key[0]) {
    case kSoftF1:
      return HumanKey::Quit;
    case kSoftF2:
      return HumanKey::Retract;
    case kSoftF3:
      return HumanKey::Save;
    case kSoftF4:
      return HumanKey::Print;
    case kSoftF5:
      return HumanKey::Switch;
    case kEnterChar:
      return HumanKey::Enter;
    case kEscChar:
      return HumanKey::Quit;
    case 'q':
      return HumanKey::Quit;  // not "Q"
    default:
      return HumanKey::None;
  }
}

void ApplyBoardKey(Game& game, BoardKey key) {
  switch (key) {
    case BoardKey::Retract:
      RetractMove(game);
      break;
    case BoardKey::Save:
      SaveGame(game);
      break;
    case BoardKey::Print:
      PrintMoveList(game);
      break;
    case BoardKey::Switch:
      SwitchSides(game);
      break;
    case BoardKey::Up:
      MoveCursor(game, -1, 0);
      break;
    case BoardKey::Right:
      MoveCursor(game, 0, 1);
      break;
    case BoardKey::Down:
      MoveCursor(game, 1, 0);
      break;
    case BoardKey::Left:
      MoveCursor(game, 0, -1);
      break;
    case BoardKey::Enter:
      EnterKey(game);
      break;
    default:
      break;  // Quit and the setup keys are the caller's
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
    if (game.displayCode == DisplayMode::Cga) {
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
  // 2-3. The cursor goes before the move is played, or its ring would stay on the board.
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
  // 3. The turn ends without a move: the computer plays next.
  EraseCursor(game);
  game.keyDone = 1;
}

GameState ReadHumanMove(Game& game) {
  Platform& platform = game.platform;
  ClickKeys clicks;
  const auto clickKeys = [&](Click click) { return HumanMoveClickKeys(game, click); };
  for (;;) {
    // 1. The search and the book screen assign their own soft strings.
    AssignGameSoftKeys(platform);
    // 2-3. The cursor drawn afresh at the chosen square, and the key legend.
    EraseCursor(game);
    DrawCursor(game);
    game.keyDone = 0;
    ShowKeyLegend(game);

    // 4. The key loop; F2, F3 and F4 leave the human on move.
    while (game.keyDone == 0) {
      const HumanKey key = ClassifyHumanKey(clicks.Wait(platform, clickKeys));
      if (key == HumanKey::Quit) return GameState::Quit;
      ApplyBoardKey(game, key);
    }

    // 5. F5 handed the move to the computer.
    if (game.sideToMove == -game.humanSide) return GameState::ComputerTurn;
    // 6. An occupied square: the turn goes on, without a beep and without charging time.
    if (game.board(game.moveRow, game.moveCol) == 0) return GameState::FinishTurn;
  }
}

}  // namespace kav5

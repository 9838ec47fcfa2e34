// Program entry and the state loop. Control passes from state to state (new game, turn, the
// human's move, the computer's move, game over) by each operation returning the state that follows
// it, so a long session never grows the stack.
#include "game/program.h"

#include <memory>

#include "game/computer_turn.h"
#include "game/end_of_game.h"
#include "game/game.h"
#include "game/human_move.h"
#include "game/start_new_game.h"
#include "game/turn_loop.h"
#include "platform/detect_ega.h"
#include "platform/platform.h"

namespace kav5 {

void QuitProgram(Platform& platform) {
  platform.SetScreenMode(ScreenMode::Text);
  platform.Cls();
}

void RunProgram(Platform& platform) {
  // The game state is large (the history of 65 boards, the sprites), so it lives on the heap.
  auto game = std::make_unique<Game>(platform);

  // 1-2. Function keys read as one character each; EGA if the machine has it, else CGA.
  AssignGameSoftKeys(platform);
  game->displayCode = DisplayMode::Ega;
  DetectEga(platform, game->displayCode);

  // 3. The state loop.
  GameState state = GameState::StartNewGame;
  while (state != GameState::Quit) {
    switch (state) {
      case GameState::StartNewGame:
        state = StartNewGame(*game);
        break;
      case GameState::StartTurn:
        state = StartTurn(*game);
        break;
      case GameState::ReadHumanMove:
        state = ReadHumanMove(*game);
        break;
      case GameState::FinishTurn:
        state = FinishTurn(*game);
        break;
      case GameState::ComputerTurn:
        state = ComputerTurn(*game);
        break;
      case GameState::EndOfGame:
        state = EndOfGame(*game);
        break;
      case GameState::Quit:
        break;
    }
  }
  QuitProgram(platform);
}

}  // namespace kav5

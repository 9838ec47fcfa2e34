// The turn loop: every turn starts at StartTurn, which recounts the position, refreshes the panel
// and the clocks and hands the turn to the human or the computer; a human turn ends in FinishTurn.
// Each operation returns the state that follows it; RunProgram's loop goes there.
#include "game/turn_loop.h"

#include <cmath>
#include <string>
#include <string_view>

#include "game/board_clicks.h"
#include "game/computer_turn.h"
#include "game/display.h"
#include "game/human_move.h"
#include "game/rules.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

float Now(Game& game) {
  return static_cast<float>(game.platform.TimerSeconds());
}

void ChargeTurnTime(Game& game) {
  const float now = Now(game);
  const float elapsed = now - game.turnStart;
  if (game.sideToMove == Black) game.blackTime += elapsed;
  if (game.sideToMove == White) game.whiteTime += elapsed;
  game.turnStart = now;
}

std::string FormatClock(float seconds) {
  // Whole seconds, rounded to nearest with halves to even as a real stored into an integer is.
  const long total = std::lrint(seconds);
  const long minutes = total / 60;
  const long secs = total % 60;
  std::string minuteText = " " + std::to_string(minutes);
  if (minuteText.size() > 3) minuteText = minuteText.substr(minuteText.size() - 3);
  std::string secondText = std::to_string(secs < 0 ? -secs : secs);
  if (secondText.size() < 2) secondText = "0" + secondText;
  return minuteText + ":" + secondText;
}

void CountPosition(Game& game) {
  game.whiteCount = game.blackCount = game.candidateCount = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if (game.board(row, column) == White) ++game.whiteCount;
      if (game.board(row, column) == Black) ++game.blackCount;
    }
  }
  for (int n = 1; n <= 64; ++n) {
    const Square square = game.squareOrder[static_cast<size_t>(n)];
    if (game.board(square.row, square.column) != 0) continue;
    ++game.candidateCount;
    game.candidateRows[static_cast<size_t>(game.candidateCount)] = square.row;
    game.candidateCols[static_cast<size_t>(game.candidateCount)] = square.column;
  }
}

GameState StartTurn(Game& game) {
  Platform& platform = game.platform;

  // 1. Recount the discs and list the empty squares in square order.
  CountPosition(game);

  // 2-3. The panel shows the final counts of a full board before the game ends.
  WriteStatusPanel(game);
  if (game.candidateCount == 0) return GameState::EndOfGame;

  // 4-5. The clocks as they stand, and the mover's clock starts now.
  WriteClocks(game);
  game.turnStart = Now(game);

  // 6. The computer's move, or else the human's prompt below.
  if (game.sideToMove == -game.humanSide) return GameState::ComputerTurn;

  // 7. The human's prompt, or the pass prompt when the computer found no move for the human.
  platform.Locate(23, 10);
  platform.Print(std::string(65, ' '));
  platform.Locate(23, 10);
  if (game.passState == PassState::MustPass) return AnnouncePass(game);
  platform.Print(std::string(kYourMovePrompt) + ColourWord(game.humanSide));
  if (game.moveRow == 0) game.moveRow = 4;
  if (game.moveCol == 0) game.moveCol = 4;
  return GameState::ReadHumanMove;
}

GameState AnnouncePass(Game& game) {
  Platform& platform = game.platform;
  // The prompt starts at row 23, column 10 and, after the line end, goes on at row 24, column 1.
  static constexpr std::string_view kNoMove = "No move available                                        ";
  static constexpr std::string_view kHitEnter = "Computer's move - Hit <ENTER> to continue                ";
  platform.Print(kNoMove, true);
  platform.Print(kHitEnter, true);
  game.turnStart = Now(game);
  ClickKeys clicks;
  for (;;) {
    const std::string key =
        clicks.Wait(platform, [&](Click click) { return PassPromptClickKeys(game, click); });
    const HumanKey action = ClassifyHumanKey(key);
    if (action == HumanKey::Enter) {
      EnterKey(game);
      break;
    }
    // Only Esc, "q" and the extended code 1 quit here; the function keys mean nothing.
    if (action == HumanKey::Quit && !IsChar(key, kSoftF1)) return GameState::Quit;
  }
  // The computer's turn clears the prompt rows only from column 10 on, so the prompt takes away
  // everything it wrote itself.
  platform.Locate(23, 10);
  platform.Print(std::string(kNoMove.size(), ' '));
  platform.Locate(24, 1);
  platform.Print(std::string(kHitEnter.size(), ' '));
  game.moveRow = game.moveCol = 0;
  return GameState::FinishTurn;
}

GameState FinishTurn(Game& game) {
  // 1. The time of the turn, the pass prompt included, goes on the mover's clock.
  ChargeTurnTime(game);

  // 2. A pass.
  if (game.moveRow <= 0) {
    game.sideToMove = static_cast<int16_t>(-game.sideToMove);
    return GameState::StartTurn;
  }

  // 3. A refused square leaves the same side to move.
  if (PlayMove(game) == 1) {
    game.sideToMove = static_cast<int16_t>(-game.sideToMove);
  } else {
    game.platform.Beep();
  }
  return GameState::StartTurn;
}

}  // namespace kav5

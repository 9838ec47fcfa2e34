// RetractMove: one step back through the history. Only the history entries and the last move
// record are needed, so repeated presses walk back to the start of the game.
#include "game/retract.h"

#include <string>

#include "game/display.h"
#include "game/human_move.h"
#include "platform/platform.h"

namespace kav5 {

void RetractMove(Game& game) {
  // 1. Nothing to take back before the first move.
  if (game.moveNumber == 0) return;

  // 2-3. The sign of the recorded row tells who made the move; that colour is the human's now.
  const MoveRecordEntry& move = game.moveRecord[static_cast<size_t>(game.moveNumber)];
  const int16_t mover = move.signedRow < 0 ? Black : White;
  game.humanSide = mover;
  game.sideToMove = mover;

  // 4-5. The square empties in the move-number map and the move leaves the record.
  const int row = move.signedRow < 0 ? -move.signedRow : move.signedRow;
  game.moveNumberMap()(row, move.column) = 0;
  game.moveNumber = static_cast<int16_t>(game.moveNumber - 1);

  // 6-8. The board goes back to the previous entry; the cursor is drawn again where it was.
  EraseCursor(game);
  SyncBoardToHistory(game);
  DrawCursor(game);

  // 9. The prompt and the panel for the new sides.
  Platform& platform = game.platform;
  SetTextColour(game, 4);
  platform.Locate(23, 10);
  platform.Print(std::string(kYourMovePrompt) + ColourWord(game.humanSide));
  WriteSideLines(game);
}

}  // namespace kav5

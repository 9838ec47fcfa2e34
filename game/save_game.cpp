// SaveGame and RestoreGame.
#include "game/save_game.h"

#include <optional>

#include "game/display.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
#include "platform/platform.h"

namespace kav5 {

std::vector<int16_t> EncodeSavedGame(const Game& game) {
  const auto moves = static_cast<size_t>(game.moveNumber);
  return EncodeSavedGame(game.sideToMove, game.moveNumberMap(),
                         std::span(game.positionHistory).first(moves + 1),
                         std::span(game.moveRecord).subspan(1, moves));
}

void SaveGame(Game& game) {
  Platform& platform = game.platform;
  // The new file is written beside the old one and renamed over it, so saving works with no old
  // file and a failed write leaves the old one intact.
  const std::vector<int16_t> words = EncodeSavedGame(game);
  platform.files().WriteBytes(kSavedGameFile, BytesFromWords(words));

  // The settings of this game's start, marked as having a saved game.
  ParameterFile settings = game.savedSettings;
  settings.field[17] = 1;
  settings.field[18] = game.sideToMove == Black ? 1 : 0;
  WriteParameterFile(platform, settings);
}

void RestoreGame(Game& game, const SavedGame& saved) {
  // 1. The file was read and checked whole before the game was set up.
  game.sideToMove = saved.sideToMove;
  game.moveNumber = saved.moveNumber;
  game.moveNumberMap() = saved.moveNumberMap;
  for (size_t k = 0; k < saved.history.size(); ++k) game.positionHistory[k] = saved.history[k];
  for (size_t k = 0; k < saved.records.size(); ++k) game.moveRecord[k + 1] = saved.records[k];

  // MoveValue is not in the file, but every move records its mover x MoveValue of its time, and
  // only the computer's turn changes MoveValue: so the last record gives it back, and the next
  // human move records the same value as it would have without the interruption.
  if (game.moveNumber > 0) {
    const MoveRecordEntry& last = game.moveRecord[static_cast<size_t>(game.moveNumber)];
    game.moveValue = static_cast<int16_t>(last.signedRow < 0 ? -last.value : last.value);
  }

  // 2-4. The board follows the last entry; the human, in the colour chosen in the menu, moves.
  SyncBoardToHistory(game);
  game.options.restoreSaved = 0;
  game.sideToMove = game.humanSide;
}

}  // namespace kav5

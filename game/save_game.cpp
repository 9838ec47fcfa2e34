// SaveGame and RestoreGame.
#include "game/save_game.h"

#include <optional>

#include "game/display.h"
#include "menu/parameter_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

void AppendBoard(std::vector<int16_t>& words, const Board& board) {
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) words.push_back(board(row, column));
  }
}

// Reads a board at `at`; false when a square holds something other than -1, 0 or +1 (or, for the
// move-number map, other than a move number or a centre mark).
bool ReadBoard(const std::vector<int16_t>& words, size_t& at, Board& board, bool isMap) {
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const int16_t value = words[at++];
      const bool valid = isMap ? (value >= 0 && value <= 99) : (value >= -1 && value <= 1);
      if (!valid) return false;
      board(row, column) = value;
    }
  }
  return true;
}

size_t SavedGameSize(int moves) {
  return 130 + 67 * static_cast<size_t>(moves);
}

}  // namespace

std::vector<int16_t> EncodeSavedGame(const Game& game) {
  std::vector<int16_t> words;
  words.reserve(SavedGameSize(game.moveNumber));
  words.push_back(game.sideToMove);
  words.push_back(game.moveNumber);
  AppendBoard(words, game.moveNumberMap());
  for (int k = 0; k <= game.moveNumber; ++k) {
    AppendBoard(words, game.positionHistory[static_cast<size_t>(k)]);
  }
  for (int k = 1; k <= game.moveNumber; ++k) {
    const MoveRecordEntry& move = game.moveRecord[static_cast<size_t>(k)];
    words.push_back(move.value);
    words.push_back(move.signedRow);
    words.push_back(move.column);
  }
  return words;
}

std::optional<SavedGame> DecodeSavedGame(const std::vector<int16_t>& words, std::string* error) {
  const auto fail = [&](const std::string& reason) -> std::optional<SavedGame> {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  if (words.size() < 2) return fail("not a saved game: the file is too short");
  SavedGame saved;
  saved.sideToMove = words[0];
  saved.moveNumber = words[1];
  if (saved.moveNumber < 0 || saved.moveNumber > kMaxSavedMoves) {
    return fail("not a saved game: move count " + std::to_string(saved.moveNumber) + " is outside 0..60");
  }
  if (words.size() < SavedGameSize(saved.moveNumber)) {
    return fail("the saved game is cut short: " + std::to_string(saved.moveNumber) + " moves need " +
                std::to_string(2 * SavedGameSize(saved.moveNumber)) + " bytes, the file holds " +
                std::to_string(2 * words.size()));
  }
  size_t at = 2;
  if (!ReadBoard(words, at, saved.moveNumberMap, true)) {
    return fail("not a saved game: bad move-number map");
  }
  saved.history.resize(static_cast<size_t>(saved.moveNumber) + 1);
  for (Board& board : saved.history) {
    if (!ReadBoard(words, at, board, false)) return fail("not a saved game: bad square value");
  }
  saved.records.resize(static_cast<size_t>(saved.moveNumber));
  for (MoveRecordEntry& move : saved.records) {
    move.value = words[at++];
    move.signedRow = words[at++];
    move.column = words[at++];
    const int row = move.signedRow < 0 ? -move.signedRow : move.signedRow;
    if (row < 1 || row > 8 || move.column < 1 || move.column > 8) {
      return fail("not a saved game: bad move record");
    }
  }
  return saved;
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

void RestoreGame(Game& game) {
  // 1. Everything is checked before the game is touched.
  const std::vector<uint8_t> bytes = game.platform.files().ReadBytes(kSavedGameFile);
  std::string error;
  const std::optional<SavedGame> saved = DecodeSavedGame(WordsFromBytes(bytes), &error);
  if (!saved) throw FileError(kSavedGameFile, error);

  game.sideToMove = saved->sideToMove;
  game.moveNumber = saved->moveNumber;
  game.moveNumberMap() = saved->moveNumberMap;
  for (size_t k = 0; k < saved->history.size(); ++k) game.positionHistory[k] = saved->history[k];
  for (size_t k = 0; k < saved->records.size(); ++k) game.moveRecord[k + 1] = saved->records[k];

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

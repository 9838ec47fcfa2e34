// SaveGame and RestoreGame.
#include "game/save_game.h"

#include <optional>

#include "game/display.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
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

int EmptySquares(const Board& board) {
  int empty = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) empty += board(row, column) == 0 ? 1 : 0;
  }
  return empty;
}

// Whether every disc of `earlier` still stands (in some colour) in `later`: discs turn over but
// are never taken off the board.
bool DiscsStay(const Board& earlier, const Board& later) {
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if (earlier(row, column) != 0 && later(row, column) == 0) return false;
    }
  }
  return true;
}

// The checks that the saved moves and positions make one game: an empty reason when they do.
std::string GameThatCannotExist(const SavedGame& saved) {
  const int moves = saved.moveNumber;
  const Board& last = saved.history.back();
  const int lastEmpty = EmptySquares(last);
  if (moves + lastEmpty > kHistoryMoves) {
    return std::to_string(moves) + " moves cannot leave " + std::to_string(lastEmpty) + " squares empty";
  }
  for (int k = 0; k < moves; ++k) {
    const Board& entry = saved.history[static_cast<size_t>(k)];
    if (EmptySquares(entry) != lastEmpty + (moves - k) || !DiscsStay(entry, last)) {
      return "position " + std::to_string(k) + " does not lead to the last one";
    }
  }
  for (int k = 1; k <= moves; ++k) {
    const MoveRecordEntry& move = saved.records[static_cast<size_t>(k - 1)];
    const int16_t mover = move.signedRow < 0 ? Black : White;
    const int row = move.signedRow < 0 ? -move.signedRow : move.signedRow;
    if (saved.history[static_cast<size_t>(k - 1)](row, move.column) != 0 ||
        saved.history[static_cast<size_t>(k)](row, move.column) != mover) {
      return "move " + std::to_string(k) + " does not fit the positions before and after it";
    }
  }
  return {};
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
    return fail("not a saved game: move count " + std::to_string(saved.moveNumber) + " is outside 0.." +
                std::to_string(kMaxSavedMoves));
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
  if (const std::string reason = GameThatCannotExist(saved); !reason.empty()) {
    return fail("not a saved game: " + reason);
  }
  return saved;
}

std::optional<SavedGame> ReadSavedGame(const Files& files, std::string* error) {
  std::vector<uint8_t> bytes;
  try {
    bytes = files.ReadBytes(kSavedGameFile);
  } catch (const FileError& fileError) {
    if (error != nullptr) *error = fileError.reason();
    return std::nullopt;
  }
  return DecodeSavedGame(WordsFromBytes(bytes), error);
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

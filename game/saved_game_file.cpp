/*
 * Turns a game into the flat integers of the saved-game file and back again. Encoding writes, in
 * order, the side to move, the move count, the move-number map, each history board and the three
 * words of each move record. Decoding reads them in that same order and checks each value's range
 * as it goes, then checks that the positions and moves make one game. ReadSavedGame adds the disk
 * read. Every failure returns nullopt with its reason in `error` when one is given.
 */
#include "game/saved_game_file.h"

#include "platform/errors.h"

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

// Two header words, 64 for the map and 64 for entry 0, then 64 board words and 3 record words per
// move: 3 moves take 130 + 201 = 331 words.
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
  // Each move fills one empty square, so the moves and the last position's empty squares cannot
  // pass 64; for example, 60 moves leaving 5 empty are refused.
  if (moves + lastEmpty > kHistoryMoves) {
    return std::to_string(moves) + " moves cannot leave " + std::to_string(lastEmpty) + " squares empty";
  }
  for (int k = 0; k < moves; ++k) {
    const Board& entry = saved.history[static_cast<size_t>(k)];
    // Entry k must have exactly (moves - k) more empty squares than the last entry, and each of
    // its discs must still stand there: with 4 empty at the end of 10 moves, entry 2 needs 12.
    if (EmptySquares(entry) != lastEmpty + (moves - k) || !DiscsStay(entry, last)) {
      return "position " + std::to_string(k) + " does not lead to the last one";
    }
  }
  for (int k = 1; k <= moves; ++k) {
    const MoveRecordEntry& move = saved.records[static_cast<size_t>(k - 1)];
    const int16_t mover = move.signedRow < 0 ? Black : White;
    const int row = move.signedRow < 0 ? -move.signedRow : move.signedRow;
    // Move k must land on a square that is empty in entry k-1 and holds the mover's colour in
    // entry k; a negative signedRow such as -3 means Black at row 3.
    if (saved.history[static_cast<size_t>(k - 1)](row, move.column) != 0 ||
        saved.history[static_cast<size_t>(k)](row, move.column) != mover) {
      return "move " + std::to_string(k) + " does not fit the positions before and after it";
    }
  }
  return {};
}

}  // namespace

std::vector<int16_t> EncodeSavedGame(int16_t sideToMove, const Board& moveNumberMap,
                                     std::span<const Board> history,
                                     std::span<const MoveRecordEntry> records) {
  // The move count comes from the records, so `history` must hold one more board than there are
  // records, because entries 0..moves are read.
  const int moves = static_cast<int>(records.size());
  std::vector<int16_t> words;
  words.reserve(SavedGameSize(moves));
  words.push_back(sideToMove);
  words.push_back(static_cast<int16_t>(moves));
  AppendBoard(words, moveNumberMap);
  for (int k = 0; k <= moves; ++k) AppendBoard(words, history[static_cast<size_t>(k)]);
  for (const MoveRecordEntry& move : records) {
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
  // The count is bounded before the size test, so SavedGameSize is only ever asked about 0..64
  // moves.
  if (saved.moveNumber < 0 || saved.moveNumber > kMaxSavedMoves) {
    return fail("not a saved game: move count " + std::to_string(saved.moveNumber) + " is outside 0.." +
                std::to_string(kMaxSavedMoves));
  }
  if (words.size() < SavedGameSize(saved.moveNumber)) {
    // The message counts bytes, two per word, so that it matches the file's size on disk.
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

}  // namespace kav5

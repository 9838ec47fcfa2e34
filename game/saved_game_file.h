// The saved game "kav5.sav" (F3 writes it, the options menu's restore choice and kav5tool's
// review read it). Nothing here needs more of the program than the board and the disk.
//
// "kav5.sav" is a file of 16-bit little-endian signed integers, without gaps:
//   1            SideToMove when saved
//   1            MoveNumber N (0..64: a game from a set-up position with fewer discs can pass 60)
//   64           MoveNumberMap, row by row
//   64 x (N+1)   PositionHistory entries 0..N, each row by row
//   3 x N        MoveRecord entries 1..N: value, signed row, column
// 130 + 67 N integers in all. The board, the clocks, MoveValue and PassState are not saved.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "search/board.h"

namespace kav5 {

struct MoveRecordEntry {
  int16_t value = 0;      // the mover's colour x MoveValue when the move was played
  int16_t signedRow = 0;  // the mover's colour x the row
  int16_t column = 0;
};

// Moves the history and the move record have room for: every move fills one of the 64 squares.
inline constexpr int kHistoryMoves = 64;

inline constexpr const char* kSavedGameFile = "kav5.sav";
inline constexpr int kMaxSavedMoves = kHistoryMoves;

// What a saved-game file holds.
struct SavedGame {
  int16_t sideToMove = 0;
  int16_t moveNumber = 0;
  Board moveNumberMap;
  std::vector<Board> history;            // entries 0..N
  std::vector<MoveRecordEntry> records;  // entries 1..N (records[0] is move 1)
};

// Checks and decodes the integers of a saved game. On a file that is not a whole saved game (too
// short for its move count, a move count outside 0..64, a square value or a recorded move that
// cannot occur) or that describes a game that cannot exist returns nullopt and the reason in
// `error`. A game that can exist has played each recorded move on a square that was empty before
// it and holds the mover's disc after it, never takes a disc off the board, and so fills one
// square per move: the moves and the empty squares of the last position add up to at most 64.
std::optional<SavedGame> DecodeSavedGame(const std::vector<int16_t>& words, std::string* error);

// Reads and checks "kav5.sav". Returns nullopt and what is wrong in `error` when the file cannot
// be read (missing, unreadable) or is not a saved game; the file is left as it is.
std::optional<SavedGame> ReadSavedGame(const Files& files, std::string* error);

// The integers of a saved game of `history.size() - 1` moves: `records[k - 1]` is move k.
std::vector<int16_t> EncodeSavedGame(int16_t sideToMove, const Board& moveNumberMap,
                                     std::span<const Board> history,
                                     std::span<const MoveRecordEntry> records);

}  // namespace kav5

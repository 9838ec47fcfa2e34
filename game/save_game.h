// The saved game "kav5.sav" (F3 writes it, the options menu's restore choice reads it) and the
// saved-game fields of "kav5.par".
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
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/files.h"

namespace kav5 {

inline constexpr const char* kSavedGameFile = "kav5.sav";
inline constexpr int kMaxSavedMoves = kHistoryMoves;

// The integers of the saved game.
std::vector<int16_t> EncodeSavedGame(const Game& game);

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

// F3: writes "kav5.sav" and "kav5.par" (the settings read at the start of this game, with the
// saved-game mark and whether Black is to move). Both files are replaced whole, never half-written.
void SaveGame(Game& game);

// Puts a saved game read by ReadSavedGame into the game, brings the board on screen in line with
// it and gives the move to the human.
void RestoreGame(Game& game, const SavedGame& saved);

}  // namespace kav5

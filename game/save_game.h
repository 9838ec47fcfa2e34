// The saved game "kav5.sav" (F3 writes it, the options menu's restore choice reads it) and the
// saved-game fields of "kav5.par".
//
// "kav5.sav" is a file of 16-bit little-endian signed integers, without gaps:
//   1            SideToMove when saved
//   1            MoveNumber N (0..60)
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

namespace kav5 {

inline constexpr const char* kSavedGameFile = "kav5.sav";
inline constexpr int kMaxSavedMoves = 60;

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
// short for its move count, a move count outside 0..60, a square value or a recorded move that
// cannot occur) returns nullopt and the reason in `error`.
std::optional<SavedGame> DecodeSavedGame(const std::vector<int16_t>& words, std::string* error);

// F3: writes "kav5.sav" and "kav5.par" (the settings read at the start of this game, with the
// saved-game mark and whether Black is to move). Both files are replaced whole, never half-written.
void SaveGame(Game& game);

// Reads "kav5.sav" into the game, brings the board on screen in line with it and gives the move
// to the human. A damaged file stops the program (FileError) before anything is changed.
void RestoreGame(Game& game);

}  // namespace kav5

// The saved game "kav5.sav": any bytes either decode into a game the restore can use (every
// square -1, 0 or 1, moves on the board, 0..64 moves) or are refused with a reason.
#include <cstdlib>
#include <span>
#include <string>

#include "game/save_game.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  std::string error;
  const std::optional<SavedGame> saved = DecodeSavedGame(WordsFromBytes(std::span(data, size)), &error);
  if (!saved) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (saved->moveNumber < 0 || saved->moveNumber > kMaxSavedMoves) std::abort();
  if (saved->history.size() != static_cast<size_t>(saved->moveNumber) + 1) std::abort();
  if (saved->records.size() != static_cast<size_t>(saved->moveNumber)) std::abort();
  for (const Board& board : saved->history) {
    for (int r = 1; r <= 8; ++r) {
      for (int c = 1; c <= 8; ++c) {
        if (board(r, c) < -1 || board(r, c) > 1) std::abort();
      }
    }
  }
  return 0;
}

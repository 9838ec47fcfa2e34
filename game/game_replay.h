// A game read back from the files the program writes — the saved game "kav5.sav" or the
// transcript "tran.scr" — and replayed move by move with the rules, so that a review sees every
// position of it.
//
// The saved game names each move's mover (the sign of its row) and the board after it; the replay
// checks that every move is legal for its mover and leads to the board saved after it. The
// transcript names only the squares: its game starts from the data file's start position with
// Black to move, and a colour with no legal move passes, as in play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/engine_review.h"
#include "game/saved_game_file.h"

namespace kav5 {

// Replays a saved game read by DecodeSavedGame. nullopt and the reason in `error` when a move is
// not legal in the position reached or does not lead to the board saved after it.
std::optional<ReplayedGame> ReplaySavedGame(const SavedGame& saved, std::string* error);

// Reads the lines of a transcript (line ends removed) and replays its moves from `start` with Black
// to move. nullopt and the reason in `error` when the lines are not a transcript (three blank
// lines, eight rows of move numbers, two blank lines, the heading, one line per move numbered from
// 1, each square filled by its move in the rows above) or a move is not legal where it is played.
std::optional<ReplayedGame> ReplayTranscript(const std::vector<std::string>& lines, const Board& start,
                                             std::string* error);

}  // namespace kav5

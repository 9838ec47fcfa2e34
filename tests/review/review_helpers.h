// What the review's tests share: transcripts written as the game writes them.
#pragma once

#include <string>
#include <vector>

#include "search/board.h"

namespace kav5::reviewtest {

// The lines of "tran.scr" (without line ends) for a game of `moves` from the start position: the
// board of move numbers, the heading and one line per move.
std::vector<std::string> TranscriptLines(const std::vector<Square>& moves);

// The same lines joined with CR LF, as the file holds them.
std::string TranscriptText(const std::vector<Square>& moves);

}  // namespace kav5::reviewtest

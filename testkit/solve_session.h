// A session that reaches the endgame solver at its first computer move, for the tests that watch
// the window and the terminal while the computer solves: the options start setup mode (MASTER 4
// plies, thinking shown, no book), the keys set up a position with 11 empty squares, end setup
// mode with Enter and play Black's move (1,8); the computer (White) then solves the last 10.
//
// A solve takes milliseconds; those tests make it last longer with the environment variable
// KAV5_TEST_SOLVE_DELAY_MS=N, which makes every solve of the game wait N ms after its working box
// ("Perfect Endgame Solving.") is shown.
#pragma once

#include <string>
#include <vector>

namespace kav5::test {

// "kav5.par" for the session (CR LF at the end).
std::string SolveSessionPar();

// The session's keys as key names in the style of X (xdotool key): "Return", "F5", "Up", "Down",
// "Left", "Right", "space", "b", "w". The first Return executes the menu's choices, the last one
// plays Black's move.
std::vector<std::string> SolveSessionKeys();

// The board the keys set up: 64 characters, row 1 first; X Black, O White, - empty.
inline constexpr const char* kSolveSessionBoard =
    "X--OXXO---OOXXOO-OOXXXOO-OXOXXXOOOOOOOXOOOXXXXXOO-OXX-XX--XXXXXX";

}  // namespace kav5::test

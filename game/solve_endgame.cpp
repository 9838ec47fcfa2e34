// The endgame solver's entry: checks the candidate list, solves (solve_exact.cpp), and draws the
// boxes.
#include "game/solve_endgame.h"

#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <thread>

#include "game/solve_exact.h"
#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;

// The solver's counting relies on the list naming each empty square of the board once.
bool ListNamesTheEmptySquares(const SolveEndgameArgs& args) {
  Bitboard listed = 0;
  for (int i = 1; i <= args.candidateCount; ++i) {
    const int row = args.candidateRows[static_cast<std::size_t>(i)];
    const int column = args.candidateCols[static_cast<std::size_t>(i)];
    if (row < 1 || row > 8 || column < 1 || column > 8) return false;
    listed |= bits::SquareBit(row, column);
  }
  return listed == bits::FromBoard(args.board).Empty() && bits::Count(listed) == args.candidateCount;
}

// For tests of what the window and the terminal show while the computer solves: a solve takes
// a few milliseconds, too short to be seen from outside. KAV5_TEST_SOLVE_DELAY_MS=N makes every
// solve of the game wait N milliseconds (at most a minute) after its working box is shown.
std::chrono::milliseconds TestSolveDelay() {
  static const std::chrono::milliseconds delay = [] {
    const char* text = std::getenv("KAV5_TEST_SOLVE_DELAY_MS");
    const long ms = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
    return std::chrono::milliseconds(ms < 0 ? 0 : ms > 60'000 ? 60'000 : ms);
  }();
  return delay;
}

}  // namespace

uint64_t SolveEndgameQuiet(SolveEndgameArgs& args, int threads) {
  if (args.candidateCount <= 0) {
    // A full board (or no list): the game is over; report its margin for the colour to move.
    const bits::BitPosition p = bits::FromBoard(args.board);
    args.passState = PassState::GameOver;
    args.moveRow = 0;
    args.moveCol = 0;
    args.moveValue = static_cast<int16_t>(args.sideToMove * p.DiscDifference());
    args.line.fill(0);
    return 1;
  }
  if (args.candidateCount > kMaxAnalysisEmpties || !ListNamesTheEmptySquares(args)) {
    assert(!"the candidate list must name exactly the empty squares, at most 24");
    return 0;  // nothing is solved; the outputs keep their entry values
  }
  return SolveExact(args, threads);
}

void SolveEndgame(SolverHooks& hooks, SolveEndgameArgs& args) {
  if (args.showThinking != 0) hooks.SolveStarts(args);
  if (TestSolveDelay().count() > 0) std::this_thread::sleep_for(TestSolveDelay());
  SolveEndgameQuiet(args);
  if (args.showThinking != 0) hooks.SolveDone(args);
}

}  // namespace kav5

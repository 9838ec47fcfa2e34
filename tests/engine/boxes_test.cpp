// The thinking boxes drawn on a headless screen and read back from the pixels, and the F1 key
// reaching a running search through the platform's key poll.
#include <gtest/gtest.h>

#include <string>

#include "game/bench_positions.h"
#include "game/engine_turn.h"
#include "game/platform_engine_host.h"
#include "game/search_box.h"
#include "game/solver_box.h"
#include "search/search_move.h"
#include "testkit/in_process.h"
#include "tests/engine/random_positions.h"

namespace kav5 {
namespace {

// A screen row as read back: two blank columns, the box text, blanks to column 80.
std::string BoxRow(const std::string& box) {
  // Counts screen columns rather than bytes: each byte whose top two bits are not 10 starts a
  // UTF-8 character, so a three-byte block glyph such as ▄ counts once.
  int columns = 0;
  for (unsigned char ch : box) columns += (ch & 0xC0) != 0x80;
  // Pads the row to 80 columns: an 11-glyph box gives 2 + 11 + 67 blanks.
  return "  " + box + std::string(static_cast<size_t>(78 - columns), ' ');
}

// A row with nothing drawn on it, expected wherever a shorter box no longer reaches.
const std::string kBlank(80, ' ');

// Candidate list positions 1..7 name the squares (3,5), (8,8), (1,2), (6,1), (2,7), (4,4), (7,3).
void FillList(CandidateArray& rows, CandidateArray& cols) {
  // Entry 0 is filler so that list position k reads squares[k]; only positions 1..7 are stored.
  const int squares[8][2] = {{0, 0}, {3, 5}, {8, 8}, {1, 2}, {6, 1}, {2, 7}, {4, 4}, {7, 3}};
  for (int k = 1; k <= 7; ++k) {
    rows[static_cast<size_t>(k)] = static_cast<int16_t>(squares[k][0]);
    cols[static_cast<size_t>(k)] = static_cast<int16_t>(squares[k][1]);
  }
}

TEST(SearchBox, SevenPlyThenTwoPlyBox) {
  auto run = test::InProcess::Start("");
  run.platform().SetScreenMode(ScreenMode::Ega);
  CandidateArray rows{}, cols{};
  FillList(rows, cols);
  std::array<int16_t, kMaxPlies + 1> line{};
  // line[q] = 8 - q puts position 1 in line[7]; the box prints line[7] first, so rows 15..21 show
  // positions 1..7 in order.
  for (int q = 1; q <= 7; ++q)
    line[static_cast<size_t>(q)] = static_cast<int16_t>(8 - q);  // root: position 1

  DrawSearchBox(run.platform(), -1234, 7, line, rows, cols, DisplayMode::Ega);
  EXPECT_EQ(run.Row(11), BoxRow("▄▄▄▄▄▄▄▄▄▄▄"));
  EXPECT_EQ(run.Row(12), BoxRow("▌  Value  ▐"));
  EXPECT_EQ(run.Row(13), BoxRow("▌  -1234  ▐"));
  EXPECT_EQ(run.Row(14), BoxRow("▌ROW  COL ▐"));
  EXPECT_EQ(run.Row(15), BoxRow("▌  3    5 ▐"));
  EXPECT_EQ(run.Row(16), BoxRow("▌  8    8 ▐"));
  EXPECT_EQ(run.Row(17), BoxRow("▌  1    2 ▐"));
  EXPECT_EQ(run.Row(18), BoxRow("▌  6    1 ▐"));
  EXPECT_EQ(run.Row(19), BoxRow("▌  2    7 ▐"));
  EXPECT_EQ(run.Row(20), BoxRow("▌  4    4 ▐"));
  EXPECT_EQ(run.Row(21), BoxRow("▌  7    3 ▐"));
  EXPECT_EQ(run.Row(22), BoxRow("▀▀▀▀▀▀▀▀▀▀▀"));

  // Two plies now: line[2] = 2 shows (8,8) and line[1] = 5 shows (2,7), and the frame closes on
  // row 17.
  line = {};
  line[2] = 2;
  line[1] = 5;
  DrawSearchBox(run.platform(), 25, 2, line, rows, cols, DisplayMode::Ega);
  EXPECT_EQ(run.Row(13), BoxRow("▌   25    ▐"));
  EXPECT_EQ(run.Row(15), BoxRow("▌  8    8 ▐"));
  EXPECT_EQ(run.Row(16), BoxRow("▌  2    7 ▐"));
  EXPECT_EQ(run.Row(17), BoxRow("▀▀▀▀▀▀▀▀▀▀▀"));
  // The second, shorter box must blank the rows the seven-ply box left below it.
  for (int row = 18; row <= 22; ++row) EXPECT_EQ(run.Row(row), kBlank) << "row " << row;
}

TEST(SolverBoxes, WorkingBoxThenResultBoxWithFewerMovesThanPlies) {
  auto run = test::InProcess::Start("");
  run.platform().SetScreenMode(ScreenMode::Ega);
  SolveEndgameArgs a;
  FillList(a.candidateRows, a.candidateCols);
  a.candidateCount = 3;
  a.plies = 7;
  // With plies 7 the working box draws no moves, only blank rows 15..21 inside its frame.
  DrawSolverWorkingBox(run.platform(), a);
  EXPECT_EQ(run.Row(12), BoxRow("▌ Perfect ▐"));
  EXPECT_EQ(run.Row(13), BoxRow("▌ Endgame ▐"));
  EXPECT_EQ(run.Row(14), BoxRow("▌ Solving.▐"));
  for (int row = 15; row <= 21; ++row) EXPECT_EQ(run.Row(row), BoxRow("▌         ▐")) << "row " << row;
  EXPECT_EQ(run.Row(22), BoxRow("▀▀▀▀▀▀▀▀▀▀▀"));

  // The line: the solver's move (level 3) is position 3, then 1, then no move (the game ended).
  a.moveValue = -12;
  // The result box lists line[3] down to line[1]: position 3 is (1,2), position 1 is (3,5), and 0
  // prints as 0 0.
  a.line[3] = 3;
  a.line[2] = 1;
  a.line[1] = 0;
  DrawSolverResultBox(run.platform(), a);
  // Three move rows close the frame on row 18 although plies is 7, and rows 19..22 must be blank.
  EXPECT_EQ(run.Row(11), BoxRow("▄▄▄▄▄▄▄▄▄▄▄"));
  EXPECT_EQ(run.Row(12), BoxRow("▌  Value  ▐"));
  EXPECT_EQ(run.Row(13), BoxRow("▌  -12    ▐"));
  EXPECT_EQ(run.Row(14), BoxRow("▌ROW  COL ▐"));
  EXPECT_EQ(run.Row(15), BoxRow("▌  1    2 ▐"));
  EXPECT_EQ(run.Row(16), BoxRow("▌  3    5 ▐"));
  EXPECT_EQ(run.Row(17), BoxRow("▌  0    0 ▐"));
  EXPECT_EQ(run.Row(18), BoxRow("▀▀▀▀▀▀▀▀▀▀▀"));
  for (int row = 19; row <= 22; ++row) EXPECT_EQ(run.Row(row), kBlank) << "row " << row;
}

// Builds a search of the given depth from the standard four-disc start with Black to move.
SearchMoveArgs StartSearch(int plies) {
  const Board start = test::BoardOf(
      "--------"
      "--------"
      "--------"
      "---OX---"
      "---XO---"
      "--------"
      "--------"
      "--------");
  return bench::MakeSearch({start, Black}, plies);
}

TEST(SearchKeys, F1TypedWhileThinkingStopsTheSearch) {
  // The scripted input holds an ordinary key before F1; the search must read past it, stop on F1
  // and choose no move (moveRow 0).
  auto run = test::InProcess::Start("!a!<F1>");
  SearchMoveArgs a = StartSearch(6);
  PlatformEngineHost host(run.platform());
  SearchMove(host, a);
  EXPECT_EQ(a.displayMode, DisplayMode::Quit);
  EXPECT_EQ(a.moveRow, 0);
  EXPECT_EQ(run.presenter().remaining(), 0u);  // the other key was swallowed on the way
}

TEST(SearchKeys, OtherKeysAreSwallowedWithoutStopping) {
  // With no F1 the search runs to its end, keeps the Ega mode and picks a move, while still
  // reading every key.
  auto run = test::InProcess::Start("!a!b");
  SearchMoveArgs a = StartSearch(4);
  PlatformEngineHost host(run.platform());
  SearchMove(host, a);
  EXPECT_EQ(a.displayMode, DisplayMode::Ega);
  EXPECT_NE(a.moveRow, 0);
  EXPECT_EQ(run.presenter().remaining(), 0u);
}

TEST(SearchKeys, ThinkingBoxShowsTheChosenLine) {
  auto run = test::InProcess::Start("");
  run.platform().SetScreenMode(ScreenMode::Ega);
  SearchMoveArgs a = StartSearch(2);
  // Shows the thinking box during a two-ply search, so its frame closes on row 17, two move rows
  // below row 14.
  a.showThinking = 1;
  PlatformEngineHost host(run.platform());
  SearchMove(host, a);
  EXPECT_EQ(run.Row(15), BoxRow("▌  3    4 ▐"));  // the root move, drawn at its last improvement
  EXPECT_EQ(run.Row(17), BoxRow("▀▀▀▀▀▀▀▀▀▀▀"));
}

TEST(EngineTurn, F1DuringTheShortSearchStillRunsTheDeepSearch) {
  // F1 is read during the short search; the turn still reports Quit, yet the deep search below
  // must run to the end and give a move.
  auto run = test::InProcess::Start("!<F1>");
  const SearchMoveArgs s = StartSearch(2);
  EngineTurnArgs t;
  // Reuses the start position, candidate list and edge lines that the search setup derived.
  t.position =
      EnginePosition{s.board, Black, s.candidateRows, s.candidateCols, s.candidateCount, s.edgeLines};
  t.settings.searchDepth = 5;
  t.settings.endgameThreshold = 12;
  PlatformEngineHost host(run.platform());
  RunEngineTurn(host, t);
  EXPECT_EQ(t.displayMode, DisplayMode::Quit);
  EXPECT_NE(t.moveRow, 0);  // the deep search ran to its end
}

}  // namespace
}  // namespace kav5

// The midgame search on hand-made boards: tie rules, passes at the root and inside the tree, the
// pass flag, game-over scores; and the key poll.
#include <gtest/gtest.h>

#include <utility>

#include "game/bench_positions.h"
#include "search/bitboard.h"
#include "search/search_core.h"
#include "search/search_move.h"
#include "tests/engine/random_positions.h"

namespace kav5 {
namespace {

SearchMoveArgs Search(const char* board, int16_t side, int plies) {
  SearchMoveArgs a = bench::MakeSearch({test::BoardOf(board), side}, plies);
  RunSearch(a, nullptr);
  return a;
}

std::pair<int, int> Move(const SearchMoveArgs& a) {
  return {a.moveRow, a.moveCol};
}

int ListPosition(const SearchMoveArgs& a, int row, int column) {
  for (int k = 1; k <= a.candidateCount; ++k)
    if (a.candidateRows[k] == row && a.candidateCols[k] == column) return k;
  return 0;
}

constexpr const char* kStart =
    "--------"
    "--------"
    "--------"
    "---OX---"
    "---XO---"
    "--------"
    "--------"
    "--------";

TEST(SearchMove, EqualRootMovesGoToTheEarliestInTheList) {
  // Black's four opening moves are mirror images of one another and score alike.
  SearchMoveArgs a = bench::MakeSearch({test::BoardOf(kStart), Black}, 2);
  SearchMoveArgs b = a;
  RunSearch(a, nullptr);
  EXPECT_EQ(Move(a), (std::pair<int, int>(3, 4)));  // listed before the others

  const int late = ListPosition(b, 6, 5);
  std::swap(b.candidateRows[1], b.candidateRows[late]);
  std::swap(b.candidateCols[1], b.candidateCols[late]);
  RunSearch(b, nullptr);
  EXPECT_EQ(Move(b), (std::pair<int, int>(6, 5)));
  EXPECT_EQ(b.bestCandidate, 1);
  EXPECT_EQ(a.moveValue, b.moveValue);
}

TEST(SearchMove, EqualRepliesInsideTheTreeGoToTheLaterInTheList) {
  // White's only move is (1,2); Black's replies (8,3) and (1,4) are worth the same to Black.
  const char* board =
      "X-O-XXXX"
      "XXOOOOXO"
      "XOXOXXOO"
      "XXOXXXOO"
      "XXXXXXXO"
      "XOXXXXOO"
      "XXOOOOOO"
      "XO-OOOOO";
  SearchMoveArgs a = bench::MakeSearch({test::BoardOf(board), White}, 3);
  SearchMoveArgs b = a;
  RunSearch(a, nullptr);
  const int early = ListPosition(a, 8, 3), late = ListPosition(a, 1, 4);
  ASSERT_LT(early, late);
  EXPECT_EQ(Move(a), (std::pair<int, int>(1, 2)));
  EXPECT_EQ(a.bestLine[2], late);

  std::swap(b.candidateRows[early], b.candidateRows[late]);
  std::swap(b.candidateCols[early], b.candidateCols[late]);
  RunSearch(b, nullptr);
  EXPECT_EQ(b.candidateRows[b.bestLine[2]], 8);  // now listed later, so now chosen
  EXPECT_EQ(b.candidateCols[b.bestLine[2]], 3);
  EXPECT_EQ(a.moveValue, b.moveValue);
}

TEST(SearchMove, RootColourWithoutMoveReturnsAtOnce) {
  // White cannot move; Black could take (1,3).
  const char* board =
      "XO------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------";
  SearchMoveArgs a = bench::MakeSearch({test::BoardOf(board), White}, 4);
  a.moveValue = 0;
  EXPECT_EQ(RunSearch(a, nullptr), 1u);
  EXPECT_EQ(a.moveRow, 0);
  EXPECT_EQ(a.moveCol, 0);
  EXPECT_EQ(a.passState, PassState::None);
  EXPECT_EQ(a.moveValue, 0);
  EXPECT_EQ(a.bestCandidate, 0);
}

TEST(SearchMove, NeitherColourCanMove) {
  const char* board =
      "O-------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------"
      "-------X";
  SearchMoveArgs a = Search(board, Black, 3);
  EXPECT_EQ(a.passState, PassState::GameOver);
  EXPECT_EQ(a.moveRow, 0);
}

TEST(SearchMove, FinishedGamesScoreOnlyTheirOutcome) {
  struct Case {
    const char* name;
    const char* board;
    int16_t value;
  } cases[] = {
      // Black fills the last square (1,1): 64 to 0.
      {"won",
       "-OXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX",
       29999},
      // Black ends with 3 discs: lost, whatever the margin.
      {"lost",
       "-OXOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO",
       -29999},
      // 32 to 32.
      {"drawn",
       "-OXOOOOO"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO",
       0},
  };
  for (const Case& c : cases) {
    SearchMoveArgs a = Search(c.board, Black, 2);
    EXPECT_EQ(a.moveValue, c.value) << c.name;
    EXPECT_EQ(Move(a), (std::pair<int, int>(1, 1))) << c.name;
    EXPECT_EQ(a.passState, PassState::MustPass) << c.name;  // the opponent has no reply: the board is full
    EXPECT_EQ(a.bestLine[1], 0) << c.name;                  // no move below the game's end
  }
}

bool HasMove(const bits::BitPosition& p, int16_t side) {
  return bits::LegalMoves(p.Of(side), p.Of(static_cast<int16_t>(-side))) != 0;
}

TEST(SearchMove, PassFlagExactlyWhenTheReplyMustPass) {
  int passes = 0;
  for (const auto& pos : test::RandomEnginePositions(600, 4, 30, 17)) {
    SearchMoveArgs a = bench::MakeSearch({pos.board, pos.side}, 2 + passes % 2);
    RunSearch(a, nullptr);
    if (a.moveRow == 0) continue;
    bits::BitPosition after = bits::FromBoard(pos.board);
    ASSERT_TRUE(bits::Play(after, bits::SquareIndex(a.moveRow, a.moveCol), pos.side));
    const bool replyMustPass = !HasMove(after, static_cast<int16_t>(-pos.side));
    ASSERT_EQ(a.passState, replyMustPass ? PassState::MustPass : PassState::None);
    if (!replyMustPass || !HasMove(after, pos.side)) continue;
    // A pass uses no depth: the line's next move is the root colour's again, one ply down.
    ++passes;
    const int next = a.bestLine[a.plies - 1];
    ASSERT_NE(next, 0);
    EXPECT_TRUE(bits::Play(after, bits::SquareIndex(a.candidateRows[next], a.candidateCols[next]), pos.side));
  }
  EXPECT_GT(passes, 0);
}

struct ScriptedKeys final : SearchHooks {
  int pollsUntilQuit = 0;
  int polls = 0;
  int improvements = 0;
  bool QuitRequested() override { return ++polls == pollsUntilQuit; }
  void NewBestRootMove(const SearchMoveArgs&) override { ++improvements; }
};

TEST(SearchMove, QuitStopsTheSearchAndKeepsWhatWasReported) {
  const SearchMoveArgs start = bench::MakeSearch({test::BoardOf(kStart), Black}, 6);
  SearchMoveArgs full = start;
  ScriptedKeys counter;
  const uint64_t nodes = RunSearch(full, &counter);
  // The keyboard is asked often enough for F1 to answer within a millisecond: every 64 nodes.
  EXPECT_GE(static_cast<uint64_t>(counter.polls) * 64, nodes);

  // F1 at the last poll: the root moves reported so far stay reported, no move is returned.
  SearchMoveArgs late = start;
  ScriptedKeys keys;
  keys.pollsUntilQuit = counter.polls;
  RunSearch(late, &keys);
  EXPECT_EQ(late.displayMode, DisplayMode::Quit);
  EXPECT_EQ(late.moveRow, 0);
  EXPECT_GT(keys.improvements, 0);
  EXPECT_NE(late.bestCandidate, 0);

  // F1 at the first poll (the root's): nothing is reported.
  SearchMoveArgs early = start;
  ScriptedKeys first;
  first.pollsUntilQuit = 1;
  RunSearch(early, &first);
  EXPECT_EQ(early.displayMode, DisplayMode::Quit);
  EXPECT_EQ(first.improvements, 0);
  EXPECT_EQ(early.bestCandidate, 0);
}

}  // namespace
}  // namespace kav5

// The endgame solver against a plain exhaustive minimax, and its pass and last-square cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bench_positions.h"
#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "tests/engine/random_positions.h"

namespace kav5 {
namespace {

using bits::Bitboard;

// The final margin for the colour owning `mover` under best play by both sides, no pruning.
int Minimax(Bitboard mover, Bitboard other) {
  const Bitboard moves = bits::LegalMoves(mover, other);
  if (moves == 0) {
    if (bits::LegalMoves(other, mover) == 0) return bits::Count(mover) - bits::Count(other);
    return -Minimax(other, mover);
  }
  int best = -1000;
  for (Bitboard m = moves; m; m &= m - 1) {
    const int square = std::countr_zero(m);
    const Bitboard flips = bits::Flips(square, mover, other);
    best = std::max(best, -Minimax(other & ~flips, mover | flips | (1ULL << square)));
  }
  return best;
}

SolveEndgameArgs Solve(const Board& board, int16_t side) {
  SolveEndgameArgs a = bench::MakeSolve({board, side});
  SolveEndgameQuiet(a);
  return a;
}

TEST(SolveEndgame, AgreesWithExhaustiveMinimaxAndPicksTheFirstBestMove) {
  int solved = 0;
  for (const auto& pos : test::RandomEnginePositions(400, 2, 10, 99)) {
    const bits::BitPosition p = bits::FromBoard(pos.board);
    const Bitboard me = p.Of(pos.side), opp = p.Of(static_cast<int16_t>(-pos.side));
    if (bits::LegalMoves(me, opp) == 0) continue;
    const SolveEndgameArgs a = Solve(pos.board, pos.side);
    // Every legal root move's exact value, in candidate-list order.
    int bestValue = -1000, bestPosition = 0;
    for (int k = 1; k <= a.candidateCount; ++k) {
      const int square = bits::SquareIndex(a.candidateRows[k], a.candidateCols[k]);
      const Bitboard flips = bits::Flips(square, me, opp);
      if (!flips) continue;
      const int v = -Minimax(opp & ~flips, me | flips | (1ULL << square));
      if (v > bestValue) bestValue = v, bestPosition = k;
    }
    ASSERT_EQ(a.moveValue, bestValue);
    ASSERT_EQ(a.moveRow, a.candidateRows[bestPosition]);
    ASSERT_EQ(a.moveCol, a.candidateCols[bestPosition]);
    ASSERT_EQ(a.line[a.candidateCount], bestPosition);
    // The pass flag says exactly whether the opponent has a reply.
    bits::BitPosition after = p;
    bits::Play(after, bits::SquareIndex(a.moveRow, a.moveCol), pos.side);
    const bool replyMustPass =
        bits::LegalMoves(after.Of(static_cast<int16_t>(-pos.side)), after.Of(pos.side)) == 0;
    ASSERT_EQ(a.passState, replyMustPass ? PassState::MustPass : PassState::None);
    ++solved;
  }
  EXPECT_GT(solved, 300);
}

TEST(SolveEndgame, ColourWithoutMovePassesAndReportsTheOpponentsLine) {
  // Black cannot move, White can (on (1,1)): the value is White's final margin.
  const Board board = test::BoardOf(
      "--XOOOOO"
      "XOOOOOOO"
      "OOOOOOOO"
      "OOOOOOOO"
      "OOOOOOOO"
      "OOOOOOOO"
      "OOOOOOOO"
      "OOOOOOOO");
  const bits::BitPosition p = bits::FromBoard(board);
  ASSERT_EQ(bits::LegalMoves(p.black, p.white), 0u);
  SolveEndgameArgs a = bench::MakeSolve({board, Black});
  a.passState = PassState::None;
  SolveEndgameQuiet(a);
  EXPECT_EQ(a.moveRow, 0);
  EXPECT_EQ(a.moveCol, 0);
  EXPECT_EQ(a.moveValue, Minimax(p.white, p.black));
}

TEST(SolveEndgame, NeitherColourCanMove) {
  // Only Black discs are left, and two empty squares.
  const Board board = test::BoardOf(
      "--XXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX");
  SolveEndgameArgs a = bench::MakeSolve({board, White});
  SolveEndgameQuiet(a);
  EXPECT_EQ(a.passState, PassState::GameOver);
  EXPECT_EQ(a.moveRow, 0);
}

TEST(SolveEndgame, OneEmptySquareSearchesNothingBelowTheRoot) {
  // Black can take (1,1); the root records no line, so no move and no value come back.
  const Board board = test::BoardOf(
      "-OXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX"
      "XXXXXXXX");
  SolveEndgameArgs a = bench::MakeSolve({board, Black});
  a.passState = PassState::MustPass;
  SolveEndgameQuiet(a);
  EXPECT_EQ(a.moveRow, 0);
  EXPECT_EQ(a.moveValue, kSolverNothingFound);
  EXPECT_EQ(a.passState, PassState::MustPass);  // not touched
}

TEST(SolveEndgame, LastTwoSquares) {
  // Two empty squares: Black takes one, and the last-square case settles the other.
  struct Case {
    const char* name;
    const char* board;
    int16_t side;
  } cases[] = {
      {"the opponent takes the last square",
       "-OX-OXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO"
       "OOOOOOOO",
       Black},
      {"nobody can take the last square",
       "-OX--XXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX"
       "XXXXXXXX",
       Black},
  };
  for (const Case& c : cases) {
    const Board board = test::BoardOf(c.board);
    const bits::BitPosition p = bits::FromBoard(board);
    const SolveEndgameArgs a = Solve(board, c.side);
    EXPECT_EQ(a.moveValue, Minimax(p.Of(c.side), p.Of(static_cast<int16_t>(-c.side)))) << c.name;
  }
}

// Plain fail-hard alpha-beta without table or ordering: slow, but obviously right.
int PlainAlphaBeta(Bitboard mover, Bitboard other, int alpha, int beta, bool passed = false) {
  const Bitboard moves = bits::LegalMoves(mover, other);
  if (moves == 0) {
    if (passed) return bits::Count(mover) - bits::Count(other);
    return -PlainAlphaBeta(other, mover, -beta, -alpha, true);
  }
  for (Bitboard m = moves; m; m &= m - 1) {
    const int square = std::countr_zero(m);
    const Bitboard flips = bits::Flips(square, mover, other);
    alpha = std::max(alpha, -PlainAlphaBeta(other & ~flips, mover | flips | (1ULL << square), -beta, -alpha));
    if (alpha >= beta) return beta;
  }
  return alpha;
}

TEST(SolveEndgame, DeeperThanTheGameSolvesAgreeWithPlainAlphaBeta) {
  // The game solves at most 14 empty squares; kav5tool's analysis goes deeper.
  for (const auto& pos : bench::RandomPositions(1, 15, 77)) {
    const SolveEndgameArgs a = Solve(pos.board, pos.side);
    ASSERT_EQ(a.candidateCount, 15);
    const bits::BitPosition p = bits::FromBoard(pos.board);
    const Bitboard me = p.Of(pos.side), opp = p.Of(static_cast<int16_t>(-pos.side));
    // Exactly the value: at least it, and not more (two null-window tests).
    EXPECT_GE(PlainAlphaBeta(me, opp, a.moveValue - 1, a.moveValue), a.moveValue);
    EXPECT_LE(PlainAlphaBeta(me, opp, a.moveValue, a.moveValue + 1), a.moveValue);
    // The move is the earliest in the list that reaches the value.
    for (int k = 1; k <= a.candidateCount; ++k) {
      const int square = bits::SquareIndex(a.candidateRows[k], a.candidateCols[k]);
      const Bitboard flips = (me | opp) >> square & 1 ? 0 : bits::Flips(square, me, opp);
      if (!flips) continue;
      const int v =
          -PlainAlphaBeta(opp & ~flips, me | flips | (1ULL << square), -a.moveValue, -a.moveValue + 1);
      if (v < a.moveValue) continue;
      EXPECT_EQ(a.line[15], k);
      EXPECT_EQ(a.moveRow, a.candidateRows[k]);
      break;
    }
  }
}

// Deeper solves split among threads give what one thread gives, whatever the threads' timing:
// several runs each, on positions where the leftmost path holds many split nodes.
TEST(SolveEndgame, ThreadsGiveTheOutputsOfOneThread) {
  for (const auto& pos : bench::RandomPositions(4, 17, 78)) {
    SolveEndgameArgs one = bench::MakeSolve(pos);
    SolveEndgameQuiet(one);
    for (int threads : {2, 2, 3}) {
      SolveEndgameArgs many = bench::MakeSolve(pos);
      SolveEndgameQuiet(many, threads);
      SCOPED_TRACE(testing::Message() << "threads " << threads);
      EXPECT_EQ(many.moveValue, one.moveValue);
      EXPECT_EQ(many.moveRow, one.moveRow);
      EXPECT_EQ(many.moveCol, one.moveCol);
      EXPECT_EQ(many.passState, one.passState);
      EXPECT_EQ(many.line, one.line);
    }
  }
}

}  // namespace
}  // namespace kav5

// The review's values of single moves against the engine's own answers, and the replay of
// transcripts.
#include "game/engine_review.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data_file.h"
#include "game/game_replay.h"
#include "game/solve_endgame.h"
#include "search/search_core.h"
#include "testkit/files.h"
#include "tests/review/review_helpers.h"

namespace kav5 {
namespace {

// The square order is read from the build's supplied data file, so the review uses the same order
// as the engine's search it is compared with.
ReviewSettings Settings(int plies) {
  ReviewSettings settings;
  settings.plies = plies;
  settings.squareOrder = ReadDataFile(Files(KAV5_DATA_DIR)).squareOrder;
  return settings;
}

// Each square is tried on a fresh copy because an accepted PlayReviewMove changes the board; the
// moves come out row by row, columns ascending.
std::vector<Square> LegalMoves(const Board& board, int16_t side) {
  std::vector<Square> moves;
  for (int16_t r = 1; r <= 8; ++r) {
    for (int16_t c = 1; c <= 8; ++c) {
      Board copy = board;
      if (PlayReviewMove(copy, Square{r, c}, side)) moves.push_back(Square{r, c});
    }
  }
  return moves;
}

// A position with `empties` empty squares: from the start each side plays its legal move that
// comes `pick`-th in row order (wrapping), passing when it has none. Returns the side to move.
int16_t PlayDown(Board& board, int empties, int pick) {
  board = StartBoard();
  int16_t side = Black;
  // Each move fills one square, so the loop normally stops at exactly `empties` empty squares; it
  // stops earlier only when neither side can move, and then the game is over.
  while (EmptySquares(board) > empties) {
    std::vector<Square> moves = LegalMoves(board, side);
    if (moves.empty()) {
      side = static_cast<int16_t>(-side);
      moves = LegalMoves(board, side);
      if (moves.empty()) break;
    }
    // The pick wraps around: with pick 5 and three legal moves, 5 % 3 = 2 plays the third move in
    // row order.
    PlayReviewMove(board, moves[static_cast<size_t>(pick) % moves.size()], side);
    side = static_cast<int16_t>(-side);
  }
  // If the side to move must pass, the other side is returned. The caller's "who must have a move"
  // relies on the game not having ended early.
  if (!HasReviewMove(board, side)) side = static_cast<int16_t>(-side);
  return side;
}

// The solver's value of `board` for `side`, who must have a move.
int Solved(const Board& board, int16_t side, const SquareOrder& order) {
  // SolveArgsFor fills candidateCount; plies is then set to it before the quiet solve, and
  // moveValue is read as the position's value for side.
  SolveEndgameArgs args = SolveArgsFor(MakeEnginePosition(board, side, order), 1);
  args.plies = args.candidateCount;
  SolveEndgameQuiet(args);
  return args.moveValue;
}

// At 40 empty squares the review only estimates, so it is checked against a plain 4-ply search of
// the same position with weights {0, 1, 1, 1, 1, 1}.
TEST(ValueMove, EstimatesAgreeWithTheSearchWhateverMoveWasPlayed) {
  const ReviewSettings settings = Settings(4);
  for (const int pick : {1, 2, 5}) {
    Board board;
    const int16_t side = PlayDown(board, 40, pick);
    SearchMoveArgs plain = SearchArgsFor(MakeEnginePosition(board, side, settings.squareOrder), 4,
                                         EvalWeights{0, 1, 1, 1, 1, 1});
    RunSearch(plain, nullptr);
    // The start lies below any value, so the maximum over all legal moves' played values must come
    // out equal to the search's own value.
    int bestPlayed = -30000;
    for (const Square move : LegalMoves(board, side)) {
      const MoveValues v = ValueMove(board, side, move, settings);
      SCOPED_TRACE(std::to_string(move.row) + "," + std::to_string(move.column));
      EXPECT_FALSE(v.exact);
      // Putting the played move first changes nothing of the search's answer.
      EXPECT_EQ(v.bestValue, plain.moveValue);
      EXPECT_GE(v.Loss(), 0);
      if (move == Square{plain.moveRow, plain.moveCol}) {
        EXPECT_EQ(v.Loss(), 0);
      }
      // The best move reported is the played move itself when it loses nothing, otherwise the move
      // the plain search chose.
      EXPECT_EQ(v.best, (v.Loss() == 0 ? move : Square{plain.moveRow, plain.moveCol}));
      bestPlayed = std::max<int>(bestPlayed, v.playedValue);
    }
    EXPECT_EQ(bestPlayed, plain.moveValue);
  }
}

// Twelve empty squares is expected to make every value exact, so each move's played value is
// checked against the endgame solver.
TEST(ValueMove, ExactValuesAreTheSolversMarginsAfterTheMove) {
  const ReviewSettings settings = Settings(4);
  for (const int pick : {0, 3}) {
    Board board;
    const int16_t side = PlayDown(board, 12, pick);
    const int best = Solved(board, side, settings.squareOrder);
    for (const Square move : LegalMoves(board, side)) {
      const MoveValues v = ValueMove(board, side, move, settings);
      Board after = board;
      PlayReviewMove(after, move, side);
      const auto other = static_cast<int16_t>(-side);
      // After the move, the opponent moving gives the negated solve for the opponent; if the
      // opponent must pass, the mover moves again and its own solve counts; if neither can move,
      // the final disc margin is the value.
      const int expected = HasReviewMove(after, other)  ? -Solved(after, other, settings.squareOrder)
                           : HasReviewMove(after, side) ? Solved(after, side, settings.squareOrder)
                                                        : DiscMargin(after, side);
      EXPECT_TRUE(v.exact);
      EXPECT_EQ(v.playedValue, expected);
      EXPECT_EQ(v.bestValue, best);
      Board bestAfter = board;
      // Whatever the best move is, it must be legal in the position before the move.
      ASSERT_TRUE(PlayReviewMove(bestAfter, v.best, side));
    }
  }
}

// A whole game from the start, each side playing its `pick`-th legal move, as a replay gives it.
ReplayedGame WholeGame(int pick) {
  // The game is recorded as a replay would give it: each entry holds the board before the move,
  // the mover and the square, and `after` holds the final board.
  ReplayedGame game;
  Board board = StartBoard();
  int16_t side = Black;
  for (;;) {
    // A side with no move passes here; if the other side has none either, moves is empty and the
    // game ends.
    if (!HasReviewMove(board, side)) side = static_cast<int16_t>(-side);
    const std::vector<Square> moves = LegalMoves(board, side);
    if (moves.empty()) break;
    const Square move = moves[static_cast<size_t>(pick) % moves.size()];
    game.moves.push_back(GameMove{board, side, move});
    PlayReviewMove(board, move, side);
    side = static_cast<int16_t>(-side);
  }
  game.after = board;
  return game;
}

// Review at 2 plies, with a mistake meaning a loss of at least 6 discs when exact or at least 300
// units when estimated.
TEST(ReviewGame, ChartFollowsTheGameAndMistakesReachTheirThresholds) {
  const ReviewSettings settings = Settings(2);
  const ReplayedGame game = WholeGame(3);
  const MistakeThresholds thresholds{6, 300};
  for (const int16_t side : {Black, White}) {
    SCOPED_TRACE(side == Black ? "Black" : "White");
    const GameReview review = ReviewGame(game, side, settings, thresholds, true);
    ASSERT_EQ(review.chart.size(), game.moves.size());
    int mistakes = 0;
    const ReviewedMove* worst = nullptr;
    // Both chart and reviewed moves are in move order, so `next` only moves forward as the chart
    // is walked.
    size_t next = 0;  // the reviewed move at or after the chart's point
    for (size_t i = 0; i < game.moves.size(); ++i) {
      const ChartPoint& point = review.chart[i];
      EXPECT_EQ(point.moveNumber, static_cast<int>(i) + 1);
      while (next < review.moves.size() && review.moves[next].moveNumber < point.moveNumber) ++next;
      if (game.moves[i].mover == side) {
        // The reviewed colour's own move: what that move is worth.
        const ReviewedMove& m = review.moves.at(next);
        ASSERT_EQ(m.moveNumber, point.moveNumber);
        EXPECT_EQ(point.value, m.values.playedValue);
        EXPECT_EQ(point.exact, m.values.exact);
        EXPECT_EQ(m.values.exact, EmptySquares(game.moves[i].before) <= kReviewExactEmpties);
        // The threshold follows exactness, and the comparison is inclusive: an exact loss of
        // exactly 6 discs is a mistake.
        const int threshold = m.values.exact ? thresholds.exactDiscs : thresholds.estimateUnits;
        EXPECT_EQ(m.mistake, m.values.Loss() >= threshold);
        EXPECT_EQ(point.mistake, m.mistake);
        if (m.mistake) {
          ++mistakes;
          // Losses are compared relative to their threshold: an estimated loss of 450 gives 1.5,
          // an exact loss of 8 gives about 1.33, so the estimate is the worse one; with the strict
          // comparison an equal ratio keeps the earlier move.
          const auto ratio = [&](const ReviewedMove& r) {
            return static_cast<double>(r.values.Loss()) /
                   (r.values.exact ? thresholds.exactDiscs : thresholds.estimateUnits);
          };
          if (!worst || ratio(m) > ratio(*worst)) worst = &m;
        }
      } else if (i + 1 < game.moves.size() && game.moves[i + 1].mover == side) {
        // Then the reviewed colour is to move: the position is worth its best move.
        EXPECT_EQ(point.value, review.moves.at(next).values.bestValue);
      }
    }
    // The game ran to its end: the last point is the final margin.
    EXPECT_EQ(review.chart.back().value, DiscMargin(game.after, side));
    EXPECT_TRUE(review.chart.back().exact);
    EXPECT_EQ(review.mistakes, mistakes);
    EXPECT_EQ(review.worstMoveNumber, worst ? worst->moveNumber : 0);
    EXPECT_GT(mistakes, 0) << "a game of arbitrary moves has mistakes";
    // Ordered worst first, the list holds every mistake and starts with the worst move found
    // above.
    const std::vector<ReviewedMove> ordered = MistakesWorstFirst(review, thresholds);
    ASSERT_EQ(ordered.size(), static_cast<size_t>(mistakes));
    EXPECT_EQ(ordered.front().moveNumber, review.worstMoveNumber);
  }
}

// ---- transcripts -----------------------------------------------------------------------------

TEST(ReplayTranscript, MovesAlternateFromBlackAndEndOnTheBoardReached) {
  // Black (4,3), White (3,3), Black (2,3), White (5,3): four moves with no pass, so Black moves
  // next.
  const std::vector<Square> moves = {{4, 3}, {3, 3}, {2, 3}, {5, 3}};
  std::string error;
  const std::optional<ReplayedGame> game =
      ReplayTranscript(reviewtest::TranscriptLines(moves), StartBoard(), &error);
  ASSERT_TRUE(game) << error;
  ASSERT_EQ(game->moves.size(), 4u);
  Board board = StartBoard();
  for (size_t k = 0; k < 4; ++k) {
    const int16_t mover = k % 2 == 0 ? Black : White;
    EXPECT_EQ(game->moves[k].mover, mover);
    EXPECT_EQ(game->moves[k].before, board);
    ASSERT_TRUE(PlayReviewMove(board, moves[k], mover));
  }
  EXPECT_EQ(game->after, board);
  EXPECT_EQ(game->nextToMove, Black);
}

TEST(ReplayTranscript, RefusesWhatIsNotATranscriptOrNotLegal) {
  const std::vector<std::string> good = reviewtest::TranscriptLines({{4, 3}, {3, 3}});
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* reason;
  };
  std::vector<Case> cases;
  // An empty list and plain text both must fail as "not a transcript", before any line is checked.
  cases.push_back({"empty", {}, "not a transcript"});
  cases.push_back({"text", {"hello", "world"}, "not a transcript"});
  std::vector<std::string> noHeading = good;
  noHeading[13] = "      Move";
  cases.push_back({"heading", noHeading, "line 14"});
  std::vector<std::string> badRow = good;
  badRow[5] = "                   x";
  cases.push_back({"board row", badRow, "line 6"});
  std::vector<std::string> renumbered = good;
  // Columns 7..9 of a move line hold the move number; "  7" on the second move's line breaks the
  // numbering.
  renumbered[15] = renumbered[15].replace(7, 3, "  7");
  cases.push_back({"move number", renumbered, "line 16"});
  // White on (6,6) after (4,3): the board of move numbers agrees, the rules do not.
  cases.push_back({"illegal", reviewtest::TranscriptLines({{4, 3}, {6, 6}}), "move 2 (6,6) is not legal"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ReplayTranscript(c.lines, StartBoard(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kav5

// The engine's review of a finished or saved game: for each move of one colour, the value of the
// move played and of the best move in the position before it, and the value of the game after
// every move, as a chart draws it.
//
// Near the end (at most kReviewExactEmpties empty squares before the move) the values are exact:
// final disc margins found by the endgame solver. Earlier they are the midgame search's estimates
// at a fixed depth with all five weights 1 (the MASTER level's evaluation, never the randomised
// weights of the lower levels), in the evaluation's own units.
#pragma once

#include <cstdint>
#include <vector>

#include "search/board.h"

namespace kav5 {

// Empty squares before a move from which on its values are exact.
inline constexpr int kReviewExactEmpties = 20;
inline constexpr int kReviewDefaultPlies = 7;

// One move of a game as a replay finds it: the board before it, who played it, where.
struct GameMove {
  Board before;
  int16_t mover = 0;
  Square square;
};

// A game as a list of moves from its first position; `after` is the board after the last move
// (the first position when there is no move) and `nextToMove` the colour to move there, 0 when
// neither colour can move.
struct ReplayedGame {
  std::vector<GameMove> moves;
  Board after;
  int16_t nextToMove = 0;
};

struct ReviewSettings {
  int plies = kReviewDefaultPlies;  // depth of the estimates, 2..10
  SquareOrder squareOrder{};        // the data file's candidate order
};

// The value of one move, from the mover's side.
struct MoveValues {
  Square played;
  int16_t playedValue = 0;
  Square best;  // the played move itself when nothing is better
  int16_t bestValue = 0;
  bool exact = false;  // disc margins by the solver; else the search's estimates
  int Loss() const { return bestValue - playedValue; }
};

// Values `played` for `mover` in `before` (a legal move) and the best move there.
//
// Estimated values come from one search whose candidate list has the played move first: the
// search's first root move is valued with a full window, so its value is exactly what the search
// gives that move, and the best value is the search's own answer (the same at any list order). A
// move as good as the best is reported as the best, so its loss is 0.
MoveValues ValueMove(const Board& before, int16_t mover, Square played, const ReviewSettings& settings);

// The value of `board` for the colour to move, exact at or below kReviewExactEmpties empty squares.
// A finished game (`toMove` 0) is worth its disc margin for White. `best`, when given, receives
// the move that value belongs to (no move for a finished game).
int16_t ValuePosition(const Board& board, int16_t toMove, const ReviewSettings& settings, bool* exact,
                      Square* best = nullptr);

// Disc count of `colour` minus that of its opponent.
int DiscMargin(const Board& board, int16_t colour);
// The board after `colour` plays `square`; false (board unchanged) when the move is not legal.
bool PlayReviewMove(Board& board, Square square, int16_t colour);
bool HasReviewMove(const Board& board, int16_t colour);
int EmptySquares(const Board& board);

// The review of one colour's moves and the chart of the game.
struct ReviewedMove {
  int moveNumber = 0;  // 1-based, counting the moves of both colours
  MoveValues values;
  bool mistake = false;
};

struct ChartPoint {
  int moveNumber = 0;  // the value after this move
  int value = 0;       // from the reviewed colour's side
  bool exact = false;
  bool mistake = false;
};

struct GameReview {
  int16_t side = 0;
  std::vector<ReviewedMove> moves;  // the reviewed colour's moves, in game order
  std::vector<ChartPoint> chart;    // one point per move of the game (filled when asked for)
  int worstMoveNumber = 0;          // 0 when there is no mistake
  int mistakes = 0;
};

// The losses from which a move is a mistake: in discs where the values are exact, in evaluation
// units where they are estimates.
struct MistakeThresholds {
  int exactDiscs = 4;
  int estimateUnits = 500;
};

// Reviews the moves of `side` and, when `withChart`, values the game after every move.
GameReview ReviewGame(const ReplayedGame& game, int16_t side, const ReviewSettings& settings,
                      const MistakeThresholds& thresholds, bool withChart);

// The mistakes, worst first: by loss as a multiple of its part's threshold, ties to the earlier
// move.
std::vector<ReviewedMove> MistakesWorstFirst(const GameReview& review, const MistakeThresholds& thresholds);

}  // namespace kav5

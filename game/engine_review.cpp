/*
 * Reviews one colour's moves in a played game by valuing each against the best move available.
 * With kReviewExactEmpties or fewer empty squares, the endgame solver gives exact values;
 * otherwise a search of settings.plies with every evaluation weight 1 gives estimates. ValueMove
 * produces the best and played values, and ReviewGame marks a mistake where the loss reaches the
 * threshold of its kind. ReviewGame also picks the worst mistake and, on request, builds a chart
 * with one point per game move, valued for the reviewed side. Boards are converted to bit
 * positions for playing moves, testing for moves and counting discs.
 */
#include "game/engine_review.h"

#include <algorithm>

#include "game/data_file.h"
#include "game/solve_endgame.h"
#include "search/bitboard.h"
#include "search/engine_position.h"
#include "search/search_core.h"

namespace kav5 {
namespace {

// The review's estimates use the evaluation as MASTER plays it: every weight 1.
constexpr EvalWeights kFixedWeights{0, 1, 1, 1, 1, 1};

// Keeps the value of the first root move the search reports: the first candidate of the list.
class FirstRootValue final : public SearchHooks {
 public:
  bool QuitRequested() override { return false; }
  void NewBestRootMove(const SearchMoveArgs& args) override {
    // Later reports are ignored, so a better move found further on never overwrites the value of
    // the first candidate.
    if (!seen) value = args.moveValue;
    seen = true;
  }
  bool ShowsEveryLine(const SearchMoveArgs&) const override { return false; }

  bool seen = false;
  int16_t value = 0;
};

struct Answer {
  Square move;
  int16_t value = 0;
};

// One solve of a position whose colour to move has a move.
Answer Solve(const Board& board, int16_t toMove, const SquareOrder& order) {
  const EnginePosition position = MakeEnginePosition(board, toMove, order);
  if (position.candidateCount == 1) {
    // The solver reports nothing for the last square (the computer's turn plays it by its own
    // rule): the move fills the board, and the margin is final.
    const Square last{position.candidateRows[1], position.candidateCols[1]};
    Board after = board;
    PlayReviewMove(after, last, toMove);
    return {last, static_cast<int16_t>(DiscMargin(after, toMove))};
  }
  SolveEndgameArgs args = SolveArgsFor(position, position.candidateCount);
  SolveEndgameQuiet(args);
  return {Square{args.moveRow, args.moveCol}, args.moveValue};
}

// The exact value for `colour` of the position after its move, whoever moves next.
int16_t ExactValueAfter(const Board& after, int16_t colour, const SquareOrder& order) {
  // When the opponent moves next, its solved value is negated into colour's view: an opponent
  // result of +4 is -4 for colour. If only colour can move, it moves again; if nobody can, the
  // final margin counts.
  if (HasReviewMove(after, static_cast<int16_t>(-colour)))
    return static_cast<int16_t>(-Solve(after, static_cast<int16_t>(-colour), order).value);
  if (HasReviewMove(after, colour)) return Solve(after, colour, order).value;
  return static_cast<int16_t>(DiscMargin(after, colour));
}

}  // namespace

// Multiplying by colour (+1 White, -1 Black) gives the difference from colour's side, so the two
// colours' margins are always opposite.
int DiscMargin(const Board& board, int16_t colour) {
  const bits::BitPosition p = bits::FromBoard(board);
  return colour * p.DiscDifference();
}

// The board is written only after Play succeeds, so an off-board square or an illegal move returns
// false and leaves the board unchanged.
bool PlayReviewMove(Board& board, Square square, int16_t colour) {
  if (square.row < 1 || square.row > 8 || square.column < 1 || square.column > 8) return false;
  bits::BitPosition p = bits::FromBoard(board);
  if (!bits::Play(p, bits::SquareIndex(square.row, square.column), colour)) return false;
  board = bits::ToBoard(p);
  return true;
}

bool HasReviewMove(const Board& board, int16_t colour) {
  const bits::BitPosition p = bits::FromBoard(board);
  return bits::LegalMoves(p.Of(colour), p.Of(static_cast<int16_t>(-colour))) != 0;
}

int EmptySquares(const Board& board) {
  return bits::Count(bits::FromBoard(board).Empty());
}

MoveValues ValueMove(const Board& before, int16_t mover, Square played, const ReviewSettings& settings) {
  MoveValues values;
  values.played = played;
  Board after = before;
  PlayReviewMove(after, played, mover);

  // Exact only when the position before the move has few enough empty squares; the played move is
  // then valued by solving the position it leaves.
  if (EmptySquares(before) <= kReviewExactEmpties) {
    values.exact = true;
    const Answer best = Solve(before, mover, settings.squareOrder);
    values.best = best.move;
    values.bestValue = best.value;
    values.playedValue = ExactValueAfter(after, mover, settings.squareOrder);
  } else {
    EnginePosition position = MakeEnginePosition(before, mover, settings.squareOrder);
    // The played move to the front of the list, the others in their order behind it.
    for (int k = 1; k <= position.candidateCount; ++k) {
      if (position.candidateRows[static_cast<size_t>(k)] == played.row &&
          position.candidateCols[static_cast<size_t>(k)] == played.column) {
        // Rotating the range from index 1 to k brings candidate k to the front and shifts the ones
        // before it back by one. For example, with k = 3, A B C D becomes C A B D; index 0 is not
        // used.
        std::rotate(position.candidateRows.begin() + 1, position.candidateRows.begin() + k,
                    position.candidateRows.begin() + k + 1);
        std::rotate(position.candidateCols.begin() + 1, position.candidateCols.begin() + k,
                    position.candidateCols.begin() + k + 1);
        break;
      }
    }
    SearchMoveArgs args = SearchArgsFor(position, static_cast<int16_t>(settings.plies), kFixedWeights);
    FirstRootValue first;
    RunSearch(args, &first);
    values.best = Square{args.moveRow, args.moveCol};
    values.bestValue = args.moveValue;
    // The played move is the first candidate, so the first reported root value is its value. If
    // nothing was reported, the best value stands in and the move shows no loss.
    values.playedValue = first.seen ? first.value : args.moveValue;
  }
  // A move as good as the best one is the best one.
  if (values.playedValue >= values.bestValue) {
    values.playedValue = values.bestValue;
    values.best = played;
  }
  return values;
}

// A toMove of 0 means neither side can move: the result is White's final margin, always exact, and
// best stays an empty Square. Otherwise the value is from toMove's side; exact and best may be
// null.
int16_t ValuePosition(const Board& board, int16_t toMove, const ReviewSettings& settings, bool* exact,
                      Square* best) {
  const bool solved = toMove == 0 || EmptySquares(board) <= kReviewExactEmpties;
  if (exact) *exact = solved;
  if (best) *best = Square{};
  if (toMove == 0) return static_cast<int16_t>(DiscMargin(board, White));
  if (solved) {
    const Answer answer = Solve(board, toMove, settings.squareOrder);
    if (best) *best = answer.move;
    return answer.value;
  }
  SearchMoveArgs args = SearchArgsFor(MakeEnginePosition(board, toMove, settings.squareOrder),
                                      static_cast<int16_t>(settings.plies), kFixedWeights);
  RunSearch(args, nullptr);
  if (best) *best = Square{args.moveRow, args.moveCol};
  return args.moveValue;
}

namespace {

int ThresholdOf(const MoveValues& values, const MistakeThresholds& thresholds) {
  return values.exact ? thresholds.exactDiscs : thresholds.estimateUnits;
}

// Whether a is a worse mistake than b: a larger loss as a multiple of its part's threshold, or the
// same and earlier.
bool Worse(const ReviewedMove& a, const ReviewedMove& b, const MistakeThresholds& thresholds) {
  // Compares lossA/thresholdA with lossB/thresholdB by cross-multiplying, with no division. For
  // example, an exact loss of 4 against threshold 2, versus an estimated loss of 15 against
  // threshold 10, gives 4*10 = 40 > 15*2 = 30, so the first is worse.
  const long left = static_cast<long>(a.values.Loss()) * ThresholdOf(b.values, thresholds);
  const long right = static_cast<long>(b.values.Loss()) * ThresholdOf(a.values, thresholds);
  if (left != right) return left > right;
  return a.moveNumber < b.moveNumber;
}

}  // namespace

GameReview ReviewGame(const ReplayedGame& game, int16_t side, const ReviewSettings& settings,
                      const MistakeThresholds& thresholds, bool withChart) {
  GameReview review;
  review.side = side;
  const int n = static_cast<int>(game.moves.size());
  // For each game move, its index in review.moves, or -1 when the other colour made it.
  std::vector<int> reviewedAt(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    const GameMove& move = game.moves[static_cast<size_t>(i)];
    if (move.mover != side) continue;
    ReviewedMove reviewed;
    reviewed.moveNumber = i + 1;
    reviewed.values = ValueMove(move.before, move.mover, move.square, settings);
    const int loss = reviewed.values.Loss();
    // A positive loss is required, so a zero threshold does not make every move a mistake.
    reviewed.mistake = loss > 0 && loss >= ThresholdOf(reviewed.values, thresholds);
    reviewedAt[static_cast<size_t>(i)] = static_cast<int>(review.moves.size());
    review.moves.push_back(reviewed);
  }
  const ReviewedMove* worst = nullptr;
  for (const ReviewedMove& m : review.moves) {
    if (!m.mistake) continue;
    ++review.mistakes;
    // The moves are in game order and ties favour the earlier move, so an equally bad later
    // mistake never replaces the worst one.
    if (!worst || Worse(m, *worst, thresholds)) worst = &m;
  }
  review.worstMoveNumber = worst ? worst->moveNumber : 0;
  if (!withChart) return review;

  // Each point is the value, from the reviewed side's view, of the position after game move i.
  for (int i = 0; i < n; ++i) {
    ChartPoint point;
    point.moveNumber = i + 1;
    const int at = reviewedAt[static_cast<size_t>(i)];
    if (at >= 0) {
      const ReviewedMove& m = review.moves[static_cast<size_t>(at)];
      point.value = m.values.playedValue;
      point.exact = m.values.exact;
      point.mistake = m.mistake;
    } else if (i + 1 < n && reviewedAt[static_cast<size_t>(i + 1)] >= 0) {
      // The reviewed colour moves next: the position is worth its best move.
      const ReviewedMove& next = review.moves[static_cast<size_t>(reviewedAt[static_cast<size_t>(i + 1)])];
      point.value = next.values.bestValue;
      point.exact = next.values.exact;
    } else {
      const bool last = i + 1 == n;
      const Board& board = last ? game.after : game.moves[static_cast<size_t>(i + 1)].before;
      const int16_t toMove = last ? game.nextToMove : game.moves[static_cast<size_t>(i + 1)].mover;
      // Reached after an opponent move that another opponent move or the end of the game follows;
      // the position after move i is valued on its own.
      const int value = ValuePosition(board, toMove, settings, &point.exact);
      const int16_t valuedFor = toMove == 0 ? White : toMove;
      // ValuePosition answers for the side to move, or White once nobody can move, so the value is
      // negated when that side is not the reviewed one.
      point.value = valuedFor == side ? value : -value;
    }
    review.chart.push_back(point);
  }
  return review;
}

std::vector<ReviewedMove> MistakesWorstFirst(const GameReview& review, const MistakeThresholds& thresholds) {
  std::vector<ReviewedMove> mistakes;
  for (const ReviewedMove& m : review.moves)
    if (m.mistake) mistakes.push_back(m);
  // Worse already breaks equal ratios by move number, so the order is fixed even for equal losses.
  std::stable_sort(mistakes.begin(), mistakes.end(),
                   [&](const ReviewedMove& a, const ReviewedMove& b) { return Worse(a, b, thresholds); });
  return mistakes;
}

}  // namespace kav5

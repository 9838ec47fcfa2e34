// The review of a whole game at the default depth: one colour's moves valued (the search at 7
// plies before the last 20 empty squares, the solver from there) and the chart's values after
// every move, as `kav5tool review --plot` computes them. The game is one the engine plays against
// itself at 4 plies, filling the board.
#include <benchmark/benchmark.h>

#include "game/data_file.h"
#include "game/engine_review.h"
#include "game/engine_turn.h"

namespace kav5::bench {
namespace {

const SquareOrder& Order() {
  static const SquareOrder order = ReadDataFile(Files(KAV5_DATA_DIR)).squareOrder;
  return order;
}

const ReplayedGame& WholeGame() {
  static const ReplayedGame game = [] {
    ReplayedGame g;
    QuietEngineHost host;
    Board board = StartBoard();
    int16_t side = Black;
    while (EmptySquares(board) > 0) {
      if (!HasReviewMove(board, side)) side = static_cast<int16_t>(-side);
      if (!HasReviewMove(board, side)) break;
      EngineTurnArgs t;
      t.position = MakeEnginePosition(board, side, Order());
      t.settings.searchDepth = 4;
      t.settings.endgameThreshold = 12;
      RunEngineTurn(host, t);
      const Square move{t.moveRow, t.moveCol};
      g.moves.push_back(GameMove{board, side, move});
      PlayReviewMove(board, move, side);
      side = static_cast<int16_t>(-side);
    }
    g.after = board;
    g.nextToMove = 0;
    return g;
  }();
  return game;
}

void ReviewWholeGame(benchmark::State& state, int16_t side) {
  ReviewSettings settings;
  settings.squareOrder = Order();
  int mistakes = 0;
  for (auto _ : state) {
    const GameReview review = ReviewGame(WholeGame(), side, settings, MistakeThresholds{}, true);
    mistakes = review.mistakes;
    benchmark::DoNotOptimize(review.chart.data());
  }
  state.counters["moves"] = static_cast<double>(WholeGame().moves.size());
  state.counters["mistakes"] = mistakes;
}

BENCHMARK_CAPTURE(ReviewWholeGame, Black, Black)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(ReviewWholeGame, White, White)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace kav5::bench

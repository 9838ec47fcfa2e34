/*
 * Builds engine inputs that repeat exactly. RandomPositions plays pseudo-random games from the
 * start board with its own linear congruential generator, so a given seed always yields the same
 * positions, and MidgamePositions fixes eight of them. EngineView pairs a position with the square
 * order from StandardSquareOrder, and MakeSearch and MakeSolve wrap that view in search and solve
 * arguments. ComputeEngineSignature runs those searches and solves, folds every node count, chosen
 * move and value into one 64-bit multiply-xor hash, and keeps separate node totals.
 */
#include "game/bench_positions.h"

#include <bit>

#include "game/data_file.h"
#include "search/bitboard.h"
#include "search/search_core.h"

namespace kav5::bench {

SquareOrder StandardSquareOrder() {
  static const int pairs[64][2] = {
      {1, 1}, {1, 8}, {8, 1}, {8, 8}, {1, 3}, {1, 6}, {3, 1}, {3, 8}, {6, 1}, {6, 8}, {8, 3}, {8, 6}, {1, 4},
      {1, 5}, {4, 1}, {5, 1}, {4, 8}, {5, 8}, {8, 4}, {8, 5}, {3, 3}, {3, 6}, {6, 3}, {6, 6}, {3, 4}, {3, 5},
      {4, 3}, {5, 3}, {4, 6}, {5, 6}, {6, 4}, {6, 5}, {1, 2}, {2, 1}, {1, 7}, {2, 8}, {7, 1}, {8, 2}, {7, 8},
      {8, 7}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {3, 7}, {4, 7}, {5, 7}, {6, 7},
      {7, 3}, {7, 4}, {7, 5}, {7, 6}, {4, 4}, {4, 5}, {5, 4}, {5, 5}, {2, 2}, {2, 7}, {7, 2}, {7, 7}};
  // Slot 0 keeps its default value; the k-th pair goes into slot k, so the order is read from
  // index 1.
  SquareOrder order{};
  for (int k = 1; k <= 64; ++k)
    order[static_cast<size_t>(k)] =
        Square{static_cast<int16_t>(pairs[k - 1][0]), static_cast<int16_t>(pairs[k - 1][1])};
  return order;
}

EnginePosition EngineView(const BenchPosition& pos) {
  return MakeEnginePosition(pos.board, pos.side, StandardSquareOrder());
}

std::vector<BenchPosition> RandomPositions(int count, int empties, uint32_t seed) {
  std::vector<BenchPosition> out;
  // The generator state carries over between games, so a game that misses the target restarts from
  // the start board with fresh moves.
  uint32_t state = seed * 2654435761u + 12345u;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  while (static_cast<int>(out.size()) < count) {
    bits::BitPosition p = bits::FromBoard(StartBoard());
    int16_t side = Black;
    bool passed = false;
    for (;;) {
      const int empty = bits::Count(p.Empty());
      const bits::Bitboard moves = bits::LegalMoves(p.Of(side), p.Of(static_cast<int16_t>(-side)));
      // A position is kept only when it has exactly `empties` empty squares and the side to move
      // can play; once that count is reached or passed without a move, the game is dropped.
      if (empty == empties && moves) {
        out.push_back({bits::ToBoard(p), side});
        break;
      }
      if (empty <= empties) break;
      // One pass hands the move over; a second pass in a row means neither side can move, so the
      // game ends unused.
      if (!moves) {
        if (passed) break;
        passed = true;
        side = static_cast<int16_t>(-side);
        continue;
      }
      passed = false;
      // Picks the pick-th legal move counting up from the lowest bit: each m &= m - 1 clears the
      // lowest set bit. With moves on bits 3, 9 and 20 and pick 1, bit 3 is cleared and
      // countr_zero gives 9.
      int pick = static_cast<int>(next() % static_cast<uint32_t>(bits::Count(moves)));
      bits::Bitboard m = moves;
      while (pick-- > 0) m &= m - 1;
      bits::Play(p, std::countr_zero(m), side);
      side = static_cast<int16_t>(-side);
    }
  }
  return out;
}

SearchMoveArgs MakeSearch(const BenchPosition& pos, int plies) {
  return SearchArgsFor(EngineView(pos), static_cast<int16_t>(plies), EvalWeights{0, 1, 1, 1, 1, 1});
}

SolveEndgameArgs MakeSolve(const BenchPosition& pos) {
  return SolveArgsFor(EngineView(pos), 7);
}

std::vector<BenchPosition> MidgamePositions() {
  std::vector<BenchPosition> out;
  for (int i = 0; i < 8; ++i) {
    // Gives eight positions with 24, 26, ..., 38 empty squares from seeds 100..107, one game each.
    auto one = RandomPositions(1, 24 + 2 * i, static_cast<uint32_t>(100 + i));
    out.push_back(one.front());
  }
  return out;
}

EngineSignature ComputeEngineSignature() {
  EngineSignature s;
  uint64_t hash = 1469598103934665603ULL;
  auto mix = [&hash](uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ULL;
  };
  for (const BenchPosition& pos : MidgamePositions()) {
    // Eight positions at 4..7 plies make 32 searches; the solves below add 2 positions for each of
    // 10..14 empty squares, 10 in all.
    for (int plies = 4; plies <= 7; ++plies) {
      SearchMoveArgs a = MakeSearch(pos, plies);
      const uint64_t nodes = RunSearch(a, nullptr);
      s.searchNodes += nodes;
      mix(nodes);
      mix(static_cast<uint64_t>(a.moveRow * 8 + a.moveCol));
      // The value passes through uint16_t, so a negative score hashes as its 16-bit form: for
      // example, -3 becomes 65533.
      mix(static_cast<uint64_t>(static_cast<uint16_t>(a.moveValue)));
    }
  }
  for (int empties = 10; empties <= 14; ++empties) {
    for (const BenchPosition& pos : RandomPositions(2, empties, static_cast<uint32_t>(500 + empties))) {
      SolveEndgameArgs a = MakeSolve(pos);
      const uint64_t nodes = SolveEndgameQuiet(a);
      s.solverNodes += nodes;
      mix(nodes);
      mix(static_cast<uint64_t>(a.moveRow * 8 + a.moveCol));
      mix(static_cast<uint64_t>(static_cast<uint16_t>(a.moveValue)));
    }
  }
  s.signature = hash;
  return s;
}

}  // namespace kav5::bench

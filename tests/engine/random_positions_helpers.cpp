#include "game/bench_positions.h"
#include "search/bitboard.h"
#include "tests/engine/random_positions.h"

namespace kav5::test {

std::vector<EnginePosition> RandomEnginePositions(int count, int minEmpties, int maxEmpties, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<EnginePosition> out;
  while (static_cast<int>(out.size()) < count) {
    const int target = std::uniform_int_distribution<int>(minEmpties, maxEmpties)(random);
    bits::BitPosition p = bits::FromBoard(StartBoard());
    int16_t side = Black;
    bool passed = false;
    for (;;) {
      const int empty = bits::Count(p.Empty());
      const bits::Bitboard moves = bits::LegalMoves(p.Of(side), p.Of(static_cast<int16_t>(-side)));
      if (empty <= target) {
        out.push_back({bits::ToBoard(p), side});
        break;
      }
      if (!moves) {
        if (passed) {
          out.push_back({bits::ToBoard(p), side});  // a finished game
          break;
        }
        passed = true;
        side = static_cast<int16_t>(-side);
        continue;
      }
      passed = false;
      int pick = std::uniform_int_distribution<int>(0, bits::Count(moves) - 1)(random);
      bits::Bitboard m = moves;
      while (pick-- > 0) m &= m - 1;
      bits::Play(p, std::countr_zero(m), side);
      side = static_cast<int16_t>(-side);
    }
  }
  return out;
}

}  // namespace kav5::test

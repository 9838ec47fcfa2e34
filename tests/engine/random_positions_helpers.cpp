/*
 * Plays random legal games from the start position with a seeded Mersenne Twister and keeps the
 * board and side to move once the empty count falls to a drawn target, or where both sides must
 * pass. SymmetricEnginePositions draws such games batch by batch, with one seed per batch, and
 * copies one half of each board onto the other. It keeps only mirrored boards whose empty count
 * still lies in the range.
 */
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
      // The target check comes before the pass handling, so a position at the target is kept even
      // when the side to move has no legal move.
      if (empty <= target) {
        out.push_back({bits::ToBoard(p), side});
        break;
      }
      if (!moves) {
        if (passed) {
          out.push_back({bits::ToBoard(p), side});  // a finished game
          break;
        }
        // One pass hands the move to the opponent; a second pass in a row ends the game.
        passed = true;
        side = static_cast<int16_t>(-side);
        continue;
      }
      passed = false;
      // Selects the pick-th set bit: each m &= m - 1 clears the lowest set bit. For moves on bits
      // 3, 9 and 20 with pick 1, bit 9 becomes the lowest and is played.
      int pick = std::uniform_int_distribution<int>(0, bits::Count(moves) - 1)(random);
      bits::Bitboard m = moves;
      while (pick-- > 0) m &= m - 1;
      bits::Play(p, std::countr_zero(m), side);
      side = static_cast<int16_t>(-side);
    }
  }
  return out;
}

std::vector<EnginePosition> SymmetricEnginePositions(int count, int minEmpties, int maxEmpties,
                                                     uint32_t seed) {
  std::vector<EnginePosition> out;
  uint32_t batchSeed = seed;
  while (static_cast<int>(out.size()) < count) {
    for (EnginePosition pos : RandomEnginePositions(count, minEmpties, maxEmpties, batchSeed++)) {
      // batchSeed has already been incremented, so the mirror kind alternates with the output size
      // and the batch.
      const bool throughCentre = (out.size() + batchSeed) % 2 == 0;
      for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
          // Rows 1-4 overwrite rows 5-8 through the centre point, or columns 1-4 overwrite columns
          // 5-8 across the vertical axis.
          if (throughCentre && r <= 4) pos.board(9 - r, 9 - c) = pos.board(r, c);
          if (!throughCentre && c <= 4) pos.board(r, 9 - c) = pos.board(r, c);
        }
      const int empties = bits::Count(bits::FromBoard(pos.board).Empty());
      // Copying a half changes which squares are empty, so the range is checked again.
      if (empties < minEmpties || empties > maxEmpties) continue;
      out.push_back(pos);
      if (static_cast<int>(out.size()) == count) break;
    }
  }
  return out;
}

}  // namespace kav5::test

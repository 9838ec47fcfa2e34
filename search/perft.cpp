/*
 * Counts the leaves of the game tree to a fixed depth on bit boards: Perft converts the board, and
 * PerftBits recurses with the colours swapped each ply, carrying whether the last ply was a pass.
 */
#include "search/perft.h"

#include "search/bitboard.h"

namespace kav5 {
namespace {

using bits::Bitboard;

uint64_t PerftBits(Bitboard mover, Bitboard other, int depth, bool passed) {
  const Bitboard moves = bits::LegalMoves(mover, other);
  if (moves == 0) {
    if (passed) return 1;  // neither colour can move: a finished game
    // When neither side can move, the finished game is one leaf and no ply is spent.
    if (bits::LegalMoves(other, mover) == 0) return 1;
    // A pass uses up a ply, like a move.
    return depth == 1 ? 1 : PerftBits(other, mover, depth - 1, true);
  }
  if (depth == 1) return static_cast<uint64_t>(bits::Count(moves));
  uint64_t total = 0;
  for (Bitboard m = moves; m; m &= m - 1) {
    const int square = std::countr_zero(m);
    const Bitboard flips = bits::Flips(square, mover, other);
    // The next mover is the opponent, who loses the turned discs to us.
    total += PerftBits(other & ~flips, mover | flips | (1ULL << square), depth - 1, false);
  }
  return total;
}

}  // namespace

uint64_t Perft(const Board& board, int16_t side, int depth) {
  // Zero or negative depth counts the position itself.
  if (depth <= 0) return 1;
  const bits::BitPosition p = bits::FromBoard(board);
  return PerftBits(p.Of(side), p.Of(static_cast<int16_t>(-side)), depth, false);
}

}  // namespace kav5

// The tree walk of the midgame search.
//
// The tree is exactly the one the per-ply tables describe: at every node the candidate list is
// walked in its order, squares already played on the line are skipped (they are the occupied
// ones, so a legal-move mask of the node skips them and every illegal square at once), a node
// whose colour cannot move hands the same ply to the other colour, and a node stops trying moves
// as soon as its value shows that the parent already has a move at least as good. Nothing else is
// pruned and nothing is reordered: the moves, values and lines are those of the plain walk.
#include "search/search_move.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/keys.h"
#include "platform/platform.h"
#include "search/bitboard.h"
#include "search/evaluate_core.h"
#include "search/search_box.h"
#include "search/search_core.h"

namespace kav5 {
namespace {

using bits::Bitboard;

// A best line as bytes in two words: entry q (the candidate played at ply q, 0 for none) in byte
// q % 8 of word q / 8. Row p of a node at ply p holds its own line in entries 1..p; the entries
// above p would only repeat the current path, so they are filled in as the row is taken over by
// the ply above. Whole words are copied, so a row is never read back wider than it was written.
struct LineRow {
  std::array<uint64_t, 2> word{};
  int Entry(int q) const { return static_cast<int>((word[q >> 3] >> (8 * (q & 7))) & 0xFF); }
  LineRow With(int q, int candidate) const {
    LineRow row = *this;
    uint64_t& w = row.word[q >> 3];
    w = (w & ~(uint64_t{0xFF} << (8 * (q & 7)))) | (static_cast<uint64_t>(candidate) << (8 * (q & 7)));
    return row;
  }
};
static_assert(kMaxPlies < 16, "a line fits two words");

class Searcher {
 public:
  Searcher(SearchMoveArgs& args, SearchHooks* hooks)
      : args_(args), hooks_(hooks), geometry_(MakeEvalGeometry(args.edgeLines)) {
    // The list ends early at an entry that is no square of the board (a broken list).
    const int listed = std::clamp<int>(args.candidateCount, 0, 64);
    for (int k = 1; k <= listed; ++k) {
      const int row = args.candidateRows[k], column = args.candidateCols[k];
      if (row < 1 || row > 8 || column < 1 || column > 8) break;
      square_[k] = static_cast<int8_t>(bits::SquareIndex(row, column));
      count_ = k;
    }
    // For each byte of a square set, the list positions of its squares, so a node can walk its
    // legal moves in list order without looking at the other candidates.
    std::array<uint64_t, 64> positionsOf{};
    for (int k = 1; k <= count_; ++k) positionsOf[static_cast<size_t>(square_[k])] |= 1ULL << (k - 1);
    for (size_t byte = 0; byte < 8; ++byte)
      for (unsigned b = 1; b < 256; ++b)
        listOrder_[byte][b] = listOrder_[byte][b & (b - 1)] | positionsOf[byte * 8 + std::countr_zero(b)];
  }

  uint64_t Run() {
    const bits::BitPosition root = bits::FromBoard(args_.board);
    args_.passState = PassState::None;
    Root(root.white, root.black);
    return nodes_;
  }

 private:
  bool Poll() {
    ++nodes_;
    if (hooks_ && hooks_->QuitRequested()) {
      args_.displayMode = DisplayMode::Quit;
      stopped_ = true;
    }
    return stopped_;
  }

  // The squares of `squares` that the list names, as list positions: bit k - 1 for candidate k.
  uint64_t InListOrder(Bitboard squares) const {
    uint64_t order = 0;
    for (size_t byte = 0; byte < 8; ++byte) order |= listOrder_[byte][(squares >> (8 * byte)) & 0xFF];
    return order;
  }

  int16_t ChildValue(int p) const { return static_cast<int16_t>(side_[p - 1] * side_[p] * best_[p - 1]); }

  // Plays candidate k at ply p and searches (or evaluates) the child at ply p - 1.
  void Child(int p, int k, Bitboard white, Bitboard black, Bitboard flips) {
    const Bitboard move = 1ULL << square_[k];
    if (side_[p] == White) {
      white |= flips | move;
      black &= ~flips;
    } else {
      black |= flips | move;
      white &= ~flips;
    }
    if (p - 1 == 1)
      NodeAboveHorizon(white, black);
    else
      Node(p - 1, white, black);
  }

  // A node at ply 1, whose children are scored by the evaluation: the same steps as Node, with
  // the horizon's colour (always the opposite of this node's) and the running best kept in
  // registers, and the best move taken without a branch (which way it goes is anyone's guess).
  void NodeAboveHorizon(Bitboard white, Bitboard black) {
    if (Poll()) return;
    int side = -side_[2];
    bool passed = false;
    for (;;) {
      const Bitboard mover = side == White ? white : black;
      const Bitboard other = side == White ? black : white;
      const Bitboard legal = bits::LegalMoves(mover, other);
      if (legal) {
        const bool parentDiffers = side_[2] != side;
        const int parentBest = best_[2];
        int best = kNothingFound, bestK = 0;
        for (uint64_t order = InListOrder(legal); order != 0; order &= order - 1) {
          const int k = std::countr_zero(order) + 1;
          const Bitboard flips = bits::Flips(square_[k], mover, other);
          // The horizon's colour is `other`'s: it scores its discs against the mover's.
          const int v = -EvaluateBits(other & ~flips, mover | flips | (1ULL << square_[k]),
                                      args_.candidateCount, geometry_, args_.weights);
          const bool better = v >= best;  // later moves win ties
          best = better ? v : best;
          bestK = better ? k : bestK;
          if (parentDiffers && -v <= parentBest) break;
        }
        side_[1] = static_cast<int16_t>(side);
        best_[1] = static_cast<int16_t>(best);
        lines_[1] = LineRow{}.With(1, bestK);
        return;
      }
      if (!passed) {  // no move: the other colour moves at the same ply
        passed = true;
        side = -side;
        continue;
      }
      side_[1] = static_cast<int16_t>(side);
      GameOver(1, white, black);
      return;
    }
  }

  // Neither colour can move at ply p: the game ends here, won, lost or drawn whatever the margin.
  void GameOver(int p, Bitboard white, Bitboard black) {
    const long s = bits::Count(white) - bits::Count(black);
    const int16_t score = static_cast<int16_t>(std::clamp(s * 500 * 10000, -29999L, 29999L));
    best_[p] = static_cast<int16_t>(score * side_[p]);
    lines_[p] = LineRow{};
  }

  void Node(int p, Bitboard white, Bitboard black) {
    if (Poll()) return;
    side_[p] = static_cast<int16_t>(-side_[p + 1]);
    best_[p] = kNothingFound;
    bool passed = false;
    for (;;) {
      const Bitboard mover = side_[p] == White ? white : black;
      const Bitboard other = side_[p] == White ? black : white;
      const Bitboard legal = bits::LegalMoves(mover, other);
      if (legal) {
        const bool parentDiffers = side_[p + 1] != side_[p];
        for (uint64_t order = InListOrder(legal); order != 0; order &= order - 1) {
          const int k = std::countr_zero(order) + 1;
          Child(p, k, white, black, bits::Flips(square_[k], mover, other));
          if (stopped_) return;
          const int16_t v = ChildValue(p);
          if (v >= best_[p]) {  // later moves win ties
            best_[p] = v;
            lines_[p] = lines_[p - 1].With(p, k);
          }
          // The parent takes the largest -v; once -v is no better than what it has, stop here.
          if (parentDiffers && -v <= best_[p + 1]) break;
        }
        return;
      }
      if (!passed) {  // no move: the other colour moves at the same ply
        passed = true;
        side_[p] = static_cast<int16_t>(-side_[p]);
        continue;
      }
      GameOver(p, white, black);
      return;
    }
  }

  void Root(Bitboard white, Bitboard black) {
    const int p = args_.plies;
    if (Poll()) return;
    side_[p] = args_.sideToMove;
    best_[p] = kNothingFound;
    side_[p + 1] = 0;
    bool passed = false;
    for (;;) {
      const Bitboard mover = side_[p] == White ? white : black;
      const Bitboard other = side_[p] == White ? black : white;
      const Bitboard legal = bits::LegalMoves(mover, other);
      if (legal && passed) return;  // the root colour must pass and the game goes on
      if (legal) {
        for (uint64_t order = InListOrder(legal); order != 0; order &= order - 1) {
          const int k = std::countr_zero(order) + 1;
          Child(p, k, white, black, bits::Flips(square_[k], mover, other));
          if (stopped_) return;
          const int16_t v = ChildValue(p);
          if (v > best_[p]) {  // of equal moves the earliest in list order wins
            best_[p] = v;
            args_.passState = side_[p - 1] == side_[p] ? PassState::MustPass : PassState::None;
            args_.moveValue = v;
            lines_[p] = lines_[p - 1].With(p, k);
            args_.bestCandidate = static_cast<int16_t>(k);
            args_.bestLine.fill(0);
            for (int q = 1; q <= p; ++q) args_.bestLine[q] = static_cast<int16_t>(lines_[p].Entry(q));
            if (hooks_) hooks_->NewBestRootMove(args_);
          }
        }
        args_.moveRow = args_.candidateRows[lines_[p].Entry(p)];
        args_.moveCol = args_.candidateCols[lines_[p].Entry(p)];
        return;
      }
      if (passed) {
        args_.passState = PassState::GameOver;
        return;
      }
      passed = true;
      side_[p] = static_cast<int16_t>(-side_[p]);
    }
  }

  SearchMoveArgs& args_;
  SearchHooks* hooks_;
  EvalGeometry geometry_;
  int count_ = 0;
  std::array<int8_t, 65> square_{};
  std::array<std::array<uint64_t, 256>, 8> listOrder_{};
  // Per ply (0 = horizon, plies = root; slot plies + 1 stands for the root's missing parent).
  std::array<int16_t, kMaxPlies + 2> side_{};
  std::array<int16_t, kMaxPlies + 2> best_{};
  std::array<LineRow, kMaxPlies + 2> lines_{};
  uint64_t nodes_ = 0;
  bool stopped_ = false;
};

class PlatformHooks final : public SearchHooks {
 public:
  explicit PlatformHooks(Platform& platform) : platform_(platform) {}
  bool QuitRequested() override {
    // Any key typed while the computer thinks is consumed; only F1 (character 24) stops it.
    const std::string key = platform_.Poll();
    return IsChar(key, kSearchSoftF1);
  }
  void NewBestRootMove(const SearchMoveArgs& a) override {
    if (a.showThinking != 0)
      DrawSearchBox(platform_, a.moveValue, a.plies, a.bestLine, a.candidateRows, a.candidateCols,
                    a.displayMode);
  }

 private:
  Platform& platform_;
};

}  // namespace

uint64_t RunSearch(SearchMoveArgs& args, SearchHooks* hooks) {
  if (args.plies < 2 || args.plies > kMaxPlies) return 0;
  Searcher searcher(args, hooks);
  return searcher.Run();
}

void SearchMove(Platform& platform, SearchMoveArgs& args) {
  platform.SetSoftKey(1, std::string(1, kSearchSoftF1));
  PlatformHooks hooks(platform);
  RunSearch(args, &hooks);
}

}  // namespace kav5

#include "tools/bookbuilder/book_builder.h"

#include <queue>
#include <set>
#include <stdexcept>
#include <string>

#include "books/book_moves.h"
#include "game/book_lookup.h"

namespace kav5::books {

Board AfterMove(const Board& board, Square move, int16_t side) {
  Board after = board;
  if (!PlayBookMoveOn(after, move.row, move.column, side)) {
    throw std::runtime_error("move " + std::to_string(10 * move.row + move.column) + " is not legal");
  }
  return after;
}

std::array<int16_t, 9> CanonicalCodes(const Board& board) {
  std::array<int16_t, 9> best = EncodeRows(board);
  for (int k = 2; k <= kBookSymmetries; ++k) best = std::min(best, EncodeRows(BookSymmetry(board, k)));
  return best;
}

namespace {

Square SquareOf(int move) {
  return {static_cast<int16_t>(move / 10), static_cast<int16_t>(move % 10)};
}

struct Node {
  Board board;
  int level = 1;
  int cost = 1;
  bool onMainLine = false;
  Square reply;
};

// A step of the best-first growth: expand an entry (rank the other colour's moves after its
// reply) or add a position reached that way.
struct Step {
  int cost = 0;
  long sequence = 0;  // ties go to the step queued first, so equal costs grow breadth-first
  bool expand = false;
  int entry = 0;  // expand: the entry; add: the entry it comes from
  Board board;    // add: the position
  bool operator>(const Step& other) const {
    return cost != other.cost ? cost > other.cost : sequence > other.sequence;
  }
};

class Builder {
 public:
  Builder(BuilderEngine& engine, int16_t bookColour, const BuildSettings& settings)
      : engine_(engine), colour_(bookColour), settings_(settings) {}

  BuiltBook Build(const Board& root, const std::vector<int>& forced) {
    BuildMainLine(root, forced);
    if (!signature_) throw std::runtime_error("the line's own moves are all the engine's choices");
    const int mainLine = static_cast<int>(nodes_.size());
    while (!steps_.empty() && static_cast<int>(nodes_.size()) < settings_.maxEntries) {
      const Step step = steps_.top();
      steps_.pop();
      if (step.expand) {
        Expand(step.entry);
      } else {
        TryAdd(step);
      }
    }
    BuiltBook book;
    book.mainLineLength = mainLine;
    for (const Node& node : nodes_) {
      BookEntry entry;
      entry.rowCode = EncodeRows(node.board);
      entry.response = static_cast<int16_t>((10 * node.reply.row + node.reply.column) * colour_);
      book.table.entries.push_back(entry);
    }
    return book;
  }

 private:
  int16_t other() const { return static_cast<int16_t>(-colour_); }

  bool Known(const Board& board) const { return known_.count(CanonicalCodes(board)) != 0; }

  void Add(const Board& board, int level, int cost, bool onMainLine, Square reply) {
    nodes_.push_back({board, level, cost, onMainLine, reply});
    known_.insert(CanonicalCodes(board));
    steps_.push({cost + 1, sequence_++, true, static_cast<int>(nodes_.size()) - 1, {}});
  }

  // Whether a position reached from an entry may become an entry itself.
  bool Storable(const Board& board) const {
    return EmptySquares(board) >= settings_.minEmpty && HasBookMove(board, colour_) && !Known(board);
  }

  void BuildMainLine(const Board& root, const std::vector<int>& forced) {
    Board position = root;
    for (size_t i = 0;; i += 2) {
      const Square engineReply = engine_.Reply(position, colour_);
      const Square reply = i < forced.size() ? SquareOf(forced[i]) : engineReply;
      const Board afterReply = AfterMove(position, reply, colour_);
      if (CanonicalCodes(afterReply) != CanonicalCodes(AfterMove(position, engineReply, colour_))) {
        signature_ = true;
      }
      const int level = static_cast<int>(i / 2) + 1;
      // The main line counts at half its depth, so its deep positions get deviations covered too.
      Add(position, level, (level + 1) / 2, true, reply);
      // The main line ends where the other colour would have to pass: a line the game plays
      // straight through, one move of each colour at a time.
      if (!HasBookMove(afterReply, other())) break;
      Square move;
      if (i + 1 < forced.size()) {
        move = SquareOf(forced[i + 1]);
      } else {
        const std::vector<Square> ranked = engine_.RankedMoves(afterReply, other());
        if (ranked.empty()) break;
        move = ranked.front();
      }
      const Board next = AfterMove(afterReply, move, other());
      if (i + 1 < forced.size() && !HasBookMove(next, colour_)) {
        throw std::runtime_error("forced move " + std::to_string(forced[i + 1]) +
                                 " leaves the book's colour no move");
      }
      if (!Storable(next)) break;
      position = next;
    }
  }

  void Expand(int index) {
    const Node node = nodes_[static_cast<size_t>(index)];
    const Board afterReply = AfterMove(node.board, node.reply, colour_);
    std::vector<Board> children;
    if (!HasBookMove(afterReply, other())) {
      // The other colour passes, as in the editor: the book's colour moves again.
      children.push_back(afterReply);
    } else {
      std::vector<Square> ranked = engine_.RankedMoves(afterReply, other());
      if (node.level > settings_.broadLevels && static_cast<int>(ranked.size()) > settings_.fewMoves) {
        ranked.resize(static_cast<size_t>(settings_.fewMoves));
      }
      for (const Square& move : ranked) children.push_back(AfterMove(afterReply, move, other()));
    }
    int place = 0;
    for (const Board& child : children) {
      if (Known(child)) continue;  // the main line's own step, or a transposition
      const int penalty = (node.onMainLine ? settings_.leavePenalty : 0) + settings_.rankPenalty * place++;
      steps_.push({node.cost + 1 + penalty, sequence_++, false, index, child});
    }
  }

  void TryAdd(const Step& step) {
    if (!Storable(step.board)) return;
    const Node& parent = nodes_[static_cast<size_t>(step.entry)];
    const Square reply = engine_.Reply(step.board, colour_);
    if (reply.row == 0) return;
    Add(step.board, parent.level + 1, step.cost, false, reply);
  }

  BuilderEngine& engine_;
  int16_t colour_;
  BuildSettings settings_;
  std::vector<Node> nodes_;
  std::set<std::array<int16_t, 9>> known_;
  std::priority_queue<Step, std::vector<Step>, std::greater<Step>> steps_;
  long sequence_ = 0;
  bool signature_ = false;  // a forced move differs from the engine's choice
};

}  // namespace

BuiltBook BuildBook(BuilderEngine& engine, const Board& root, int16_t bookColour,
                    const std::vector<int>& forcedMoves, const BuildSettings& settings) {
  return Builder(engine, bookColour, settings).Build(root, forcedMoves);
}

}  // namespace kav5::books

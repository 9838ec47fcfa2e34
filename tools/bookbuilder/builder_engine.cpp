/*
 * Answers the book builder's questions with the game's own search: the computer's reply in a
 * position, and a side's moves ranked by searching the position each one leaves. Both answers are
 * kept per position and side in replies_ and rankings_, so a position reached again, in the same
 * book or a later one, costs no new search. Only searches that really run raise searches_, and
 * RankedMoves runs one SearchValue per move it scores. LegalMoves and EmptySquares are free
 * helpers over a Board.
 */
#include "tools/bookbuilder/builder_engine.h"

#include <algorithm>

#include "books/book_file.h"
#include "books/book_moves.h"
#include "game/engine_turn.h"
#include "search/search_move.h"

namespace kav5::books {

// Each of the 64 squares is tried on a fresh copy of the board, in the data file's order (indexed
// 1..64), so the result keeps that order.
std::vector<Square> LegalMoves(const Board& board, int16_t side, const SquareOrder& order) {
  std::vector<Square> moves;
  for (int k = 1; k <= 64; ++k) {
    Board trial = board;
    if (PlayBookMoveOn(trial, order[k].row, order[k].column, side)) moves.push_back(order[k]);
  }
  return moves;
}

int EmptySquares(const Board& board) {
  int empty = 0;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) empty += board(r, c) == 0 ? 1 : 0;
  }
  return empty;
}

BuilderEngine::BuilderEngine(const DataFile& data, int replyPlies, int rankPlies)
    : data_(data), replyPlies_(replyPlies), rankPlies_(rankPlies) {}

Square BuilderEngine::Reply(const Board& board, int16_t side) {
  // The side is part of the key: the same rows with the other side to move need their own reply.
  const Key key{EncodeRows(board), side};
  if (auto it = replies_.find(key); it != replies_.end()) return it->second;
  EngineTurnArgs turn;
  turn.position = MakeEnginePosition(board, side, data_.squareOrder);
  turn.settings.searchDepth = static_cast<int16_t>(replyPlies_);
  // The book is consulted only with 27 or more empty squares, far from any solver threshold.
  turn.settings.endgameThreshold = 14;
  QuietEngineHost host;
  RunEngineTurn(host, turn);
  // Counted only on a cache miss; a cached reply returns before this point.
  ++searches_;
  const Square reply{turn.moveRow, turn.moveCol};
  replies_.emplace(key, reply);
  return reply;
}

int16_t BuilderEngine::SearchValue(const Board& board, int16_t side, int plies) {
  SearchMoveArgs args = SearchArgsFor(MakeEnginePosition(board, side, data_.squareOrder),
                                      static_cast<int16_t>(plies), EvalWeights{0, 1, 1, 1, 1, 1});
  QuietEngineHost host;
  SearchMove(host, args);
  ++searches_;
  return args.moveValue;
}

std::vector<Square> BuilderEngine::RankedMoves(const Board& board, int16_t side) {
  const Key key{EncodeRows(board), side};
  if (auto it = rankings_.find(key); it != rankings_.end()) return it->second;
  struct Scored {
    Square move;
    int score;
  };
  std::vector<Scored> scored;
  for (const Square& move : LegalMoves(board, side, data_.squareOrder)) {
    Board after = board;
    PlayBookMoveOn(after, move.row, move.column, side);
    // A move that leaves the other colour without a move is not scored at all, so it never appears
    // in the ranking.
    if (!HasBookMove(after, static_cast<int16_t>(-side))) continue;
    // The search values the position for the other colour, so negating gives `side`'s score: a
    // reply value of 5 becomes -5 and ranks below a reply value of -3, which becomes 3.
    scored.push_back({move, -SearchValue(after, static_cast<int16_t>(-side), rankPlies_)});
  }
  // Sorting from the highest score down; being stable, moves with equal scores keep the square
  // order that LegalMoves produced.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score > b.score; });
  std::vector<Square> ranked;
  for (const Scored& s : scored) ranked.push_back(s.move);
  // An empty ranking is cached too, so a position with no scorable move is not searched again.
  rankings_.emplace(key, ranked);
  return ranked;
}

}  // namespace kav5::books

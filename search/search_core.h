// The search without the machine: the tree walk itself, with the key poll and the new-best-move
// report as hooks. The game's hooks read the keyboard and draw the search box; the tools, tests and
// benchmarks use their own.
#pragma once

#include <cstdint>

#include "search/search_move.h"

namespace kav5 {

class SearchHooks {
 public:
  virtual ~SearchHooks() = default;
  // SearchMove is about to search (RunSearch does not call it): the game makes F1 stop the search.
  virtual void SearchStarts() {}
  // Asked once at every tree node, the root's included; true stops the search as F1 does.
  virtual bool QuitRequested() = 0;
  // A new best root move: args.moveValue, args.bestCandidate, args.bestLine hold it.
  virtual void NewBestRootMove(const SearchMoveArgs& args) = 0;
};

// Runs one search (without setting the F1 soft string). Returns the number of tree nodes
// visited, which is the number of key polls.
uint64_t RunSearch(SearchMoveArgs& args, SearchHooks* hooks);

}  // namespace kav5

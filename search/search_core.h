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
  // Asked at the root before anything is reported, then every 64 nodes (about a tenth of a
  // millisecond apart); true stops the search as F1 does.
  virtual bool QuitRequested() = 0;
  // A new best root move: args.moveValue, args.bestCandidate, args.bestLine hold it (the line
  // only when ShowsEveryLine(); else only its root move, and the whole best line at the end).
  virtual void NewBestRootMove(const SearchMoveArgs& args) = 0;
  // Whether each new best root move needs its line (a box shows it).
  virtual bool ShowsEveryLine(const SearchMoveArgs& /*args*/) const { return true; }
};

// Runs one search (without setting the F1 soft string). Returns the number of nodes searched.
uint64_t RunSearch(SearchMoveArgs& args, SearchHooks* hooks);

}  // namespace kav5

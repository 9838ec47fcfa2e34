// The midgame search's entry: the caller's hooks (the key poll and the search box) around the
// search itself (alpha_beta.cpp).
#include "search/search_move.h"

#include "search/alpha_beta.h"
#include "search/search_core.h"

namespace kav5 {

uint64_t RunSearch(SearchMoveArgs& args, SearchHooks* hooks) {
  if (args.plies < 2 || args.plies > kMaxPlies) return 0;
  return SearchAlphaBeta(args, hooks);
}

void SearchMove(SearchHooks& hooks, SearchMoveArgs& args) {
  hooks.SearchStarts();
  RunSearch(args, &hooks);
}

}  // namespace kav5

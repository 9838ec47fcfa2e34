// The midgame search's answers found by a modern alpha-beta search.
//
// The search's rules fix what it reports: the chosen move, its value, the pass flag, the best
// candidate, the root's best line, and each new best root move (in list order) with its value and
// line as the box shows it. They do not fix the tree. This search finds the same answers with
// full and null windows, a transposition table and move ordering, and walks the rules' own tie
// order only along the lines it reports; docs/engine.md shows why the answers are the same.
#pragma once

#include <cstdint>

#include "search/search_core.h"

namespace kav5 {

// Same contract as RunSearch: the hooks' key poll is asked at the root before anything is
// reported and then every 64 nodes (about a tenth of a millisecond apart). Returns the number
// of nodes searched.
uint64_t SearchAlphaBeta(SearchMoveArgs& args, SearchHooks* hooks);

}  // namespace kav5

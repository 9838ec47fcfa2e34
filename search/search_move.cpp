// The midgame search's entry: the platform's hooks (the key poll and the search box) around the
// search itself (alpha_beta.cpp).
#include "search/search_move.h"

#include <string>

#include "platform/platform.h"
#include "search/alpha_beta.h"
#include "search/search_box.h"
#include "search/search_core.h"

namespace kav5 {
namespace {

class PlatformHooks final : public SearchHooks {
 public:
  PlatformHooks(Platform& platform, int16_t showThinking)
      : platform_(platform), showThinking_(showThinking) {}
  bool QuitRequested() override {
    // Any key typed while the computer thinks is consumed; only F1 (character 24) stops it.
    const std::string key = platform_.Poll();
    return key.size() == 1 && key[0] == 24;
  }
  bool ShowsEveryLine() const override { return showThinking_ != 0; }
  void NewBestRootMove(const SearchMoveArgs& a) override {
    if (a.showThinking != 0)
      DrawSearchBox(platform_, a.moveValue, a.plies, a.bestLine, a.candidateRows, a.candidateCols,
                    a.displayMode);
  }

 private:
  Platform& platform_;
  int16_t showThinking_;
};

}  // namespace

uint64_t RunSearch(SearchMoveArgs& args, SearchHooks* hooks) {
  if (args.plies < 2 || args.plies > kMaxPlies) return 0;
  return SearchAlphaBeta(args, hooks);
}

void SearchMove(Platform& platform, SearchMoveArgs& args) {
  platform.SetSoftKey(1, std::string(1, '\x18'));
  PlatformHooks hooks(platform, args.showThinking);
  RunSearch(args, &hooks);
}

}  // namespace kav5

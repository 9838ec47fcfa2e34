/*
 * Carries the engine's callbacks to the keyboard and screen: SearchStarts binds F1 to
 * kSearchSoftF1 so that the polls during the search can recognise it, QuitRequested checks each
 * polled key, and the search and solver boxes are drawn as the engine reports its progress.
 */
#include "game/platform_engine_host.h"

#include <optional>
#include <string>

#include "game/search_box.h"
#include "game/solver_box.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

void PlatformEngineHost::SearchStarts() {
  platform_.SetSoftKey(1, std::string(1, kSearchSoftF1));
}

bool PlatformEngineHost::QuitRequested() {
  const std::string key = platform_.Poll();
  if (IsChar(key, kSearchSoftF1)) return true;
  // With no click test, only the soft key stops the search, and so does only a click that parses.
  if (!isQuitClick_) return false;
  const std::optional<Click> click = ParseClickKey(key);
  return click && isQuitClick_(*click);
}

void PlatformEngineHost::NewBestRootMove(const SearchMoveArgs& a) {
  if (a.showThinking != 0)
    DrawSearchBox(platform_, a.moveValue, a.plies, a.bestLine, a.candidateRows, a.candidateCols,
                  a.displayMode);
}

void PlatformEngineHost::SolveStarts(const SolveEndgameArgs& args) {
  DrawSolverWorkingBox(platform_, args);
}

void PlatformEngineHost::SolveDone(const SolveEndgameArgs& args) {
  DrawSolverResultBox(platform_, args);
}

}  // namespace kav5

// The engine's host in the game: while the computer thinks, the keyboard is polled for F1 and the
// search and solver boxes are drawn at the left of the board.
#pragma once

#include <functional>
#include <utility>

#include "game/engine_turn.h"
#include "platform/pointer.h"

namespace kav5 {

class Platform;

class PlatformEngineHost final : public EngineHost {
 public:
  // `isQuitClick` tells a click on F1's key cap (which stays on the screen while the computer
  // thinks); such a click stops the search as F1 does. Without it no click stops it.
  explicit PlatformEngineHost(Platform& platform, std::function<bool(Click)> isQuitClick = {})
      : platform_(platform), isQuitClick_(std::move(isQuitClick)) {}

  // F1 reads as character 24 while the computer searches, and stays so after it.
  void SearchStarts() override;
  // Any key typed while the computer thinks is consumed; only F1 (character 24), or a click on its
  // key cap, stops it.
  bool QuitRequested() override;
  void NewBestRootMove(const SearchMoveArgs& args) override;
  // The box shows every new best move with its line only when thinking is shown.
  bool ShowsEveryLine(const SearchMoveArgs& args) const override { return args.showThinking != 0; }
  void SolveStarts(const SolveEndgameArgs& args) override;
  void SolveDone(const SolveEndgameArgs& args) override;

 private:
  Platform& platform_;
  std::function<bool(Click)> isQuitClick_;
};

}  // namespace kav5

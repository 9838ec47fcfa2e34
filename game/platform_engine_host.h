// The engine's host in the game: while the computer thinks, the keyboard is polled for F1 and the
// search and solver boxes are drawn at the left of the board.
#pragma once

#include "game/engine_turn.h"

namespace kav5 {

class Platform;
struct Game;

class PlatformEngineHost final : public EngineHost {
 public:
  // With the game, a click on F1's key cap (which stays on the screen while the computer thinks)
  // stops the search as F1 does.
  explicit PlatformEngineHost(Platform& platform, const Game* game = nullptr)
      : platform_(platform), game_(game) {}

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
  const Game* game_;
};

}  // namespace kav5

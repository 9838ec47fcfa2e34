// An in-process game for the computer's turn and the game-over screen: a real Platform in EGA mode
// over a presenter whose keys, clock and key polls the test controls, and a Game set up with the
// supplied data file.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/platform.h"
#include "platform/presenter.h"
#include "testkit/boards.h"
#include "testkit/scripted_presenter.h"

namespace kav5::test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();

  // The state StartTurn leaves for the computer: counts, candidate list, TurnStart.
  void PrepareTurn();
  // Plays (row, column) for SideToMove with the game's PlayMove and hands the move over; fails the
  // test when the move is illegal.
  void Play(int row, int column);
  std::string FileText(const std::string& name) const;

  std::filesystem::path dir;
  ScriptedPresenter* presenter = nullptr;  // owned by the platform
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

}  // namespace kav5::test

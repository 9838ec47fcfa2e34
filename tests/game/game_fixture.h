// An in-process game over a platform without a presenter: a Game with the EGA geometry and
// one-colour square sprites, so that tests can read the board back from the pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/null_presenter.h"
#include "platform/platform.h"
#include "testkit/boards.h"

namespace kav5::test {

// Attributes of the fixture's sprites.
constexpr int kEmptyAttribute = 10;
constexpr int kWhiteAttribute = 2;
constexpr int kBlackAttribute = 3;

struct TestGame {
  TestGame();
  std::filesystem::path dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;

  // Sets Board and history entry 0 to `board` and draws it.
  void SetPosition(const Board& board);
  // The board as read from the square centres on screen.
  Board BoardOnScreen() const;
  void WriteFile(const std::string& name, const std::string& contents) const;
  std::string ReadFile(const std::string& name) const;
};

}  // namespace kav5::test

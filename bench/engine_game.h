// A whole game between two computers at MASTER 7 plies (endgame solver from 14 empty squares,
// no opening book), played through the engine turn exactly as the game runs it.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/bench_positions.h"
#include "game/engine_turn.h"
#include "game/platform_engine_host.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/presenter.h"
#include "search/bitboard.h"

namespace kav5::bench {

// Processor time of this process in seconds: steadier than the wall clock on a shared machine.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// No screen and no keys; counts the key polls, which the search makes once per node.
class CountingPresenter final : public Presenter {
 public:
  explicit CountingPresenter(uint64_t& polls) : polls_(polls) {}
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override {
    ++polls_;
    return std::nullopt;
  }
  KeyEvent WaitKey(const Frame&) override { throw ScriptExhausted{}; }
  void Beep() override {}
  int SecondsSinceMidnight() override { return 12 * 3600; }
  bool CheapToPoll() const override { return true; }

 private:
  uint64_t& polls_;
};

struct GameResult {
  double totalSeconds = 0;
  std::vector<double> searchMoveSeconds;  // moves decided by the 7-ply search
  std::vector<double> solveMoveSeconds;   // moves decided by the solver
  uint64_t nodes = 0;                     // search nodes (the solver's are not polled)
  int moves = 0;
};

inline GameResult PlayMasterGame(Platform* platform, int16_t showThinking = 0) {
  GameResult result;
  std::unique_ptr<Platform> own;
  if (!platform) {
    own = std::make_unique<Platform>(std::make_unique<CountingPresenter>(result.nodes),
                                     Files(std::filesystem::temp_directory_path()), PlatformOptions{});
    platform = own.get();
  }
  // The game's own host: every node polls the platform's keyboard, as in a game.
  PlatformEngineHost host(*platform);
  Board board = StartBoard();
  int16_t side = Black;
  PassState passState = PassState::None;
  for (int turn = 0; turn < 200; ++turn) {
    EngineTurnArgs t;
    t.position = EngineView({board, side});
    if (t.position.candidateCount == 0) break;
    t.settings.searchDepth = 7;
    t.settings.endgameThreshold = 14;
    t.settings.showThinking = showThinking;
    t.passState = passState;
    const double start = CpuSeconds();
    RunEngineTurn(host, t);
    const double seconds = CpuSeconds() - start;
    result.totalSeconds += seconds;
    (t.position.candidateCount > 14 ? result.searchMoveSeconds : result.solveMoveSeconds).push_back(seconds);
    if (t.passState == PassState::GameOver) break;
    passState = t.passState;
    if (t.moveRow != 0) {
      bits::BitPosition p = bits::FromBoard(board);
      if (bits::Play(p, bits::SquareIndex(t.moveRow, t.moveCol), side)) {
        board = bits::ToBoard(p);
        ++result.moves;
      }
    }
    side = static_cast<int16_t>(-side);
  }
  return result;
}

}  // namespace kav5::bench

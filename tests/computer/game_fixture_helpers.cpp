/*
 * Builds the in-process game that every computer test starts from, and gives tests helpers to set
 * up a turn, play a move and read the files the game writes. The constructor hands the
 * ScriptedPresenter to the Platform but keeps a raw pointer so tests can script keys. It then
 * fills the Game from the supplied data file. PrepareTurn recomputes the counts, candidates and
 * turn clock from the board, so it must run after the board is changed and before the computer's
 * turn. Play flips SideToMove only after PlayMove accepts the move.
 */
#include <fstream>
#include <sstream>

#include "game/data_file.h"
#include "game/rules.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"
#include "tests/computer/game_fixture.h"

namespace kav5::test {

// The fixed seed 7 makes the platform's random draws the same on every run. The raw pointer is
// taken before the unique_ptr is moved into the Platform, which then owns the presenter.
GameFixture::GameFixture() : dir(FreshDirectory("computer")) {
  auto scripted = std::make_unique<ScriptedPresenter>();
  presenter = scripted.get();
  PlatformOptions options;
  options.seed = 7;
  platform = std::make_unique<Platform>(std::move(scripted), Files(dir), options);
  platform->SetScreenMode(ScreenMode::Ega);
  game = std::make_unique<Game>(*platform);

  const DataFile data = ReadDataFile(Files(std::filesystem::path(KAV5_DATA_DIR)));
  // Position history starts at the same start board, and the EGA geometry matches the EGA mode set
  // above.
  game->board = data.startBoard;
  game->positionHistory[0] = data.startBoard;
  game->squareOrder = data.squareOrder;
  game->edgeLines = DeriveEdgeLines(data.squareOrder);
  game->egaGeometry = data.egaGeometry;
  game->cgaGeometry = data.cgaGeometry;
  game->boardGeometry = data.egaGeometry;
  game->humanSide = Black;
  game->sideToMove = Black;
  game->searchDepth = 4;
  game->levelCode = 2;
  game->options.humanSide = Black;
  game->options.masterLevel = 1;
  game->options.levelPlies = 4;
  game->options.endgameThreshold = 8;
}

void GameFixture::PrepareTurn() {
  Game& g = *game;
  // The counts are zeroed first, so calling PrepareTurn again recounts rather than adds.
  g.whiteCount = g.blackCount = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      if (g.board(r, c) == White) ++g.whiteCount;
      if (g.board(r, c) == Black) ++g.blackCount;
    }
  g.candidateCount = BuildCandidateList(g.board, g.squareOrder, g.candidateRows, g.candidateCols);
  g.turnStart = static_cast<float>(platform->TimerSeconds());
}

void GameFixture::Play(int row, int column) {
  game->moveRow = static_cast<int16_t>(row);
  game->moveCol = static_cast<int16_t>(column);
  // If this assertion fails, it returns from Play before the side is flipped.
  ASSERT_EQ(PlayMove(*game), 1) << "illegal test move " << row << "," << column;
  game->sideToMove = static_cast<int16_t>(-game->sideToMove);
}

std::string GameFixture::FileText(const std::string& name) const {
  return ReadWholeFile(dir / name);
}

}  // namespace kav5::test

/*
 * Holds the tests' own copy of the move rule and the GameScript that plays a whole game ahead of
 * time. FlipCount walks each of the eight directions, counting opponent discs closed off by one of
 * the mover's own; HasMove and PlayOnBoard use the same walk. GameScript keeps its own board,
 * side, move number, square map and records. HumanMove and HumanPass change these and return the
 * keys the human would type, while ComputerTurn asks the engine with the program's settings.
 * PlayToEnd drives these until the engine reports game over or the board fills. ExpectedTranscript
 * then formats the collected map and records with the program's own record code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/data_file.h"
#include "game/engine_turn.h"
#include "game/transcript.h"
#include "platform/null_presenter.h"
#include "platform/platform.h"
#include "testkit/cursor_keys.h"
#include "testkit/headless_run.h"
#include "tests/computer/game_script.h"

namespace kav5::test {

namespace {

// The eight (row, column) steps, clockwise from straight up.
constexpr int kDirections[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

bool OnBoard(int r, int c) {
  return r >= 1 && r <= 8 && c >= 1 && c <= 8;
}

// A quiet platform for the engine's predictions and for formatting the expected record.
Platform& QuietPlatform() {
  // A function-local static, built once on first use and shared by every script; the NullPresenter
  // keeps it silent.
  static Platform platform(std::make_unique<NullPresenter>(), Files(FreshDirectory("quiet")),
                           PlatformOptions{});
  return platform;
}

const DataFile& SuppliedData() {
  // The data file is read once and reused by every ComputerTurn.
  static const DataFile data = ReadDataFile(Files(std::filesystem::path(KAV5_DATA_DIR)));
  return data;
}

}  // namespace

int FlipCount(const Board& board, int row, int column, int16_t me) {
  // Occupied or off-board squares flip nothing, so a result of 0 means the move is illegal.
  if (!OnBoard(row, column) || board(row, column) != 0) return 0;
  int total = 0;
  for (const auto& d : kDirections) {
    int r = row + d[0], c = column + d[1], n = 0;
    while (OnBoard(r, c) && board(r, c) == -me) {
      r += d[0];
      c += d[1];
      ++n;
    }
    // A run counts only if it is non-empty and closed by the mover's disc. Two opponent discs then
    // an own disc add 2; a run that ends at the edge or on an empty square adds 0.
    if (n > 0 && OnBoard(r, c) && board(r, c) == me) total += n;
  }
  return total;
}

bool HasMove(const Board& board, int16_t me) {
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      if (FlipCount(board, r, c, me) > 0) return true;
  return false;
}

// Flips every closed run and then places the disc. It does not check legality, so callers test
// FlipCount first.
void PlayOnBoard(Board& board, int row, int column, int16_t me) {
  for (const auto& d : kDirections) {
    int r = row + d[0], c = column + d[1], n = 0;
    while (OnBoard(r, c) && board(r, c) == -me) {
      r += d[0];
      c += d[1];
      ++n;
    }
    if (n == 0 || !OnBoard(r, c) || board(r, c) != me) continue;
    for (int i = 1; i <= n; ++i) board(row + i * d[0], column + i * d[1]) = me;
  }
  board(row, column) = me;
}

// Visits squares in row order. Each step adds the cursor keys from the previous square and then b,
// w or Space, so the cursor ends on (8,8).
std::string SetupKeys(const Board& board) {
  std::string keys;
  int cr = 4, cc = 4;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      keys += CursorKeys(cr, cc, r, c);
      cr = r;
      cc = c;
      keys += board(r, c) == Black ? "b" : board(r, c) == White ? "w" : "<Space>";
    }
  return keys;
}

// Fields 1 to 23 are written in order, and index 0 is never written. Depth 2..7 marks fields
// 8..13; depth 4, for example, sets field 10.
std::string ParFile(const ParChoices& choices) {
  int field[24] = {};
  field[3] = 1;  // MASTER
  field[choices.setup ? 4 : 5] = 1;
  field[choices.humanBlack ? 6 : 7] = 1;
  field[choices.depth + 6] = 1;
  field[choices.showThinking ? 14 : 15] = 1;
  field[21] = choices.noBook ? 1 : 0;
  // With no book, field 21 is 1 and the book number field is 0.
  field[23] = choices.noBook ? 0 : choices.bookNumber;
  std::string line;
  for (int k = 1; k <= 23; ++k) line += FormatNumber(field[k]);
  return line + "\r\n";
}

GameScript::GameScript(const Board& start, int16_t side, int16_t human, int depth)
    : board_(start), side_(side), human_(human), depth_(depth) {}

int GameScript::whiteCount() const {
  int n = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) n += board_(r, c) == White;
  return n;
}

int GameScript::blackCount() const {
  int n = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) n += board_(r, c) == Black;
  return n;
}

std::string GameScript::Navigate(int row, int column) {
  // The prompt puts the cursor on the last move, or on row/column 4 where there was none.
  const int from_row = moveRow_ == 0 ? 4 : moveRow_;
  const int from_col = moveCol_ == 0 ? 4 : moveCol_;
  return CursorKeys(from_row, from_col, row, column);
}

std::string GameScript::HumanMove(int row, int column) {
  EXPECT_GT(FlipCount(board_, row, column, side_), 0) << "the script's move is illegal";
  std::string keys = Navigate(row, column) + "<Enter>";
  PlayOnBoard(board_, row, column, side_);
  ++moveNumber_;
  // The value recorded is the last computer value signed by the mover, as in the fixture's move 3,
  // where Black's (2,6) after 12 is stored as {-12, -2, 6}.
  records_[moveNumber_] = {static_cast<int16_t>(side_ * moveValue_), static_cast<int16_t>(side_ * row),
                           static_cast<int16_t>(column)};
  map_(row, column) = static_cast<int16_t>(moveNumber_);
  moveRow_ = static_cast<int16_t>(row);
  moveCol_ = static_cast<int16_t>(column);
  side_ = static_cast<int16_t>(-side_);
  return keys;
}

std::string GameScript::HumanPass() {
  // A pass clears the cursor, so the next Navigate starts from (4,4); it adds no move number or
  // record.
  moveRow_ = moveCol_ = 0;
  side_ = static_cast<int16_t>(-side_);
  return "<Enter>";
}

void GameScript::ComputerTurn() {
  const DataFile& data = SuppliedData();
  EngineTurnArgs args;
  args.position = MakeEnginePosition(board_, side_, data.squareOrder);
  args.settings.searchDepth = static_cast<int16_t>(depth_);
  // The threshold is depth plus 7, for example 11 at depth 4.
  args.settings.endgameThreshold = static_cast<int16_t>(depth_ + 7);
  // The pass state goes in and comes back out, so the engine sees whether the last side passed.
  args.passState = passState_;
  QuietEngineHost host;
  RunEngineTurn(host, args);
  passState_ = args.passState;
  moveValue_ = args.moveValue;
  moveRow_ = args.moveRow;
  moveCol_ = args.moveCol;
  // On game over the board and side are left as they were.
  if (passState_ == PassState::GameOver) {
    over_ = true;
    return;
  }
  // A row of 0, or a move that flips nothing here, is treated as a pass. The side flips either
  // way.
  if (moveRow_ != 0 && FlipCount(board_, moveRow_, moveCol_, side_) > 0) {
    PlayOnBoard(board_, moveRow_, moveCol_, side_);
    ++moveNumber_;
    records_[moveNumber_] = {static_cast<int16_t>(side_ * moveValue_), static_cast<int16_t>(side_ * moveRow_),
                             moveCol_};
    map_(moveRow_, moveCol_) = static_cast<int16_t>(moveNumber_);
  }
  side_ = static_cast<int16_t>(-side_);
}

std::string GameScript::PlayToEnd(Policy policy) {
  std::string keys;
  // The 200-turn cap ends the loop even if the game never reports over.
  for (int turn = 0; turn < 200 && !over_; ++turn) {
    bool full = true;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) full = full && board_(r, c) != 0;
    if (full) {
      over_ = true;
      break;
    }
    if (side_ != human_) {
      ComputerTurn();
      continue;
    }
    if (passState_ == PassState::MustPass) {  // the pass prompt: function keys are ignored there
      keys += HumanPass();
      continue;
    }
    if (policy == Policy::SwitchSides) {
      keys += "<F5>";
      // F5 hands the human's side to the computer, which moves on the next pass through the loop.
      human_ = static_cast<int16_t>(-human_);
      continue;
    }
    int best_r = 0, best_c = 0, best = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) {
        const int n = FlipCount(board_, r, c, side_);
        // The strict comparison keeps the first square in row order when flip counts tie.
        if (n > best) {
          best = n;
          best_r = r;
          best_c = c;
        }
      }
    EXPECT_GT(best, 0) << "the human has no move but no pass prompt";
    // Breaking out stops a loop that could otherwise make no progress.
    if (best == 0) break;
    keys += HumanMove(best_r, best_c);
  }
  return keys;
}

std::string GameScript::ExpectedTranscript() const {
  // The Game exists only to run the program's record formatter. SetCentreMarks sets the centre
  // marks the formatter prints as discs.
  Game game(QuietPlatform());
  game.moveNumber = static_cast<int16_t>(moveNumber_);
  game.moveNumberMap() = map_;
  game.moveRecord = records_;
  SetCentreMarks(game);
  std::string text;
  for (const std::string& line : GameRecordLines(game, RecordStyle::Transcript)) text += line + "\r\n";
  return text;
}

}  // namespace kav5::test

// Writes the key script of a whole game before it is played. The test knows the rules, and it asks
// the engine in-process what the computer will answer (the same engine turn the program runs, with
// the same candidate order), so it can steer the board cursor to the human's squares, answer the
// pass prompts and predict the transcript the program must write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "search/board.h"

namespace kav5::test {

// The move rule, for the tests' own bookkeeping.
int FlipCount(const Board& board, int row, int column, int16_t me);
bool HasMove(const Board& board, int16_t me);
void PlayOnBoard(Board& board, int row, int column, int16_t me);

// Keys that put `board` on the screen in setup mode, starting from the cursor at (4, 4) and
// ending with the cursor on (8, 8); the Enter that ends setup mode is not included.
std::string SetupKeys(const Board& board);

// The lines of a "kav5.par" with the given choices (CR LF at the end).
struct ParChoices {
  int depth = 4;  // MASTER depth 2..7
  bool humanBlack = true;
  bool showThinking = false;
  bool setup = false;
  bool noBook = false;
  int bookNumber = 1;
};
std::string ParFile(const ParChoices& choices);

class GameScript {
 public:
  // A game from `start` with `side` to move, the human playing `human` at MASTER `depth`.
  GameScript(const Board& start, int16_t side, int16_t human, int depth);

  enum class Policy {
    MostFlips,    // the human plays the square that turns the most discs (first in row order)
    SwitchSides,  // the human answers every move prompt with F5
  };
  // Plays until the game is over; returns the keys typed.
  std::string PlayToEnd(Policy policy);
  // One human move at (row, column) (navigation and Enter); the move must be legal.
  std::string HumanMove(int row, int column);
  // Enter at the pass prompt.
  std::string HumanPass();
  // The computer's turn as the program will play it (no book).
  void ComputerTurn();
  // Where the move prompt puts the cursor: setup mode leaves it on its last square.
  void SetCursor(int row, int column) {
    moveRow_ = static_cast<int16_t>(row);
    moveCol_ = static_cast<int16_t>(column);
  }
  int16_t moveRow() const { return moveRow_; }
  int16_t moveCol() const { return moveCol_; }
  int16_t moveValue() const { return moveValue_; }

  bool over() const { return over_; }
  const Board& board() const { return board_; }
  int16_t sideToMove() const { return side_; }
  int16_t humanSide() const { return human_; }
  PassState passState() const { return passState_; }
  int moveNumber() const { return moveNumber_; }
  int whiteCount() const;
  int blackCount() const;

  // "tran.scr" as the program must write it for this game.
  std::string ExpectedTranscript() const;

 private:
  std::string Navigate(int row, int column);

  Board board_;
  int16_t side_;
  int16_t human_;
  int depth_;
  PassState passState_ = PassState::None;
  int16_t moveValue_ = 0;
  int16_t moveRow_ = 0, moveCol_ = 0;
  int moveNumber_ = 0;
  Board map_;
  decltype(Game::moveRecord) records_{};
  bool over_ = false;
};

}  // namespace kav5::test

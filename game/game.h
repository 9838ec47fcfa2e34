// The state of the game in progress: one object that the main module's operations read and write,
// and the states between which control passes.
//
// Control passes from state to state (turn loop -> computer's turn -> turn loop -> game over ->
// new game) through RunGame's loop over the next GameState: an operation returns the state that
// follows it instead of calling it, so a long game never grows the stack.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "books/book_file.h"
#include "game/data_file.h"
#include "game/saved_game_file.h"
#include "menu/options.h"
#include "menu/parameter_file.h"
#include "platform/board_layout.h"
#include "platform/sprite.h"
#include "search/board.h"

namespace kav5 {

class Platform;

enum class GameState {
  StartNewGame,
  StartTurn,
  ReadHumanMove,
  FinishTurn,
  ComputerTurn,
  EndOfGame,
  Quit,  // QuitProgram
};

struct Game {
  explicit Game(Platform& p) : platform(p) {}
  Platform& platform;

  // ---- position and history ----
  Board board;
  int16_t sideToMove = 0;
  int16_t humanSide = 1;
  int16_t moveNumber = 0;
  // Entry k: the board after move k (0 = the start position). A game from the start position has
  // at most 60 moves, but a set-up position with fewer discs allows up to 64, so the history and
  // the record have room for 64. The MoveNumberMap (the move that filled each square, 98/99 the
  // centre marks) is kept beside the history.
  std::array<Board, kHistoryMoves + 1> positionHistory{};
  Board moveNumberMapBoard;
  Board& moveNumberMap() { return moveNumberMapBoard; }
  const Board& moveNumberMap() const { return moveNumberMapBoard; }
  std::array<MoveRecordEntry, kHistoryMoves + 1> moveRecord{};  // entries 1..MoveNumber
  int16_t moveValue = 0;

  // ---- data file ----
  SquareOrder squareOrder{};
  EdgeLines edgeLines{};
  // Read at every new game; until then the supplied data file's values. boardGeometry is the
  // active display's copy.
  Geometry egaGeometry = kSuppliedEgaGeometry, cgaGeometry = kSuppliedCgaGeometry, boardGeometry;

  // ---- turn state ----
  DisplayMode displayCode = DisplayMode::Ega;
  CandidateArray candidateRows{}, candidateCols{};
  int16_t candidateCount = 0;
  int16_t whiteCount = 0, blackCount = 0;
  EvalWeights evalWeights{0, 1, 1, 1, 1, 1};
  float whiteTime = 0, blackTime = 0, turnStart = 0;
  int16_t moveRow = 0, moveCol = 0;
  PassState passState = PassState::None;
  int16_t levelCode = 0;  // 0 NOVICE, 1 ADVANCED, 2 MASTER
  int16_t searchDepth = 2;
  int16_t bookRow = 1, bookCol = 0;

  // ---- options and files ----
  Options options;
  ParameterFile savedSettings;
  BookTable bookTable;
  int16_t bookNumber = 0;
  std::string bookFileName;

  // ---- display ----
  Sprite emptySquareSprite, whiteDiscSprite, blackDiscSprite, moveCursorSprite;
  Sprite footerPicture, labelPicture, setupPanelPicture;
  bool cursorShown = false;
  int cursorX = 0, cursorY = 0;  // where the cursor was last drawn (also the last-drawn square)
  int16_t keyDone = 0;
  int16_t setupPanelShown = 0;
};

// Program entry: soft strings, DetectEga, then the state loop from StartNewGame. Returns when the
// program quits (QuitProgram has switched to text mode); file errors propagate as FileError.
void RunProgram(Platform& platform);

}  // namespace kav5

// The computer's turn: the opening book while the game is young, otherwise the engine (ordering
// pass, deep search, endgame solver), then the move, the clock and the hand-over.
#include "game/computer_turn.h"

#include <cmath>
#include <string>

#include "game/board_clicks.h"
#include "game/book_lookup.h"
#include "game/engine_turn.h"
#include "game/platform_engine_host.h"
#include "game/rules.h"
#include "game/turn_loop.h"
#include "game/weight_noise.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr int kBookMinEmpty = 27;  // the book is consulted only while this many squares are empty
constexpr int kBooksPerColour = 21;

// Step 1: clear the prompt lines and say whose move the computer is thinking about.
void ShowThinkingMessage(Game& game) {
  Platform& platform = game.platform;
  platform.ViewPrintReset();
  platform.Locate(23, 10);
  platform.Print(std::string(65, ' '));
  platform.Locate(24, 10);
  platform.Print(std::string(65, ' '));
  platform.Locate(25, 17);
  platform.Print(std::string(61, ' '));
  platform.Locate(1, 10);
  platform.Print("            Computer Thinking - To move: ");
  platform.Print(game.humanSide == Black ? "White          " : "Black                   ");
}

// Steps 8-14 for a turn without a book move: the engine decides from the empty-square count on.
void RunEngine(Game& game) {
  EngineTurnArgs args;
  args.position = EnginePosition{game.board,         game.sideToMove,     game.candidateRows,
                                 game.candidateCols, game.candidateCount, game.edgeLines};
  args.settings = EngineSettings{game.searchDepth, game.options.endgameThreshold, game.evalWeights,
                                 game.options.showThinking};
  args.displayMode = game.displayCode;
  args.passState = game.passState;
  PlatformEngineHost host(game.platform, [&game](Click click) { return LegendKeyAt(game, click) == 1; });
  RunEngineTurn(host, args);
  game.candidateRows = args.position.candidateRows;
  game.candidateCols = args.position.candidateCols;
  game.candidateCount = args.position.candidateCount;
  game.displayCode = args.displayMode;
  game.passState = args.passState;
  game.moveRow = args.moveRow;
  game.moveCol = args.moveCol;
  game.moveValue = args.moveValue;
}

}  // namespace

int16_t DrawWeight(int random_level, double r) {
  const double x = random_level == 1 ? r * 5 + 1 : r * 10 - 2;
  return static_cast<int16_t>(std::nearbyint(x));  // the default rounding mode: halves to even
}

void LoadBookForGame(Game& game) {
  const Options& options = game.options;
  if (options.noBook != 0) {
    game.bookTable = BookTable{};
    return;
  }
  game.bookNumber = options.bookNumber;
  if (options.randomBook == 1) {
    game.platform.Randomize();
    game.bookNumber = static_cast<int16_t>(static_cast<int>(game.platform.Rnd() * kBooksPerColour) + 1);
  }
  // The book of the computer's colour: "wht" when the human plays Black.
  game.bookFileName = BookFileName(options.humanSide, game.bookNumber);
  game.bookTable = LoadBook(game.platform.files(), game.bookFileName, kMainBookCapacity).table;
}

GameState ComputerTurn(Game& game) {
  Platform& platform = game.platform;
  Options& options = game.options;

  // The counts and the list of empty squares describe the board as it stands. StartTurn made them,
  // but F5 comes here straight from the human's key loop, after any number of take-backs.
  CountPosition(game);

  // 1. The message row. Nothing may read a key before the move is chosen (a book move, the
  //    solver), and only a key read shows a new picture by itself, so it is shown here.
  ShowThinkingMessage(game);
  platform.Present();

  // 2-5. The book, while enough squares are empty and no lookup has failed yet in this game. A
  //      reply that is not a legal move here (a damaged or hand-edited book can hold one) is no
  //      book move: the book ends and the engine plays.
  if (game.candidateCount < kBookMinEmpty || options.noBook == 1) game.bookRow = 0;
  game.moveValue = 0;
  if (game.bookRow != 0) {
    BookLookup(game.board, game.bookTable, game.bookTable.count(), game.sideToMove, game.bookRow,
               game.bookCol);
    if (game.bookRow != 0 && !IsLegalMove(game.board, game.bookRow, game.bookCol, game.sideToMove)) {
      game.bookRow = game.bookCol = 0;
    }
  }
  game.moveRow = game.bookRow;
  game.moveCol = game.bookCol;

  // 6. At NOVICE and ADVANCED the weights are redrawn on every turn.
  if (options.randomLevel != 0) {
    platform.Randomize();
    for (int i = 1; i <= 5; ++i) {
      game.evalWeights[static_cast<std::size_t>(i)] = DrawWeight(options.randomLevel, platform.Rnd());
    }
  }

  // 7. The first turn without a book move ends the book for the rest of the game.
  if (game.bookRow == 0) options.noBook = 1;

  // 8-14. Without a book move the engine decides; a book move leaves the pass state as it was.
  platform.Locate(21, 2);
  if (game.bookRow == 0) {
    RunEngine(game);
  } else {
    game.candidateCount = static_cast<int16_t>(64 - game.whiteCount - game.blackCount);
  }
  if (game.displayCode == DisplayMode::Quit) return GameState::Quit;

  // 15. Neither side can move: the game is over, with no move, no clock charge and no hand-over.
  if (game.passState == PassState::GameOver) return GameState::EndOfGame;

  // 16. Play the move. The last-square rule can name a square the computer may not take, which
  //     PlayMove refuses.
  if (game.moveRow != 0) PlayMove(game);

  // 17. The clock of the side that moved (the monotonic timer, see Now).
  ChargeTurnTime(game);

  // 18-19. Hand the turn over.
  game.sideToMove = static_cast<int16_t>(-game.sideToMove);
  return GameState::StartTurn;
}

}  // namespace kav5

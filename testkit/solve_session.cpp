#include "testkit/solve_session.h"

#include "platform/platform.h"

namespace kav5::test {

std::string SolveSessionPar() {
  int field[24] = {};
  field[3] = 1;   // MASTER
  field[4] = 1;   // setup mode
  field[6] = 1;   // the human plays Black
  field[10] = 1;  // 4 plies
  field[14] = 1;  // thinking shown
  field[21] = 1;  // no book
  std::string line;
  for (int k = 1; k <= 23; ++k) line += FormatNumber(field[k]);
  return line + "\r\n";
}

std::vector<std::string> SolveSessionKeys() {
  std::vector<std::string> keys = {"Return"};
  // Setup mode starts with the cursor on (4,4): go to (1,1), then walk the rows in a snake.
  for (int i = 0; i < 3; ++i) keys.insert(keys.end(), {"Up", "Left"});
  for (int row = 0; row < 8; ++row) {
    for (int step = 0; step < 8; ++step) {
      const int column = row % 2 == 0 ? step : 7 - step;
      const char square = kSolveSessionBoard[row * 8 + column];
      keys.push_back(square == 'X' ? "b" : square == 'O' ? "w" : "space");
      if (step < 7) keys.push_back(row % 2 == 0 ? "Right" : "Left");
    }
    if (row < 7) keys.push_back("Down");
  }
  // The walk ends on (8,1); Enter ends setup mode, then Black plays (1,8).
  keys.push_back("Return");
  for (int i = 0; i < 7; ++i) keys.insert(keys.end(), {"Up", "Right"});
  keys.push_back("Return");
  return keys;
}

}  // namespace kav5::test

// Helpers of the game's scenario tests: the saved game and the screen read back from a headless run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "testkit/headless_run.h"

namespace kav5::test {

// The integers of "kav5.sav" after the run (F3 is the scenario tests' way to read the game).
std::vector<int16_t> SavedWords(const HeadlessResult& result);
Board SavedHistory(const std::vector<int16_t>& words, int entry);
MoveRecordEntry SavedRecord(const std::vector<int16_t>& words, int move);

// `count` cells of a <text> screen from (row, column), 1-based, as UTF-8.
std::string Cells(const HeadlessResult& result, const std::string& screen, int row, int column, int count);
// The same for one UTF-8 line.
std::string CellsOfLine(const std::string& line, int column, int count);

}  // namespace kav5::test

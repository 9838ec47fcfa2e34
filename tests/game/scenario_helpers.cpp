/*
 * Reads a headless run's results back for the scenario tests. SavedWords turns the bytes of
 * "kav5.sav" into 16-bit words, and SavedHistory and SavedRecord pick boards and move records out
 * of those words at fixed offsets. Cells fetches one row of a named screen, and CellsOfLine cuts
 * it into cells of one code point each.
 */
#include "platform/files.h"
#include "tests/game/scenario.h"

namespace kav5::test {

std::vector<int16_t> SavedWords(const HeadlessResult& result) {
  const std::string bytes = result.File("kav5.sav");
  return WordsFromBytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Board SavedHistory(const std::vector<int16_t>& words, int entry) {
  Board board;
  // Boards are 64 words each, stored row by row from word 66: entry 0 covers words 66..129 and
  // entry 1 starts at 130.
  const size_t base = 66 + 64 * static_cast<size_t>(entry);
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      board(row, column) = words.at(base + static_cast<size_t>((row - 1) * 8 + column - 1));
    }
  }
  return board;
}

MoveRecordEntry SavedRecord(const std::vector<int16_t>& words, int move) {
  const int moves = words.at(1);
  // Move records come after moves + 1 boards, three words each; with words[1] = 2 they start at 66
  // + 64*3 = 258, so move 2 reads words 261..263.
  const size_t base = 66 + 64 * static_cast<size_t>(moves + 1) + 3 * static_cast<size_t>(move - 1);
  return {words.at(base), words.at(base + 1), words.at(base + 2)};
}

std::string Cells(const HeadlessResult& result, const std::string& screen, int row, int column, int count) {
  return CellsOfLine(result.Row(screen, row), column, count);
}

std::string CellsOfLine(const std::string& line, int column, int count) {
  // Rows are UTF-8: a cell is one code point.
  std::string out;
  size_t cell = 0;
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte gives the sequence length (below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, else four), so the loop steps over whole code points.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Cells are counted from 0 but column from 1; column 67 with count 9 keeps cells 66..74.
    if (cell + 1 >= static_cast<size_t>(column) && cell + 1 < static_cast<size_t>(column + count)) {
      out += line.substr(i, n);
    }
    ++cell;
    i += n;
  }
  return out;
}

}  // namespace kav5::test

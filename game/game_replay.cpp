/*
 * Rebuilds a game as a list of moves from one of two files the program writes, replaying every
 * move with PlayReviewMove so that each recorded board is the real position before the move.
 * ReplaySavedGame takes each mover from the sign of the record's row and checks the board after
 * each move against the saved history. ReplayTranscript first checks the transcript's fixed layout
 * and reads its board of move numbers, then plays the numbered move lines from `start`,
 * alternating colours from Black and passing a colour that has no legal move. Both report the
 * first failure through Fail and finish by choosing the colour to move with NextToMove.
 */
#include "game/game_replay.h"

#include <cstdlib>
#include <sstream>

#include "platform/files.h"

namespace kav5 {
namespace {

// The heading line must equal this string exactly, spaces included.
constexpr const char* kMoveListHeading = "      Move             Row  Column         Evaluation";
// Lines before the move list: three blank, eight board rows, two blank, the heading.
constexpr size_t kBoardFirstLine = 3;
// Three blank lines, eight board rows, two blank lines and the heading make 14 lines, so the first
// move is at index 14 and the heading at index 13.
constexpr size_t kMoveListFirstLine = 14;

// Each failure returns through here; with a null `error` the caller gets only nullopt.
std::optional<ReplayedGame> Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return std::nullopt;
}

std::string SquareName(Square s) {
  return "(" + std::to_string(s.row) + "," + std::to_string(s.column) + ")";
}

std::string IllegalMove(int k, Square s) {
  return "move " + std::to_string(k) + " " + SquareName(s) + " is not legal in the position reached";
}

// Who moves after the last move: `preferred` when it can, else its opponent, else nobody.
int16_t NextToMove(const Board& board, int16_t preferred) {
  if (HasReviewMove(board, preferred)) return preferred;
  if (HasReviewMove(board, static_cast<int16_t>(-preferred))) return static_cast<int16_t>(-preferred);
  return 0;
}

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A board row of move numbers: 19 blanks, then eight cells of three characters (a number, "  B"
// or "  W"). Returns the eight cells as numbers (98 B, 99 W) or nullopt.
std::optional<std::array<int, 9>> BoardRow(const std::string& line) {
  // A row needs at least 43 characters, with blanks in the first 19 and after character 43; cell c
  // then starts at offset 19 + 3*(c-1), for example 40 for c = 8.
  if (line.size() < 19 + 24 || !IsBlank(line.substr(0, 19)) || !IsBlank(line.substr(19 + 24)))
    return std::nullopt;
  // Index 0 stays unused so that indices 1..8 match the board's columns.
  std::array<int, 9> cells{};
  for (int c = 1; c <= 8; ++c) {
    const std::string cell = line.substr(static_cast<size_t>(19 + 3 * (c - 1)), 3);
    const std::vector<std::string> words = Words(cell);
    if (words.size() != 1) return std::nullopt;
    if (words[0] == "B") {
      cells[static_cast<size_t>(c)] = 98;
    } else if (words[0] == "W") {
      cells[static_cast<size_t>(c)] = 99;
    } else {
      const std::optional<long> n = ParseInteger(words[0]);
      if (!n || *n < 0 || *n > 64) return std::nullopt;
      cells[static_cast<size_t>(c)] = static_cast<int>(*n);
    }
  }
  return cells;
}

}  // namespace

std::optional<ReplayedGame> ReplaySavedGame(const SavedGame& saved, std::string* error) {
  ReplayedGame game;
  Board board = saved.history.at(0);
  for (size_t k = 0; k < saved.records.size(); ++k) {
    const MoveRecordEntry& record = saved.records[k];
    const int number = static_cast<int>(k) + 1;
    // The row's sign carries the mover: a record of row -3, column 4 is Black at (3,4).
    const Square square{static_cast<int16_t>(std::abs(record.signedRow)), record.column};
    const int16_t mover = record.signedRow < 0 ? Black : White;
    // The move is built before PlayReviewMove changes `board`, so it keeps the position before the
    // move.
    GameMove move{board, mover, square};
    if (!PlayReviewMove(board, square, mover)) return Fail(error, IllegalMove(number, square));
    // Comparing whole boards also checks the discs the move turned, not only the square played.
    if (board != saved.history[k + 1]) {
      return Fail(error, "move " + std::to_string(number) + " " + SquareName(square) +
                             " does not lead to the position saved after it");
    }
    game.moves.push_back(move);
  }
  game.after = board;
  // A saved side to move that is neither White nor Black, such as 0, falls back to Black.
  const int16_t preferred = saved.sideToMove == White || saved.sideToMove == Black ? saved.sideToMove : Black;
  game.nextToMove = NextToMove(board, preferred);
  return game;
}

std::optional<ReplayedGame> ReplayTranscript(const std::vector<std::string>& lines, const Board& start,
                                             std::string* error) {
  const std::string notTranscript = "not a transcript: ";
  if (lines.size() < kMoveListFirstLine) return Fail(error, notTranscript + "fewer than 14 lines");
  for (size_t i : {0, 1, 2, 11, 12}) {
    if (!IsBlank(lines[i]))
      return Fail(error, notTranscript + "line " + std::to_string(i + 1) + " is not blank");
  }
  Board numbers;
  for (int r = 1; r <= 8; ++r) {
    const std::optional<std::array<int, 9>> row =
        BoardRow(lines[kBoardFirstLine + static_cast<size_t>(r - 1)]);
    if (!row) {
      return Fail(error, notTranscript + "line " + std::to_string(kBoardFirstLine + static_cast<size_t>(r)) +
                             " is not a row of move numbers");
    }
    for (int c = 1; c <= 8; ++c) numbers(r, c) = static_cast<int16_t>((*row)[static_cast<size_t>(c)]);
  }
  if (lines[kMoveListFirstLine - 1] != kMoveListHeading)
    return Fail(error, notTranscript + "line 14 is not the heading of the move list");

  ReplayedGame game;
  Board board = start;
  int16_t toMove = Black;
  // Only trailing blank lines are dropped; a blank line between moves fails as not being the next
  // move.
  size_t last = lines.size();
  while (last > kMoveListFirstLine && IsBlank(lines[last - 1])) --last;
  for (size_t i = kMoveListFirstLine; i < last; ++i) {
    const int number = static_cast<int>(i - kMoveListFirstLine) + 1;
    const std::vector<std::string> words = Words(lines[i]);
    std::optional<long> k, row, column, value;
    if (words.size() == 4) {
      k = ParseInteger(words[0]);
      row = ParseInteger(words[1]);
      column = ParseInteger(words[2]);
      value = ParseInteger(words[3]);
    }
    // The evaluation column only has to be an integer; its value is not used.
    if (!k || !row || !column || !value || *k != number || *row < 1 || *row > 8 || *column < 1 ||
        *column > 8) {
      return Fail(error,
                  notTranscript + "line " + std::to_string(i + 1) + " is not move " + std::to_string(number));
    }
    const Square square{static_cast<int16_t>(*row), static_cast<int16_t>(*column)};
    // Cross-checks the move list against the board of move numbers: move 5 must be the number 5 on
    // its square.
    if (numbers(square.row, square.column) != number) {
      return Fail(error, notTranscript + "move " + std::to_string(number) + " " + SquareName(square) +
                             " is not in the board of move numbers");
    }
    // A colour without a legal move passes.
    if (!HasReviewMove(board, toMove)) toMove = static_cast<int16_t>(-toMove);
    GameMove move{board, toMove, square};
    if (!PlayReviewMove(board, square, toMove)) return Fail(error, IllegalMove(number, square));
    game.moves.push_back(move);
    toMove = static_cast<int16_t>(-toMove);
  }
  game.after = board;
  // `toMove` already names the last mover's opponent, so that colour is preferred.
  game.nextToMove = NextToMove(board, toMove);
  return game;
}

}  // namespace kav5

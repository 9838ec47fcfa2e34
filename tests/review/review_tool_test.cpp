// kav5tool review through the real programs: a game the computer plays against itself at NOVICE,
// saved near its end by the headless program, is reviewed; the book of its mistakes is checked
// against the game and the solver and then drilled with the flashcard test; bad games write
// nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "books/book_file.h"
#include "books/book_moves.h"
#include "books/flashcard_test.h"
#include "game/data_file.h"
#include "game/save_game.h"
#include "game/solve_endgame.h"
#include "testkit/files.h"
#include "testkit/headless_run.h"
#include "testkit/png_picture.h"
#include "tests/bookscreen/bookscreen_helpers.h"
#include "tests/review/review_helpers.h"

namespace kav5 {
namespace {

namespace fs = std::filesystem;
using test::FreshDirectory;
using test::ReadWholeFile;
using test::WriteWholeFile;

// status stays -1 when the pipe cannot be opened or the tool does not exit normally.
struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool through the shell with standard output read from a pipe until end of file and
// standard error redirected to a fresh file, read after pclose.
ToolResult Review(const std::string& args) {
  const fs::path errFile = FreshDirectory("review-stderr") / "stderr";
  ToolResult r;
  FILE* pipe = popen((std::string(KAV5_TOOL) + " review " + args + " 2>" + errFile.string()).c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadWholeFile(errFile);
  return r;
}

// The number of F5 presses, and so of moves in the saved game that the tests count on.
constexpr int kSavedMoves = 56;

// NOVICE, a new game, the human playing Black, book 1: every F5 hands the computer the next move.
const test::HeadlessResult& NoviceGame() {
  // The static local plays the headless game only once, on first use; every test in the process
  // then shares its folder and save file.
  static const test::HeadlessResult game = [] {
    test::HeadlessRun run;
    run.keys = "<Enter>";
    for (int k = 0; k < kSavedMoves; ++k) run.keys += "<F5>";
    run.keys += "<F3><F1>";
    run.extra_args = {"--seed", "5"};
    run.files = {{"kav5.par", " 1  0  0  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  0  0  0  0  1 \r\n"}};
    return test::RunHeadless(run);
  }();
  return game;
}

fs::path SavePath() {
  return NoviceGame().dir / "kav5.sav";
}

// A working folder with the supplied names, templates and books.
fs::path WorkingFolder() {
  const fs::path dir = FreshDirectory("review-dir");
  // The game's working folder holds the supplied files, so each call starts a new folder with the
  // same names, templates and books.
  for (const char* name : {"names.pos", "borig.pos", "worig.pos", "blk21.pos", "wht21.pos"})
    fs::copy_file(NoviceGame().dir / name, dir / name);
  return dir;
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  // Maps each top-level file name to its contents; comparing two snapshots shows whether a run
  // wrote, renamed or deleted anything.
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadWholeFile(entry.path());
  return files;
}

SavedGame ReadSave() {
  std::string error;
  const Files files(NoviceGame().dir);
  const std::optional<SavedGame> saved = ReadSavedGame(files, &error);
  EXPECT_TRUE(saved) << error;
  // A failed read is reported, and an empty SavedGame is returned so the caller still gets a
  // value.
  return saved.value_or(SavedGame{});
}

int Empties(const Board& board) {
  int n = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) n += board(r, c) == 0;
  return n;
}

// The solver's final margin for `colour` after it plays `move` on `board`.
int ExactValueOf(const Board& board, Square move, int16_t colour) {
  const SquareOrder order = ReadDataFile(Files(KAV5_DATA_DIR)).squareOrder;
  Board after = board;
  EXPECT_TRUE(PlayBookMoveOn(after, move.row, move.column, colour));
  // After the move, the opponent is solved if it can move and its value negated; otherwise colour
  // moves again and its own value counts.
  for (const int16_t next : {static_cast<int16_t>(-colour), colour}) {
    if (!HasBookMove(after, next)) continue;
    SolveEndgameArgs args = SolveArgsFor(MakeEnginePosition(after, next, order), 1);
    args.plies = args.candidateCount;
    SolveEndgameQuiet(args);
    return next == colour ? args.moveValue : -args.moveValue;
  }
  // With no moves left for either side, the sum of each cell times colour gives colour's disc
  // margin.
  int margin = 0;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) margin += after(r, c) * colour;
  return margin;
}

// Multiplying by the book's colour turns the signed response into row * 10 + column: for example
// 43 gives row 4, column 3.
Square ReplyOf(const BookEntry& entry, int16_t bookColour) {
  const int v = entry.response * bookColour;
  return Square{static_cast<int16_t>(v / 10), static_cast<int16_t>(v % 10)};
}

TEST(Review, SavedGameLinesAreOnePerMoveOfTheSide) {
  ASSERT_EQ(NoviceGame().exit_status, 0) << NoviceGame().stderr_text;
  // For 56 saved moves this is 260 + 134 * 56 = 7764 bytes.
  ASSERT_EQ(fs::file_size(SavePath()), 260u + 134u * kSavedMoves);
  for (const char* side : {"B", "W"}) {
    SCOPED_TRACE(side);
    const ToolResult r = Review("--save " + SavePath().string() + " --side " + side);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    // Black's moves are numbered 1, 3, 5..., White's 2, 4, 6....
    int expected = side[0] == 'B' ? 1 : 2, mistakes = 0, worst = -1, moves = 0;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string word, value, best, loss;
      int k, row, column, v, bestRow, bestColumn, bestValue, l;
      if (line.rfind("mistakes", 0) == 0) {
        in >> word >> mistakes >> word >> worst;
        continue;
      }
      // Each move line reads: word, move number, row, column, "value", value, "best", best row,
      // best column, a word, best value, "loss", loss.
      ASSERT_TRUE(in >> word >> k >> row >> column >> value >> v >> best >> bestRow >> bestColumn >> word >>
                  bestValue >> loss >> l)
          << line;
      EXPECT_EQ(word + value + best + loss, "valuevaluebestloss") << line;
      EXPECT_EQ(k, expected) << line;  // no pass in this game: the side moves every other move
      EXPECT_EQ(l, bestValue - v) << line;
      EXPECT_GE(l, 0) << line;
      if (l == 0) {
        EXPECT_EQ(std::make_pair(bestRow, bestColumn), std::make_pair(row, column)) << line;
      }
      expected += 2;
      ++moves;
    }
    // 56 moves with no pass give each side 28.
    EXPECT_EQ(moves, kSavedMoves / 2);
    EXPECT_GT(mistakes, 0);
    EXPECT_GT(worst, 0);
  }
}

TEST(Review, LearnedBookHoldsTheGamesMistakesWithBetterRepliesAndDrillsAsFlashcards) {
  const fs::path dir = WorkingFolder();
  const std::string suppliedBook = ReadWholeFile(dir / "blk21.pos");
  const ToolResult r = Review("--save " + SavePath().string() + " --side B --learn 21 --dir " + dir.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t at = r.out.find("mistakes ");
  ASSERT_NE(at, std::string::npos);
  // The count follows the nine characters of "mistakes ".
  const int mistakes = std::stoi(r.out.substr(at + 9));

  // The old book is kept, and a second review into the same book keeps it rather than the first
  // review's book; only Black's book 21 is renamed.
  EXPECT_EQ(ReadWholeFile(dir / "blk21.pos.bak"), suppliedBook);
  const std::string learned = ReadWholeFile(dir / "blk21.pos");
  // A second review must leave the backup holding the supplied book, not the first review's
  // output, and must write the same learned book again.
  ASSERT_EQ(Review("--save " + SavePath().string() + " --side B --learn 21 --dir " + dir.string()).status, 0);
  EXPECT_EQ(ReadWholeFile(dir / "blk21.pos.bak"), suppliedBook);
  EXPECT_EQ(ReadWholeFile(dir / "blk21.pos"), learned);
  const Files files(dir);
  std::vector<std::string> names = ReadBookNames(files);
  // Only name 41 may change: it must start with the mistakes prefix and be 45 characters long;
  // after restoring it, the whole list must equal the supplied one.
  EXPECT_EQ(names[41].rfind("Mistakes, game of ", 0), 0u) << names[41];
  EXPECT_EQ(names[41].size(), 45u);
  names[41] = ReadBookNames(Files(NoviceGame().dir))[41];
  EXPECT_EQ(names, ReadBookNames(Files(NoviceGame().dir)));
  EXPECT_EQ(ReadWholeFile(dir / "wht21.pos"), ReadWholeFile(NoviceGame().dir / "wht21.pos"));

  const BookTable book = LoadBook(files, "blk21.pos", kEditorBookCapacity).table;
  // The learned book holds two entries besides one card per mistake; the first two are the start
  // board and another position, each with a legal reply.
  ASSERT_EQ(book.count(), 2 + mistakes);
  for (int i = 0; i < 2; ++i) {
    Board board = DecodeRows(book.entries[static_cast<size_t>(i)].rowCode);
    const Square reply = ReplyOf(book.entries[static_cast<size_t>(i)], Black);
    EXPECT_TRUE(PlayBookMoveOn(board, reply.row, reply.column, Black)) << "entry " << i + 1;
  }
  EXPECT_EQ(DecodeRows(book.entries[0].rowCode), StartBoard());

  // Every card is a position of the game before one of Black's moves, with a legal reply that is
  // at least as good as the move played wherever the solver can tell.
  const SavedGame saved = ReadSave();
  int exactCards = 0;
  for (int i = 2; i < book.count(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const Board board = DecodeRows(book.entries[static_cast<size_t>(i)].rowCode);
    // The card's board is matched against the saved history before each move whose row is stored
    // negative, which the failure message takes as Black's.
    int move = 0;
    for (int k = 1; k <= saved.moveNumber && move == 0; ++k)
      if (saved.records[static_cast<size_t>(k - 1)].signedRow < 0 &&
          saved.history[static_cast<size_t>(k - 1)] == board)
        move = k;
    ASSERT_NE(move, 0) << "not a position before a move of Black";
    const Square reply = ReplyOf(book.entries[static_cast<size_t>(i)], Black);
    Board after = board;
    ASSERT_TRUE(PlayBookMoveOn(after, reply.row, reply.column, Black));
    const MoveRecordEntry& played = saved.records[static_cast<size_t>(move - 1)];
    const Square playedSquare{static_cast<int16_t>(-played.signedRow), played.column};
    EXPECT_NE(reply, playedSquare);
    // Where the solver applies (at most 20 empty squares), the card's reply must beat the move
    // played by at least 4 discs.
    if (Empties(board) <= 20) {
      ++exactCards;
      EXPECT_GE(ExactValueOf(board, reply, Black), ExactValueOf(board, playedSquare, Black) + 4);
    }
  }
  EXPECT_GT(exactCards, 0) << "the game should have mistakes near its end";

  // The flashcard test on that book (the human plays White to drill the black book) accepts the
  // stored reply of every card, in whatever orientation it comes.
  booktest::ToolsSetup setup;
  setup.files = {{"blk21.pos", ReadWholeFile(dir / "blk21.pos")}};
  setup.seed = 3;
  std::string keys = "<Enter>";
  Square cursor{4, 4};
  // For each card, the keys so far are replayed until the script runs out, the shown board is
  // read, the entry it matches is found in one of four orientations, and keys that move the cursor
  // to that entry's oriented reply and press Enter are appended.
  for (int card = 0; card < mistakes; ++card) {
    const booktest::ToolsRun probe = booktest::RunTools(setup, keys, booktest::FlashcardArgs(1, 21));
    ASSERT_TRUE(probe.scriptRanOut);
    const Board shown = probe.ShownBoard();
    std::optional<Square> target;
    for (int i = 2; i < book.count() && !target; ++i) {
      // The four (s, m) pairs are the orientations tried; the reply is turned the same way as the
      // board that matched.
      for (const auto& [s, m] : {std::pair{1, 0}, {0, 0}, {1, 1}, {0, 1}}) {
        Board oriented;
        for (int16_t row = 1; row <= 8; ++row)
          for (int16_t col = 1; col <= 8; ++col) {
            const Square from = OrientSquare(Square{row, col}, s, m);
            oriented(row, col) =
                DecodeRows(book.entries[static_cast<size_t>(i)].rowCode)(from.row, from.column);
          }
        if (oriented == shown) {
          target = OrientSquare(ReplyOf(book.entries[static_cast<size_t>(i)], Black), s, m);
          break;
        }
      }
    }
    ASSERT_TRUE(target) << "card " << card + 1 << " is none of the book's entries";
    keys += booktest::KeysToSquare(cursor.row, cursor.column, target->row, target->column) + "<Enter>";
    // KeysToSquare moves from the cursor's last position, so the cursor is carried from one card
    // to the next.
    cursor = *target;
    if (card + 1 < mistakes) keys += "<F3>";
  }
  const booktest::ToolsRun done =
      booktest::RunTools(setup, keys + "<text done><F2>", booktest::FlashcardArgs(1, 21));
  ASSERT_FALSE(done.scriptRanOut);
  EXPECT_EQ(done.RowText("done", 23),
            std::string(18, ' ') + "Test completed, all positions answered correctly");
}

// Two reviews of the same game into two fresh folders must print the same text and leave identical
// files.
TEST(Review, TheSameGameTwiceGivesTheSameOutputBookAndNames) {
  const fs::path first = WorkingFolder(), second = WorkingFolder();
  const ToolResult a =
      Review("--save " + SavePath().string() + " --side W --learn 4 --dir " + first.string());
  const ToolResult b =
      Review("--save " + SavePath().string() + " --side W --learn 4 --dir " + second.string());
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(Snapshot(first), Snapshot(second));
  // A folder without a white book 4 gets one and keeps no backup.
  EXPECT_TRUE(fs::exists(first / "wht4.pos"));
  EXPECT_FALSE(fs::exists(first / "wht4.pos.bak"));

  // The dry run prints the book it would write and writes nothing.
  const fs::path third = WorkingFolder();
  const auto before = Snapshot(third);
  const ToolResult dry =
      Review("--save " + SavePath().string() + " --side W --learn 4 --dry-run --dir " + third.string());
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(Snapshot(third), before);
  const LoadedBook written = LoadBook(Files(first), "wht4.pos", kEditorBookCapacity);
  EXPECT_NE(dry.out.find("would write wht4.pos: " + std::to_string(written.table.count()) + " entries"),
            std::string::npos)
      << dry.out;
  EXPECT_NE(dry.out.find("would name white book 4 in names.pos: Mistakes, game of "), std::string::npos);
  std::ostringstream firstEntry;
  // The dry run prints row codes 1..8 of the first entry, which must equal those the real run
  // wrote.
  for (int r = 1; r <= 8; ++r) firstEntry << " " << written.table.entries[0].rowCode[static_cast<size_t>(r)];
  EXPECT_NE(dry.out.find("entry 1 rows" + firstEntry.str() + " reply "), std::string::npos) << dry.out;
}

TEST(Review, TranscriptIsReplayedFromTheStartAndNamesTheBookAfterItsFile) {
  const fs::path transcript = FreshDirectory("review-transcript") / "tran.scr";
  WriteWholeFile(transcript, reviewtest::TranscriptText({{4, 3}, {3, 3}, {2, 3}, {5, 3}}));
  const fs::path dir = WorkingFolder();
  const ToolResult r =
      Review("--transcript " + transcript.string() + " --side W --learn 2 --dry-run --dir " + dir.string());
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> moves;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("move ", 0) == 0) moves.push_back(line.substr(0, line.find(" value")));
  // Reviewing White keeps only moves 2 and 4, White's (3,3) and (5,3); each line is cut before "
  // value".
  EXPECT_EQ(moves, (std::vector<std::string>{"move 2 3 3", "move 4 5 3"}));
  EXPECT_NE(r.out.find("would name white book 2 in names.pos: Mistakes, game of tran.scr\n"),
            std::string::npos)
      << r.out;
}

TEST(Review, BadGamesGiveOneLineAndStatusOneAndWriteNothing) {
  const std::string save = ReadWholeFile(SavePath());
  std::string illegal = save;
  // Move 1's column (integer 130 + 64 N + 3 of the file, counted from 1) changed: the moves no
  // longer lead to the positions saved.
  const size_t column = 2 * (130 + 64 * static_cast<size_t>(kSavedMoves) + 2);
  // Setting 8 when the byte is 1, and 1 otherwise, always changes it.
  illegal[column] = static_cast<char>(illegal[column] == 1 ? 8 : 1);
  struct Case {
    const char* name;
    const char* option;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"cut short", "--save", save.substr(0, save.size() - 10), "cut short"},
      {"not a save", "--save", "hello", "not a saved game"},
      {"moves do not fit", "--save", illegal, "move 1 "},
      {"not a transcript", "--transcript", "hello\r\n", "not a transcript"},
      {"illegal move", "--transcript", reviewtest::TranscriptText({{4, 3}, {3, 3}, {8, 8}}),
       "move 3 (8,8) is not legal in the position reached"},
      {"missing", "--save", "", "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = WorkingFolder();
    const fs::path game = FreshDirectory("review-game") / "game";
    // The "missing" case writes no file, so the tool is given a path that does not exist.
    if (std::string(c.name) != "missing") WriteWholeFile(game, c.bytes);
    const auto before = Snapshot(dir);
    const ToolResult r = Review(std::string(c.option) + " " + game.string() + " --side B --learn 21 --dir " +
                                dir.string() + " --plot " + (dir / "chart.png").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // A single newline in stderr means the failure is reported in exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Neither the book, its backup, names.pos nor the plot may appear or change on failure.
    EXPECT_EQ(Snapshot(dir), before);
  }
}

TEST(Review, BadArgumentsGiveTheUsageLine) {
  const char* cases[] = {
      "--save x.sav",                              // no side
      "--save x.sav --transcript t.scr --side B",  // two games
      "--side B",                                  // no game
      "--save x.sav --side B --learn 22",          // books 1..21
      "--save x.sav --side B --plies 11",          // depth 2..10
      "--save x.sav --side B --threshold 0",       // a loss of 0 is no mistake
      "--save x.sav --side B --dry-run",           // nothing to learn
      "--save x.sav --side B --dir d",             // a folder for no book
      "--save x.sav --side B --plot chart.gif",    // a PNG only
  };
  for (const char* args : cases) {
    const ToolResult r = Review(args);
    // Status 2 is kept for bad arguments, apart from status 1 for bad games.
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage: kav5tool review"), std::string::npos) << args << ": " << r.err;
  }
}

TEST(Review, PlotHasOnePointPerMoveExactOnesLast) {
  const fs::path png = FreshDirectory("review-plot") / "game.png";
  const ToolResult r = Review("--save " + SavePath().string() + " --side B --plot " + png.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const test::PngPicture picture = test::ReadPngPicture(png);
  ASSERT_GE(picture.width, 320);
  ASSERT_GE(picture.height, 200);
  // Points are small squares in two colours inside the chart's frame: count the runs of columns
  // that hold one.
  constexpr uint32_t kEstimated = 0x55FFFF, kExact = 0xFFFF55;
  std::vector<uint32_t> runs;
  bool inRun = false;
  // Columns are scanned across the chart's frame; the first point colour found in a column, top to
  // bottom, stands for that column.
  for (int x = 73; x < 584; ++x) {
    uint32_t found = 0;
    for (int y = 30; y <= 284 && !found; ++y)
      if (picture.At(x, y) == kEstimated || picture.At(x, y) == kExact) found = picture.At(x, y);
    // A run starts at a column with a point after one without, and keeps the colour of its first
    // column.
    if (found && !inRun) runs.push_back(found);
    inRun = found != 0;
  }
  // One run per point, and the chart has one point per saved move.
  ASSERT_EQ(runs.size(), static_cast<size_t>(kSavedMoves));
  const auto firstExact = std::find(runs.begin(), runs.end(), kExact);
  ASSERT_NE(firstExact, runs.end());
  // Exact points come only at the end: the first is not the first point, and no estimated point
  // follows it.
  EXPECT_NE(firstExact, runs.begin());
  EXPECT_EQ(std::count(firstExact, runs.end(), kEstimated), 0);
  // Mistakes are ringed in red.
  EXPECT_NE(std::find(picture.rgb.begin(), picture.rgb.end(), 0xFF5555u), picture.rgb.end());
}

}  // namespace
}  // namespace kav5

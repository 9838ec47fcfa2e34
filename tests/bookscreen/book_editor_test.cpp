// The book editor through BookTools: MOVE, FORWARD, REVERSE, DELETE, NEW, leaving, and the table's
// limits, read back from the screen, the board on screen and the book file.
#include <gtest/gtest.h>

#include "books/book_screen.h"
#include "bookscreen_helpers.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;
using booktest::RunTools;
using booktest::ToolsRun;
using booktest::ToolsSetup;

// A black book (the human plays White): the root is the start position, Black to move.
const Board kRoot = StartBoard();
// The second position of the black book: the root after Black's (3,4) and White's (3,3), so the
// root's reply -34 leads here. A stored reply packs the square as row then column digits, with a
// negative sign for a Black move: -34 is Black on (3,4), and -13 further down is Black on (1,3).
const Board kSecond = After(kRoot, {{3, 4, Black}, {3, 3, White}});
// The third position: kSecond after Black's stored reply (5,6), the square of -56, and White's
// (6,6).
const Board kThird = After(kSecond, {{5, 6, Black}, {6, 6, White}});
// A sibling of kSecond that shares Black's reply (3,4) but has White answer on (3,5). It is used
// where a new position must replace an entry that has no reply.
const Board kOther = After(kRoot, {{3, 4, Black}, {3, 5, White}});

// Only blk1.pos is supplied, and every other setup field keeps its default. EditorArgs(1, 1) edits
// this file, while the white-book test below pairs EditorArgs(-1, 2) with wht2.pos.
ToolsSetup BlackBook(const std::vector<BookEntry>& entries) {
  ToolsSetup setup;
  setup.files = {{"blk1.pos", BookBytes(entries)}};
  return setup;
}

// Any key script passed in starts after the name prompt. A test can tell a script that never left
// the editor from one that did by checking run.scriptRanOut.
ToolsRun Edit(const ToolsSetup& setup, const std::string& keys) {
  // Every run first passes the name prompt with Enter.
  return RunTools(setup, "<Enter>" + keys, booktest::EditorArgs(1, 1));
}

// The panel's "Position #" number and the count of stored positions.
std::string Position(const ToolsRun& run, const std::string& screen) {
  // Both values are four cells wide, so a one-digit count reads " 1  " and a three-digit count
  // reads " 200".
  return run.Cells(screen, 5, 70, 4);
}
std::string Stored(const ToolsRun& run, const std::string& screen) {
  return run.Cells(screen, 13, 69, 4);
}

// EXPECT_EQ does not stop the test, so the entries are still returned when the count in record 1
// disagrees with the records written.
std::vector<BookEntry> Entries(const ToolsRun& run) {
  const LoadedBook book = run.Book("blk1.pos");
  EXPECT_EQ(book.announcedCount, book.table.count()) << "record 1 counts the records written";
  return book.table.entries;
}

// MOVE on a root without a reply asks for two squares: Black's reply, then White's answer. The
// cursor starts on (4,4), so Up picks (3,4) and Left then picks (3,3), which gives kSecond.
TEST(BookEditor, RootWithoutReplyAsksBothMovesAddsEntryTwoAndLeavingDropsIt) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, 0)}),
                            "<text start><F3><text reply><Up><Enter><text other><Left><Enter>"
                            "<text added><F2>");
  ASSERT_FALSE(run.scriptRanOut);
  EXPECT_EQ(Position(run, "start"), " 1  ");
  EXPECT_EQ(Stored(run, "start"), " 1  ");
  // No square has been chosen yet, so the cursor row on the panel shows 0.
  EXPECT_EQ(run.Cells("start", 8, 67, 8), "Row: 0  ");
  EXPECT_EQ(run.RowText("reply", 23), std::string(27, ' ') + "Enter Black's book move");
  EXPECT_EQ(run.RowText("other", 23), std::string(17, ' ') + "Enter White's move to get to new position");
  EXPECT_EQ(run.Cells("other", 8, 67, 9), "Row: 3   ");
  EXPECT_EQ(run.Cells("other", 9, 67, 9), "Col: 4   ");
  EXPECT_EQ(Position(run, "added"), " 2  ");
  EXPECT_EQ(Stored(run, "added"), " 2  ");
  EXPECT_EQ(run.RowText("added", 23), "");  // the prompt is cleared after the move
  EXPECT_EQ(run.ShownBoard(), kSecond);
  EXPECT_EQ(run.args.editFlag, 1);  // F2: back to the menu
  // The new entry has no reply yet, so F2 writes one entry fewer than the count shown.
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(kRoot, -34)}));
}

// F5 steps to entry 2, which is kSecond, and F3 plays its stored -56 at once. Down from the cursor
// on (5,6) gives (6,6), which gives kThird as entry 3. F1 clears both flags, and the file keeps
// only the two entries that have replies.
TEST(BookEditor, StoredReplyIsPlayedAtOnceAndF1WritesTheBookAndClearsTheFlag) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, -34), Entry(kSecond, -56)}),
                            "<F5><F3><text other><Down><Enter><text added><F1>");
  ASSERT_FALSE(run.scriptRanOut);
  // Entry 2's reply (5,6) is played without a question; only White's move is asked for.
  EXPECT_EQ(run.RowText("other", 23), std::string(17, ' ') + "Enter White's move to get to new position");
  EXPECT_EQ(Position(run, "added"), " 3  ");
  EXPECT_EQ(run.ShownBoard(), kThird);
  EXPECT_EQ(run.args.editFlag, 0);
  EXPECT_EQ(run.args.flashFlag, 0);
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(kRoot, -34), Entry(kSecond, -56)}));
}

// After the two moves, F6 steps back to the root, which now holds reply -34. F1 then saves it
// without adding a third entry.
TEST(BookEditor, ARepliedPositionIsWrittenOnF1) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, 0)}), "<F3><Up><Enter><Left><Enter><F6><F1>");
  EXPECT_EQ(run.args.editFlag, 0);
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(kRoot, -34)}));
}

// The root's -34 is played at once and Left picks White's (3,3). The result equals stored entry 2,
// so the editor moves to entry 2 and the count stays 3. On leaving, the reply-less kThird is not
// written.
TEST(BookEditor, AStoredPositionIsFoundAndNotAdded) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, -34), Entry(kSecond, -56), Entry(kThird, 0)}),
                            "<F3><Left><Enter><text found><F2>");
  EXPECT_EQ(Position(run, "found"), " 2  ");
  EXPECT_EQ(Stored(run, "found"), " 3  ");
  EXPECT_EQ(run.ShownBoard(), kSecond);
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(kRoot, -34), Entry(kSecond, -56)}));
}

// The editor matches positions exactly, with no symmetries, unlike BookLookup. A diagonal
// reflection of kSecond therefore becomes entry 3.
TEST(BookEditor, TheSamePositionReflectedIsANewEntry) {
  // (4,3) then (3,3) is the reflection of (3,4) then (3,3) in the main diagonal.
  const Board reflected = After(kRoot, {{4, 3, Black}, {3, 3, White}});
  const ToolsRun run =
      Edit(BlackBook({Entry(kRoot, 0), Entry(kSecond, -56)}), "<F3><Left><Enter><Up><Enter><text added><F2>");
  EXPECT_EQ(Position(run, "added"), " 3  ");
  EXPECT_EQ(run.ShownBoard(), reflected);
}

// The trailing entry 2 has no reply, so kOther takes its slot and the count stays 2. After F6 and
// F5, entry 2 still shows kOther.
TEST(BookEditor, ANewPositionOverwritesALastEntryWithoutReply) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, -34), Entry(kSecond, 0)}),
                            "<F3><Right><Enter><text added><F6><F5><text again><F2>");
  EXPECT_EQ(Position(run, "added"), " 2  ");
  EXPECT_EQ(Stored(run, "added"), " 2  ");
  EXPECT_EQ(Position(run, "again"), " 2  ");
  EXPECT_EQ(run.ShownBoard(), kOther);  // entry 2 now holds the new position
}

// F6 on entry 1 and F5 on the last entry leave the position unchanged. The panel shows entry 3's
// reply -12 as row 1, column 2.
TEST(BookEditor, ForwardAndReverseStopAtTheEnds) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, -34), Entry(kSecond, -56), Entry(kThird, -12)}),
                            "<F6><text first><F5><F5><text last><F5><text still><F6><text back><F2>");
  EXPECT_EQ(Position(run, "first"), " 1  ");
  EXPECT_EQ(Position(run, "last"), " 3  ");
  EXPECT_EQ(run.Cells("last", 8, 67, 6), "Row: 1");
  EXPECT_EQ(run.Cells("last", 9, 67, 6), "Col: 2");
  EXPECT_EQ(Position(run, "still"), " 3  ");
  EXPECT_EQ(Position(run, "back"), " 2  ");
  EXPECT_EQ(run.ShownBoard(), kSecond);
}

// The root is never deleted, so the book stays whole. Deleting the last entry shows the one before
// it. Deleting a middle entry shows the entry that moves up into its place.
TEST(BookEditor, DeleteWritesTheBookAtOnceAndShowsTheFollowingEntry) {
  const std::vector<BookEntry> book = {Entry(kRoot, -34), Entry(kSecond, -56), Entry(kThird, -12)};
  struct Case {
    const char* what;
    std::string keys;
    std::string position;
    Board shown;
    std::vector<BookEntry> file;
  } cases[] = {
      {"root", "<F4><text d>", " 1  ", kRoot, book},
      {"last", "<F5><F5><F4><text d>", " 2  ", kSecond, {book[0], book[1]}},
      {"middle", "<F5><F4><text d>", " 2  ", kThird, {book[0], book[2]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script ends without leaving, so the file shows what DELETE alone wrote.
    const ToolsRun run = Edit(BlackBook(book), c.keys);
    // No leaving key is pressed, so the script runs out and the file holds only what DELETE wrote.
    EXPECT_TRUE(run.scriptRanOut);
    EXPECT_EQ(Position(run, "d"), c.position);
    // This string form fits only counts of one digit, which holds for every case here.
    EXPECT_EQ(Stored(run, "d"), " " + std::to_string(c.file.size()) + "  ");
    EXPECT_EQ(run.ShownBoard(), c.shown);
    EXPECT_EQ(Entries(run), c.file);
  }
}

// The erase question is printed on row 23 from column 10. Answering N clears the prompt and
// returns to entry 1, and the book keeps all three entries.
TEST(BookEditor, NewAnsweredNoStillShowsEntryOne) {
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, -34), Entry(kSecond, -56), Entry(kThird, -12)}),
                            "<F5><F5><F7><text asked>N<Enter><text answered><F2>");
  EXPECT_EQ(run.Cells("asked", 23, 10, 45), "CAREFUL!  OPENING BOOK WILL BE ERASED (Y/N)? ");
  EXPECT_EQ(run.RowText("answered", 23), "");
  EXPECT_EQ(Position(run, "answered"), " 1  ");
  EXPECT_EQ(Stored(run, "answered"), " 3  ");
  EXPECT_EQ(run.ShownBoard(), kRoot);
  EXPECT_EQ(Entries(run).size(), 3u);
}

// Answering Y replaces the book with the first entry of borig.pos, which run.Book reads from the
// run directory. ASSERT_GE protects the entries[0] reads below.
TEST(BookEditor, NewAnsweredYesStartsFromTheTemplateRoot) {
  const ToolsRun run =
      Edit(BlackBook({Entry(kSecond, -56), Entry(kThird, -12)}), "<F5><F7>y<Enter><text answered><F2>");
  const LoadedBook seed = run.Book("borig.pos");
  ASSERT_GE(seed.table.count(), 1);
  EXPECT_EQ(Stored(run, "answered"), " 1  ");
  EXPECT_EQ(run.ShownBoard(), DecodeRows(seed.table.entries[0].rowCode));
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{seed.table.entries[0]}));
}

// The template is either removed from the setup or supplied as an empty file. In both cases NEW is
// refused with a message and both book entries survive.
TEST(BookEditor, NewWithoutATemplateIsRefusedAndKeepsTheBook) {
  for (const bool emptyTemplate : {false, true}) {
    SCOPED_TRACE(emptyTemplate ? "empty template" : "missing template");
    ToolsSetup setup = BlackBook({Entry(kSecond, -56), Entry(kThird, -12)});
    setup.without = {"borig.pos"};
    if (emptyTemplate) setup.files.emplace_back("borig.pos", "");
    const ToolsRun run = Edit(setup, "<F7>Y<Enter><text refused><F2>");
    EXPECT_TRUE(run.ScreenHas("refused", "No position in the template borig.pos: the book is unchanged"));
    EXPECT_EQ(Stored(run, "refused"), " 2  ");
    EXPECT_EQ(run.ShownBoard(), kSecond);
    EXPECT_EQ(Entries(run).size(), 2u);
    EXPECT_EQ(std::filesystem::exists(run.dir / "borig.pos"), emptyTemplate);  // never created
  }
}

// Each case leaves while a square is still asked for. F1 clears both flags, F2 sets editFlag to 1,
// and blk1.pos stays byte for byte as supplied.
TEST(BookEditor, F1OrF2WhileChoosingASquareLeavesWithoutWriting) {
  const std::string original = BookBytes({Entry(kRoot, 0)});
  struct Case {
    std::string keys;
    int16_t editFlag, flashFlag;
  } cases[] = {{"<F3><F1>", 0, 0}, {"<F3><Up><Enter><F2>", 1, 0}, {"<F3><Up><Enter><Left><F1>", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const ToolsRun run = Edit(BlackBook({Entry(kRoot, 0)}), c.keys);
    EXPECT_FALSE(run.scriptRanOut);
    EXPECT_EQ(run.args.editFlag, c.editFlag);
    EXPECT_EQ(run.args.flashFlag, c.flashFlag);
    EXPECT_EQ(run.File("blk1.pos"), original);
  }
}

// The cursor starts on the taken (4,4). After Black's (3,4) it is on a taken square again. Both
// refusals print ILLEGAL MOVE and store nothing, so the count stays 1.
TEST(BookEditor, RejectedMovesAreAskedForAgainAndNeverStored) {
  // (4,4) is taken and (3,4) is taken after Black's reply: both are refused and asked again.
  const ToolsRun run = Edit(BlackBook({Entry(kRoot, 0)}),
                            "<F3><Enter><text refused><Up><Enter><Enter><text refused2><Left><Enter>"
                            "<text added><F2>");
  EXPECT_EQ(run.RowText("refused", 23), "ILLEGAL MOVE");
  EXPECT_EQ(run.RowText("refused2", 23), "ILLEGAL MOVE");
  EXPECT_EQ(Stored(run, "refused2"), " 1  ");
  EXPECT_EQ(Position(run, "added"), " 2  ");
  EXPECT_EQ(run.ShownBoard(), kSecond);
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(kRoot, -34)}));
}

TEST(BookEditor, AColourWithoutMovesPassesAndABookColourWithoutMovesIsTold) {
  // Black's (1,3) takes White's only disc: White cannot move and passes, so the position after the
  // reply is added at once. In it Black has no move either, and MOVE says so.
  Board root;
  // A corner position with a single disc each: three Ups and one Left from (4,4) reach Black's
  // (1,3).
  root(1, 1) = Black;
  root(1, 2) = White;
  const ToolsRun run =
      Edit(BlackBook({Entry(root, 0)}), "<F3><Up><Up><Up><Left><Enter><text added><F3><text stuck><F2>");
  // The count stays 2 after the second MOVE, and only the root, now holding -13, is written,
  // because the new entry has no reply.
  EXPECT_EQ(Position(run, "added"), " 2  ");
  EXPECT_EQ(run.ShownBoard(), After(root, {{1, 3, Black}}));
  EXPECT_TRUE(run.ScreenHas("stuck", "Black has no legal move in this position"));
  EXPECT_EQ(Stored(run, "stuck"), " 2  ");
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{Entry(root, -13)}));
}

// A book of `count` entries: the root with reply (3,4), then distinct positions with replies.
std::vector<BookEntry> LongBook(int count) {
  // Each later entry sets rowCode[1] to its own index, so these entries differ from one another.
  // Their rows need not form a legal position.
  std::vector<BookEntry> entries = {Entry(kRoot, -34)};
  for (int i = 1; i < count; ++i) {
    BookEntry entry = Entry(kThird, -12);
    entry.rowCode[1] = static_cast<int16_t>(i);
    entries.push_back(entry);
  }
  return entries;
}

// After the played reply and White's (3,3), the new position would be entry 201. The editor
// refuses it, stays on entry 1 with the root board, and leaves the file equal to the 200 entries
// supplied.
TEST(BookEditor, AFullBookRefusesANewPositionAndLosesNothing) {
  const ToolsRun run = Edit(BlackBook(LongBook(200)), "<F3><Left><Enter><text full><F2>");
  EXPECT_TRUE(run.ScreenHas("full", "The book is full: no more than 200 positions can be stored"));
  EXPECT_EQ(Stored(run, "full"), " 200");
  EXPECT_EQ(Position(run, "full"), " 1  ");
  EXPECT_EQ(run.ShownBoard(), kRoot);
  EXPECT_EQ(Entries(run), LongBook(200));
}

// A book of 230 entries is cut to its first 200 entries both on screen and in the written file.
TEST(BookEditor, ALongerBookIsReadUpToTheTableAndSaysSoBeforeWriting) {
  ToolsSetup setup;
  setup.files = {{"blk1.pos", BookBytes(LongBook(230))}};
  const ToolsRun run = Edit(setup, "<text start><F2>");
  EXPECT_TRUE(run.ScreenHas("start", "This book holds 230 positions: only the first 200 will be kept"));
  EXPECT_EQ(Stored(run, "start"), " 200");
  EXPECT_EQ(Entries(run), LongBook(200));
}

// A missing book starts from the template's first entry and is written with that one entry.
// Without the template too, the count is 0 and MOVE only reports that there is no position to play
// from. No blk1.pos is created.
TEST(BookEditor, AnEmptyBookStartsFromTheTemplateRoot) {
  ToolsSetup missing;
  missing.without = {"blk1.pos"};  // the supplied book 1 left out
  const ToolsRun run = Edit(missing, "<text start><F2>");
  const LoadedBook seed = run.Book("borig.pos");
  ASSERT_GE(seed.table.count(), 1);
  EXPECT_EQ(Stored(run, "start"), " 1  ");
  EXPECT_EQ(run.ShownBoard(), DecodeRows(seed.table.entries[0].rowCode));
  EXPECT_EQ(Entries(run), (std::vector<BookEntry>{seed.table.entries[0]}));

  // Without a template too, the board is empty, nothing can be played and nothing is written.
  ToolsSetup bare;
  bare.without = {"borig.pos", "blk1.pos"};
  const ToolsRun empty = Edit(bare, "<text start><F3><text move><F2>");
  EXPECT_EQ(Stored(empty, "start"), " 0  ");
  EXPECT_EQ(empty.ShownBoard(), Board{});
  EXPECT_TRUE(empty.ScreenHas("move", "This book has no position to play from"));
  EXPECT_FALSE(std::filesystem::exists(empty.dir / "blk1.pos"));
}

// A white book in CGA: the cursor on (4,4) goes Up and Left to White's reply (3,3), which is
// stored as a positive 33. Down then picks Black's (4,3).
TEST(BookEditor, WhiteBookInCga) {
  // A white book (the human plays Black): its root is after Black's first move.
  const Board root = After(kRoot, {{3, 4, Black}});
  ToolsSetup setup;
  setup.cga = true;
  setup.files = {{"wht2.pos", BookBytes({Entry(root, 0)})}};
  const ToolsRun run = RunTools(setup,
                                "<Enter><text start><F3><text reply><Up><Left><Enter><text other>"
                                "<Down><Enter><text added><F2>",
                                booktest::EditorArgs(-1, 2));
  // While a square is asked for, the footer on row 25 is blanked. Once the new position is added,
  // the footer comes back unchanged.
  EXPECT_EQ(run.RowText("start", 25),
            " ▌F1: DOS▐ F2: MENU▐ F3: MOVE▐ F4: DELETE▐ F5: FORWARD▐ F6: REVERSE▐ F7: NEW▐");
  const char* label[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌ COMPUTER'S  ▐", "▌   OPENING   ▐", "▌    BOOK     ▐",
                         "▌             ▐", "▌    WHITE    ▐", "▌  RESPONSES  ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"};
  // The side label fills rows 12 to 19 in columns 1 to 15 and names White's responses, because
  // this is a white book.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(run.Cells("start", 12 + i, 1, 15), label[i]) << i;
  EXPECT_EQ(run.Cells("start", 2, 2, 13), "▄▄▄▄▄▄▄▄▄▄▄▄▄");
  EXPECT_EQ(run.RowText("reply", 23), std::string(27, ' ') + "Enter White's book move");
  EXPECT_EQ(run.RowText("reply", 25), "");
  EXPECT_EQ(run.RowText("other", 23), std::string(17, ' ') + "Enter Black's move to get to new position");
  EXPECT_EQ(Position(run, "added"), " 2  ");
  EXPECT_EQ(run.RowText("added", 25), run.RowText("start", 25));
  EXPECT_EQ(run.ShownBoard(), After(root, {{3, 3, White}, {4, 3, Black}}));
  const LoadedBook book = run.Book("wht2.pos");
  EXPECT_EQ(book.table.entries, (std::vector<BookEntry>{Entry(root, 33)}));
}

}  // namespace
}  // namespace kav5

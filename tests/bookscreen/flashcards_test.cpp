// The flashcard test through BookTools. Cards come in random orientations; with a fixed seed the
// sequence is fixed, and a test first runs the keys up to a question (the script then runs out
// while the square is asked for) to see which card and orientation the board shows, then answers.
#include <gtest/gtest.h>

#include <optional>

#include "books/book_screen.h"
#include "books/flashcard_test.h"
#include "bookscreen_helpers.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;
using booktest::RunTools;
using booktest::ToolsRun;
using booktest::ToolsSetup;

// A black book. Entries 1 and 2 are never cards; kCard (reply (3,4)) and kCard2 (reply (6,5)) are.
const Board kRoot = StartBoard();
const Board kSecond = After(kRoot, {{3, 4, Black}, {3, 3, White}});
const Board kCard = After(kRoot, {{5, 6, Black}, {4, 6, White}});
const Board kCard2 = After(kSecond, {{5, 6, Black}, {6, 6, White}});

struct Orientation {
  int swapAxes = 1, mirror = 0;
  bool operator==(const Orientation&) const = default;
};
constexpr Orientation kOrientations[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
constexpr Orientation kHalfTurn{1, 1};

Board Oriented(const Board& stored, Orientation o) {
  Board shown;
  for (int i = 1; i <= 8; ++i) {
    for (int j = 1; j <= 8; ++j) {
      const Square s =
          OrientSquare(Square{static_cast<int16_t>(i), static_cast<int16_t>(j)}, o.swapAxes, o.mirror);
      shown(i, j) = stored(s.row, s.column);
    }
  }
  return shown;
}

Square Shown(Square stored, Orientation o) {
  return OrientSquare(stored, o.swapAxes, o.mirror);
}

struct Card {
  int index;  // into the cards given
  Orientation orientation;
};

// Which of `cards` the board shows, and how it is turned.
std::optional<Card> Identify(const Board& shown, const std::vector<Board>& cards) {
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    for (const Orientation o : kOrientations) {
      if (Oriented(cards[static_cast<std::size_t>(i)], o) == shown) return Card{i, o};
    }
  }
  return std::nullopt;
}

ToolsSetup Book(const std::vector<BookEntry>& entries, int seed) {
  ToolsSetup setup;
  setup.files = {{"blk1.pos", BookBytes(entries)}};
  setup.seed = seed;
  return setup;
}

// The card asked after `keys` (the name prompt's Enter comes first).
Card Probe(const ToolsSetup& setup, const std::string& keys, const std::vector<Board>& cards) {
  const ToolsRun run = RunTools(setup, "<Enter>" + keys, booktest::FlashcardArgs(1, 1));
  EXPECT_TRUE(run.scriptRanOut) << "the probe should end while a square is asked for";
  const std::optional<Card> card = Identify(run.ShownBoard(), cards);
  EXPECT_TRUE(card.has_value()) << "the board shows none of the cards";
  return card.value_or(Card{0, {}});
}

const std::string kToCorner = "<Up><Up><Up><Left><Left><Left><Enter>";  // (4,4) -> (1,1)

TEST(Flashcards, EntriesOneToFiveMakeAPackOfThree) {
  const ToolsSetup setup = Book({Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, -34),
                                 Entry(kCard2, -65), Entry(Oriented(kCard, {0, 0}), -43)},
                                1);
  // (1,1) is the book's reply in no orientation of any card: a wrong answer.
  const ToolsRun run = RunTools(setup, "<Enter><text asked>" + kToCorner + "<text answered><F2>",
                                booktest::FlashcardArgs(1, 1));
  ASSERT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.RowText("asked", 23), std::string(27, ' ') + "Enter Black's best move");
  EXPECT_EQ(run.RowText("answered", 23), std::string(24, ' ') + "Your last answer was INCORRECT");
  EXPECT_EQ(run.Cells("answered", 4, 67, 9), "Right: 0 ");
  EXPECT_EQ(run.Cells("answered", 7, 67, 9), "Wrong: 1 ");
  EXPECT_EQ(run.Cells("answered", 10, 67, 9), "Positions");
  EXPECT_EQ(run.Cells("answered", 11, 67, 9), "Remaining");
  EXPECT_EQ(run.Cells("answered", 12, 69, 5), " 3   ");
  EXPECT_EQ(run.args.flashFlag, 1);
}

TEST(Flashcards, HalfTurnedCardIsAnsweredInStoredCoordinatesAndTheMoveIsPlayedThere) {
  const std::vector<Board> cards = {kCard, kCard2};
  const std::vector<BookEntry> entries = {Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, -34),
                                          Entry(kCard2, -65)};
  // The first seed whose first card is kCard turned half round.
  int seed = 0;
  for (int candidate = 1; candidate <= 200 && seed == 0; ++candidate) {
    const Card card = Probe(Book(entries, candidate), "", cards);
    if (card.index == 0 && card.orientation == kHalfTurn) seed = candidate;
  }
  ASSERT_NE(seed, 0);

  // The stored reply (3,4) stands on (6,5) of the half-turned board: from (4,4) down 2, right 1.
  const ToolsRun run = RunTools(Book(entries, seed), "<Enter><Down><Down><Right><Enter><text right><F1>",
                                booktest::FlashcardArgs(1, 1));
  ASSERT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.RowText("right", 23), std::string(27, ' ') + "Your last answer was CORRECT");
  EXPECT_EQ(run.Cells("right", 4, 67, 9), "Right: 1 ");
  EXPECT_EQ(run.Cells("right", 12, 69, 5), " 1   ");
  EXPECT_EQ(run.ShownBoard(), Oriented(After(kCard, {{3, 4, Black}}), kHalfTurn));
  EXPECT_EQ(run.args.flashFlag, 0);
}

TEST(Flashcards, WrongAnswersKeepTheCardAndTheTestEndsWhenEveryCardWasRight) {
  const std::vector<BookEntry> entries = {Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, -34)};
  for (const bool toDos : {false, true}) {
    SCOPED_TRACE(toDos ? "F1" : "F2");
    const ToolsSetup setup = Book(entries, 7);
    // A wrong answer, then the same card again: answer it right from where the book's move of the
    // first showing left the cursor.
    const Card first = Probe(setup, "", {kCard});
    const Card second = Probe(setup, kToCorner + "<F3>", {kCard});
    const Square cursor = Shown(Square{3, 4}, first.orientation);
    const Square target = Shown(Square{3, 4}, second.orientation);
    const std::string keys = "<Enter>" + kToCorner + "<text wrong><F3>" +
                             booktest::KeysToSquare(cursor.row, cursor.column, target.row, target.column) +
                             "<Enter><F3><text done>" + (toDos ? "<F1>" : "<F2>");
    const ToolsRun run = RunTools(setup, keys, booktest::FlashcardArgs(1, 1));
    ASSERT_FALSE(run.scriptRanOut);
    EXPECT_EQ(run.Cells("wrong", 12, 69, 5), " 1   ");
    EXPECT_EQ(run.RowText("done", 23),
              std::string(18, ' ') + "Test completed, all positions answered correctly");
    // The panel still shows the answer before the last one; the F3 item is gone.
    EXPECT_EQ(run.Cells("done", 4, 67, 9), "Right: 0 ");
    EXPECT_EQ(run.Cells("done", 7, 67, 9), "Wrong: 1 ");
    EXPECT_EQ(run.Cells("done", 12, 69, 5), " 1   ");
    EXPECT_EQ(run.Cells("done", 25, 48, 28), std::string(28, ' '));
    EXPECT_EQ(run.args.flashFlag, toDos ? 0 : 1);
    EXPECT_EQ(run.File("blk1.pos"), BookBytes(entries));  // the test writes nothing
  }
}

TEST(Flashcards, ABookWithoutCardsSaysSoAndWaitsForF1OrF2) {
  const ToolsRun run = RunTools(Book({Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, 0)}, 1),
                                "<Enter><text empty><F3><Enter><F2>", booktest::FlashcardArgs(1, 1));
  EXPECT_FALSE(run.scriptRanOut);
  EXPECT_TRUE(run.ScreenHas("empty", "This book has no flashcards"));
  EXPECT_EQ(run.ShownBoard(), kRoot);
  EXPECT_EQ(run.args.flashFlag, 1);

  // A book that does not exist shows an empty board, and is not created.
  ToolsSetup withoutBook;
  withoutBook.without = {"blk4.pos"};  // the supplied book 4 left out
  const ToolsRun missing = RunTools(withoutBook, "<Enter><F1>", booktest::FlashcardArgs(1, 4));
  EXPECT_EQ(missing.ShownBoard(), Board{});
  EXPECT_EQ(missing.args.flashFlag, 0);
  EXPECT_FALSE(std::filesystem::exists(missing.dir / "blk4.pos"));
}

TEST(Flashcards, F1OrF2WhileAnsweringLeaves) {
  const std::vector<BookEntry> entries = {Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, -34)};
  for (const auto& [key, flag] : {std::pair<std::string, int16_t>{"<F1>", 0}, {"<F2>", 1}}) {
    const ToolsRun run = RunTools(Book(entries, 3), "<Enter><Up>" + key, booktest::FlashcardArgs(1, 1));
    EXPECT_FALSE(run.scriptRanOut) << key;
    EXPECT_EQ(run.args.flashFlag, flag) << key;
    EXPECT_EQ(run.args.editFlag, 0) << key;
  }
}

TEST(Flashcards, CgaFooterAndWhiteBook) {
  // A white book (the human plays Black): White's replies; the CGA footer on line 25.
  const Board root = After(kRoot, {{3, 4, Black}});
  ToolsSetup setup;
  setup.cga = true;
  setup.files = {{"wht1.pos", BookBytes({Entry(root, 33), Entry(kSecond, 0),
                                         Entry(After(root, {{3, 3, White}, {4, 3, Black}}), 35)})}};
  const ToolsRun run = RunTools(setup, "<Enter><text asked>" + kToCorner + "<text answered><F2>",
                                booktest::FlashcardArgs(-1, 1));
  ASSERT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.RowText("asked", 23), std::string(27, ' ') + "Enter White's best move");
  EXPECT_EQ(run.RowText("asked", 25), "      ▌ F1 = QUIT TO DOS ▐  F2 = QUIT TO MENU ▐");
  EXPECT_EQ(run.RowText("answered", 25),
            "      ▌ F1 = QUIT TO DOS ▐  F2 = QUIT TO MENU ▐  F3 = NEXT FLASHCARD ▐");
  EXPECT_EQ(run.Cells("answered", 12, 69, 5), " 1   ");
}

}  // namespace
}  // namespace kav5

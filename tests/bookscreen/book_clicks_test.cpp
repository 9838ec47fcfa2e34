// Clicks on the book screen, in EGA and CGA: each run of clicks is checked against the run of the
// keys it stands for, by the book file, the flags, the text on screen and the board on screen.
// The click runs also click on things that stand for nothing (gaps between key caps, beside the
// board, a footer that has been blanked), which must change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/book_footer.h"
#include "bookscreen_helpers.h"
#include "platform/files.h"
#include "platform/picture_file.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;
using booktest::RunTools;
using booktest::ToolsRun;
using booktest::ToolsSetup;

const Board kRoot = StartBoard();
const Board kSecond = After(kRoot, {{3, 4, Black}, {3, 3, White}});
const Board kCard = After(kRoot, {{5, 6, Black}, {4, 6, White}});
const Board kCard2 = After(kSecond, {{5, 6, Black}, {6, 6, White}});

// The characters of a footer line, one string per text column.
std::vector<std::string> Columns(std::string_view line) {
  std::vector<std::string> columns;
  for (const char ch : line) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) {
      columns.back() += ch;
    } else {
      columns.emplace_back(1, ch);
    }
  }
  return columns;
}

// Where an item of a footer shows on row 25: its cap's first and its meaning's last column.
struct ItemSpan {
  int cap, last;
};
ItemSpan SpanOf(const BookFooter& footer, const BookFooterItem& item, bool cga) {
  if (!cga) return {item.column, LastColumn(item)};
  const std::vector<std::string> columns = Columns(footer.cgaLine);
  const std::string name = "F" + std::to_string(item.key);
  for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
    if (columns[c] + columns[c + 1] != name) continue;
    std::size_t last = c;
    while (last + 1 < columns.size() && columns[last + 1].size() == 1) ++last;  // up to the bar
    return {static_cast<int>(c) + 1, static_cast<int>(last) + 1};
  }
  ADD_FAILURE() << name << " is not in the footer line";
  return {0, 0};
}

TEST(BookFooterKeyAt, CapsAndMeaningsPressTheirKeyGapsAndBarsNothing) {
  for (const BookFooter* footer : {&kEditorFooter, &kFlashcardFooter}) {
    for (const bool cga : {false, true}) {
      SCOPED_TRACE(std::string(footer->picture) + (cga ? " CGA" : " EGA"));
      for (const BookFooterItem& item : footer->items) {
        const ItemSpan span = SpanOf(*footer, item, cga);
        for (int column = span.cap; column <= span.last; ++column) {
          EXPECT_EQ(BookFooterKeyAt(*footer, cga, column), item.key) << "column " << column;
        }
        if (!cga) {
          EXPECT_EQ(BookFooterKeyAt(*footer, cga, span.cap - 1), std::nullopt) << "before F" << item.key;
          EXPECT_EQ(BookFooterKeyAt(*footer, cga, span.last + 1), std::nullopt) << "after F" << item.key;
        }
      }
      const std::vector<std::string> columns = Columns(footer->cgaLine);
      for (int column = 1; column <= 81; ++column) {
        const std::size_t i = static_cast<std::size_t>(column - 1);
        const bool barOrBeyond = i >= columns.size() || columns[i].size() > 1;
        if (cga && barOrBeyond) {
          EXPECT_EQ(BookFooterKeyAt(*footer, cga, column), std::nullopt) << column;
        }
      }
      EXPECT_EQ(BookFooterKeyAt(*footer, cga, 1), std::nullopt);
    }
  }
}

// The supplied footer pictures show every key where the click map expects it: a light grey cap
// (attribute 7) over the cap's four columns and cyan letters (attribute 4) over the meaning.
TEST(BookFooterKeyAt, TheFooterPicturesShowEveryKeyWhereTheMapHasIt) {
  for (const BookFooter* footer : {&kEditorFooter, &kFlashcardFooter}) {
    SCOPED_TRACE(footer->picture);
    const Sprite picture = ReadPictureFile(Files(KAV5_DATA_DIR), footer->picture);
    ASSERT_EQ(picture.width, footer->columns * 8);
    const auto count = [&](int first_column, int last_column, uint8_t attribute) {
      int n = 0;
      for (int y = 0; y < picture.height; ++y) {
        for (int x = (first_column - footer->firstColumn) * 8;
             x < (last_column - footer->firstColumn + 1) * 8; ++x)
          n += picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == attribute;
      }
      return n;
    };
    for (const BookFooterItem& item : footer->items) {
      EXPECT_GT(count(item.column, item.column + 3, 7), 32 * 7) << "F" << item.key;
      EXPECT_GT(count(item.column + 4, LastColumn(item), 4), 20) << "F" << item.key;
    }
  }
}

class BookClicks : public ::testing::TestWithParam<bool> {
 protected:
  bool Cga() const { return GetParam(); }
  int CellHeight() const { return Cga() ? 8 : 14; }
  static std::string ClickAt(int x, int y) {
    return "<Click " + std::to_string(x) + " " + std::to_string(y) + ">";
  }
  // The middle of text cell (row, column).
  std::string Cell(int row, int column) const {
    return ClickAt(8 * column - 4, CellHeight() * row - CellHeight() / 2);
  }
  // A corner pixel of square (row, column): 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  std::string SquareCorner(int row, int column, int corner) const {
    const int height = Cga() ? 20 : 35;
    const int x = 80 + 46 * column + (corner % 2 == 1 ? 45 : 0);
    const int y = -15 + height * row + (corner >= 2 ? height - 1 : 0);
    return ClickAt(x, y);
  }
  // The cap (the "F" of it) or the last column of the meaning of a footer key.
  std::string Cap(const BookFooter& footer, int key) const {
    return Cell(25, SpanOf(footer, footer.items[static_cast<std::size_t>(key - 1)], Cga()).cap + 1);
  }
  std::string Meaning(const BookFooter& footer, int key) const {
    return Cell(25, SpanOf(footer, footer.items[static_cast<std::size_t>(key - 1)], Cga()).last);
  }
  // The gap just before a key's cap in EGA; in CGA the bar before it.
  std::string GapBefore(const BookFooter& footer, int key) const {
    int column = SpanOf(footer, footer.items[static_cast<std::size_t>(key - 1)], Cga()).cap - 1;
    if (Cga()) {
      const std::vector<std::string> columns = Columns(footer.cgaLine);
      while (column > 1 && columns[static_cast<std::size_t>(column - 1)].size() == 1) --column;
    }
    return Cell(25, column);
  }
  // Beside the board, on the side panel and on the board's frame.
  std::string Beside() const { return ClickAt(20, 60) + ClickAt(600, 120) + ClickAt(125, Cga() ? 4 : 19); }

  ToolsSetup Setup(const std::vector<BookEntry>& entries, int seed = 1) const {
    ToolsSetup setup;
    setup.files = {{"blk1.pos", BookBytes(entries)}};
    setup.cga = Cga();
    setup.seed = seed;
    return setup;
  }

  // Runs the keys and the clicks from the same setup and checks that they end the same way.
  void ExpectSame(const ToolsSetup& setup, const BookToolsArgs& args, const std::string& keys,
                  const std::string& clicks) {
    const ToolsRun byKeys = RunTools(setup, keys, args);
    const ToolsRun byClicks = RunTools(setup, clicks, args);
    EXPECT_FALSE(byKeys.scriptRanOut);
    EXPECT_EQ(byClicks.scriptRanOut, byKeys.scriptRanOut);
    EXPECT_EQ(byClicks.args.editFlag, byKeys.args.editFlag);
    EXPECT_EQ(byClicks.args.flashFlag, byKeys.args.flashFlag);
    EXPECT_EQ(byClicks.File("blk1.pos"), byKeys.File("blk1.pos"));
    EXPECT_EQ(byClicks.File("names.pos"), byKeys.File("names.pos"));
    EXPECT_EQ(byClicks.Screen(), byKeys.Screen());
    EXPECT_EQ(byClicks.ShownBoard(), byKeys.ShownBoard());
  }
};

TEST_P(BookClicks, NamePromptEndsOnAClickOnItsLineOnly) {
  const std::vector<BookEntry> book = {Entry(kRoot, 0)};
  // Clicks on the board, the row below and the footer do nothing while the name is asked for.
  const std::string elsewhere = SquareCorner(4, 4, 0) + Cell(24, 3) + Cell(25, 5);
  const struct {
    const char* name;
    std::string keys, clicks;
  } cases[] = {
      {"on the prompt", "<Enter><F2>", elsewhere + Cell(23, 3) + "<F2>"},
      {"on the name shown", "Ab<Enter><F2>", "A" + elsewhere + "b" + Cell(23, 40) + "<F2>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(Setup(book), booktest::EditorArgs(1, 1), c.keys, c.clicks);
  }
}

TEST_P(BookClicks, EditorCommandsAndSquaresByClicks) {
  const std::vector<BookEntry> rootOnly = {Entry(kRoot, 0)};
  const std::vector<BookEntry> three = {Entry(kRoot, -34), Entry(kSecond, -56),
                                        Entry(After(kSecond, {{5, 6, Black}, {6, 6, White}}), 0)};
  const BookFooter& f = kEditorFooter;
  const struct {
    const char* name;
    std::vector<BookEntry> book;
    std::string keys, clicks;
  } cases[] = {
      // MOVE: the reply (3,4) by its top-left pixel, White's (3,3) by its bottom-right one; the
      // blanked footer does nothing while a square is asked for, where F1 and F2 keys would leave.
      {"move, forward, reverse, menu", rootOnly, "<F3><Up><Enter><Left><Enter><F5><F6><F2>",
       GapBefore(f, 3) + Beside() + Cap(f, 3) + Cap(f, 1) + Meaning(f, 2) + SquareCorner(3, 4, 0) +
           Cap(f, 1) + SquareCorner(3, 3, 3) + Meaning(f, 5) + Cap(f, 6) + GapBefore(f, 2) + Meaning(f, 2)},
      {"delete and to DOS", three, "<F5><F4><F1>", Cap(f, 5) + Meaning(f, 4) + Cap(f, 1)},
      {"forward to the end, reverse", three, "<F5><F5><F5><F6><F2>",
       Cap(f, 5) + Cap(f, 5) + Meaning(f, 5) + GapBefore(f, 6) + Cap(f, 6) + Cap(f, 2)},
      // NEW: the Y or the N of its question, or Enter by a click on the question.
      {"new, yes", three, "<F5><F7>Y<Enter><F2>", Cap(f, 5) + Cap(f, 7) + Cell(23, 10 + 39) + Cap(f, 2)},
      {"new, no", three, "<F5><F7>N<Enter><F2>", Cap(f, 5) + Meaning(f, 7) + Cell(23, 10 + 41) + Cap(f, 2)},
      {"new, enter", three, "<F5><F7><Enter><F2>",
       Cap(f, 5) + Cap(f, 7) + Cell(22, 12) + SquareCorner(1, 1, 0) + Cell(23, 12) + Cap(f, 2)},
      // A stored reply is played at once and the cursor stands on it; then White's (3,5).
      {"stored reply, then a square", three, "<F3><Right><Enter><F2>",
       Cap(f, 3) + SquareCorner(3, 5, 1) + Meaning(f, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(Setup(c.book), booktest::EditorArgs(1, 1), "<Enter>" + c.keys, Cell(23, 1) + c.clicks);
  }
}

TEST_P(BookClicks, FlashcardAnswersAndFooterByClicks) {
  const std::vector<BookEntry> book = {Entry(kRoot, -34), Entry(kSecond, -56), Entry(kCard, -34),
                                       Entry(kCard2, -65)};
  const BookFooter& f = kFlashcardFooter;
  const struct {
    const char* name;
    std::string keys, clicks;
  } cases[] = {
      // The first card is asked at once; its answer on a corner of (1,1) (wrong in every
      // orientation), the F3 cap (blanked while the question is open) does nothing then.
      {"answer, next card, menu", "<Up><Up><Up><Left><Left><Left><Enter><F3><F2>",
       Cap(f, 3) + Beside() + SquareCorner(1, 1, 2) + GapBefore(f, 3) + Meaning(f, 3) + Meaning(f, 2)},
      {"to DOS while a square is asked for", "<F1>", Meaning(f, 1)},
      {"to the menu while a square is asked for", "<F2>", Cap(f, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(Setup(book), booktest::FlashcardArgs(1, 1), "<Enter>" + c.keys, Cell(23, 1) + c.clicks);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BookClicks, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "Cga" : "Ega"; });

}  // namespace
}  // namespace kav5

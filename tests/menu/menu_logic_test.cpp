// The menu's rules without a screen: the movement table, the choices, executing and help lines.
#include "menu/menu_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_layout.h"

namespace kav5 {
namespace {

// X stands for kNoMove so the tables stay aligned; a cell holding X means MenuMove must report
// that the key does nothing from that item in that direction.
constexpr int X = kNoMove;
// The four arrow keys, iterated by every exhaustive test below so each item is tried with each
// key.
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// Targets with neither the editor/flashcards chosen nor MASTER checked.
struct PlainRow {
  // One row per menu item: the item and where each arrow leads when no condition holds. Book items
  // 101..121 form a grid of seven rows of three: Left and Right step by one, Up and Down by three,
  // the top row goes Up to 28 and the bottom row Down to nothing.
  int item, up, down, left, right;
};
// clang-format off
constexpr PlainRow kPlainMoves[] = {
    {1, X, 2, X, 4},         {2, 1, 3, X, 5},         {3, 2, 27, X, 26},
    {4, X, 24, 1, 6},        {24, 4, 5, 1, 6},        {5, 24, 25, 2, 7},
    {25, 5, 26, 2, 7},       {26, 25, 27, 3, 8},      {6, X, 7, 4, X},
    {7, 6, 8, 5, X},         {8, 7, 27, 26, X},       {9, 26, 10, 106, 14},
    {10, 9, 11, 109, 14},    {11, 10, 12, 112, 15},   {12, 11, 13, 115, 15},
    {13, 12, 23, 118, 15},   {23, 13, X, 121, X},     {14, 8, 15, 9, X},
    {15, 14, X, 11, X},      {27, 3, 28, X, X},       {28, 27, 101, X, X},
    {101, 28, 104, X, 102},  {102, 28, 105, 101, 103}, {103, 28, 106, 102, X},
    {104, 101, 107, X, 105}, {105, 102, 108, 104, 106}, {106, 103, 109, 105, X},
    {107, 104, 110, X, 108}, {108, 105, 111, 107, 109}, {109, 106, 112, 108, X},
    {110, 107, 113, X, 111}, {111, 108, 114, 110, 112}, {112, 109, 115, 111, X},
    {113, 110, 116, X, 114}, {114, 111, 117, 113, 115}, {115, 112, 118, 114, X},
    {116, 113, 119, X, 117}, {117, 114, 120, 116, 118}, {118, 115, 121, 117, X},
    {119, 116, X, X, 120},   {120, 117, X, 119, 121},  {121, 118, X, 120, X},
};

// Entries that depend on the conditions: the target with neither, with E/F only, with M only and
// with both.
struct ConditionalRow {
  int item;
  Direction direction;
  // The four targets are picked by (editOrFlash, master): plain for (false, false), editOrFlash
  // for (true, false), master for (false, true) and both for (true, true).
  int plain, editOrFlash, master, both;
};
// Only the (item, direction) pairs listed here change with the conditions; every other pair must
// give its plain target under all four combinations. Example: 26 Down gives 27 plainly, book 1
// (101) with the editor or flashcards, and 9 with MASTER whether or not E/F is also chosen.
constexpr ConditionalRow kConditionalMoves[] = {
    {3, Direction::Down, 27, 101, 27, 101},
    {4, Direction::Left, 1, X, 1, X},
    {24, Direction::Left, 1, X, 1, X},
    {5, Direction::Left, 2, X, 2, X},
    {25, Direction::Left, 2, X, 2, X},
    {26, Direction::Left, 3, X, 3, X},
    {26, Direction::Down, 27, 101, 9, 9},
    {8, Direction::Down, 27, 101, 14, 14},
    {27, Direction::Up, 3, 26, 3, 26},
    {27, Direction::Right, X, X, 9, 9},
    {28, Direction::Right, X, X, 9, 9},
    {101, Direction::Up, 28, 26, 28, 26},
    {102, Direction::Up, 28, 26, 28, 26},
    {103, Direction::Up, 28, 26, 28, 26},
    {103, Direction::Right, X, X, 9, 9},
    {106, Direction::Right, X, X, 9, 9},
    {109, Direction::Right, X, X, 10, 10},
    {112, Direction::Right, X, X, 11, 11},
    {115, Direction::Right, X, X, 12, 12},
    {118, Direction::Right, X, X, 13, 13},
    {121, Direction::Right, X, X, 23, 23},
};
// clang-format on

int PlainTarget(const PlainRow& row, Direction direction) {
  // Selects the PlainRow column that matches the arrow key.
  switch (direction) {
    case Direction::Up:
      return row.up;
    case Direction::Down:
      return row.down;
    case Direction::Left:
      return row.left;
    case Direction::Right:
      return row.right;
  }
  // Reached only for a Direction value outside the four enumerators; the test then expects no
  // move.
  return X;
}

// Linear search returning the first matching row, or nullptr when the pair does not depend on the
// conditions, in which case the caller keeps the plain target.
const ConditionalRow* FindConditional(int item, Direction direction) {
  for (const ConditionalRow& row : kConditionalMoves) {
    if (row.item == item && row.direction == direction) return &row;
  }
  return nullptr;
}

// Checks every item in kPlainMoves with every arrow key under all four combinations of the two
// conditions.
TEST(MenuMove, EveryItemDirectionAndCondition) {
  for (const PlainRow& row : kPlainMoves) {
    for (const Direction direction : kDirections) {
      for (const bool editOrFlash : {false, true}) {
        for (const bool master : {false, true}) {
          int expected = PlainTarget(row, direction);
          if (const ConditionalRow* conditional = FindConditional(row.item, direction)) {
            // Cross-checks the two tables: a conditional row's plain column must equal the plain
            // table's entry, so they cannot silently disagree; ASSERT stops at the first mismatch.
            ASSERT_EQ(conditional->plain, expected) << "item " << row.item;
            // Example: item 8, Down, editOrFlash true, master false takes
            // conditional->editOrFlash, so MenuMove must return 101.
            expected = editOrFlash ? (master ? conditional->both : conditional->editOrFlash)
                                   : (master ? conditional->master : conditional->plain);
          }
          EXPECT_EQ(MenuMove(row.item, direction, editOrFlash, master), expected)
              << "item " << row.item << " direction " << static_cast<int>(direction) << " E/F " << editOrFlash
              << " M " << master;
        }
      }
    }
  }
}

// Checks both directions of coverage: each item AllMenuItems reports has a plain row, and numbers
// off the menu give kNoMove even with both conditions set.
TEST(MenuMove, TableCoversEveryItemAndNothingElse) {
  for (const int item : AllMenuItems()) {
    bool found = false;
    // Once a row matches, found stays true through the short-circuit.
    for (const PlainRow& row : kPlainMoves) found = found || row.item == item;
    EXPECT_TRUE(found) << "item " << item;
  }
  // 16..22 and 29..100 are gaps in the item numbering, probed at their ends; 0 and 122 lie just
  // outside the whole range.
  for (const int stranger : {0, 16, 22, 29, 100, 122}) {
    for (const Direction direction : kDirections) {
      EXPECT_EQ(MenuMove(stranger, direction, true, true), kNoMove);
    }
  }
}

// Every real movement target must have a layout, so the screen can always draw the highlight where
// a key lands.
TEST(MenuMove, EveryTargetIsAnItemWithALayout) {
  for (const PlainRow& row : kPlainMoves) {
    for (const Direction direction : kDirections) {
      for (const bool editOrFlash : {false, true}) {
        for (const bool master : {false, true}) {
          const int target = MenuMove(row.item, direction, editOrFlash, master);
          if (target != kNoMove) {
            EXPECT_TRUE(ItemLayout(target).has_value()) << target;
          }
        }
      }
    }
  }
}

// ---- choices -------------------------------------------------------------------------------------

MenuFlags AllFlags(int16_t value) {
  // Gives flags 1..15 the same value; the flags are numbered from 1.
  MenuFlags flags;
  for (int k = 1; k <= 15; ++k) flags.Set(k, value);
  return flags;
}

std::string FlagString(const MenuFlags& flags) {
  std::string text;
  // Renders flags 1..15 as '1' or '0' through Checked, so the string's first character is flag 1,
  // matching the digit strings in ChoiceCase.
  for (int k = 1; k <= 15; ++k) text += flags.Checked(k) ? '1' : '0';
  return text;
}

struct ChoiceCase {
  int item;
  const char* flagsBefore;  // flags 1..15 as digits
  const char* flagsAfter;
};

// Inverse of FlagString: each character minus '0' becomes that flag's value, so digits must hold
// at least 15 characters.
MenuFlags FlagsFrom(const char* digits) {
  MenuFlags flags;
  for (int k = 1; k <= 15; ++k) flags.Set(k, static_cast<int16_t>(digits[k - 1] - '0'));
  return flags;
}

// Each case loads flagsBefore, chooses the item and compares all 15 flags. The cases show depth
// items 9, 10, 11, 12, 13 and 23 mapping to flags 8..13 one each, choosing one clearing the
// others; items 14 and 15 exclude each other, as do 6 and 7.
TEST(ApplyChoice, FlagGroups) {
  //                        flag 123456789012345
  const ChoiceCase cases[] = {
      {1, "011000000000011", "100000000000000"},  // NOVICE clears depth and thinking
      {2, "101000000100110", "010000000000000"},  // ADVANCED likewise
      {3, "100000000011110", "001000010000001"},  // MASTER: 2 plies, thinking hidden
      {3, "001000000001010", "001000010000001"},  {4, "000010000000000", "000100000000000"},
      {5, "000100000000000", "001010010000001"},  // no level checked: MASTER as item 3 does
      {5, "010100000000000", "010010000000000"},  // a level is checked: kept
      {6, "000000100000000", "000001000000000"},  {7, "000001000000000", "000000100000000"},
      {9, "001000001111100", "001000010000000"},  {10, "001000010000000", "001000001000000"},
      {11, "001000010000000", "001000000100000"}, {12, "001000010000000", "001000000010000"},
      {13, "001000010000000", "001000000001000"}, {23, "001000011111000", "001000000000100"},
      {14, "001000010000001", "001000010000010"}, {15, "001000010000010", "001000010000001"},
  };
  // Options stay default because these items change only flags here.
  for (const ChoiceCase& c : cases) {
    MenuFlags flags = FlagsFrom(c.flagsBefore);
    Options options;
    ApplyChoice(c.item, flags, options);
    EXPECT_EQ(FlagString(flags), c.flagsAfter) << "item " << c.item;
  }
}

// Items 4 and 5 are flags 4 and 5, while 24, 25 and 26 are restoreSaved, editFlag and flashFlag in
// Options; each choice must leave just its own member set.
TEST(ApplyChoice, GameTypeIsExclusive) {
  struct Case {
    int item;
    int setup, newGame, restore, edit, flash;
  };
  const Case cases[] = {
      {4, 1, 0, 0, 0, 0}, {24, 0, 0, 1, 0, 0}, {5, 0, 1, 0, 0, 0}, {25, 0, 0, 0, 1, 0}, {26, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Starting with every flag and all three option members set proves a choice clears each of the
    // others, not just one.
    MenuFlags flags = AllFlags(1);
    Options options;
    options.restoreSaved = options.editFlag = options.flashFlag = 1;
    ApplyChoice(c.item, flags, options);
    EXPECT_EQ(flags.Checked(4), c.setup == 1) << c.item;
    EXPECT_EQ(flags.Checked(5), c.newGame == 1) << c.item;
    EXPECT_EQ(options.restoreSaved, c.restore) << c.item;
    EXPECT_EQ(options.editFlag, c.edit) << c.item;
    EXPECT_EQ(options.flashFlag, c.flash) << c.item;
    // The game type leaves the level alone (every level flag was 1).
    EXPECT_TRUE(flags.Checked(1) && flags.Checked(2) && flags.Checked(3)) << c.item;
  }
}

// Book choices live only in Options: 27 sets noBook, 28 randomBook, and a book item sets
// bookNumber (112 gives 12), with 0 meaning no numbered book.
TEST(ApplyChoice, BookGroup) {
  struct Case {
    int item;
    int noBook, randomBook, bookNumber;
  };
  const Case cases[] = {{27, 1, 0, 0}, {28, 0, 1, 0}, {101, 0, 0, 1}, {112, 0, 0, 12}, {121, 0, 0, 21}};
  for (const Case& c : cases) {
    MenuFlags flags;
    Options options;
    // Starting with noBook, randomBook and book 5 all set proves each choice resets the other two.
    options.noBook = options.randomBook = 1;
    options.bookNumber = 5;
    ApplyChoice(c.item, flags, options);
    EXPECT_EQ(options.noBook, c.noBook) << c.item;
    EXPECT_EQ(options.randomBook, c.randomBook) << c.item;
    EXPECT_EQ(options.bookNumber, c.bookNumber) << c.item;
    // Book boxes come from Options, not flags: exactly one box is checked when bookNumber is set,
    // none when it is 0.
    for (int k = 1; k <= kBookCount; ++k) {
      EXPECT_EQ(IsItemChecked(kBookItemBase + k, flags, options), k == c.bookNumber);
    }
    EXPECT_EQ(IsItemChecked(27, flags, options), c.noBook == 1);
    EXPECT_EQ(IsItemChecked(28, flags, options), c.randomBook == 1);
  }
}

TEST(IsItemChecked, DepthItemsShowTheirFlags) {
  MenuFlags flags;
  Options options;
  // Writing the member directly instead of through Set checks that IsItemChecked reads the
  // real-valued field.
  flags.flag13 = 1.0f;  // 7 plies, held as a real
  EXPECT_TRUE(IsItemChecked(23, flags, options));
  // Item 13 reflects flag 12, which is still 0.
  EXPECT_FALSE(IsItemChecked(13, flags, options));
  flags.Set(12, 1);
  EXPECT_TRUE(IsItemChecked(13, flags, options));
  // The execute item has no box, so it reads unchecked even with every flag set.
  EXPECT_FALSE(IsItemChecked(kExecuteItem, AllFlags(1), options));
}

// With restoreSaved set, the rule clears it and turns on flags 5 and 6 while clearing flag 7:
// "001100100000000" becomes "001111000000000", flags 3 and 4 untouched. Without it nothing
// changes.
TEST(ApplyRestoreRule, StoredRestoreOpensOnNewGameAsBlack) {
  MenuFlags flags = FlagsFrom("001100100000000");
  Options options;
  options.restoreSaved = 1;
  ApplyRestoreRule(flags, options);
  EXPECT_EQ(options.restoreSaved, 0);
  EXPECT_EQ(FlagString(flags), "001111000000000");

  MenuFlags untouched = FlagsFrom("001100100000000");
  Options noRestore;
  ApplyRestoreRule(untouched, noRestore);
  EXPECT_EQ(FlagString(untouched), "001100100000000");
}

// ---- executing -----------------------------------------------------------------------------------

struct ExecuteCase {
  const char* name;
  const char* flags;  // 1..15
  // Expected Options after ExecuteChoices; humanSide is +1 when flag 7 is set and -1 for flag 6.
  int levelPlies, randomLevel, endgameThreshold, masterLevel, showThinking, humanSide, startInSetup;
};

// Depth flag k means k - 6 plies (flag 8 is 2 plies, flag 13 is 7), and under MASTER the endgame
// threshold is plies + 7, so 5 plies gives 12. NOVICE fixes 2 plies, random 2, threshold 3;
// ADVANCED 2, 1, 6. Flag 14 shows thinking and flag 4 sets startInSetup.
TEST(ExecuteChoices, LevelTable) {
  //                           flag 123456789012345
  const ExecuteCase cases[] = {
      {"novice", "100010100000001", 2, 2, 3, 0, 0, +1, 0},
      {"advanced", "010110000000001", 2, 1, 6, 0, 0, -1, 1},
      {"master 2", "001011010000001", 2, 0, 9, 1, 0, -1, 0},
      {"master 5 thinking", "001011000010010", 5, 0, 12, 1, 1, -1, 0},
      {"master 7", "001010100000101", 7, 0, 14, 1, 0, +1, 0},
      // A stored thinking box is honoured under a lower level.
      {"novice thinking", "100010100000010", 2, 2, 3, 0, 1, +1, 0},
      // Several depth boxes: they are tested in order, the last checked one counts.
      {"master 3 and 6", "001011001001001", 6, 0, 13, 1, 0, -1, 0},
  };
  for (const ExecuteCase& c : cases) {
    const MenuFlags flags = FlagsFrom(c.flags);
    Options options;
    options.showThinking = 1;  // cleared unless the box is checked
    ExecuteChoices(flags, options);
    EXPECT_EQ(options.levelPlies, c.levelPlies) << c.name;
    EXPECT_EQ(options.randomLevel, c.randomLevel) << c.name;
    EXPECT_EQ(options.endgameThreshold, c.endgameThreshold) << c.name;
    EXPECT_EQ(options.masterLevel, c.masterLevel) << c.name;
    EXPECT_EQ(options.showThinking, c.showThinking) << c.name;
    EXPECT_EQ(options.humanSide, c.humanSide) << c.name;
    EXPECT_EQ(options.startInSetup, c.startInSetup) << c.name;
  }
}

// With no level, colour or depth box, humanSide and the level fields keep the caller's values;
// startInSetup still follows flag 4 and becomes 0, and the restore, editor, flashcard and book
// members are not touched.
TEST(ExecuteChoices, FieldsNoBoxDecidesKeepTheCallersValues) {
  MenuFlags flags;  // no level, no colour, no depth box
  Options options;
  options.humanSide = +1;
  options.levelPlies = 4;
  options.randomLevel = 1;
  options.endgameThreshold = 11;
  options.masterLevel = 1;
  options.startInSetup = 1;
  options.restoreSaved = options.editFlag = options.flashFlag = 1;
  options.bookNumber = 9;
  ExecuteChoices(flags, options);
  EXPECT_EQ(options.humanSide, +1);
  EXPECT_EQ(options.levelPlies, 4);
  EXPECT_EQ(options.randomLevel, 1);
  EXPECT_EQ(options.endgameThreshold, 11);
  EXPECT_EQ(options.masterLevel, 1);
  EXPECT_EQ(options.startInSetup, 0);
  EXPECT_EQ(options.restoreSaved, 1);
  EXPECT_EQ(options.editFlag, 1);
  EXPECT_EQ(options.flashFlag, 1);
  EXPECT_EQ(options.bookNumber, 9);

  // MASTER with no depth box keeps the plies and derives the threshold from them.
  flags.Set(3, 1);
  // MASTER alone keeps levelPlies 4, recomputes the threshold as 4 + 7 = 11 and forces randomLevel
  // to 0.
  ExecuteChoices(flags, options);
  EXPECT_EQ(options.levelPlies, 4);
  EXPECT_EQ(options.endgameThreshold, 11);
  EXPECT_EQ(options.randomLevel, 0);
}

// ---- help lines ----------------------------------------------------------------------------------

TEST(HelpLine, TextsFillTheirWidth) {
  // Fixed items need no book names, so an empty list is passed.
  const std::vector<std::string> names;
  for (const MenuItemLayout& layout : kFixedMenuItems) {
    const std::string text = HelpLine(layout.item, names, MenuFlags{});
    // Every fixed item's help text is 77 characters except item 26's, which is 80.
    EXPECT_EQ(text.size(), layout.item == 26 ? 80u : 77u) << "item " << layout.item;
  }
  EXPECT_EQ(HelpLine(8, names, MenuFlags{}),
            "          Hit the <ENTER> Key to Execute all of the Selected Options         ");
  EXPECT_EQ(HelpLine(25, names, MenuFlags{}),
            "        Enter New Opening Positions to the Selected Opening Book             ");
}

// Names hold 21 white books, then 21 black. With flag 6 set, book k shows names[k - 1]; with flag
// 7, names[21 + k - 1]. Each name is framed by 16 spaces on each side.
TEST(HelpLine, BookNameFollowsTheHumansColour) {
  std::vector<std::string> names;
  for (int k = 1; k <= 21; ++k) names.push_back("White book " + std::to_string(k));
  for (int k = 1; k <= 21; ++k) names.push_back("Black book " + std::to_string(k));
  const std::string pad(16, ' ');
  MenuFlags flags;
  flags.Set(6, 1);
  EXPECT_EQ(HelpLine(101, names, flags), pad + "White book 1" + pad);
  EXPECT_EQ(HelpLine(121, names, flags), pad + "White book 21" + pad);
  flags.Set(6, 0);
  flags.Set(7, 1);
  EXPECT_EQ(HelpLine(101, names, flags), pad + "Black book 1" + pad);
  EXPECT_EQ(HelpLine(115, names, flags), pad + "Black book 15" + pad);
  // An empty name line and a short names file both give just the padding.
  EXPECT_EQ(HelpLine(103, std::vector<std::string>(3), flags), pad + pad);
}

// The second argument is a percentage: 57 scales CGA rows and 100 leaves EGA rows unchanged. The
// product is rounded to the nearest pixel.
TEST(ScaleY, CgaRoundsToTheNearestPixel) {
  EXPECT_EQ(ScaleY(28, 57), 16);   // 15.96
  EXPECT_EQ(ScaleY(84, 57), 48);   // 47.88
  EXPECT_EQ(ScaleY(94, 57), 54);   // 53.58
  EXPECT_EQ(ScaleY(110, 57), 63);  // 62.7
  EXPECT_EQ(ScaleY(50, 57), 28);   // 28.5: halves go to even
  EXPECT_EQ(ScaleY(150, 57), 86);  // 85.5
  EXPECT_EQ(ScaleY(321, 100), 321);
}

}  // namespace
}  // namespace kav5

// The options menu on the screen: a key script walks the menu in-process and every wait for a key
// records the shown page, so each step can be checked for its help row, its highlight and its
// check boxes; the kav5.par written and the Options returned are checked at the end.
#include "menu/options_menu.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/menu_layout.h"
#include "menu/menu_logic.h"
#include "platform/errors.h"
#include "platform/key_script.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/presenter.h"
#include "platform/text_readback.h"
#include "testkit/headless_run.h"
#include "tests/menu/menu_test_helpers.h"

namespace kav5 {
namespace {

// What was on the monitor when the menu waited for a key.
struct Snapshot {
  // One attribute per pixel, row-major: width * height entries, indexed by At as y * width + x.
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int cell_height = 14;

  int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  // Wraps the stored pixels in a Frame for text readback; the Frame borrows the vector, so it is
  // only valid while this snapshot lives.
  std::vector<std::string> Text() const {
    Frame frame;
    frame.pixels = pixels.data();
    frame.width = width;
    frame.height = height;
    frame.cell_height = cell_height;
    return ReadBackText(frame);
  }
};

// Delivers the keys of a script and keeps a snapshot at every wait: snapshot k shows the screen
// after the first k keys.
class RecordingPresenter final : public Presenter {
 public:
  // Keeps only the key items of the script and drops every other kind.
  RecordingPresenter(std::vector<ScriptItem> script, std::vector<Snapshot>* snapshots)
      : snapshots_(snapshots) {
    for (const ScriptItem& item : script) {
      if (item.kind == ScriptItem::Kind::Key) keys_.push_back(item.key);
    }
  }
  // Present draws nothing and PollKey never reports a key, so WaitKey alone consumes the script.
  void Present(const Frame&) override {}
  std::optional<KeyEvent> PollKey(const Frame&) override { return std::nullopt; }
  // The frame is copied before a key is handed out, so snapshot 0 is the opening screen and a run
  // of n keys that never executes ends with n + 1 snapshots. When the keys run out, the last
  // snapshot is still kept before ScriptExhausted is thrown.
  KeyEvent WaitKey(const Frame& frame) override {
    Snapshot shot;
    shot.width = frame.width;
    shot.height = frame.height;
    shot.cell_height = frame.cell_height;
    shot.pixels.assign(frame.pixels, frame.pixels + frame.width * frame.height);
    snapshots_->push_back(std::move(shot));
    if (keys_.empty()) throw ScriptExhausted{};
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Beep() override {}
  // A fixed noon makes anything that reads the clock repeatable.
  int SecondsSinceMidnight() override { return 12 * 3600; }

 private:
  std::deque<KeyEvent> keys_;
  std::vector<Snapshot>* snapshots_;
};

// The 23 fields of kav5.par as the program writes them.
std::string ParLine(const std::vector<int>& fields) {
  // Each field is formatted by FormatNumber, and the line ends in CR LF, giving the " 0  0  1 ..."
  // layout the tests compare.
  std::string line;
  for (const int value : fields) line += FormatNumber(value);
  return line + "\r\n";
}

// MASTER at 4 plies, thinking hidden, human Black, new game, book 2.
const std::vector<int> kMaster4 = {0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2};
// NOVICE, human White, setup mode, no book.
const std::vector<int> kNoviceWhite = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

// Distinct names per side and number let the help row reveal which name index was picked.
std::string WhiteName(int k) {
  return "Tiger opening " + std::to_string(k);
}
std::string BlackName(int k) {
  return "Rose defence " + std::to_string(k);
}

// Pads or cuts to 80 columns, one full text row as readback returns it.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

class OptionsMenuTest : public ::testing::Test {
 protected:
  // Each test gets a fresh directory holding the screen and check-mark pictures for both displays,
  // names.pos with 21 white and then 21 black names in CR LF lines, and kav5.par set to kMaster4.
  OptionsMenuTest() : dir_(test::FreshDirectory("options_menu")) {
    for (const char* picture : {"scrn5.ega", "scrn5.cga", "chk5.ega", "chk5.cga"}) {
      std::filesystem::copy_file(std::filesystem::path(KAV5_DATA_DIR) / picture, dir_ / picture);
    }
    std::string names;
    for (int k = 1; k <= 21; ++k) names += WhiteName(k) + "\r\n";
    for (int k = 1; k <= 21; ++k) names += BlackName(k) + "\r\n";
    test::WriteFile(dir_ / "names.pos", names);
    WritePar(kMaster4);
  }

  void WritePar(const std::vector<int>& fields) { test::WriteFile(dir_ / "kav5.par", ParLine(fields)); }
  std::string Par() const { return test::ReadFile(dir_ / "kav5.par"); }

  // Runs the menu over `keys`; true when it was executed, false when the keys ran out first.
  bool Run(const std::string& keys, bool cga = false) {
    // Each run starts clean: earlier snapshots are dropped, a new Platform is built and options_
    // is reset with only the display mode set.
    snapshots_.clear();
    cga_ = cga;
    std::string error;
    const std::optional<std::vector<ScriptItem>> script = ParseKeyScript(keys, &error);
    // A script that fails to parse fails the test but still runs with no keys.
    EXPECT_TRUE(script.has_value()) << error;
    platform_ = std::make_unique<Platform>(
        std::make_unique<RecordingPresenter>(script.value_or(std::vector<ScriptItem>{}), &snapshots_),
        Files(dir_), PlatformOptions{});
    options_ = Options{};
    options_.displayMode = cga ? DisplayMode::Cga : DisplayMode::Ega;
    try {
      OptionsMenu(*platform_, options_);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // Converts a layout y to a screen row: unchanged on EGA, 57% on CGA.
  int Y(int y) const { return ScaleY(y, cga_ ? 57 : 100); }
  // The highest attribute: 1 on CGA, 15 on EGA.
  int MaxAttribute() const { return cga_ ? 1 : 15; }

  // The attribute the menu picture shows at a screen point when nothing is highlighted.
  int PictureAttribute(const Sprite& picture, int x, int y) const {
    // The picture starts at kMenuPictureRect's corner; only y is scaled. On EGA the stored value
    // is XORed with the fill colour to get what is shown.
    const int p = picture.at(x - kMenuPictureRect.x1, y - Y(kMenuPictureRect.y1));
    return cga_ ? p : (p ^ kMenuPictureFillColour);
  }

  // The items shown inverted in snapshot `k`.
  std::vector<int> Highlighted(size_t k) const {
    // An item counts as highlighted when every pixel of its highlight rectangle equals
    // MaxAttribute minus the picture's attribute; for example, an EGA pixel showing 3 must read
    // 12.
    const Sprite picture = ReadPictureFile(Files(dir_), cga_ ? "scrn5.cga" : "scrn5.ega");
    std::vector<int> items;
    for (const int item : AllMenuItems()) {
      const MenuRect r = ItemLayout(item)->highlight;
      bool inverted = true;
      // Both loops stop at the first pixel that does not match.
      for (int y = Y(r.y1); y <= Y(r.y2) && inverted; ++y) {
        for (int x = r.x1; x <= r.x2 && inverted; ++x) {
          inverted = snapshots_[k].At(x, y) == MaxAttribute() - PictureAttribute(picture, x, y);
        }
      }
      if (inverted) items.push_back(item);
    }
    return items;
  }

  // Whether snapshot `k` shows the check mark at the item's box.
  bool Checked(size_t k, int item) const {
    // The mark sprite must match pixel for pixel at the item's box point; any difference means
    // unchecked.
    const Sprite mark = ReadPictureFile(Files(dir_), cga_ ? "chk5.cga" : "chk5.ega");
    const MenuPoint point = *ItemLayout(item)->box;
    for (int y = 0; y < mark.height; ++y) {
      for (int x = 0; x < mark.width; ++x) {
        if (snapshots_[k].At(point.x + x, Y(point.y) + y) != mark.at(x, y)) return false;
      }
    }
    return true;
  }

  // The checked items among `items` in snapshot `k`.
  std::vector<int> CheckedAmong(size_t k, const std::vector<int>& items) const {
    std::vector<int> checked;
    for (const int item : items) {
      if (Checked(k, item)) checked.push_back(item);
    }
    return checked;
  }

  // Row index 24 is the 25th text row, the help row.
  std::string HelpRow(size_t k) const { return snapshots_[k].Text()[24]; }
  const Snapshot& Last() const { return snapshots_.back(); }

  std::filesystem::path dir_;
  std::unique_ptr<Platform> platform_;
  std::vector<Snapshot> snapshots_;
  Options options_;
  bool cga_ = false;
};

// Depth items from 2 to 7 plies, then the two thinking items.
const std::vector<int> kDepthAndThinking = {9, 10, 11, 12, 13, 23, 14, 15};
const std::vector<int> kLevels = {1, 2, 3};

TEST_F(OptionsMenuTest, OpensOnExecuteWithEmptyHelpRowAndTheStoredBoxes) {
  for (const bool cga : {false, true}) {
    SCOPED_TRACE(cga ? "CGA" : "EGA");
    // With no keys, the first wait records the opening screen and throws, leaving exactly one
    // snapshot.
    EXPECT_FALSE(Run("", cga));
    ASSERT_EQ(snapshots_.size(), 1u);
    const std::vector<std::string> text = Last().Text();
    EXPECT_EQ(text[0], Padded("        W E L C O M E   T O   T H E   W O R L D   O F   Q U I M B A S !"));
    EXPECT_EQ(text[24], std::string(80, ' '));
    EXPECT_EQ(Highlighted(0), std::vector<int>{kExecuteItem});
    const auto items = AllMenuItems();
    std::vector<int> all(items.begin(), items.end());
    // The execute item is removed because it has no box for Checked to read.
    std::erase(all, kExecuteItem);
    // These are kMaster4 on screen: MASTER, new game, human Black, 4 plies (item 11), hidden
    // thinking and book 2.
    EXPECT_EQ(CheckedAmong(0, all), (std::vector<int>{3, 5, 6, 11, 15, 102}));
  }
}

TEST_F(OptionsMenuTest, EnterAtOnceExecutesTheStoredChoicesUnchanged) {
  ASSERT_TRUE(Run("<Enter>"));
  EXPECT_EQ(Par(), ParLine(kMaster4));
  EXPECT_EQ(options_.levelPlies, 4);
  // Threshold 11 is 4 plies + 7.
  EXPECT_EQ(options_.endgameThreshold, 11);
  EXPECT_EQ(options_.masterLevel, 1);
  EXPECT_EQ(options_.randomLevel, 0);
  EXPECT_EQ(options_.humanSide, -1);
  EXPECT_EQ(options_.showThinking, 0);
  EXPECT_EQ(options_.startInSetup, 0);
  EXPECT_EQ(options_.bookNumber, 2);
  // The extended key 28 selects as Enter does; the screen is cleared on return.
  ASSERT_TRUE(Run("<Ext 28>"));
  EXPECT_EQ(Par(), ParLine(kMaster4));
  EXPECT_EQ(platform_->PixelAt(300, 100), 0);
}

TEST_F(OptionsMenuTest, StoredRestoreOpensOnNewGameAsBlack) {
  std::vector<int> fields = kNoviceWhite;
  // Indices are 0-based, so fields[k] is flag k + 1.
  fields[3] = 0;   // not setup
  fields[15] = 1;  // restoreSaved
  fields[16] = 1;  // savedGameMark, carried through
  fields[17] = 1;  // savedBlackToMove, carried through
  WritePar(fields);
  EXPECT_FALSE(Run(""));
  // The opening screen already shows new game and human Black, so the restore rule is applied when
  // the stored choices are loaded, before any key.
  EXPECT_EQ(CheckedAmong(0, {4, 24, 5, 25, 26, 6, 7}), (std::vector<int>{5, 6}));
  ASSERT_TRUE(Run("<Enter>"));
  // restoreSaved is written back as 0, flags 5 and 6 become 1, flag 7 becomes 0, and the two
  // saved-game fields are kept.
  EXPECT_EQ(Par(), ParLine({1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(options_.restoreSaved, 0);
  EXPECT_EQ(options_.humanSide, -1);
}

TEST_F(OptionsMenuTest, EveryItemShowsItsHelpLineWhenItBecomesCurrent) {
  // MASTER is checked, so the walk reaches every item.
  struct Step {
    const char* key;
    int item;
  };
  const Step walk[] = {
      {"<Up>", 7},     {"<Up>", 6},     {"<Left>", 4},   {"<Down>", 24},   {"<Down>", 5},    {"<Down>", 25},
      {"<Down>", 26},  {"<Left>", 3},   {"<Up>", 2},     {"<Up>", 1},      {"<Down>", 2},    {"<Down>", 3},
      {"<Down>", 27},  {"<Down>", 28},  {"<Down>", 101}, {"<Right>", 102}, {"<Right>", 103}, {"<Right>", 9},
      {"<Down>", 10},  {"<Down>", 11},  {"<Down>", 12},  {"<Down>", 13},   {"<Down>", 23},   {"<Left>", 121},
      {"<Up>", 118},   {"<Right>", 13}, {"<Up>", 12},    {"<Up>", 11},     {"<Up>", 10},     {"<Up>", 9},
      {"<Right>", 14}, {"<Down>", 15},  {"<Up>", 14},    {"<Up>", 8},
  };
  std::string keys;
  for (const Step& step : walk) keys += step.key;
  EXPECT_FALSE(Run(keys));
  // One snapshot per key plus the opening one, so step k is checked in snapshot k + 1.
  ASSERT_EQ(snapshots_.size(), std::size(walk) + 1);
  std::vector<std::string> names;
  for (int k = 1; k <= 21; ++k) names.push_back(WhiteName(k));
  for (int k = 1; k <= 21; ++k) names.push_back(BlackName(k));
  MenuFlags flags;
  flags.Set(6, 1);
  for (size_t k = 0; k < std::size(walk); ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1) + ", item " + std::to_string(walk[k].item));
    EXPECT_EQ(HelpRow(k + 1), Padded(HelpLine(walk[k].item, names, flags)));
    EXPECT_EQ(Highlighted(k + 1), std::vector<int>{walk[k].item});
  }
  // Two of the texts as they stand.
  EXPECT_EQ(HelpRow(10), Padded("                Novice Level is the Easiest Computer Opponent"));
  // After seven keys item 26 is current, and its 80-character text fills the row unpadded.
  EXPECT_EQ(HelpRow(7), "       A Flashcard Test to Aid in Learning the Chosen Opening Book              ");
  EXPECT_EQ(HelpRow(15), Padded(std::string(16, ' ') + WhiteName(1)));
}

TEST_F(OptionsMenuTest, NoviceAndAdvancedClearDepthAndThinkingMasterChecksTwoPliesAndHide) {
  // MASTER at 5 plies with thinking shown and book 3.
  WritePar({0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  // 8 -> 7 -> 6 -> 4 -> 1, NOVICE; then ADVANCED; then MASTER.
  EXPECT_FALSE(Run("<Up><Up><Left><Left><Enter><Down><Enter><Down><Enter>"));
  // Snapshot 4 is the screen on item 1 before Enter, and 5 is the one after NOVICE is chosen.
  ASSERT_EQ(snapshots_.size(), 10u);
  EXPECT_EQ(CheckedAmong(4, kLevels), std::vector<int>{3});
  EXPECT_EQ(CheckedAmong(4, kDepthAndThinking), (std::vector<int>{12, 14}));
  EXPECT_EQ(CheckedAmong(5, kLevels), std::vector<int>{1});
  EXPECT_EQ(CheckedAmong(5, kDepthAndThinking), std::vector<int>{});
  EXPECT_EQ(Highlighted(5), std::vector<int>{1});
  EXPECT_EQ(HelpRow(5), Padded("                Novice Level is the Easiest Computer Opponent"));
  EXPECT_EQ(CheckedAmong(7, kLevels), std::vector<int>{2});
  EXPECT_EQ(CheckedAmong(7, kDepthAndThinking), std::vector<int>{});
  EXPECT_EQ(CheckedAmong(9, kLevels), std::vector<int>{3});
  EXPECT_EQ(CheckedAmong(9, kDepthAndThinking), (std::vector<int>{9, 15}));
  EXPECT_EQ(Highlighted(9), std::vector<int>{3});
}

TEST_F(OptionsMenuTest, DepthAndThinkingAreOutOfReachWithoutMaster) {
  WritePar(kNoviceWhite);
  // Down from execute goes to no book; Right from there and from book 3 goes nowhere.
  EXPECT_FALSE(Run("<Down><Right><Down><Down><Right><Right><Right><Left><Left><Left>"));
  // From 27, Right stays put; from book 3 Right stays and from book 1 Left stays.
  const int expected[] = {27, 27, 28, 101, 102, 103, 103, 102, 101, 101};
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(Highlighted(k + 1), std::vector<int>{expected[k]}) << "step " << k + 1;
  }
  // With MASTER checked, Right from book 3 goes to 2 plies.
  WritePar(kMaster4);
  EXPECT_FALSE(Run("<Down><Left><Left><Up><Right>"));
  // Down from execute now reaches 14, and Left from 9 reaches book 6.
  const int master[] = {14, 9, 106, 103, 9};
  for (size_t k = 0; k < std::size(master); ++k) {
    EXPECT_EQ(Highlighted(k + 1), std::vector<int>{master[k]}) << "step " << k + 1;
  }
}

TEST_F(OptionsMenuTest, EditorOrFlashcardsKeepTheHighlightOutOfTheLevelColumn) {
  WritePar(kNoviceWhite);
  // 8 -> 7 -> 6 -> 4 -> 24 -> 5 -> 25, choose the editor; Left is refused; 26; Down -> book 1;
  // Up -> 26 again.
  EXPECT_FALSE(Run("<Up><Up><Left><Down><Down><Down><Enter><Left><Down><Down><Up>"));
  // Left from 25 is refused once the editor is chosen, and Down from 26 skips 27 and 28 to book 1.
  const int expected[] = {7, 6, 4, 24, 5, 25, 25, 25, 26, 101, 26};
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(Highlighted(k + 1), std::vector<int>{expected[k]}) << "step " << k + 1;
  }
  EXPECT_EQ(CheckedAmong(7, {4, 24, 5, 25, 26}), std::vector<int>{25});
}

TEST_F(OptionsMenuTest, BottomBookRowAndFirstBookColumnGoNowhere) {
  WritePar(kNoviceWhite);
  // Down from execute passes 27, 28 and books 101..119; the tenth Down and the Left leave 119 in
  // place.
  EXPECT_FALSE(Run("<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Left>"));
  EXPECT_EQ(Highlighted(9), std::vector<int>{119});
  EXPECT_EQ(Highlighted(10), std::vector<int>{119});
  EXPECT_EQ(Highlighted(11), std::vector<int>{119});
  // kNoviceWhite has flag 7 set, so book 19 shows the black name list.
  EXPECT_EQ(HelpRow(11), Padded(std::string(16, ' ') + BlackName(19)));
}

TEST_F(OptionsMenuTest, BookNameOnTheHelpRowFollowsTheColour) {
  // Human Black: 8 -> 14 -> 9 -> 106 shows white book 6. Then up and round to 7 (human White),
  // and back to 106, which now shows black book 6.
  EXPECT_FALSE(
      Run("<Down><Left><Left>"
          "<Up><Up><Up><Up><Right><Right><Up><Enter>"
          "<Down><Down><Left><Left>"));
  // Fifteen keys plus the opening snapshot.
  ASSERT_EQ(snapshots_.size(), 16u);
  EXPECT_EQ(Highlighted(3), std::vector<int>{106});
  EXPECT_EQ(HelpRow(3), Padded(std::string(16, ' ') + WhiteName(6)));
  // Snapshot 11 follows Enter on item 7, which switches the human to White.
  EXPECT_EQ(CheckedAmong(11, {6, 7}), std::vector<int>{7});
  EXPECT_EQ(Highlighted(15), std::vector<int>{106});
  EXPECT_EQ(HelpRow(15), Padded(std::string(16, ' ') + BlackName(6)));
}

TEST_F(OptionsMenuTest, ExecutedOptionsFollowTheLevelTable) {
  struct Case {
    const char* name;
    const char* keys;
    int levelPlies, randomLevel, endgameThreshold, masterLevel;
  };
  const Case cases[] = {
      // 8 -> 7 -> 6 -> 4 -> 1 NOVICE, back 4 -> 6 -> 7 -> 8.
      {"novice", "<Up><Up><Left><Left><Enter><Right><Right><Down><Down><Enter>", 2, 2, 3, 0},
      {"advanced", "<Up><Up><Left><Left><Down><Enter><Right><Right><Down><Enter>", 2, 1, 6, 0},
      // 8 -> 14 -> 9 -> ... -> 23 (7 plies), back up to 9 -> 14 -> 8.
      {"master 7", "<Down><Left><Down><Down><Down><Down><Down><Enter><Up><Up><Up><Up><Up><Right><Up><Enter>",
       7, 0, 14, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from MASTER at 4 plies, so each change comes from the keys.
    WritePar(kMaster4);
    ASSERT_TRUE(Run(c.keys));
    EXPECT_EQ(options_.levelPlies, c.levelPlies);
    EXPECT_EQ(options_.randomLevel, c.randomLevel);
    EXPECT_EQ(options_.endgameThreshold, c.endgameThreshold);
    EXPECT_EQ(options_.masterLevel, c.masterLevel);
  }
}

TEST_F(OptionsMenuTest, ChoicesAreWrittenToTheParameterFile) {
  WritePar(kNoviceWhite);
  // MASTER, 5 plies, show thinking, human Black, new game, book 3, execute.
  const std::string keys =
      "<Left><Left><Enter>"                     // 8 -> 26 -> 3, MASTER
      "<Right><Down><Down><Down><Down><Enter>"  // 26 -> 9 .. 12, 5 plies
      "<Right><Up><Enter>"                      // 15 -> 14, show thinking
      "<Up><Up><Up><Enter>"                     // 8 -> 7 -> 6, human Black
      "<Left><Down><Down><Enter>"               // 4 -> 24 -> 5, new game
      "<Down><Down><Down><Left><Up><Enter>"     // 25 -> 26 -> 9 -> 106 -> 103, book 3
      "<Right><Right><Up><Enter>";              // 9 -> 14 -> 8, execute
  ASSERT_TRUE(Run(keys));
  // The fields are MASTER, new game, human Black, 5 plies and shown thinking, with book 3 last.
  EXPECT_EQ(Par(), " 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0  3 \r\n");
  EXPECT_EQ(options_.levelPlies, 5);
  EXPECT_EQ(options_.endgameThreshold, 12);
  EXPECT_EQ(options_.showThinking, 1);
  EXPECT_EQ(options_.humanSide, -1);
  EXPECT_EQ(options_.startInSetup, 0);
  EXPECT_EQ(options_.noBook, 0);
  EXPECT_EQ(options_.bookNumber, 3);
}

TEST_F(OptionsMenuTest, OtherKeysAreIgnored) {
  // None of these keys moves or selects, so every snapshot keeps execute highlighted and an empty
  // help row.
  EXPECT_FALSE(Run("a<Esc><F1><Space><Ext 71>"));
  for (size_t k = 0; k < snapshots_.size(); ++k) {
    EXPECT_EQ(Highlighted(k), std::vector<int>{kExecuteItem});
    EXPECT_EQ(HelpRow(k), std::string(80, ' '));
  }
}

TEST_F(OptionsMenuTest, BadParameterFileStopsWithoutWriting) {
  test::WriteFile(dir_ / "kav5.par", " 0  0  1 \r\n");
  // A kav5.par with too few fields raises FileError, and the file is left as it was.
  EXPECT_THROW(Run("<Enter>"), FileError);
  EXPECT_EQ(Par(), " 0  0  1 \r\n");
  // With names.pos gone, the FileError must name that file.
  std::filesystem::remove(dir_ / "names.pos");
  WritePar(kMaster4);
  try {
    Run("<Enter>");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "names.pos");
  }
}

}  // namespace
}  // namespace kav5

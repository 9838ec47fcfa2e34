// Labels and check boxes of the program's own pictures, read as characters by the terminal: the
// whole program runs in-process over a key script, and the pages it showed are rendered cell by
// cell as the terminal would show them.
#include "platform/terminal_cells.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "menu/menu_layout.h"
#include "platform/errors.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/supplied_files.h"
#include "platform/terminal_render.h"
#include "testkit/files.h"
#include "testkit/scripted_presenter.h"

namespace kav5 {
namespace {

// A shown page, kept with its palette.
struct Page {
  std::vector<uint8_t> pixels;
  Frame frame;
};

// The pages the program showed while reading `keys`, from a fresh working folder holding the
// supplied files and `par` as kav5.par.
std::vector<Page> ShownPages(const std::string& keys, const std::string& par, bool cga = false) {
  const std::filesystem::path dir = test::FreshDirectory("terminal_cells");
  SeedWorkingDirectory(KAV5_DATA_DIR, dir);
  if (!par.empty()) test::WriteWholeFile(dir / "kav5.par", par);
  std::string error;
  const std::optional<std::vector<ScriptItem>> script = ParseKeyScript(keys, &error);
  EXPECT_TRUE(script.has_value()) << error;
  std::vector<Page> pages;
  auto presenter = std::make_unique<test::ScriptedPresenter>();
  for (const ScriptItem& item : script.value_or(std::vector<ScriptItem>{})) {
    if (item.kind == ScriptItem::Kind::Key) presenter->wait_keys.push_back(item.key);
  }
  presenter->on_wait = [&pages](const Frame& frame) {
    Page page;
    page.pixels.assign(frame.pixels, frame.pixels + static_cast<size_t>(frame.width * frame.height));
    page.frame = frame;
    pages.push_back(std::move(page));
    pages.back().frame.pixels = pages.back().pixels.data();
  };
  PlatformOptions options;
  options.force_cga = cga;
  Platform platform(std::move(presenter), Files(dir), options);
  try {
    RunProgram(platform);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramExit&) {
  }
  return pages;
}

// The terminal's rows for a page: the text of each cell joined.
std::vector<std::string> TerminalRows(const Frame& frame) {
  std::vector<std::string> rows;
  for (int row = 0; row < frame.height / frame.cell_height && row < kTerminalRows; ++row) {
    std::string line;
    for (int column = 0; column < kTerminalColumns; ++column) line += RenderCell(frame, row, column).text;
    rows.push_back(line);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += row + "\n";
  return all;
}

// The 23 fields of kav5.par.
std::string ParLine(const std::vector<int>& fields) {
  std::string line;
  for (const int value : fields) line += FormatNumber(value);
  return line + "\r\n";
}

// The menu item whose box shows each of the parameter file's first 15 flags.
constexpr int kFlagItems[15] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 23, 14, 15};

// The items the parameter file checks: flags 1..15, book editor, flashcards, no book, random book
// and the book number.
std::set<int> CheckedItems(const std::vector<int>& fields) {
  std::set<int> items;
  for (int flag = 0; flag < 15; ++flag) {
    if (fields[static_cast<size_t>(flag)] == 1) items.insert(kFlagItems[flag]);
  }
  const std::map<size_t, int> others = {{18, 25}, {19, 26}, {20, 27}, {21, 28}};
  for (const auto& [field, item] : others) {
    if (fields[field] == 1) items.insert(item);
  }
  if (fields[22] > 0) items.insert(kBookItemBase + fields[22]);
  return items;
}

TEST(TerminalCells, MenuShowsACheckMarkExactlyInTheBoxesTheParameterFileChecks) {
  const std::vector<std::vector<int>> pars = {
      // MASTER, new game, Black, 4 plies, hidden thinking, book 17.
      {0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 17},
      // ADVANCED, setup mode, White, 7 plies, shown thinking, random book.
      {0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      // NOVICE, flashcards, no book.
      {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0},
  };
  for (const bool cga : {false, true}) {
    for (const std::vector<int>& fields : pars) {
      SCOPED_TRACE((cga ? "CGA, book " : "EGA, book ") + std::to_string(fields[22]));
      const std::vector<Page> pages = ShownPages("<F1>", ParLine(fields), cga);
      ASSERT_FALSE(pages.empty());
      const Frame& frame = pages.front().frame;
      const int scale = cga ? 57 : 100;
      const std::set<int> checked = CheckedItems(fields);
      int marks = 0;
      for (const int item : AllMenuItems()) {
        const std::optional<MenuPoint> box = ItemLayout(item)->box;
        if (!box) continue;
        const int box_height = cga ? 7 : kBoxHeightEga;
        const int row = (ScaleY(box->y, scale) + box_height / 2) / frame.cell_height;
        const int column = (box->x + kBoxWidth / 2) / 8;
        const TerminalCell cell = RenderCell(frame, row, column);
        EXPECT_EQ(cell.text, checked.count(item) != 0 ? "\u2713" : "\u2610") << "item " << item;
        if (!cga && cell.text == "\u2713") {
          EXPECT_EQ(cell.background, frame.palette[2]) << "the box's white inside, item " << item;
          EXPECT_EQ(cell.foreground, frame.palette[9]) << "the mark's red, item " << item;
        }
      }
      for (const std::string& row : TerminalRows(frame)) {
        for (size_t at = row.find("\u2713"); at != std::string::npos; at = row.find("\u2713", at + 1))
          ++marks;
      }
      EXPECT_EQ(marks, static_cast<int>(checked.size())) << Joined(TerminalRows(frame));
    }
  }
}

TEST(TerminalCells, MenuHeadingsAndEveryLabelReadAsText) {
  for (const bool cga : {false, true}) {
    SCOPED_TRACE(cga ? "CGA" : "EGA");
    const std::vector<Page> pages = ShownPages("<F1>", "", cga);
    ASSERT_FALSE(pages.empty());
    const std::string screen = Joined(TerminalRows(pages.front().frame));
    const char* labels[] = {"K A V E N Z O",
                            "5 . 0",
                            "O P T I O N S",
                            "LEVEL",
                            "GAME TYPE",
                            "COLOUR",
                            "NOVICE",
                            "ADVANCED",
                            "MASTER",
                            "SETUP MODE",
                            "RESTORE GAME",
                            "NEW GAME",
                            "BOOK EDITOR",
                            "FLASHCARDS",
                            "HUMAN PLAYS BLACK",
                            "HUMAN PLAYS WHITE",
                            "EXECUTE",
                            "OPENING BOOK",
                            "NO BOOK",
                            "RANDOM BOOK",
                            "SEARCH DEPTH",
                            "MASTER ONLY",
                            "THINKING",
                            "SHOW",
                            "HIDE",
                            "2 PLY",
                            "7 PLY",
                            "ARROWS MOVE",
                            "ENTER CHOOSES"};
    for (const char* label : labels)
      EXPECT_NE(screen.find(label), std::string::npos) << label << "\n" << screen;
    for (int book = 1; book <= kBookCount; ++book) {
      const std::string number = " " + std::to_string(book);
      bool found = false;
      for (size_t at = screen.find(number); at != std::string::npos && !found;
           at = screen.find(number, at + 1)) {
        const size_t after = at + number.size();
        found = after < screen.size() && !std::isdigit(static_cast<unsigned char>(screen[after]));
      }
      EXPECT_TRUE(found) << "book " << book << "\n" << screen;
    }
  }
}

TEST(TerminalCells, GameFooterReadsEveryKeyCapAndItsMeaning) {
  const std::vector<Page> pages = ShownPages("<Enter><F1>", "");
  ASSERT_GE(pages.size(), 2u);
  const std::vector<std::string> rows = TerminalRows(pages[1].frame);
  ASSERT_EQ(rows.size(), 25u);
  // Each cap's name, then its meaning after at most a cell or two of the cap's edge and blanks.
  const std::regex legend(
      "F1[^A-Za-z0-9]{1,8}Quit[^A-Za-z0-9]+F2[^A-Za-z0-9]{1,8}Retract[^A-Za-z0-9]+F3[^A-Za-z0-9]{1,8}Save"
      "[^A-Za-z0-9]+F4[^A-Za-z0-9]{1,8}Print[^A-Za-z0-9]+F5[^A-Za-z0-9]{1,8}Switch Sides");
  EXPECT_TRUE(std::regex_search(rows[24], legend)) << rows[24];
}

// Boxes drawn by hand on a grey page: what counts as a check box and what does not.
TEST(CheckBoxAt, ABoxIsAClosedFrameWithAnEmptyOrMarkedInside) {
  Screen screen;
  screen.SetScreenMode(ScreenMode::Ega);
  screen.View(0, 0, 639, 349, true, 5);
  screen.ViewReset();
  const auto box = [&](int x, int y, int height) {
    for (int row = 0; row < height; ++row) screen.Line(x, y + row, x + 9, y + row, 2);
    screen.Line(x, y, x + 9, y, 1);
    screen.Line(x, y + height - 1, x + 9, y + height - 1, 1);
    screen.Line(x, y, x, y + height - 1, 1);
    screen.Line(x + 9, y, x + 9, y + height - 1, 1);
  };
  box(83, 14, 11);  // centre (88, 19): cell (1, 11), empty
  box(163, 14, 11);
  screen.Line(165, 18, 168, 21, 9);  // cell (1, 21): a mark of four pixels
  box(243, 14, 11);
  screen.PSet(246, 18, 9);  // cell (1, 31): a speck is no mark
  box(323, 14, 11);
  screen.Line(323, 10, 323, 13, 1);  // cell (1, 41): a line runs into the frame
  box(403, 14, 4);                   // cell (1, 51): too low for a box
  box(483, 14, 11);
  screen.Line(485, 17, 487, 17, 9);
  screen.Line(485, 19, 487, 19, 4);  // cell (1, 61): three colours inside
  const Frame frame = screen.CurrentFrame();
  EXPECT_EQ(CheckBoxAt(frame, 1, 11), (PictureCell{kEmptyBox, 1, 2}));
  EXPECT_EQ(CheckBoxAt(frame, 1, 10), std::nullopt) << "only the cell of the centre shows the box";
  EXPECT_EQ(CheckBoxAt(frame, 1, 21), (PictureCell{kCheckedBox, 9, 2}));
  for (const int column : {31, 41, 51, 61}) EXPECT_EQ(CheckBoxAt(frame, 1, column), std::nullopt) << column;
}

}  // namespace
}  // namespace kav5

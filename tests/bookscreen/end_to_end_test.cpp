// The book screen through the real program: the options menu executes the stored choice "edit the
// opening book" on Enter (kav5.par field 19), the editor runs, and F1 ends the program while F2
// goes back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/headless_run.h"

namespace kav5 {
namespace {

// The supplied parameter file with the book editor chosen for book 3.
const std::string kEditBook3 = " 0  0  1  0  1  1  0  0  0  1  0  0  0  0  1  0  0  0  1  0  0  0  3 \r\n";
// An empty white book 3 in place of the supplied one, so the editor starts from the template.
const std::pair<std::string, std::string> kEmptyBook3 = {"wht3.pos", ""};

TEST(BookScreenEndToEnd, MenuToEditorRenamesAddsAReplyAndQuits) {
  test::HeadlessRun run;
  // Menu: Enter. Name prompt: "My Book". Editor: F3, White's reply (3,3), Black's (3,4), then F1.
  run.keys =
      "<Enter><text name>My<Space>Book<Enter><text editor><F3><Up><Left><Enter><Right><Enter>"
      "<text moved><F1>";
  run.extra_args = {"--seed", "3"};
  run.files = {{"kav5.par", kEditBook3}, kEmptyBook3};
  const test::HeadlessResult result = test::RunHeadless(run);
  ASSERT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_NE(result.Row("name", 23).find("New Name:"), std::string::npos);
  EXPECT_NE(result.Row("editor", 23).find("My Book"), std::string::npos);
  EXPECT_NE(result.Row("moved", 13).find(" 2 "), std::string::npos);  // two positions stored

  // names.pos: the white book 3 is line 3, stored with 30 blanks appended.
  const std::string names = result.File("names.pos");
  EXPECT_NE(names.find("\r\nMy Book" + std::string(30, ' ') + "\r\n"), std::string::npos);
  // The white book: the template's root with White's reply (3,3); the new last entry has no
  // reply yet and is not written.
  const std::string book = result.File("wht3.pos");
  ASSERT_EQ(book.size(), 36u);
  EXPECT_EQ(static_cast<unsigned char>(book[0]), 1);
  EXPECT_EQ(static_cast<unsigned char>(book[18 + 16]), 33);
}

TEST(BookScreenEndToEnd, F2GoesBackToTheMenuAndWritesTheBook) {
  test::HeadlessRun run;
  run.keys = "<Enter><Enter><F2><text menu>";
  run.files = {{"kav5.par", kEditBook3}, kEmptyBook3};
  const test::HeadlessResult result = test::RunHeadless(run);
  EXPECT_EQ(result.exit_status, 3) << result.stderr_text;  // the menu waits for a key again
  EXPECT_NE(result.Row("menu", 1).find("W E L C O M E"), std::string::npos);
  EXPECT_EQ(result.File("wht3.pos").size(), 36u);  // the template's root, written on leaving
}

// The book screen rewrites names.pos with the names it read: a Ctrl-Z inside a name must not end
// the file there, or every later name would be lost by the rewrite. Only a Ctrl-Z after the last
// line is the old end-of-file mark, and it is not written back.
TEST(BookScreenEndToEnd, NamesAfterACtrlZAreKept) {
  const struct {
    const char* name;
    int line;           // 0-based line that holds the Ctrl-Z; -1: after the last line
    std::string field;  // that line's text
  } cases[] = {
      {"inside a name", 6, "Seven\x1a and a half"},
      {"a name of its own", 10, "\x1a"},
      {"end-of-file mark", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (int i = 1; i <= 42; ++i) names.push_back("Book " + std::to_string(i));
    if (c.line >= 0) names[static_cast<size_t>(c.line)] = c.field;
    std::string file;
    for (const std::string& name : names) file += name + "\r\n";
    if (c.line < 0) file += "\x1a";

    test::HeadlessRun run;
    run.keys = "<Enter><Enter><F2><text menu>";  // the editor's name prompt, Enter, back to the menu
    run.files = {{"kav5.par", kEditBook3}, kEmptyBook3, {"names.pos", file}};
    const test::HeadlessResult result = test::RunHeadless(run);
    EXPECT_EQ(result.exit_status, 3) << result.stderr_text;
    std::string expected;
    for (const std::string& name : names) expected += name + "\r\n";
    EXPECT_EQ(result.File("names.pos"), expected);
  }
}

// `count` cells of a UTF-8 screen line from `column` (1-based).
std::string Cells(const std::string& line, int column, int count) {
  std::string out;
  int cell = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++cell;
    if (cell >= column && cell < column + count) out += line[i];
  }
  return out;
}

// The panel's "Position #" field is cleared as it is rewritten: going from entry 109 of the supplied
// white book 3 back to entry 1 (NEW answered "n" shows entry 1) leaves no digit of 109 behind.
TEST(BookScreenEndToEnd, PositionNumberLeavesNoDigitOfALongerOne) {
  test::HeadlessRun run;
  std::string forward;
  for (int i = 1; i < 109; ++i) forward += "<F5>";
  run.keys = "<Enter><Enter>" + forward + "<text far><F7>n<Enter><text first><F1>";
  run.files = {{"kav5.par", kEditBook3}};
  const test::HeadlessResult result = test::RunHeadless(run);
  ASSERT_EQ(result.exit_status, 0) << result.stderr_text;
  EXPECT_EQ(Cells(result.Row("far", 5), 70, 6), " 109  ");
  EXPECT_EQ(Cells(result.Row("first", 5), 70, 6), " 1    ");
}

// In CGA the side label is text: each word centred in the 13 columns between the frames, with
// the odd column on the right (as the EGA picture centres them).
TEST(BookScreenEndToEnd, CgaSideLabelCentresEveryLine) {
  test::HeadlessRun run;
  run.keys = "<Enter><Enter><text editor><F1>";
  run.extra_args = {"--cga"};
  run.files = {{"kav5.par", kEditBook3}};
  const test::HeadlessResult result = test::RunHeadless(run);
  ASSERT_EQ(result.exit_status, 0) << result.stderr_text;
  const std::vector<std::string> label = {"▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌ COMPUTER'S  ▐", "▌   OPENING   ▐",
                                          "▌    BOOK     ▐", "▌             ▐", "▌    WHITE    ▐",
                                          "▌  RESPONSES  ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"};
  const std::vector<std::string> screen = result.Screen("editor");
  ASSERT_EQ(screen.size(), 25u);
  for (size_t i = 0; i < label.size(); ++i) {
    EXPECT_EQ(screen[11 + i].substr(0, label[i].size()), label[i]) << "line " << 12 + i;
  }
}

}  // namespace
}  // namespace kav5

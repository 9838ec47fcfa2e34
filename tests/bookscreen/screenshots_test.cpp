// Pictures of the editor and the flashcard screens in both display modes. They are written into
// the run's shots folder; with KAV5_SCREENSHOT_DIR set they are copied there as well (that is how
// the pictures in docs/ are made).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "bookscreen_helpers.h"
#include "testkit/png_picture.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;

// A board with White on `white` and Black on `black`.
Board WithDiscs(std::initializer_list<Square> white, std::initializer_list<Square> black) {
  Board board;
  for (const Square& s : white) board(s.row, s.column) = White;
  for (const Square& s : black) board(s.row, s.column) = Black;
  return board;
}

// Checks that the picture is the whole screen of the mode and shows more than one colour (a blank
// or half-drawn screen would not), then keeps it.
void Keep(const booktest::ToolsRun& run, const std::string& name, bool cga) {
  const std::filesystem::path shot = run.shots / (name + ".png");
  ASSERT_TRUE(std::filesystem::exists(shot)) << name;
  const test::PngPicture picture = test::ReadPngPicture(shot);
  ASSERT_EQ(picture.width, 640) << name;
  ASSERT_EQ(picture.height, cga ? 200 : 350) << name;
  const std::set<uint32_t> colours(picture.rgb.begin(), picture.rgb.end());
  EXPECT_GE(colours.size(), cga ? 2u : 6u) << name;
  if (const char* dir = std::getenv("KAV5_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(shot, std::filesystem::path(dir) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST(Screenshots, EditorAndFlashcardsInBothModes) {
  const Board root = StartBoard();
  const Board second = After(root, {{3, 4, Black}, {3, 3, White}});
  const Board third = After(second, {{5, 6, Black}, {6, 6, White}});
  const Board card = After(root, {{5, 6, Black}, {4, 6, White}});
  const std::string book =
      BookBytes({Entry(root, -34), Entry(second, -56), Entry(third, -65), Entry(card, -34)});
  for (const bool cga : {false, true}) {
    const std::string mode = cga ? "cga" : "ega";
    booktest::ToolsSetup setup;
    setup.cga = cga;
    setup.seed = 5;
    setup.files = {{"blk1.pos", book}};
    const auto editor = booktest::RunTools(
        setup, "<Enter><F5><F3><Down><Enter><F6><F5><F5><shot editor-" + mode + "><text editor><F2>",
        booktest::EditorArgs(1, 1));
    Keep(editor, "editor-" + mode, cga);
    EXPECT_EQ(editor.ShownBoard(), WithDiscs({{4, 4}, {4, 5}, {4, 6}}, {{5, 4}, {5, 5}, {5, 6}})) << mode;
    EXPECT_TRUE(editor.ScreenHas("editor", "Position #")) << mode;
    EXPECT_TRUE(editor.ScreenHas("editor", "Row: 3")) << mode;
    EXPECT_TRUE(editor.ScreenHas("editor", "REVERSE")) << mode;
    const auto flashcards = booktest::RunTools(
        setup,
        "<Enter><Up><Up><Up><Left><Left><Left><Enter><F3><shot flashcards-" + mode + "><text cards><F2>",
        booktest::FlashcardArgs(1, 1));
    Keep(flashcards, "flashcards-" + mode, cga);
    EXPECT_EQ(flashcards.ShownBoard(), WithDiscs({{4, 4}, {5, 4}, {6, 4}}, {{4, 5}, {5, 5}, {6, 5}})) << mode;
    EXPECT_TRUE(flashcards.ScreenHas("cards", "Right: 0")) << mode;
    EXPECT_TRUE(flashcards.ScreenHas("cards", "Wrong: 1")) << mode;
    EXPECT_TRUE(flashcards.ScreenHas("cards", "Enter Black's best move")) << mode;
  }
}

}  // namespace
}  // namespace kav5

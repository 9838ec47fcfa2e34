// Pictures of the editor and the flashcard screens in both display modes. They are written into
// the run's shots folder; with KAV5_SCREENSHOT_DIR set they are copied there as well (that is how
// the pictures in docs/ are made).
#include <gtest/gtest.h>

#include <cstdlib>

#include "bookscreen_helpers.h"

namespace kav5 {
namespace {

using booktest::After;
using booktest::BookBytes;
using booktest::Entry;

void Keep(const booktest::ToolsRun& run, const std::string& name) {
  const std::filesystem::path shot = run.shots / (name + ".png");
  ASSERT_TRUE(std::filesystem::exists(shot)) << name;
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
        setup, "<Enter><F5><F3><Down><Enter><F6><F5><F5><shot editor-" + mode + "><F2>",
        booktest::EditorArgs(1, 1));
    Keep(editor, "editor-" + mode);
    const auto flashcards = booktest::RunTools(
        setup, "<Enter><Up><Up><Up><Left><Left><Left><Enter><F3><shot flashcards-" + mode + "><F2>",
        booktest::FlashcardArgs(1, 1));
    Keep(flashcards, "flashcards-" + mode);
  }
}

}  // namespace
}  // namespace kav5

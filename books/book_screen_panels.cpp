// The name prompt and the title panel of the book screen.
#include "books/book_screen_panels.h"

#include <vector>

#include "books/book_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr int kBooksPerColour = 21;

// The framed title box of the CGA screen, 13 columns wide, drawn at column 2 of lines 2 to 10.
constexpr const char* kCgaTitle[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌Kavenzo 5.0▐", "▌Quimbas    ▐",
                                     "▌Master     ▐", "▌           ▐", "▌    by     ▐",
                                     "▌  Kavenzo  ▐", "▌ June 1990 ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀"};

}  // namespace

std::optional<int> BookNameIndex(int humanSide, int bookNumber) {
  if (bookNumber < 1 || bookNumber > kBooksPerColour) return std::nullopt;
  // The white book (the computer plays White) belongs to a human playing Black.
  return humanSide == -1 ? bookNumber - 1 : kBooksPerColour + bookNumber - 1;
}

std::string StoredBookName(const std::string& typed) {
  std::string name = typed + std::string(30, ' ');
  if (name.size() > 45) name.resize(45);
  return name;
}

void AskBookName(Platform& platform, int humanSide, int bookNumber) {
  std::vector<std::string> names = ReadBookNames(platform.files());
  const std::optional<int> index = BookNameIndex(humanSide, bookNumber);
  // A book without a name line shows no name, and whatever is typed for it is not kept.
  auto currentName = [&]() -> std::string {
    return index ? names[static_cast<std::size_t>(*index)] : std::string();
  };

  platform.Locate(23, 17);
  platform.PrintCp437(currentName());
  // The prompt is 16 characters wide, so typing starts on the name shown.
  platform.Locate(23, 1);
  const std::string typed = platform.LineInput("New Name:       ", false);
  if (!typed.empty() && index) names[static_cast<std::size_t>(*index)] = StoredBookName(typed);

  platform.Locate(23, 1);
  platform.Print(std::string(71, ' '));
  platform.Locate(24, 1);
  platform.Print(std::string(71, ' '));
  WriteBookNames(platform.files(), names);
  platform.Locate(23, 17);
  platform.PrintCp437(currentName());
}

void ShowTitlePanel(Platform& platform, bool cga) {
  if (!cga) {
    platform.ViewReset();
    const Sprite label = platform.LoadPicture("kavlab5.ega");
    platform.Put(8, 21, label, PutMode::Pset);
    return;
  }
  platform.ViewPrintReset();
  int line = 2;
  for (const char* text : kCgaTitle) {
    platform.Locate(line++, 2);
    platform.Print(text);
  }
}

}  // namespace kav5

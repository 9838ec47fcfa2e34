// The explanations on the bottom row, one per item. Written as they stand: the blanks centre each
// text on the 80-column row.
#include <string>
#include <vector>

#include "menu/menu_layout.h"
#include "menu/menu_logic.h"

namespace kav5 {
namespace {

struct HelpText {
  int item;
  const char* text;
};

// Searched linearly by item number, so entries need not be in item order; the first match wins.
constexpr HelpText kHelpTexts[] = {
    {1, "                Novice Level is the Easiest Computer Opponent                "},
    {2, "        Advanced Level is Slightly Easier than the 2 Ply Master Level        "},
    {3, "           In Master Level the Computer Always Plays the Best Move           "},
    {4, "             Setup Mode Allows You to Create Any Board Position              "},
    {24, "               The Previously Saved Position will be Restored                "},
    {5, "        A New Game will be Started with the Original Quimbas Position        "},
    {25,
     "        Enter New Opening Positions to the Selected "
     "Opening Book             "},
    {26,
     "       A Flashcard Test to Aid in Learning the Chosen "
     "Opening Book              "},
    {6, "               You will Move First and Play the Black Pieces                 "},
    {7, "               You will Move Second and Play the White Pieces                "},
    {8, "          Hit the <ENTER> Key to Execute all of the Selected Options         "},
    {9, "          The Computer will Consider All of Your Possible Responses          "},
    {10, "           Evaluation of Positions will Occur Three Half-Moves Deep          "},
    {11, "           Evaluation of Positions will Occur Four Half-Moves Deep           "},
    {12, "           Evaluation of Positions will Occur Five Half-Moves Deep           "},
    {13, "            Evaluation of Positions will Occur Six Half-Moves Deep           "},
    {23, "           Evaluation of Positions will Occur Seven Half-Moves Deep          "},
    {14, "        The Optimum Move Tree will be Displayed as the Computer Thinks       "},
    {15, "           The Thought Process of the Computer will Not be Displayed         "},
    {27, "                   Computer will Not Use an Opening Book                     "},
    {28, "        Computer will Choose Randomly from the Available Opening Books       "},
};

// The number of blanks put on each side of a book's name.
constexpr int kNamePadding = 16;

}  // namespace

std::string HelpLine(int item, const std::vector<std::string>& bookNames, const MenuFlags& flags) {
  if (IsBookItem(item)) {
    const size_t line = static_cast<size_t>(item - kBookItemBase - 1 + (flags.Checked(7) ? 21 : 0));
    // A names list shorter than the index gives an empty name, so the row shows only the 32
    // blanks.
    const std::string name = line < bookNames.size() ? bookNames[line] : std::string();
    const std::string padding(kNamePadding, ' ');
    return padding + name + padding;
  }
  for (const HelpText& help : kHelpTexts) {
    if (help.item == item) return help.text;
  }
  // An item absent from the table gets an empty line; ShowHelp pads it with blanks to the full
  // row, which clears the previous text.
  return {};
}

}  // namespace kav5

// The book screen's text panels: the name prompt that lets the user rename the book (and rewrites
// "names.pos"), and the title panel.
#pragma once

#include <optional>
#include <string>

namespace kav5 {

class Platform;

// The line of "names.pos" (0..41) that names the book: white books 1..21 are lines 1..21, black
// books lines 22..42. nullopt for a book number outside 1..21, which has no name.
std::optional<int> BookNameIndex(int humanSide, int bookNumber);
// A typed name as it is stored: 30 blanks appended, then cut to 45 characters.
std::string StoredBookName(const std::string& typed);

// Shows the book's name on line 23 and asks for a new one (Enter alone keeps it); "names.pos" is
// rewritten whole either way. The text window must be lines 23 to 25.
void AskBookName(Platform& platform, int humanSide, int bookNumber);
// The title panel: the "kavlab5.ega" picture on EGA, a framed text box on CGA.
void ShowTitlePanel(Platform& platform, bool cga);

}  // namespace kav5

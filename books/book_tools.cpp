// Stand-in for the book screen until it is written: it returns at once as if the user had chosen
// to leave, so choosing the editor or the flashcard test ends the program cleanly.
#include "books/book_tools.h"

namespace kav5 {

void BookTools(Platform& /*platform*/, BookToolsArgs& args) {
  args.editFlag = 0;
  args.flashFlag = 0;
}

}  // namespace kav5

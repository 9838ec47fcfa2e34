// Key-script text that moves a board cursor, for the screens whose arrows wrap at the edges (the
// game, setup mode, the book editor and the flashcards).
#pragma once

#include <string>

namespace kav5::test {

// The arrows from (fromRow, fromColumn) to (toRow, toColumn): the rows first (<Down> or <Up>),
// then the columns (<Right> or <Left>), each the shorter way round (four steps go forward).
std::string CursorKeys(int fromRow, int fromColumn, int toRow, int toColumn);

}  // namespace kav5::test

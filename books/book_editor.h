// The book editor: the user stands on one stored position at a time, enters the book's reply and a
// move of the other colour, and the position reached is found in the book or added to it. Entries
// can be stepped through, deleted, or the book restarted from its template. The book file is
// written on leaving with F1 or F2 from the key loop and at every deletion.
#pragma once

#include <cstdint>
#include <string>

#include "books/book_file.h"

namespace kav5 {

class BookScreen;

struct BookEditorInput {
  LoadedBook book;       // read with the editor's capacity
  std::string fileName;  // the book file, written on leaving and on deletion
  int bookColour = 0;    // White (+1) or Black (-1): whose replies the book holds
};

// Runs the editor on the board set up by BookTools until F1 (clears editFlag) or F2 in its key
// loop, and writes the book then. F1 or F2 while a square is chosen throws LeaveBookTools and
// writes nothing.
void RunBookEditor(BookScreen& screen, BookEditorInput input, int16_t& editFlag);

// How many entries leaving the editor writes: the count, less a last entry without a reply, and
// at least the root. 0 for an empty table, which is not written at all.
int EntriesToWrite(const BookTable& table);

}  // namespace kav5

// The flashcard test: every stored position of the book from entry 3 on that holds a reply is a
// card; cards are shown in a random one of four symmetric orientations and the user picks the
// square the book plays. A right answer takes the card out of the pack, a wrong one leaves it in;
// the test ends when every card has been answered right once.
#pragma once

#include <cstdint>
#include <vector>

#include "books/book_file.h"
#include "search/board.h"

namespace kav5 {

class BookScreen;

// The entry numbers (from 1) that become cards: entries 3..count whose reply is the book colour's.
std::vector<int> BuildPack(const BookTable& table, int bookColour);

// The orientation of a card: swapAxes 0 reflects in the main diagonal, mirror 1 turns the board
// half round. Each of the four maps is its own inverse, so the one map takes stored squares to
// screen squares and back.
Square OrientSquare(Square square, int swapAxes, int mirror);

// Runs the test on the board set up by BookTools until F1 (clears flashFlag) or F2. F1 or F2 while
// a square is chosen throws LeaveBookTools. Writes no file.
void RunFlashcardTest(BookScreen& screen, const BookTable& table, int bookColour, int16_t& flashFlag);

}  // namespace kav5

// The mistakes of a reviewed game as an opening book of the player's colour, so that the
// flashcard test drills them: the positions before the player's worst moves, each with the best
// move as the book's reply.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "game/engine_review.h"
#include "platform/files.h"

namespace kav5 {

struct MistakesBook {
  std::string fileName;  // blk<N>.pos for Black's moves, wht<N>.pos for White's
  BookTable table;       // entries 1 and 2 as a fresh book starts, then one per mistake
  // Whether the book there is copied to <name>.bak first. Not when that book is itself a mistakes
  // book (by its name) and a backup exists: the backup then holds the player's own book, which a
  // second review must not overwrite.
  bool backUp = false;
  int nameLine = 0;                // 0-based line of names.pos
  std::string name;                // as the book screen stores a name (30 blanks added, cut to 45)
  std::vector<std::string> names;  // names.pos with the new name
};

// Builds the book in memory and reads what it replaces; writes nothing. Entries 1 and 2 are a
// fresh book's start: the template's root ("borig.pos" or "worig.pos" of the working folder) with
// the engine's reply, then the position after it and the other colour's answer, with the engine's
// reply. The flashcard test never asks entries 1 and 2; every mistake follows, worst first, up to
// the editor's 200 entries, skipping a position already in the book.
MistakesBook PrepareMistakesBook(const Files& dir, const GameReview& review, const ReplayedGame& game,
                                 const MistakeThresholds& thresholds, int bookNumber,
                                 const std::string& label, const ReviewSettings& settings);

// Keeps the book it replaces as <name>.bak, writes the book, then names.pos (each atomically).
void WriteMistakesBook(const Files& dir, const MistakesBook& book);

// What WriteMistakesBook writes (or, for a dry run, would write): the book, one line per entry,
// and its name.
void PrintMistakesBook(std::ostream& out, const MistakesBook& book, bool dryRun);

}  // namespace kav5

// "kav5.par": one line of 23 numbers that keeps the menu's choices between runs and the mark of a
// saved game. Fields 13 and 18 are reals; every other field is an integer.
//
//   1..15  MenuFlags 1..15          16 restoreSaved   17 savedGameMark   18 savedBlackToMove
//   19 editFlag   20 flashFlag   21 noBook   22 randomBook   23 bookNumber
#pragma once

#include <array>

#include "menu/options.h"

namespace kav5 {

class Platform;

// The 23 values as read (the main program's SavedSettings), fields 1..23 (slot 0 unused).
struct ParameterFile {
  std::array<double, 24> field{};
};

// Reads "kav5.par" from the working directory. A missing file, fewer than 23 numbers or a field
// that is not a number throws FileError naming "kav5.par" and the field.
ParameterFile ReadParameterFile(Platform& platform);
// Writes all 23 fields, each with a sign place and a trailing blank, reals 13 and 18 without a
// decimal point when whole, CR LF after the last. Replaces the file atomically.
void WriteParameterFile(Platform& platform, const ParameterFile& file);

// The parameter file's layout in terms of the menu: fields 1..15 are the flags, 16..23 are
// Options fields 9..16.
void FlagsFromParameterFile(const ParameterFile& file, MenuFlags& flags, Options& options);
ParameterFile ParameterFileFromFlags(const MenuFlags& flags, const Options& options);

}  // namespace kav5

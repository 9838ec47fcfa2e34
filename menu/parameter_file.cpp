// "kav5.par": reading and writing the 23 numbers, and their meaning for the menu.
#include "menu/parameter_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace kav5 {
namespace {

constexpr const char* kParameterFileName = "kav5.par";
constexpr int kFieldCount = 23;

// Fields 13 (the 7-ply box) and 18 (Black to move in the saved game) are single-precision reals.
bool IsRealField(int field) {
  return field == 13 || field == 18;
}

constexpr double kLargestSingle = std::numeric_limits<float>::max();  // (2 - 2^-23) * 2^127
// Halfway between the largest single and 2^128: from here on, rounding to single precision gives
// infinity (the tie goes to the even significand, which is 2^128).
constexpr double kSingleOverflow = 0x1.ffffffp127;

// Storing a real into an integer rounds to the nearest integer, halves to even.
long RoundHalfEven(double value) {
  return std::lrint(value);
}

int16_t ToInt16(double value) {
  return static_cast<int16_t>(RoundHalfEven(value));
}

[[noreturn]] void Fail(const std::string& reason) {
  throw FileError(kParameterFileName, reason);
}

}  // namespace

ParameterFile ReadParameterFile(Platform& platform) {
  const std::vector<std::string> tokens = platform.files().ReadNumberTokens(kParameterFileName, kFieldCount);
  ParameterFile file;
  for (int k = 1; k <= kFieldCount; ++k) {
    if (static_cast<size_t>(k) > tokens.size()) {
      Fail("has only " + std::to_string(tokens.size()) + " of 23 numbers");
    }
    const std::optional<double> value = ParseReal(tokens[static_cast<size_t>(k - 1)]);
    if (!value) Fail("field " + std::to_string(k) + " is not a number");
    if (IsRealField(k)) {
      // Held as a 4-byte real, like the program's single-precision variable. The decimal text
      // of the largest single ("3.4028235E+38") lies a little above it, as do all numbers that
      // round to it; only a value that would round to infinity is beyond single precision, and
      // the next write could only spell it as a word that no read accepts: it is refused here,
      // like an integer out of range.
      if (!(std::fabs(*value) < kSingleOverflow)) Fail("field " + std::to_string(k) + " is out of range");
      const double single_range = std::clamp(*value, -kLargestSingle, kLargestSingle);
      file.field[static_cast<size_t>(k)] = static_cast<double>(static_cast<float>(single_range));
    } else {
      // An integer field read from a real rounds as a store into a 16-bit integer does; a value
      // outside 16 bits would overflow, so it is refused instead of wrapping.
      const double rounded = std::nearbyint(*value);
      if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        Fail("field " + std::to_string(k) + " is out of range");
      }
      file.field[static_cast<size_t>(k)] = rounded;
    }
  }
  return file;
}

void WriteParameterFile(Platform& platform, const ParameterFile& file) {
  std::string line;
  for (int k = 1; k <= kFieldCount; ++k) {
    const double value = file.field[static_cast<size_t>(k)];
    line += IsRealField(k) ? FormatReal(static_cast<double>(static_cast<float>(value)))
                           : FormatNumber(RoundHalfEven(value));
  }
  platform.files().WriteNumberLine(kParameterFileName, line);
}

void FlagsFromParameterFile(const ParameterFile& file, MenuFlags& flags, Options& options) {
  for (int k = 1; k <= 15; ++k) {
    if (k == 13) {
      flags.flag13 = static_cast<float>(file.field[13]);
    } else {
      flags.flag[static_cast<size_t>(k)] = ToInt16(file.field[static_cast<size_t>(k)]);
    }
  }
  options.restoreSaved = ToInt16(file.field[16]);
  options.savedGameMark = ToInt16(file.field[17]);
  options.savedBlackToMove = ToInt16(file.field[18]);
  options.editFlag = ToInt16(file.field[19]);
  options.flashFlag = ToInt16(file.field[20]);
  options.noBook = ToInt16(file.field[21]);
  options.randomBook = ToInt16(file.field[22]);
  options.bookNumber = ToInt16(file.field[23]);
}

ParameterFile ParameterFileFromFlags(const MenuFlags& flags, const Options& options) {
  ParameterFile file;
  for (int k = 1; k <= 15; ++k) {
    file.field[static_cast<size_t>(k)] =
        k == 13 ? static_cast<double>(flags.flag13) : flags.flag[static_cast<size_t>(k)];
  }
  file.field[16] = options.restoreSaved;
  file.field[17] = options.savedGameMark;
  file.field[18] = options.savedBlackToMove;
  file.field[19] = options.editFlag;
  file.field[20] = options.flashFlag;
  file.field[21] = options.noBook;
  file.field[22] = options.randomBook;
  file.field[23] = options.bookNumber;
  return file;
}

}  // namespace kav5

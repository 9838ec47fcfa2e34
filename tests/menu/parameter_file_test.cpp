// "kav5.par": the exact bytes written, round trips, and bad files refused without damage.
#include "menu/parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "menu/menu_logic.h"
#include "menu/options.h"
#include "platform/errors.h"
#include "platform/null_presenter.h"
#include "platform/platform.h"
#include "testkit/headless_run.h"
#include "tests/menu/menu_test_helpers.h"

namespace kav5 {
namespace {

// Each test gets a new directory and a Platform whose files live there, with a NullPresenter so
// nothing is shown; every file name below is relative to that directory.
class ParameterFileTest : public ::testing::Test {
 protected:
  ParameterFileTest()
      : dir_(test::FreshDirectory("parameter_file")),
        platform_(std::make_unique<NullPresenter>(), Files(dir_), {}) {}

  // WriteRaw and ReadRaw go straight to the bytes on disk and bypass the parameter-file code, so a
  // test can plant bytes the writer would never produce and can check exactly what it did produce.
  void WriteRaw(const std::string& bytes) { test::WriteFile(dir_ / "kav5.par", bytes); }
  std::string ReadRaw() const { return test::ReadFile(dir_ / "kav5.par"); }

  std::filesystem::path dir_;
  Platform platform_;
};

TEST_F(ParameterFileTest, MenuWriteHasSignPlacesBlanksAndCrLf) {
  // MASTER at 5 plies, human Black, new game, thinking shown, book 3.
  MenuFlags flags;
  Options options;
  ApplyChoice(3, flags, options);
  ApplyChoice(12, flags, options);
  ApplyChoice(6, flags, options);
  ApplyChoice(5, flags, options);
  ApplyChoice(14, flags, options);
  ApplyChoice(103, flags, options);
  // The expected line holds 23 fields. Each field is a sign place (a blank, or '-' as the negative
  // test shows), then the digits, then one blank, so a one-digit field reads " 0 " and the line
  // ends with a blank and CR LF.
  WriteParameterFile(platform_, ParameterFileFromFlags(flags, options));
  EXPECT_EQ(ReadRaw(), " 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0  3 \r\n");
}

TEST_F(ParameterFileTest, RealFieldsAreWrittenWithoutADecimalPoint) {
  ParameterFile file;
  // Fields are numbered from 1, so field[13] lands in the 13th place. The real fields 13 and 18
  // holding 1.0 come out as a plain "1", the same as the integer field 17.
  file.field[13] = 1.0;
  file.field[17] = 1;
  file.field[18] = 1.0;
  file.field[23] = 21;
  WriteParameterFile(platform_, file);
  EXPECT_EQ(ReadRaw(), " 0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  1  1  0  0  0  0  21 \r\n");
}

TEST_F(ParameterFileTest, NegativeFieldRoundTrips) {
  ParameterFile file;
  file.field[3] = -1;
  file.field[18] = -1;
  // A two-digit value such as -12 widens its place to "-12 " rather than being cut short, and the
  // reader parses it back to the same number.
  file.field[23] = -12;
  WriteParameterFile(platform_, file);
  EXPECT_EQ(ReadRaw(), " 0  0 -1  0  0  0  0  0  0  0  0  0  0  0  0  0  0 -1  0  0  0  0 -12 \r\n");
  const ParameterFile back = ReadParameterFile(platform_);
  EXPECT_EQ(back.field[3], -1);
  EXPECT_EQ(back.field[18], -1);
  EXPECT_EQ(back.field[23], -12);
}

TEST_F(ParameterFileTest, ReadAcceptsTheSeparatorsOfTheTime) {
  // The 23 numbers are split over two lines by commas, blanks, LF and CRLF, 4 on the first line
  // and 19 on the second. The text after the 23rd number is never parsed.
  WriteRaw("1,0,0 1\n0 0 1 0 0 0 0 0 1 0 1 0 0 0 0 0 0 0 17\r\nignored after the 23rd");
  const ParameterFile file = ReadParameterFile(platform_);
  MenuFlags flags;
  Options options;
  // Fields 1, 4, 7, 13 and 15 hold 1, and the matching flags come back checked. Field 13 is a real
  // field but still maps to flag 13, and field 23 becomes bookNumber.
  FlagsFromParameterFile(file, flags, options);
  EXPECT_TRUE(flags.Checked(1));
  EXPECT_TRUE(flags.Checked(4));
  EXPECT_TRUE(flags.Checked(7));
  EXPECT_TRUE(flags.Checked(13));  // the real field
  EXPECT_TRUE(flags.Checked(15));
  EXPECT_EQ(options.bookNumber, 17);
}

TEST_F(ParameterFileTest, FlagsAndOptionsRoundTripThroughTheFile) {
  MenuFlags flags;
  // Odd k are checked and even k cleared, so a shift of one field between writer and reader would
  // flip every expectation below.
  for (int k = 1; k <= 15; ++k) flags.Set(k, static_cast<int16_t>(k % 2));
  Options options;
  options.restoreSaved = 1;
  options.savedGameMark = 1;
  options.savedBlackToMove = 1;
  options.editFlag = 0;
  options.flashFlag = 1;
  options.noBook = 0;
  options.randomBook = 1;
  options.bookNumber = 0;
  WriteParameterFile(platform_, ParameterFileFromFlags(flags, options));

  MenuFlags flagsBack;
  Options optionsBack;
  FlagsFromParameterFile(ReadParameterFile(platform_), flagsBack, optionsBack);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(flagsBack.Checked(k), k % 2 == 1) << k;
  EXPECT_EQ(optionsBack.restoreSaved, 1);
  EXPECT_EQ(optionsBack.savedGameMark, 1);
  EXPECT_EQ(optionsBack.savedBlackToMove, 1);
  EXPECT_EQ(optionsBack.flashFlag, 1);
  EXPECT_EQ(optionsBack.randomBook, 1);
  EXPECT_EQ(optionsBack.bookNumber, 0);
}

TEST_F(ParameterFileTest, SavedGameFieldsArePassedThrough) {
  // The save writes field 17 as 1 and field 18 as the real 1 when Black is to move; the other
  // fields are the ones read when the game began.
  const std::string original = " 0  1  0  0  1  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0 \r\n";
  WriteRaw(original);
  // Only fields 17 and 18 change between the read and the write, so the other 21 places, including
  // the 1 in field 21, must come back byte for byte.
  ParameterFile file = ReadParameterFile(platform_);
  file.field[17] = 1;
  file.field[18] = 1.0;
  WriteParameterFile(platform_, file);
  EXPECT_EQ(ReadRaw(), " 0  1  0  0  1  0  1  0  0  0  0  0  0  0  0  0  1  1  0  0  1  0  0 \r\n");
}

TEST_F(ParameterFileTest, BadFilesAreRefusedNamingTheFieldAndLeftAlone) {
  struct Case {
    const char* contents;
    const char* reason;
  };
  // Each case names the first problem the reader meets. Too few numbers reports the count it
  // found, 3, or 0 for an empty file. A token with trailing letters such as "3abc" is refused
  // whole, not read as 3. 99999 parses but does not fit field 23.
  const Case cases[] = {
      {" 0  0  1 \r\n", "has only 3 of 23 numbers"},
      {"", "has only 0 of 23 numbers"},
      {" 0  0  1  0  1  1  0  0  0  0  1  0  x  1  0  0  0  0  0  0  0  0  3 \r\n",
       "field 13 is not a number"},
      {" 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0  3abc\r\n",
       "field 23 is not a number"},
      {" 0  0  1  0  1  1  0  0  0  0  1  0  0  1  0  0  0  0  0  0  0  0  99999\r\n",
       "field 23 is out of range"},
  };
  for (const Case& c : cases) {
    WriteRaw(c.contents);
    try {
      (void)ReadParameterFile(platform_);
      ADD_FAILURE() << "no error for " << c.contents;
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), "kav5.par");
      EXPECT_EQ(error.reason(), c.reason);
    }
    // A refused file must stay exactly as it was, so a failed read writes nothing back.
    EXPECT_EQ(ReadRaw(), c.contents);
  }
}

TEST_F(ParameterFileTest, MissingFileIsAFileError) {
  // The reader reports the missing file as a FileError naming it, and it does not create the file.
  std::filesystem::remove(dir_ / "kav5.par");
  try {
    (void)ReadParameterFile(platform_);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.file(), "kav5.par");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "kav5.par"));
}

TEST_F(ParameterFileTest, IntegerFieldsReadFromRealsRoundHalfToEven) {
  // Integer fields accept a real and round half to even: 0.5 gives 0, 1.5 and 2.5 both give 2, and
  // 7.6 gives 8. The real fields 13 and 18 keep 0.4 and .75 unrounded.
  WriteRaw("0.5 1.5 2.5 0 0 0 0 0 0 0 0 0 0.4 0 0 0 0 .75 0 0 0 0 7.6\r\n");
  const ParameterFile file = ReadParameterFile(platform_);
  EXPECT_EQ(file.field[1], 0);
  EXPECT_EQ(file.field[2], 2);
  EXPECT_EQ(file.field[3], 2);
  EXPECT_FLOAT_EQ(static_cast<float>(file.field[13]), 0.4f);  // reals keep their value
  EXPECT_FLOAT_EQ(static_cast<float>(file.field[18]), 0.75f);
  EXPECT_EQ(file.field[23], 8);
}

// The real fields hold single-precision values: the usual spelling of the largest single and the
// numbers that round to it are read as it; only what would round to infinity is out of range.
TEST_F(ParameterFileTest, RealFieldsTakeTheWholeSinglePrecisionRange) {
  // 3.402823466E38 and 3.40282356E+38 lie below the midpoint between the largest float and 2^128,
  // so they round down to the largest float. 3.4028236E+38 lies above that midpoint and rounds to
  // infinity, which the reader refuses. 3.402823E+38 is a smaller float and is read as itself.
  constexpr double kLargest = std::numeric_limits<float>::max();
  const struct {
    const char* field13;
    std::optional<double> value;  // nullopt: refused as out of range
  } cases[] = {
      {"3.4028235E+38", kLargest},  {"-3.4028235E+38", -kLargest}, {"3.402823466E38", kLargest},
      {"3.40282356E+38", kLargest}, {"3.402823E+38", 3.402823e38}, {"3.4028236E+38", std::nullopt},
      {"3.5E+38", std::nullopt},    {"-1E39", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field13);
    WriteRaw(std::string(" 0  0  0  0  0  0  0  0  0  0  0  0 ") + c.field13 +
             "  0  0  0  0  0  0  0  0  0  0 \r\n");
    if (c.value) {
      const ParameterFile file = ReadParameterFile(platform_);
      // The comparison is made after converting to float, so the test demands the exact
      // single-precision value and not merely a nearby double.
      EXPECT_EQ(static_cast<float>(file.field[13]), static_cast<float>(*c.value));
      WriteParameterFile(platform_, file);  // written with seven digits, and read back
      EXPECT_FLOAT_EQ(static_cast<float>(ReadParameterFile(platform_).field[13]),
                      static_cast<float>(*c.value));
    } else {
      try {
        (void)ReadParameterFile(platform_);
        ADD_FAILURE() << "no error";
      } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "field 13 is out of range");
      }
    }
  }
}

}  // namespace
}  // namespace kav5

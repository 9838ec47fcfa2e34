// Numbers as the text output writes them: a sign place, the digits, one trailing blank.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kav5 {
namespace {

// Integers print as a sign place (blank or '-'), the digits, then one trailing blank. The cases
// cover the 16-bit limits and the largest 32-bit value.
TEST(FormatNumber, SignPlaceDigitsAndTrailingBlank) {
  const std::vector<std::pair<long, std::string>> cases = {
      {0, " 0 "},          {5, " 5 "},         {-5, "-5 "},         {64, " 64 "},
      {-30000, "-30000 "}, {29999, " 29999 "}, {-32768, "-32768 "}, {2147483647L, " 2147483647 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
}

// Whole values print without a point. Magnitudes below 1 drop the leading zero (0.5 gives " .5 "),
// 1/3 is cut to seven digits, and negative zero prints as plain " 0 ".
TEST(FormatReal, WholeValuesWithoutPointOthersWithoutLeadingZero) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, " 0 "},
      {1.0, " 1 "},
      {-1.0, "-1 "},
      {300.0, " 300 "},
      {86399.0, " 86399 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {-1.25, "-1.25 "},
      {2.5, " 2.5 "},
      {1.0 / 3.0, " .3333333 "},
      {123.4567, " 123.4567 "},
      {-0.0, " 0 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatReal(value), text) << value;
}

}  // namespace
}  // namespace kav5

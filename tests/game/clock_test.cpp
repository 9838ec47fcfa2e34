// The turn clocks: the panel's minute:second format.
#include <gtest/gtest.h>

#include "game/turn_loop.h"

namespace kav5::test {
namespace {

TEST(FormatClock, MinutesWithOneLeadingBlankCutToThreeCharacters) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {
      {0, " 0:00"},     {7, " 0:07"},     {59, " 0:59"},    {60, " 1:00"},
      {725, " 12:05"},  {5999, " 99:59"}, {6000, "100:00"}, {7500, "125:00"},
      {7.4f, " 0:07"},  {7.6f, " 0:08"},  {59.5f, " 1:00"}, {60.5f, " 1:00"},  // halves to even
      {61.5f, " 1:02"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatClock(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace kav5::test

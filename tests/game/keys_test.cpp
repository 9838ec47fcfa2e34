// The key tables of the human's turn and of setup mode.
#include <gtest/gtest.h>

#include <string>

#include "game/human_move.h"
#include "game/setup_mode.h"

namespace kav5::test {
namespace {

std::string Ext(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

TEST(Keys, HumanTurnAndSetupModeTables) {
  const struct {
    std::string key;
    HumanKey human;
    SetupKey setup;
  } cases[] = {
      {"#", HumanKey::Quit, SetupKey::Quit},  // F1 and the character itself
      {"$", HumanKey::Retract, SetupKey::Retract},
      {"%", HumanKey::Save, SetupKey::Save},
      {"&", HumanKey::Print, SetupKey::Print},
      {"'", HumanKey::Switch, SetupKey::Switch},
      {"(", HumanKey::None, SetupKey::None},  // F6
      {Ext(72), HumanKey::Up, SetupKey::Up},
      {Ext(77), HumanKey::Right, SetupKey::Right},
      {Ext(80), HumanKey::Down, SetupKey::Down},
      {Ext(75), HumanKey::Left, SetupKey::Left},
      {Ext(28), HumanKey::Enter, SetupKey::Enter},
      {"\r", HumanKey::Enter, SetupKey::Enter},
      {Ext(1), HumanKey::Quit, SetupKey::None},  // quit keys of the turn do nothing in setup mode
      {"\x1b", HumanKey::Quit, SetupKey::None},
      {"q", HumanKey::Quit, SetupKey::None},
      {"Q", HumanKey::None, SetupKey::None},
      {"b", HumanKey::None, SetupKey::SetBlack},
      {"B", HumanKey::None, SetupKey::SetBlack},
      {"0", HumanKey::None, SetupKey::SetBlack},
      {"w", HumanKey::None, SetupKey::SetWhite},
      {"W", HumanKey::None, SetupKey::SetWhite},
      {"\x11", HumanKey::None, SetupKey::SetWhite},  // Ctrl-Q
      {" ", HumanKey::None, SetupKey::SetEmpty},
      {Ext(59), HumanKey::None, SetupKey::None},  // an unassigned function key
      {"", HumanKey::None, SetupKey::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyHumanKey(c.key), c.human) << ::testing::PrintToString(c.key);
    EXPECT_EQ(ClassifySetupKey(c.key), c.setup) << ::testing::PrintToString(c.key);
  }
}

}  // namespace
}  // namespace kav5::test

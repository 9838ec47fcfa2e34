// The key tables of the human's turn and of setup mode.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "game/human_move.h"
#include "game/setup_mode.h"

namespace kav5::test {
namespace {

// Each key goes through both classifiers, so one table fixes its meaning on the human's turn and
// in setup mode side by side.
TEST(Keys, HumanTurnAndSetupModeTables) {
  // The rows mark where the two modes differ. AltEsc, Esc and lowercase q quit the turn but do
  // nothing in setup mode, and uppercase Q does nothing in either. b, B and 0 set Black, and w, W
  // and Ctrl-Q set White, only in setup mode. A soft F6, an extended F1 and the empty string are
  // unassigned in both.
  const struct {
    std::string key;
    HumanKey human;
    SetupKey setup;
  } cases[] = {
      {std::string(1, kSoftF1), HumanKey::Quit, SetupKey::Quit},  // F1 and the character itself
      {std::string(1, kSoftF2), HumanKey::Retract, SetupKey::Retract},
      {std::string(1, kSoftF3), HumanKey::Save, SetupKey::Save},
      {std::string(1, kSoftF4), HumanKey::Print, SetupKey::Print},
      {std::string(1, kSoftF5), HumanKey::Switch, SetupKey::Switch},
      {std::string(1, kSoftF6), HumanKey::None, SetupKey::None},
      {Extended(scan::kUp), HumanKey::Up, SetupKey::Up},
      {Extended(scan::kRight), HumanKey::Right, SetupKey::Right},
      {Extended(scan::kDown), HumanKey::Down, SetupKey::Down},
      {Extended(scan::kLeft), HumanKey::Left, SetupKey::Left},
      {Extended(scan::kKeypadEnter), HumanKey::Enter, SetupKey::Enter},
      {"\r", HumanKey::Enter, SetupKey::Enter},
      {Extended(scan::kAltEsc), HumanKey::Quit,
       SetupKey::None},  // quit keys of the turn do nothing in setup mode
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
      {Extended(scan::kF1), HumanKey::None, SetupKey::None},  // an unassigned function key
      {"", HumanKey::None, SetupKey::None},
  };
  // PrintToString names the failing key in the message, since many cases are control characters or
  // extended codes.
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyHumanKey(c.key), c.human) << ::testing::PrintToString(c.key);
    EXPECT_EQ(ClassifySetupKey(c.key), c.setup) << ::testing::PrintToString(c.key);
  }
}

}  // namespace
}  // namespace kav5::test

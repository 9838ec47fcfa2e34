// The options menu. This first version has no screen yet: it reads the stored choices, waits for
// Enter and executes them.
#include "menu/options_menu.h"

#include <string>

#include "menu/menu_logic.h"
#include "menu/parameter_file.h"
#include "platform/platform.h"

namespace kav5 {
namespace {

bool IsSelectKey(const std::string& key) {
  return key == "\r" || key == std::string("\0\x1c", 2);
}

}  // namespace

void OptionsMenu(Platform& platform, Options& options) {
  MenuFlags flags;
  FlagsFromParameterFile(ReadParameterFile(platform), flags, options);
  ApplyRestoreRule(flags, options);
  while (!IsSelectKey(platform.Wait())) {
  }
  platform.Cls();
  ExecuteChoices(flags, options);
  WriteParameterFile(platform, ParameterFileFromFlags(flags, options));
}

}  // namespace kav5

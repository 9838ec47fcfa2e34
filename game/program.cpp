// Placeholder until the program entry is written.
#include "game/game.h"

namespace kav5 {

void RunProgram(Platform& /*platform*/) {}

}  // namespace kav5

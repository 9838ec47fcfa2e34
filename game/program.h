// The program's way out.
#pragma once

namespace kav5 {

class Platform;

// Back to the 80x25 text screen, cleared. The program then ends (RunProgram returns).
void QuitProgram(Platform& platform);

}  // namespace kav5

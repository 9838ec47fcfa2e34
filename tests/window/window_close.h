// Xlib stays out of the test file: its macros clash with GoogleTest's names.
#pragma once

#include <string>

namespace kav5::test {

// Asks the window to close as a window manager's close button does (a WM_DELETE_WINDOW message).
bool RequestWindowClose(const std::string& display, unsigned long window);

}  // namespace kav5::test

// The mouse of a terminal. The presenter asks for button reports in the SGR form (mode 1000 for
// presses and releases, mode 1006 for the form), which terminals send as
//   CSI < b ; x ; y M   (a press)        CSI < b ; x ; y m   (a release)
// with b the button (0 the primary one; 32 and up for motion, 64 and up for the wheel, plus 4, 8,
// 16 for Shift, Alt, Ctrl) and x, y the terminal cell from 1. A press of the primary button is a
// click at the centre of the text cell of the picture under it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pointer.h"

namespace kav5 {

// Turns the reports on, and off again; written with the rest of the terminal's modes.
inline constexpr char kMouseReportingOn[] = "\x1b[?1000h\x1b[?1006h";
inline constexpr char kMouseReportingOff[] = "\x1b[?1006l\x1b[?1000l";

// A terminal cell, from 1.
struct TerminalCellAt {
  int column = 0;
  int row = 0;
  friend bool operator==(const TerminalCellAt&, const TerminalCellAt&) = default;
};

// The cell of a CSI sequence with these parameter bytes and final byte when it is an SGR report
// of a press of the primary button (with or without Shift, Alt, Ctrl); nullopt for releases,
// motion, the wheel, other buttons and every other sequence.
std::optional<TerminalCellAt> PrimaryPressAt(std::string_view parameters, char final_byte);

// The picture pixel at the centre of the text cell shown in terminal cell `cell`, when the
// picture's 80x25 cells start at terminal row `top` and column `left` (from 0); nullopt beside
// the picture.
std::optional<Click> PictureClickAt(TerminalCellAt cell, int top, int left, int cell_height);

}  // namespace kav5

// The menu's results: the 16 parameters of OptionsMenu in their fixed order, and the 15 check
// boxes of the menu (fields 1..15 of the parameter file).
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_mode.h"

namespace kav5 {

struct Options {
  DisplayMode displayMode = DisplayMode::Ega;  // 1: Quit after F1 in the search
  int16_t startInSetup = 0;                    // 2
  int16_t humanSide = -1;                      // 3: -1 Black (moves first), +1 White
  int16_t masterLevel = 0;                     // 4
  int16_t levelPlies = 2;                      // 5
  int16_t randomLevel = 0;                     // 6: 0 exact, 1 ADVANCED, 2 NOVICE
  int16_t endgameThreshold = 0;                // 7
  int16_t showThinking = 0;                    // 8
  int16_t restoreSaved = 0;                    // 9
  int16_t savedGameMark = 0;                   // 10
  int16_t savedBlackToMove = 0;                // 11
  int16_t editFlag = 0;                        // 12
  int16_t flashFlag = 0;                       // 13
  int16_t noBook = 0;                          // 14
  int16_t randomBook = 0;                      // 15
  int16_t bookNumber = 0;                      // 16
};

// Check boxes 1..15 (slot 0 unused); flag 13 is held as a real and counts as checked when 1.
struct MenuFlags {
  std::array<int16_t, 16> flag{};
  float flag13 = 0.0f;
  bool Checked(int k) const { return k == 13 ? flag13 == 1.0f : flag[k] == 1; }
  void Set(int k, int16_t value) {
    if (k == 13)
      flag13 = value;
    else
      flag[k] = value;
  }
};

}  // namespace kav5

// The keyboard's vocabulary: the codes keys read as, in one place for every module.
//
// A key reads as text: one character for an ordinary key or for a function key that has a soft
// string, or character 0 followed by the key's scan code for an extended key (the arrows, Home,
// End and the rest, and a function key without a soft string).
#pragma once

#include <string>
#include <string_view>

namespace kav5 {

// Scan codes of the extended keys.
namespace scan {
inline constexpr int kAltEsc = 1;        // what the turn's quit keys accept besides F1 and Esc
inline constexpr int kKeypadEnter = 28;  // Enter as an extended key
inline constexpr int kF1 = 59;           // F1..F10 without a soft string: 59..68
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
}  // namespace scan

// Ordinary characters the programs react to.
inline constexpr char kEnterChar = '\r';
inline constexpr char kEscChar = 27;
inline constexpr char kCtrlQChar = 17;

// The soft strings: the game (and the menu and book screen after it) reads F1..F7 as these
// characters, so key handling compares one character whether the key or the character was typed.
inline constexpr char kSoftF1 = '#';
inline constexpr char kSoftF2 = '$';
inline constexpr char kSoftF3 = '%';
inline constexpr char kSoftF4 = '&';
inline constexpr char kSoftF5 = '\'';
inline constexpr char kSoftF6 = '(';
inline constexpr char kSoftF7 = ')';
// While the search runs, F1 reads as character 24: the search stops on that character alone and
// throws away every other key typed while the computer thinks.
inline constexpr char kSearchSoftF1 = 24;

// The soft string of function key `number` (1..7) in the game.
inline std::string GameSoftString(int number) {
  return std::string(1, static_cast<char>(kSoftF1 + number - 1));
}

// The text an extended key reads as: character 0, then the scan code.
inline std::string Extended(int scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

// Whether `key` is the extended key with this scan code.
constexpr bool IsExtended(std::string_view key, int scan_code) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan_code;
}

// The scan code of an extended key's text, or -1 for any other text.
constexpr int ScanCodeOf(std::string_view key) {
  return key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : -1;
}

// Whether `key` is the one character `c`.
constexpr bool IsChar(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

}  // namespace kav5

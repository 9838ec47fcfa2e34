// Key scripts: the keys a headless run types, and when it takes its screenshots.
//
// Tokens (whitespace between tokens is ignored; token names are not case-sensitive):
//   a printable ASCII character     that character ("<<" for "<"; a blank is <Space>)
//   <Enter> <Esc> <Space> <Backspace> <Tab> <Ctrl-Q>
//   <Up> <Down> <Left> <Right>      extended keys 72, 80, 75, 77
//   <F1> ... <F10>                  function keys (read as their soft strings)
//   <Chr N>                         character code N (0..255)
//   <Ext N>                         extended key: character 0, then code N (0..255)
//   <Click X Y>                     a pointer press at picture pixel (X, Y): 0..639, 0..349
//   <shot NAME>                     write the shown page as NAME.png when the program next waits
//   <text NAME>                     write NAME.txt (the screen read back as text), likewise
//   <Clock HH:MM:SS>                set the time of day, at the next poll or wait, as a clock set
//                                   by hand or a change of summer time would; the monotonic
//                                   clock that times turns is not moved
//   !KEY                            the key is typed while the program is busy: the next poll
//                                   gets it ("!!" is an immediate "!"; a literal "!" is <Chr 33>)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace kav5 {

struct ScriptItem {
  enum class Kind { Key, Shot, Text, Clock } kind = Kind::Key;
  KeyEvent key;            // Kind::Key
  bool immediate = false;  // Kind::Key with "!": delivered to the next poll
  std::string name;        // Kind::Shot / Kind::Text: the file name without extension
  int seconds = 0;         // Kind::Clock: the new time of day, seconds since midnight

  friend bool operator==(const ScriptItem& a, const ScriptItem& b) {
    return a.kind == b.kind && a.key.kind == b.key.kind && a.key.code == b.key.code && a.key.x == b.key.x &&
           a.key.y == b.key.y && a.immediate == b.immediate && a.name == b.name && a.seconds == b.seconds;
  }
};

// nullopt for a malformed script, with a message naming the offending token in `error`.
[[nodiscard]] std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text,
                                                                    std::string* error);

// "hh:mm:ss" -> seconds since midnight; nullopt unless hours < 24 and minutes, seconds < 60.
std::optional<int> ParseClock(std::string_view text);

// The text a key reads as before soft strings are applied, as decimal codes separated by blanks
// ("13", "0 72"); a function key shows as "F1".. "F10", a click as "click X Y". Used in messages
// and tests.
std::string DescribeKey(const KeyEvent& key);

}  // namespace kav5

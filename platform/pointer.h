// Clicks: a press of the primary button or a touch at a pixel of the shown page. The window, the
// terminal and key scripts deliver them through the key reads, so a program waiting in Wait()
// wakes for a click and a search's Poll() sees one. Each screen's key loop turns a click into the
// keys it stands for (a square: the cursor moves there and Enter; a key cap: that key), so a
// click never does what no key could; a click that stands for nothing is ignored like an unknown
// key.
//
// Key text of a click: character 0, then kClickCode (a scan code no key has), then x and y as two
// bytes each, high byte first. Loops that know nothing of clicks see a six-byte extended key and
// ignore it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace kav5 {

inline constexpr unsigned char kClickCode = 0xFF;

struct Click {
  int x = 0;  // picture pixels: 0..639, 0..349 in EGA, 0..199 in CGA
  int y = 0;
  friend bool operator==(const Click&, const Click&) = default;
};

std::string ClickKeyText(Click click);
// The click a key text stands for, or nullopt for every other key.
std::optional<Click> ParseClickKey(std::string_view key);

// A text cell of the 80x25 grid (rows and columns from 1).
struct TextCell {
  int row = 0;
  int column = 0;
};
// The cell under a pixel for a cell height of 14 (EGA) or 8 (CGA); nullopt below row 25.
std::optional<TextCell> CellAt(Click click, int cell_height);
// Whether the click is on row `row`, columns first..last.
bool OnText(Click click, int cell_height, int row, int first, int last);

// Key texts as the key reads return them, in the order a loop reads them.
using KeyTexts = std::vector<std::string>;

// Reads keys for a loop whose screen can be clicked. A click is replaced by the keys `meaning`
// gives for it, read one per call; a click that stands for nothing reads as itself, which the
// loop ignores as it ignores any unknown key.
class ClickKeys {
 public:
  template <typename Meaning>
  std::string Wait(Platform& platform, Meaning&& meaning) {
    if (!pending_.empty()) return Next();
    return Read(platform.Wait(), meaning);
  }
  // As Wait, for a loop that must not wait: "" when no key is there.
  template <typename Meaning>
  std::string Poll(Platform& platform, Meaning&& meaning) {
    if (!pending_.empty()) return Next();
    return Read(platform.Poll(), meaning);
  }
  void Clear() { pending_.clear(); }

 private:
  template <typename Meaning>
  std::string Read(std::string key, Meaning& meaning) {
    const std::optional<Click> click = ParseClickKey(key);
    if (!click) return key;
    KeyTexts keys = meaning(*click);
    if (keys.empty()) return key;
    pending_.assign(keys.begin(), keys.end());
    return Next();
  }
  std::string Next() {
    std::string key = std::move(pending_.front());
    pending_.pop_front();
    return key;
  }

  std::deque<std::string> pending_;
};

// The presses of the arrow keys that move a cursor by `rows` and `columns` without wrapping.
KeyTexts ArrowKeysFor(int rows, int columns);

}  // namespace kav5

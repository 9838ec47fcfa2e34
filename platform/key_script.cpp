// Parser of the key-script token syntax (see key_script.h).
#include "platform/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/keys.h"

namespace kav5 {
namespace {

// The bytes are cast to unsigned char before std::tolower, so bytes above 127 do not pass a
// negative value to it.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// std::from_chars must consume the whole trimmed text. For example " 72 " gives 72, while "7x", ""
// and "300" give nullopt. A leading '-' parses but is rejected by the range check.
std::optional<int> ParseCode(std::string_view text) {
  text = Trim(text);
  int value = -1;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > 255) return std::nullopt;
  return value;
}

// A click's coordinate: decimal, 0..max.
std::optional<int> ParsePixel(std::string_view text, int max) {
  text = Trim(text);
  int value = -1;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > max) return std::nullopt;
  return value;
}

// The largest page: 640x350 (EGA). A click beyond a CGA page's 200 rows is a click on nothing.
constexpr int kMaxClickX = 639;
// Clicks are bounded by the EGA page in both modes, so a script can be checked without knowing the
// display mode.
constexpr int kMaxClickY = 349;

// A screenshot name becomes a file name in the shots folder: no path separators, no dot files.
bool IsSafeName(std::string_view name) {
  // A leading dot is refused, and '/' and '\\' fail the character test, so a name cannot leave the
  // shots folder or make a dot file.
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

KeyEvent Character(int code) {
  return {KeyEvent::Kind::Character, code};
}
KeyEvent ExtendedKey(int code) {
  return {KeyEvent::Kind::Extended, code};
}

// The item for the text between "<" and ">", or nullopt.
std::optional<ScriptItem> ParseBracket(std::string_view inside) {
  // Only the keyword is lowercased. The arguments are cut from the original text, so a shot name
  // keeps its case.
  const std::string word = Lower(Trim(inside));
  ScriptItem item;
  struct Named {
    const char* name;
    KeyEvent key;
  };
  static const Named kNamed[] = {
      {"enter", Character(13)},
      {"esc", Character(27)},
      {"space", Character(32)},
      {"backspace", Character(8)},
      {"tab", Character(9)},
      {"ctrl-q", Character(17)},
      {"up", ExtendedKey(scan::kUp)},
      {"down", ExtendedKey(scan::kDown)},
      {"left", ExtendedKey(scan::kLeft)},
      {"right", ExtendedKey(scan::kRight)},
  };
  for (const Named& named : kNamed) {
    if (word == named.name) {
      item.key = named.key;
      return item;
    }
  }
  // The text after the 'f' must be a whole number from 1 to 10: "f11" and "f0" are rejected, and
  // "fx" falls through to the checks below.
  if (word.size() >= 2 && word[0] == 'f' && std::isdigit(static_cast<unsigned char>(word[1]))) {
    const std::optional<int> number = ParseCode(std::string_view(word).substr(1));
    if (!number || *number < 1 || *number > 10) return std::nullopt;
    item.key = {KeyEvent::Kind::Function, *number};
    return item;
  }
  const size_t blank = word.find_first_of(" \t");
  if (blank == std::string::npos) return std::nullopt;
  const std::string head = word.substr(0, blank);
  // Lower keeps the length, so blank, found in the lowercased word, is also a valid index into the
  // trimmed original.
  const std::string_view rest = Trim(Trim(inside).substr(blank));
  if (head == "chr" || head == "ext") {
    const std::optional<int> code = ParseCode(rest);
    if (!code) return std::nullopt;
    item.key = head == "chr" ? Character(*code) : ExtendedKey(*code);
    return item;
  }
  if (head == "click") {
    // Example: "<Click 10 20>" splits rest into "10" and "20", each checked against its own bound.
    const size_t gap = rest.find_first_of(" \t");
    if (gap == std::string_view::npos) return std::nullopt;
    const std::optional<int> x = ParsePixel(rest.substr(0, gap), kMaxClickX);
    const std::optional<int> y = ParsePixel(rest.substr(gap), kMaxClickY);
    if (!x || !y) return std::nullopt;
    item.key = {KeyEvent::Kind::Click, 0, *x, *y};
    return item;
  }
  if (head == "clock") {
    const std::optional<int> seconds = ParseClock(rest);
    if (!seconds) return std::nullopt;
    item.kind = ScriptItem::Kind::Clock;
    item.seconds = *seconds;
    return item;
  }
  if (head == "shot" || head == "text") {
    if (!IsSafeName(rest)) return std::nullopt;
    item.kind = head == "shot" ? ScriptItem::Kind::Shot : ScriptItem::Kind::Text;
    item.name = std::string(rest);
    return item;
  }
  return std::nullopt;
}

}  // namespace

// Scans the text left to right, one token per step, and stops at the first error. fail reports a
// 1-based position.
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string* error) {
  std::vector<ScriptItem> items;
  auto fail = [&](size_t at, const std::string& what) -> std::optional<std::vector<ScriptItem>> {
    if (error) *error = what + " at position " + std::to_string(at + 1) + " of the key script";
    return std::nullopt;
  };
  bool immediate = false;
  size_t immediate_at = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    // A second '!' while one is pending falls through and becomes the literal key '!', so "!!" is
    // an immediate '!'.
    if (c == '!' && !immediate) {
      immediate = true;
      immediate_at = i++;
      continue;
    }
    ScriptItem item;
    if (c == '<' && i + 1 < text.size() && text[i + 1] == '<') {
      item.key = Character('<');
      i += 2;
    } else if (c == '<') {
      // The token ends at the first '>', so the text between the brackets can never contain '>'.
      const size_t close = text.find('>', i);
      if (close == std::string_view::npos) return fail(i, "unclosed \"<\"");
      const std::string_view inside = text.substr(i + 1, close - i - 1);
      const std::optional<ScriptItem> parsed = ParseBracket(inside);
      if (!parsed) return fail(i, "unknown token \"<" + std::string(inside) + ">\"");
      item = *parsed;
      i = close + 1;
    } else if (c > 32 && c < 127) {
      item.key = Character(c);
      ++i;
    } else {
      return fail(i, "character code " + std::to_string(c) + " (use <Chr N>)");
    }
    // A '!' attaches only to a key item. A pending '!' followed by a clock, shot or text item is
    // an error.
    if (immediate) {
      if (item.kind == ScriptItem::Kind::Clock) return fail(immediate_at, "\"!\" before a clock setting");
      if (item.kind != ScriptItem::Kind::Key) return fail(immediate_at, "\"!\" before a screenshot");
      item.immediate = true;
      immediate = false;
    }
    items.push_back(std::move(item));
  }
  // A '!' at the very end has no key to mark.
  if (immediate) return fail(immediate_at, "\"!\" without a key");
  return items;
}

// Requires exactly "hh:mm:ss" with two digits per field. For example "13:05:09" gives 13*3600 +
// 5*60 + 9 = 47109.
std::optional<int> ParseClock(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const char high = text[static_cast<size_t>(i * 3)];
    const char low = text[static_cast<size_t>(i * 3 + 1)];
    if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
    parts[i] = (high - '0') * 10 + (low - '0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::string DescribeKey(const KeyEvent& key) {
  switch (key.kind) {
    case KeyEvent::Kind::Character:
      return std::to_string(key.code);
    case KeyEvent::Kind::Extended:
      return "0 " + std::to_string(key.code);
    case KeyEvent::Kind::Function:
      return "F" + std::to_string(key.code);
    case KeyEvent::Kind::Click:
      return "click " + std::to_string(key.x) + " " + std::to_string(key.y);
  }
  // This line is reached only for a kind value outside the four enumerators.
  return "?";
}

}  // namespace kav5

/*
 * Tests ParseKeyScript, which turns a key script into a list of ScriptItem values: keys
 * (Character, Extended or Function kind with a code), screenshot and text-dump requests, and clock
 * settings, with a leading "!" marking a key as immediate. The Key, Shot and ClockSetting helpers
 * build the expected items, and the tests compare them with the parsed list using ==. Malformed
 * scripts must return no value and fill the error string with a message that names the problem and
 * contains "position".
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace kav5 {
namespace {

using Kind = KeyEvent::Kind;

// Sets only the key and the immediate flag; every other field keeps its default, so parsed items
// must leave them the same to compare equal.
ScriptItem Key(Kind kind, int code, bool immediate = false) {
  ScriptItem item;
  item.key = {kind, code};
  item.immediate = immediate;
  return item;
}

// Used for both screenshot (Shot) and text-dump (Text) items; only kind and name are set.
ScriptItem Shot(ScriptItem::Kind kind, std::string name) {
  ScriptItem item;
  item.kind = kind;
  item.name = std::move(name);
  return item;
}

// Seconds since midnight; for example, 02:30:05 is 2*3600 + 30*60 + 5 = 9005.
ScriptItem ClockSetting(int seconds) {
  ScriptItem item;
  item.kind = ScriptItem::Kind::Clock;
  item.seconds = seconds;
  return item;
}

struct TokenCase {
  const char* script;
  std::vector<ScriptItem> items;
};

TEST(ParseKeyScript, TokensBecomeKeysAndScreenshots) {
  // "<<" stands for a literal '<', a lone ">" is itself, names ignore case, blanks and line ends
  // between tokens are skipped, and "!!" is an immediate '!'. "!" marks only the single key after
  // it, as "!q<Enter>" shows.
  const TokenCase cases[] = {
      {"a", {Key(Kind::Character, 'a')}},
      {"<<", {Key(Kind::Character, '<')}},
      {">", {Key(Kind::Character, '>')}},
      {"<Enter><Esc><Space>", {Key(Kind::Character, 13), Key(Kind::Character, 27), Key(Kind::Character, 32)}},
      {"<Backspace><Tab><Ctrl-Q>",
       {Key(Kind::Character, 8), Key(Kind::Character, 9), Key(Kind::Character, 17)}},
      {"<Up><Down><Left><Right>",
       {Key(Kind::Extended, scan::kUp), Key(Kind::Extended, scan::kDown), Key(Kind::Extended, scan::kLeft),
        Key(Kind::Extended, scan::kRight)}},
      {"<F1><F10>", {Key(Kind::Function, 1), Key(Kind::Function, 10)}},
      {"<enter><f5>", {Key(Kind::Character, 13), Key(Kind::Function, 5)}},
      {"<Chr 200><Chr 0>", {Key(Kind::Character, 200), Key(Kind::Character, 0)}},
      {"<Ext 71>", {Key(Kind::Extended, scan::kHome)}},
      {"<shot a><text board-2>",
       {Shot(ScriptItem::Kind::Shot, "a"), Shot(ScriptItem::Kind::Text, "board-2")}},
      {"<Clock 02:30:05><clock 00:00:00>", {ClockSetting(2 * 3600 + 30 * 60 + 5), ClockSetting(0)}},
      {" y \n\t<Enter>  ", {Key(Kind::Character, 'y'), Key(Kind::Character, 13)}},
      {"!<F1>", {Key(Kind::Function, 1, true)}},
      {"!q<Enter>", {Key(Kind::Character, 'q', true), Key(Kind::Character, 13)}},
      {"!!", {Key(Kind::Character, '!', true)}},
      {"<Chr 33>", {Key(Kind::Character, '!')}},
      {"", {}},
  };
  for (const TokenCase& c : cases) {
    std::string error;
    const auto items = ParseKeyScript(c.script, &error);
    // ASSERT ends the loop at the first script that fails to parse, printing its error.
    ASSERT_TRUE(items.has_value()) << c.script << ": " << error;
    EXPECT_EQ(*items, c.items) << c.script;
  }
}

TEST(ParseKeyScript, MalformedScriptsNameTheProblem) {
  // Expected rejections include unclosed or unknown tokens, out-of-range codes, shot names that
  // are missing, contain a path or have a blank, and clock times not in two-digit HH:MM:SS below
  // 24:00:00. A "!" must precede a key. A byte outside the plain characters is reported by its
  // code, such as 195 for the first byte of "\xc3\xa9".
  const struct {
    const char* script;
    const char* message_part;
  } cases[] = {
      {"<Enter", "unclosed"},
      {"<Foo>", "unknown token \"<Foo>\""},
      {"<F11>", "unknown token"},
      {"<F0>", "unknown token"},
      {"<Chr 256>", "unknown token"},
      {"<Chr x>", "unknown token"},
      {"<Ext>", "unknown token"},
      {"<shot>", "unknown token"},
      {"<shot ../evil>", "unknown token"},
      {"<text a b>", "unknown token"},
      {"!", "without a key"},
      {"!<shot a>", "before a screenshot"},
      {"<Clock 24:00:00>", "unknown token"},
      {"<Clock 1:00:00>", "unknown token"},
      {"!<Clock 01:00:00>", "before a clock setting"},
      {"\x01", "character code 1"},
      {"\xc3\xa9", "character code 195"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, &error).has_value()) << c.script;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.script << " -> " << error;
    // Every message must also give the position of the problem in the script.
    EXPECT_NE(error.find("position"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kav5

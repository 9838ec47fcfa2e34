// The terminal's key decoder: every sequence of the common terminals, a lone Esc, split reads.
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kav5 {
namespace {

using Kind = KeyEvent::Kind;

// Turns a decoded event into a short string so whole event lists compare with EXPECT_EQ: Character
// and Extended print their code, Function prints "F" and its number, and Click prints x then y,
// e.g. {Click, x=3, y=4} gives "click 3 4".
std::string Describe(const KeyEvent& key) {
  switch (key.kind) {
    case Kind::Character:
      return "chr " + std::to_string(key.code);
    case Kind::Extended:
      return "ext " + std::to_string(key.code);
    case Kind::Function:
      return "F" + std::to_string(key.code);
    case Kind::Click:
      return "click " + std::to_string(key.x) + " " + std::to_string(key.y);
  }
  // Reached only if kind holds a value outside the four cases; "?" then fails any comparison.
  return "?";
}

// Drains every event the bytes fed so far can give; Next returns empty both when input runs out
// and while an unfinished sequence is held back.
std::vector<std::string> DecodeAll(TerminalKeyDecoder& decoder) {
  std::vector<std::string> keys;
  while (const auto key = decoder.Next()) keys.push_back(Describe(*key));
  return keys;
}

// A fresh decoder per call keeps cases from sharing state; the final check makes every case a
// complete input, with nothing left pending.
std::vector<std::string> Decode(const std::string& bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  std::vector<std::string> keys = DecodeAll(decoder);
  EXPECT_FALSE(decoder.Waiting()) << "bytes held back after a complete sequence";
  return keys;
}

// One input byte string and the single description it must decode to.
struct Case {
  const char* bytes;
  const char* key;
};

TEST(TerminalKeyDecoder, EverySequenceOfTheCommonTerminals) {
  const Case cases[] = {
      // Arrows: normal (CSI) and application (SS3) mode, and with a modifier.
      {"\x1b[A", "ext 72"},
      {"\x1b[B", "ext 80"},
      {"\x1b[C", "ext 77"},
      {"\x1b[D", "ext 75"},
      {"\x1bOA", "ext 72"},
      {"\x1bOB", "ext 80"},
      {"\x1bOC", "ext 77"},
      {"\x1bOD", "ext 75"},
      {"\x1b[1;5A", "ext 72"},
      // F1-F4: xterm SS3, xterm with modifiers, rxvt CSI n~, the Linux console CSI [A..[D.
      {"\x1bOP", "F1"},
      {"\x1bOQ", "F2"},
      {"\x1bOR", "F3"},
      {"\x1bOS", "F4"},
      {"\x1b[1;2P", "F1"},
      {"\x1b[11~", "F1"},
      {"\x1b[12~", "F2"},
      {"\x1b[13~", "F3"},
      {"\x1b[14~", "F4"},
      {"\x1b[[A", "F1"},
      {"\x1b[[B", "F2"},
      {"\x1b[[C", "F3"},
      {"\x1b[[D", "F4"},
      {"\x1b[[E", "F5"},
      // F5-F10.
      {"\x1b[15~", "F5"},
      {"\x1b[17~", "F6"},
      {"\x1b[18~", "F7"},
      {"\x1b[19~", "F8"},
      {"\x1b[20~", "F9"},
      {"\x1b[21~", "F10"},
      {"\x1b[15;2~", "F5"},
      // Home, End, Insert, Delete, Page Up/Down in their several forms.
      {"\x1b[H", "ext 71"},
      {"\x1b[F", "ext 79"},
      {"\x1bOH", "ext 71"},
      {"\x1bOF", "ext 79"},
      {"\x1b[1~", "ext 71"},
      {"\x1b[4~", "ext 79"},
      {"\x1b[7~", "ext 71"},
      {"\x1b[8~", "ext 79"},
      {"\x1b[2~", "ext 82"},
      {"\x1b[3~", "ext 83"},
      {"\x1b[5~", "ext 73"},
      {"\x1b[6~", "ext 81"},
      // Plain bytes.
      {"\r", "chr 13"},
      {"\n", "chr 13"},
      {"\x1bOM", "chr 13"},
      {"\x7f", "chr 8"},
      {"\b", "chr 8"},
      {"\x11", "chr 17"},
      {"\t", "chr 9"},
      {" ", "chr 32"},
      {"q", "chr 113"},
      {"Y", "chr 89"},
      // UTF-8 text arrives in the code page where it has the character.
      {"\xc3\xa9", "chr 130"},
      {"\xc2\xa3", "chr 156"},
  };
  for (const Case& c : cases) {
    // `c.bytes + 1` skips the first byte, the Esc in most cases, so the failure message prints
    // readably; for one-byte inputs such as "q" it prints nothing.
    EXPECT_EQ(Decode(c.bytes), std::vector<std::string>{c.key}) << "bytes: " << c.bytes + 1;
  }
}

TEST(TerminalKeyDecoder, KeysThisProgramDoesNotUseTypeNothing) {
  // Each input is well formed yet maps to no key: two CSI n~ codes, back-tab, a terminal's reply,
  // an SGR release and a UTF-8 character; Decode also requires that none of them is left waiting.
  for (const char* bytes : {"\x1b[23~", "\x1b[24~", "\x1b[Z", "\x1b[?1;2c", "\x1b[<0;3;4m", "\xe2\x82\xac"}) {
    EXPECT_TRUE(Decode(bytes).empty()) << bytes + 1;
  }
}

// SGR mouse reports: a press of the primary button is a click at its terminal cell (column,
// row); releases, motion, the wheel and the other buttons are nothing. A report split across
// reads waits for its end.
TEST(TerminalKeyDecoder, PrimaryPressIsAClickAtItsCellOtherReportsNothing) {
  // Each case lists all expected events, so an empty list means the whole report is consumed and
  // gives no key.
  const struct {
    const char* bytes;
    std::vector<std::string> keys;
  } cases[] = {
      {"\x1b[<0;3;4M", {"click 3 4"}},
      {"\x1b[<0;80;25M", {"click 80 25"}},
      {"\x1b[<16;12;7M", {"click 12 7"}},  // with Ctrl
      {"\x1b[<0;3;4m", {}},                // release
      {"\x1b[<2;3;4M", {}},                // right button
      {"\x1b[<1;3;4M", {}},                // middle button
      {"\x1b[<32;3;4M", {}},               // motion with the button held
      {"\x1b[<64;3;4M", {}},               // wheel
      {"\x1b[<0;3M", {}},                  // malformed
      {"\x1b[<0;0;4M", {}},
      {"a\x1b[<0;10;2Mb\x1b[<0;10;2m", {"chr 97", "click 10 2", "chr 98"}},
  };
  // The last case shows clicks and plain bytes interleave in order, and the trailing release adds
  // nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << "bytes: " << c.bytes + 1;
  }
  // A report cut inside its column: nothing comes out until the rest arrives, then "1" and "2"
  // join into column 12.
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b[<0;1");
  EXPECT_TRUE(DecodeAll(decoder).empty());
  decoder.Feed("2;9M");
  EXPECT_EQ(DecodeAll(decoder), std::vector<std::string>{"click 12 9"});
}

TEST(TerminalKeyDecoder, LoneEscWaitsForThePauseThenIsTheEscKey) {
  TerminalKeyDecoder decoder;
  // A lone Esc may begin a sequence, so it is held, with Waiting true, until Timeout signals the
  // pause.
  decoder.Feed("\x1b");
  EXPECT_TRUE(DecodeAll(decoder).empty());
  EXPECT_TRUE(decoder.Waiting());
  decoder.Timeout();
  EXPECT_EQ(DecodeAll(decoder), std::vector<std::string>{"chr 27"});
  EXPECT_FALSE(decoder.Waiting());
}

TEST(TerminalKeyDecoder, EscFollowedByAKeyOrAnotherEsc) {
  // Esc followed by a byte that cannot continue a sequence is the Esc key, then that byte decoded
  // normally; a second Esc starts a fresh sequence.
  EXPECT_EQ(Decode(std::string("\x1bq")), (std::vector<std::string>{"chr 27", "chr 113"}));
  EXPECT_EQ(Decode(std::string("\x1b\x1b[A")), (std::vector<std::string>{"chr 27", "ext 72"}));
  EXPECT_EQ(Decode(std::string("\x1b\r")), (std::vector<std::string>{"chr 27", "chr 13"}));
}

TEST(TerminalKeyDecoder, UnfinishedSequenceAfterThePauseIsTypedText) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b[");
  EXPECT_TRUE(DecodeAll(decoder).empty());
  // After the pause the held "\x1b[" comes back as its two bytes, 27 and 91.
  decoder.Timeout();
  EXPECT_EQ(DecodeAll(decoder), (std::vector<std::string>{"chr 27", "chr 91"}));
}

TEST(TerminalKeyDecoder, SequencesSplitAcrossReadsAtEveryByte) {
  // Mixes CSI, SS3, Linux console, modified and UTF-8 input, so each kind of sequence is cut
  // somewhere by the split loop.
  const std::string stream = "\x1b[A\x1bOP\x1b[21~\x1b[[E\r\xc3\xa9q\x1b[1;5C";
  const std::vector<std::string> expected = {"ext 72", "F1",      "F10",     "F5",
                                             "chr 13", "chr 130", "chr 113", "ext 77"};
  // Splits run from 1 to size-1, so every split leaves bytes on both sides and each inner byte
  // boundary is tried once.
  for (size_t split = 1; split < stream.size(); ++split) {
    TerminalKeyDecoder decoder;
    decoder.Feed(stream.substr(0, split));
    std::vector<std::string> keys = DecodeAll(decoder);
    decoder.Feed(stream.substr(split));
    for (const std::string& key : DecodeAll(decoder)) keys.push_back(key);
    EXPECT_EQ(keys, expected) << "split at " << split;
    EXPECT_FALSE(decoder.Waiting());
  }
  // One byte per Feed, draining after each, holds every multi-byte sequence across several reads.
  TerminalKeyDecoder byte_by_byte;
  std::vector<std::string> keys;
  for (const char byte : stream) {
    byte_by_byte.Feed(std::string(1, byte));
    for (const std::string& key : DecodeAll(byte_by_byte)) keys.push_back(key);
  }
  EXPECT_EQ(keys, expected);
}

TEST(TerminalKeyDecoder, BrokenSequenceIsDroppedAndTheBreakingByteRead) {
  // The "\r" breaks "\x1b[1": the partial sequence gives nothing, and "\r" is still read as Enter
  // before "q".
  EXPECT_EQ(Decode(std::string("\x1b[1\rq")), (std::vector<std::string>{"chr 13", "chr 113"}));
}

}  // namespace
}  // namespace kav5

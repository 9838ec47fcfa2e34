/*
 * Turns the raw bytes read from the terminal into KeyEvents. Feed appends bytes to pending_, and
 * Next decodes them into the keys_ queue only once that queue is empty, handing keys out one at a
 * time. DecodePending leaves an unfinished escape sequence or UTF-8 character in pending_ until
 * more bytes arrive; Timeout, called when none come, flushes that leftover. CSI sequences go to
 * DecodeCsi (mouse presses, tilde keys, cursor keys), SS3 sequences to DecodeSs3, and multi-byte
 * characters to DecodeUtf8.
 */
#include "platform/terminal_keys.h"

#include <charconv>

#include "platform/fontgen/cp437_unicode.h"
#include "platform/keys.h"
#include "platform/terminal_mouse.h"

namespace kav5 {
namespace {

constexpr char kEsc = 27;

using namespace scan;

KeyEvent ExtendedKey(int code) {
  return {KeyEvent::Kind::Extended, code};
}
KeyEvent Function(int number) {
  return {KeyEvent::Kind::Function, number};
}

// Shared by CSI and SS3. 'P' to 'S' are F1 to F4 both in SS3 form and as CSI with modifiers, such
// as "\x1b[1;2P".
std::optional<KeyEvent> CursorKey(char final_byte) {
  switch (final_byte) {
    case 'A':
      return ExtendedKey(kUp);
    case 'B':
      return ExtendedKey(kDown);
    case 'C':
      return ExtendedKey(kRight);
    case 'D':
      return ExtendedKey(kLeft);
    case 'H':
      return ExtendedKey(kHome);
    case 'F':
      return ExtendedKey(kEnd);
    case 'P':
      return Function(1);
    case 'Q':
      return Function(2);
    case 'R':
      return Function(3);
    case 'S':
      return Function(4);
    default:
      return std::nullopt;
  }
}

// The key of "CSI n ~" (modifiers after a ';' are ignored: Shift+F5 is still F5).
std::optional<KeyEvent> TildeKey(int number) {
  // There is no key 16, so 17 to 21 shift by 11: 17~ is F6 and 21~ is F10.
  switch (number) {
    case 1:
    case 7:
      return ExtendedKey(kHome);
    case 2:
      return ExtendedKey(kInsert);
    case 3:
      return ExtendedKey(kDelete);
    case 4:
    case 8:
      return ExtendedKey(kEnd);
    case 5:
      return ExtendedKey(kPageUp);
    case 6:
      return ExtendedKey(kPageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Function(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Function(number - 11);
    default:
      return std::nullopt;
  }
}

// A CSI sequence is parameter bytes, then intermediate bytes, then one final byte; these ranges
// decide where each part ends in DecodePending.
bool IsParameterByte(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediateByte(char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
}

std::optional<KeyEvent> TerminalKeyDecoder::Next() {
  if (keys_.empty()) DecodePending();
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalKeyDecoder::Timeout() {
  DecodePending();
  if (pending_.empty()) return;
  // An Esc still waiting is taken as the Esc key, followed by its printable bytes: "\x1b[1"
  // becomes Esc, '[' and '1'. Any other leftover, such as a partial UTF-8 character, yields
  // nothing.
  if (pending_[0] == kEsc) {
    EmitCharacter(27);
    for (size_t i = 1; i < pending_.size(); ++i) {
      const auto byte = static_cast<unsigned char>(pending_[i]);
      if (byte >= 32 && byte < 127) EmitCharacter(byte);
    }
  }
  pending_.clear();  // an unfinished UTF-8 character is dropped
}

TerminalKeyDecoder::Parse TerminalKeyDecoder::DecodePending() {
  while (!pending_.empty()) {
    const auto byte = static_cast<unsigned char>(pending_[0]);
    if (byte >= 0x80) {
      if (DecodeUtf8() == Parse::NeedMore) return Parse::NeedMore;
      continue;
    }
    if (byte != kEsc) {
      // CR and LF both become 13, and DEL and BS both become 8.
      if (byte == '\r' || byte == '\n') {
        EmitCharacter(13);
      } else if (byte == 127 || byte == 8) {
        EmitCharacter(8);
      } else {
        EmitCharacter(byte);
      }
      Drop(1);
      continue;
    }
    // A lone Esc may begin a sequence, so it waits for more bytes or for Timeout.
    if (pending_.size() < 2) return Parse::NeedMore;
    const char introducer = pending_[1];
    if (introducer == '[') {
      if (pending_.size() < 3) return Parse::NeedMore;
      // All four bytes are dropped even when the letter is outside A to E, which gives no key.
      if (pending_[2] == '[') {  // the Linux console's F1-F5: CSI [ A..E
        if (pending_.size() < 4) return Parse::NeedMore;
        const char letter = pending_[3];
        if (letter >= 'A' && letter <= 'E') Emit(Function(letter - 'A' + 1));
        Drop(4);
        continue;
      }
      size_t i = 2;
      while (i < pending_.size() && IsParameterByte(pending_[i])) ++i;
      const size_t parameters_end = i;
      while (i < pending_.size() && IsIntermediateByte(pending_[i])) ++i;
      if (i >= pending_.size()) return Parse::NeedMore;
      if (!IsFinalByte(pending_[i])) {
        // The breaking byte stays at the front, so the next pass reads it as a key of its own.
        Drop(i);  // a broken sequence: forget it, and read the byte that broke it as itself
        continue;
      }
      DecodeCsi(std::string_view(pending_).substr(2, parameters_end - 2), pending_[i]);
      Drop(i + 1);
      continue;
    }
    if (introducer == 'O') {
      // Digits and ';' (modifiers) before the SS3 final byte are skipped without being read.
      size_t i = 2;
      while (i < pending_.size() && (pending_[i] == ';' || (pending_[i] >= '0' && pending_[i] <= '9'))) ++i;
      if (i >= pending_.size()) return Parse::NeedMore;
      DecodeSs3(pending_[i]);
      Drop(i + 1);
      continue;
    }
    // Esc followed by anything else (another Esc, or Alt+key): the Esc key, then the rest.
    EmitCharacter(27);
    Drop(1);
  }
  return Parse::Done;
}

void TerminalKeyDecoder::DecodeCsi(std::string_view parameters, char final_byte) {
  // A press of the primary button reads as a click at its terminal cell (column in x, row in y);
  // the presenter, which knows where the picture stands, turns it into picture pixels.
  if (const auto press = PrimaryPressAt(parameters, final_byte)) {
    Emit({KeyEvent::Kind::Click, 0, press->column, press->row});
    return;
  }
  // Other private parameters ('<', '?', ...) mark reports (mouse, modes), not keys.
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) return;
  if (final_byte == '~') {
    int number = 0;
    // Only the number before the first ';' counts, so "15;2~" is F5. An empty or non-numeric field
    // gives no key.
    const std::string_view first = parameters.substr(0, parameters.find(';'));
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
    if (error != std::errc() || end != first.data() + first.size()) return;
    if (const auto key = TildeKey(number)) Emit(*key);
    return;
  }
  if (const auto key = CursorKey(final_byte)) Emit(*key);
}

void TerminalKeyDecoder::DecodeSs3(char final_byte) {
  if (final_byte == 'M') {  // Enter on the keypad in application mode
    EmitCharacter(13);
    return;
  }
  if (const auto key = CursorKey(final_byte)) Emit(*key);
}

// The lead byte gives the length and its payload bits, and each continuation byte adds 6 more.
// Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Only characters whose CP437 code is 128 or more
// are emitted.
TerminalKeyDecoder::Parse TerminalKeyDecoder::DecodeUtf8() {
  const auto lead = static_cast<unsigned char>(pending_[0]);
  size_t length = 0;
  char32_t code_point = 0;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    code_point = lead & 0x07u;
  } else if (lead >= 0xE0) {
    length = 3;
    code_point = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    length = 2;
    code_point = lead & 0x1Fu;
  }
  // Continuation bytes 0x80 to 0xBF get length 0; leads from 0xF8 up fall into the 3-byte branch,
  // so they are caught here by value.
  if (length == 0 || lead >= 0xF8) {  // a stray continuation byte or an invalid lead
    Drop(1);
    return Parse::Done;
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= pending_.size()) return Parse::NeedMore;
    const auto next = static_cast<unsigned char>(pending_[i]);
    // The bytes read so far are dropped, and the byte that broke the character is decoded afresh.
    if ((next & 0xC0) != 0x80) {
      Drop(i);
      return Parse::Done;
    }
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  Drop(length);
  const std::optional<uint8_t> ch = UnicodeToCp437(code_point);
  if (ch && *ch >= 128) EmitCharacter(*ch);
  return Parse::Done;
}

}  // namespace kav5

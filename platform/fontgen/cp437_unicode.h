// Code page 437, the character set of the PC's character generator, and its Unicode equivalents.
// Used by the font generator (to find each CP437 glyph in a Unicode console font), by text output
// (UTF-8 strings are drawn as CP437 characters) and by the text read-back (cells back to UTF-8).
//
// Characters 1..31 and 127 are the graphic symbols the character generator draws for them
// (☺ ☻ ♥ ... ⌂), not control codes; character 0 is a blank cell and 255 a non-breaking space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kav5 {

// The Unicode code point shown for a CP437 character (0 for character 0).
char32_t Cp437ToUnicode(uint8_t ch);
// The CP437 character for a code point, or nullopt when the code page has none. ASCII maps to
// itself (control codes included); a few look-alikes are accepted (β for ß, μ for µ, Ω for Ω).
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// UTF-8 text as CP437 bytes; a malformed sequence or a character outside the code page becomes
// '?'.
std::string Utf8ToCp437(std::string_view utf8);
// CP437 bytes as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace kav5

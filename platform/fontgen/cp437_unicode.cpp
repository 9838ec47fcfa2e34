/*
 * Converts between code-page-437 bytes and Unicode code points, and between CP437 byte strings and
 * UTF-8, with no shared state. Cp437ToUnicode is a direct lookup split into four ranges.
 * UnicodeToCp437 inverts it by searching every non-ASCII byte and then falls back to an alias
 * list. Utf8ToCp437 decodes one UTF-8 sequence at a time and maps each code point through
 * UnicodeToCp437. Cp437ToUtf8 maps each byte through Cp437ToUnicode and encodes the result with
 * AppendUtf8.
 */
#include "platform/fontgen/cp437_unicode.h"

#include <array>

namespace kav5 {
namespace {

// Characters 0..31 and 128..255; 32..126 are ASCII and 127 is ⌂ (U+2302).
constexpr std::array<char16_t, 32> kLow = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
                                           0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
                                           0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
                                           0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes that people type for a CP437 character.
struct Alias {
  char16_t code_point;
  uint8_t ch;
};
// Consulted only after the exact search of the code page fails, so an alias never overrides a
// character the code page has.
constexpr std::array<Alias, 6> kAliases = {{
    {0x03B2, 0xE1},  // β -> ß
    {0x03BC, 0xE6},  // μ -> µ
    {0x2126, 0xEA},  // Ω (ohm) -> Ω
    {0x2205, 0xED},  // ∅ -> φ
    {0x2208, 0xEE},  // ∈ -> ε
    {0x2211, 0xE4},  // ∑ -> Σ
}};

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
  if (ch < 32) return kLow[ch];
  if (ch < 127) return ch;
  if (ch == 127) return 0x2302;
  // The high half is indexed from 128: for example 0x80 reads kHigh[0], U+00C7.
  return kHigh[ch - 128u];
}

std::optional<uint8_t> UnicodeToCp437(char32_t code_point) {
  // Every code point below 128 maps to the same byte, control codes included, so U+263A reaches
  // byte 1 only through the search below.
  if (code_point < 128) return static_cast<uint8_t>(code_point);
  // The search skips byte 0 and the bytes 32..126, which are already handled above. Byte 127 is
  // searched, so U+2302 gives 127.
  for (int ch = 1; ch < 256; ++ch) {
    if (ch >= 32 && ch < 127) continue;
    if (Cp437ToUnicode(static_cast<uint8_t>(ch)) == code_point) return static_cast<uint8_t>(ch);
  }
  for (const Alias& alias : kAliases) {
    if (alias.code_point == code_point) return alias.ch;
  }
  return std::nullopt;
}

// Each sequence or stray byte yields exactly one output byte, so the output is never longer than
// the input and reserving the input size is enough.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    int extra = 0;
    char32_t code_point = 0;
    if (lead < 0x80) {
      code_point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code_point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code_point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code_point = lead & 0x07u;
    } else {
      // A stray continuation byte or a lead of 0xF8 or above becomes one '?' per byte.
      out.push_back('?');
      ++i;
      continue;
    }
    bool ok = true;
    size_t j = i + 1;
    for (int k = 0; ok && k < extra; ++k, ++j) {
      // Past the end this reads 0, which fails the continuation test, so a sequence cut off at the
      // end of the input yields '?'.
      const uint8_t next = j < utf8.size() ? static_cast<uint8_t>(utf8[j]) : 0;
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code_point = (code_point << 6) | (next & 0x3Fu);
    }
    if (!ok) {
      out.push_back('?');
      // The break leaves j at the byte that broke the sequence, so scanning resumes there and that
      // byte is decoded as a new lead. For example C3 41 gives "?A".
      i = j > i + 1 ? j : i + 1;
      continue;
    }
    i = j;
    const std::optional<uint8_t> ch = UnicodeToCp437(code_point);
    out.push_back(static_cast<char>(ch.value_or('?')));
  }
  return out;
}

// The encoding length is chosen by range. For example U+263A is below 0x10000 and gives E2 98 BA.
void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Each byte becomes exactly one code point. Byte 0 becomes code point 0 and is written as a
  // single 0x00 byte.
  for (char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace kav5

// Build-time tool: turns two PSF console fonts with Unicode tables (8x14 and 8x8) into a C++ table
// of the 256 code-page-437 glyphs, one byte per pixel row, bit 7 the leftmost pixel.
//
//   kav5_fontgen FONT14.psf FONT8.psf OUT.cpp
//
// Each CP437 character is looked up by its Unicode code point in the font's Unicode table.
// Character 0 has no code point and is a blank cell. The Uni2 VGA fonts lack a few CP437
// characters (► ◄ ₧ ⌐ ∩ ⁿ ≡ ∞); each is drawn with the look-alike of kLookAlikes (▶ for ►, ¬
// flipped for ⌐, 'n' for ∩ ...). A character with neither falls back to '?' and is reported on
// stderr, so a change of font cannot go unnoticed. None of these characters is one the program
// writes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fontgen/cp437_unicode.h"

namespace {

struct PsfFont {
  int glyph_count = 0;
  int height = 0;
  int bytes_per_glyph = 0;
  std::vector<uint8_t> glyphs;
  std::map<char32_t, int> glyph_of;  // code point -> glyph index (single code points only)
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A UTF-8 sequence of a PSF2 Unicode table; returns false at a malformed byte.
bool DecodeUtf8(const std::vector<uint8_t>& b, size_t& at, char32_t& out) {
  const uint8_t lead = b[at++];
  int extra = 0;
  if (lead < 0x80) {
    out = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    out = lead & 0x1Fu;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    out = lead & 0x0Fu;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    out = lead & 0x07u;
    extra = 3;
  } else {
    return false;
  }
  for (int k = 0; k < extra; ++k) {
    if (at >= b.size() || (b[at] & 0xC0) != 0x80) return false;
    out = (out << 6) | (b[at++] & 0x3Fu);
  }
  return true;
}

PsfFont ReadPsf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PsfFont font;
  size_t table_at = 0;
  bool psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    // PSF1: magic, mode (bit 0: 512 glyphs, bits 1/2: Unicode table), bytes per glyph.
    const uint8_t mode = b[2];
    font.height = b[3];
    font.bytes_per_glyph = b[3];
    font.glyph_count = (mode & 1) ? 512 : 256;
    const size_t size = static_cast<size_t>(font.glyph_count * font.bytes_per_glyph);
    if (b.size() < 4 + size) throw std::runtime_error(path + ": truncated");
    font.glyphs.assign(b.begin() + 4, b.begin() + static_cast<long>(4 + size));
    if ((mode & 6) == 0) throw std::runtime_error(path + ": no Unicode table");
    table_at = 4 + size;
  } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    // PSF2: magic, version, header size, flags (bit 0: Unicode table), count, bytes per glyph,
    // height, width.
    psf2 = true;
    const uint32_t header = Le32(b, 8);
    const uint32_t flags = Le32(b, 12);
    font.glyph_count = static_cast<int>(Le32(b, 16));
    font.bytes_per_glyph = static_cast<int>(Le32(b, 20));
    font.height = static_cast<int>(Le32(b, 24));
    const uint32_t width = Le32(b, 28);
    if (width != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
    const size_t size = static_cast<size_t>(font.glyph_count) * static_cast<size_t>(font.bytes_per_glyph);
    if (b.size() < header + size) throw std::runtime_error(path + ": truncated");
    font.glyphs.assign(b.begin() + header, b.begin() + static_cast<long>(header + size));
    if ((flags & 1) == 0) throw std::runtime_error(path + ": no Unicode table");
    table_at = header + size;
  } else {
    throw std::runtime_error(path + ": not a PSF font");
  }

  // The Unicode table: per glyph, code points, then optional sequences, then a terminator.
  size_t at = table_at;
  for (int glyph = 0; glyph < font.glyph_count && at < b.size(); ++glyph) {
    bool in_sequence = false;
    while (at < b.size()) {
      char32_t code_point = 0;
      if (psf2) {
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          ++at;
          in_sequence = true;
          continue;
        }
        if (!DecodeUtf8(b, at, code_point)) throw std::runtime_error(path + ": bad Unicode table");
      } else {
        if (at + 1 >= b.size()) throw std::runtime_error(path + ": bad Unicode table");
        code_point = static_cast<char32_t>(b[at] | b[at + 1] << 8);
        at += 2;
        if (code_point == 0xFFFF) break;
        if (code_point == 0xFFFE) {
          in_sequence = true;
          continue;
        }
      }
      if (!in_sequence) font.glyph_of.emplace(code_point, glyph);
    }
  }
  return font;
}

// A glyph the VGA fonts lack, and the glyph drawn in its place.
struct LookAlike {
  char32_t missing;
  char32_t replacement;
  bool mirrored;  // the replacement flipped left to right
};
constexpr LookAlike kLookAlikes[] = {
    {0x25BA, 0x25B6, false},  // ► as ▶
    {0x25C4, 0x25C0, false},  // ◄ as ◀
    {0x2310, 0x00AC, true},   // ⌐ is ¬ flipped
    {0x20A7, U'P', false},    // ₧
    {0x2229, U'n', false},    // ∩
    {0x207F, U'n', false},    // ⁿ
    {0x2261, U'=', false},    // ≡
    {0x221E, U'8', false},    // ∞
    {0x00A0, U' ', false},
};

uint8_t Mirror(uint8_t row) {
  uint8_t out = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (row & (1u << bit)) out = static_cast<uint8_t>(out | (0x80u >> bit));
  }
  return out;
}

// The rows of the glyph for a CP437 character, with the fallbacks described above.
std::vector<uint8_t> GlyphRows(const PsfFont& font, const std::string& name, int ch) {
  const auto height = static_cast<size_t>(font.height);
  if (ch == 0) return std::vector<uint8_t>(height, 0);
  const char32_t code_point = kav5::Cp437ToUnicode(static_cast<uint8_t>(ch));
  auto found = font.glyph_of.find(code_point);
  bool mirrored = false;
  if (found == font.glyph_of.end()) {
    for (const LookAlike& alike : kLookAlikes) {
      if (alike.missing == code_point) {
        found = font.glyph_of.find(alike.replacement);
        mirrored = alike.mirrored;
      }
    }
  }
  if (found == font.glyph_of.end()) {
    std::fprintf(stderr, "kav5_fontgen: %s: no glyph for CP437 %d (U+%04X), using '?'\n", name.c_str(), ch,
                 static_cast<unsigned>(code_point));
    found = font.glyph_of.find(U'?');
    if (found == font.glyph_of.end()) throw std::runtime_error(name + ": no '?' glyph");
  }
  const auto start = static_cast<size_t>(found->second) * static_cast<size_t>(font.bytes_per_glyph);
  std::vector<uint8_t> rows(font.glyphs.begin() + static_cast<long>(start),
                            font.glyphs.begin() + static_cast<long>(start + height));
  if (mirrored) {
    for (uint8_t& row : rows) row = Mirror(row);
  }
  return rows;
}

void WriteTable(std::ostream& out, const PsfFont& font, const std::string& name, int height) {
  if (font.height != height) {
    throw std::runtime_error(name + ": glyphs are " + std::to_string(font.height) + " rows, not " +
                             std::to_string(height));
  }
  out << "extern const uint8_t kGlyphs8x" << height << "[256][" << height << "] = {\n";
  for (int ch = 0; ch < 256; ++ch) {
    out << "    {";
    const std::vector<uint8_t> rows = GlyphRows(font, name, ch);
    for (size_t r = 0; r < rows.size(); ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", rows[r]);
      out << (r ? ", " : "") << hex;
    }
    out << "},  // " << ch << "\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kav5_fontgen FONT14.psf FONT8.psf OUT.cpp\n");
    return 2;
  }
  try {
    const PsfFont font14 = ReadPsf(argv[1]);
    const PsfFont font8 = ReadPsf(argv[2]);
    std::ofstream out(argv[3], std::ios::binary);
    if (!out) throw std::runtime_error(std::string(argv[3]) + ": cannot write");
    out << "// Generated at build time by kav5_fontgen from the VGA console fonts. Do not edit.\n"
           "#include \"platform/font.h\"\n\n"
           "namespace kav5::font_data {\n\n";
    WriteTable(out, font14, argv[1], 14);
    WriteTable(out, font8, argv[2], 8);
    out << "}  // namespace kav5::font_data\n";
    out.close();
    if (!out) throw std::runtime_error(std::string(argv[3]) + ": write failed");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kav5_fontgen: %s\n", e.what());
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}

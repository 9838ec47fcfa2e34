// The code-page-437 fonts of the display: 8x14 cells (EGA and text mode) and 8x8 cells (CGA).
// The tables are generated at build time from the VGA console fonts (see fontgen/fontgen.cpp).
#pragma once

#include <cstdint>

namespace kav5 {

namespace font_data {
extern const uint8_t kGlyphs8x14[256][14];
extern const uint8_t kGlyphs8x8[256][8];
}  // namespace font_data

// The rows of a character's glyph, top first, bit 7 the leftmost pixel: 8 rows for a cell height
// of 8, otherwise 14.
inline const uint8_t* Glyph(int cell_height, uint8_t ch) {
  return cell_height == 8 ? font_data::kGlyphs8x8[ch] : font_data::kGlyphs8x14[ch];
}

}  // namespace kav5

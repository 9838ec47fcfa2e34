// Where the keys of the game screen's key legend (row 25) lie, so a click on a key cap or on its
// meaning presses that key. The EGA legend is the footer picture "foot5.ega", put at (24, 336);
// the picture tool draws it from this table, so the picture and the click map cannot disagree.
// The CGA legend is a text line; its keys are found in the text itself.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kav5 {

struct LegendKey {
  std::string_view cap;      // drawn as a light key cap
  std::string_view meaning;  // drawn after the cap
  int function_key;          // 1..5
};
inline constexpr std::array<LegendKey, 5> kLegendKeys{{{" F1 ", " Quit", 1},
                                                       {" F2 ", " Retract", 2},
                                                       {" F3 ", " Save", 3},
                                                       {" F4 ", " Print", 4},
                                                       {" F5 ", " Switch Sides", 5}}};

inline constexpr int kFooterX = 24;
inline constexpr int kFooterY = 336;
inline constexpr int kFooterWidth = 592;
inline constexpr int kFooterHeight = 14;
inline constexpr int kGlyphWidth = 8;

// Picture x of each key cap's first pixel: the free width is shared out as equal gaps between the
// keys, half a gap before the first.
struct LegendSpan {
  int cap_x, meaning_x, end_x;  // the key takes cap_x..end_x - 1 of the picture
};
constexpr std::array<LegendSpan, 5> LegendSpans() {
  int width = 0;
  for (const LegendKey& key : kLegendKeys)
    width += static_cast<int>(key.cap.size() + key.meaning.size()) * kGlyphWidth;
  const int gap = (kFooterWidth - width) / static_cast<int>(kLegendKeys.size());
  std::array<LegendSpan, 5> spans{};
  int x = gap / 2;
  for (size_t k = 0; k < kLegendKeys.size(); ++k) {
    const int meaning_x = x + static_cast<int>(kLegendKeys[k].cap.size()) * kGlyphWidth;
    const int end_x = meaning_x + static_cast<int>(kLegendKeys[k].meaning.size()) * kGlyphWidth;
    spans[k] = {x, meaning_x, end_x};
    x = end_x + gap;
  }
  return spans;
}

// The CGA key legend, printed on row 25 from column 1. Each key lies between two bars.
inline constexpr std::string_view kCgaKeyLegend =
    "   ▌ F1 = QUIT ▐ F2 = RETRACT ▐ F3 = SAVE ▐ F4 = PRINT ▐ F5 = SWITCH SIDES ▐";

// The F key whose text in the CGA legend covers `column` (1..80); the bars are gaps.
constexpr std::optional<int> CgaLegendKeyAt(int column) {
  int at = 0;    // column of the current character
  int bars = 0;  // bars passed so far: key k lies after bar k
  for (size_t i = 0; i < kCgaKeyLegend.size(); ++i) {
    const auto byte = static_cast<unsigned char>(kCgaKeyLegend[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of the same character
    ++at;
    const bool bar = byte >= 0x80;  // the only characters beyond ASCII are the bars
    if (bar) ++bars;
    if (at == column) {
      if (bar || bars == 0 || bars > static_cast<int>(kLegendKeys.size())) return std::nullopt;
      return kLegendKeys[static_cast<size_t>(bars - 1)].function_key;
    }
  }
  return std::nullopt;
}

// The F key whose cap or meaning covers screen pixel (x, y) of the EGA footer, if any.
constexpr std::optional<int> EgaLegendKeyAt(int x, int y) {
  if (y < kFooterY || y >= kFooterY + kFooterHeight) return std::nullopt;
  const int px = x - kFooterX;
  const std::array<LegendSpan, 5> spans = LegendSpans();
  for (size_t k = 0; k < spans.size(); ++k) {
    if (px >= spans[k].cap_x && px < spans[k].end_x) return kLegendKeys[k].function_key;
  }
  return std::nullopt;
}

}  // namespace kav5

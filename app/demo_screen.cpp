#include "app/demo_screen.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/detect_ega.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {
namespace {

// Pixel height / pixel width of a 4:3 monitor at this resolution, so that circles look round.
double MonitorAspect(const Platform& platform) {
  return platform.height_px() * 4.0 / 3.0 / 640.0;
}

std::string KeyCodes(const std::string& key) {
  std::string codes;
  for (const char c : key) {
    if (!codes.empty()) codes += ' ';
    codes += std::to_string(static_cast<unsigned char>(c));
  }
  return codes;
}

void DrawText(Platform& platform, bool ega) {
  const int normal = ega ? 15 : 1;
  platform.SetColor(normal);
  platform.Locate(1, 27);
  platform.Print("Kavenzo 5.0 - platform test");
  platform.Locate(3, 1);
  platform.Print(ega ? "EGA 640x350, 16 colours, 2 pages" : "CGA 640x200, 2 colours");
  platform.Locate(5, 1);
  platform.Print("Colours:");
  for (int colour = 1; colour <= 15; ++colour) {
    platform.SetColor(ega ? colour : 1);
    platform.Print(" " + std::to_string(colour));
  }
  platform.SetColor(normal);
  platform.Locate(7, 1);
  platform.Print("Blocks: \u2584\u258c\u2590\u2580 \u2584\u2584\u2580\u2580 \u258c\u2590\u258c\u2590");
  platform.Locate(8, 1);
  platform.Print("Circles with a fill and a tile, a sprite and its copy:");
  platform.Locate(23, 1);
  platform.Print("Last key: none");
  platform.Locate(25, 1);
  platform.Print("Keys show their codes. F1 or Esc quits.");
}

void DrawGraphics(Platform& platform, bool ega) {
  const int cell = platform.cell_height_px();
  const int top = 9 * cell;
  const int bottom = 21 * cell;
  const int centre_y = (top + bottom) / 2;
  const double aspect = MonitorAspect(platform);
  auto colour = [&](int ega_colour) { return ega ? ega_colour : 1; };

  // A frame around the drawing.
  platform.Line(8, top, 631, top, colour(7));
  platform.Line(631, top, 631, bottom, colour(7));
  platform.Line(631, bottom, 8, bottom, colour(7));
  platform.Line(8, bottom, 8, top, colour(7));

  // A circle filled up to its outline.
  platform.Circle(110, centre_y, 90, colour(14), aspect);
  platform.Paint(110, centre_y, colour(4), colour(14));

  // A circle filled with a tile: a checkerboard of two attributes (planar on the EGA).
  platform.Circle(310, centre_y, 90, colour(10), aspect);
  if (ega) {
    const std::array<uint8_t, 8> tile = {0xAA, 0x55, 0x00, 0x00, 0x55, 0xAA, 0x00, 0x00};
    platform.PaintTile(310, centre_y, tile, 10);
  } else {
    const std::array<uint8_t, 2> tile = {0xAA, 0x55};
    platform.PaintTile(310, centre_y, tile, 1);
  }

  // A disc with a cross, captured and put again to its right.
  platform.Circle(460, centre_y, 25, colour(9), aspect);
  platform.Draw(ega ? "P9,9" : "P1,1");
  platform.Line(430, centre_y, 490, centre_y, colour(15));
  platform.Line(460, centre_y - 30, 460, centre_y + 30, colour(15));
  const Sprite sprite = platform.Get(430, centre_y - 30, 490, centre_y + 30);
  platform.Put(540, centre_y - 30, sprite, PutMode::Pset);
}

}  // namespace

void RunDemo(Platform& platform) {
  DisplayMode displayCode = DisplayMode::Ega;
  DetectEga(platform, displayCode);
  const bool ega = displayCode == DisplayMode::Ega;
  if (!ega) platform.SetScreenMode(ScreenMode::Cga);

  // EGA: draw on page 0 while the empty page 1 is shown, then show page 0.
  DrawText(platform, ega);
  DrawGraphics(platform, ega);
  if (ega) platform.SetPages(0, 0);

  for (;;) {
    const std::string key = platform.Wait();
    if (IsChar(key, kEscChar) || IsExtended(key, scan::kF1)) break;
    platform.Locate(23, 1);
    std::string text = "Last key: " + KeyCodes(key);
    text.resize(30, ' ');
    platform.Print(text);
  }
  platform.SetScreenMode(ScreenMode::Text);
}

}  // namespace kav5

// kav5icons DIR: draws the program's icon, the pair of discs of the title label (a white and a
// black disc side by side on the label's dark plaque), at the sizes a desktop's icon theme asks
// for, and writes them as DIR/<N>x<N>/apps/kavenzo5.png.
//
// The discs are drawn with the platform's own Circle and Paint on an EGA page, as the title label
// draws them, but round (the icon's pixels are square, the EGA's were not). Each icon is drawn
// several times larger than its size and averaged down, so its edges are smooth; attribute 0
// is the transparent background.
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/null_presenter.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace kav5 {
namespace {

constexpr int kTransparent = 0;
constexpr int kDarkGrey = 1;
constexpr int kWhite = 2;
constexpr int kBlack = 3;

// The title label's colours (EGA colour numbers): dark grey plaque, white and black discs.
uint32_t AttributeRgb(int attribute) {
  switch (attribute) {
    case kDarkGrey:
      return EgaColourRgb(56);
    case kWhite:
      return EgaColourRgb(63);
    default:
      return EgaColourRgb(0);
  }
}

void FilledBox(Platform& platform, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) platform.Line(x1, y, x2, y, colour);
}

void FilledCircle(Platform& platform, int x, int y, int radius, int fill, int border) {
  platform.Circle(x, y, radius, border, 1.0);
  platform.Paint(x, y, fill, border);
}

// Draws the icon on a canvas of `canvas` x `canvas` pixels at the top left of the page.
void DrawIcon(Platform& platform, int canvas) {
  platform.Cls();
  // The plaque: a square with rounded corners, a small margin all round.
  const int margin = canvas / 16;
  const int corner = canvas / 8;
  const int low = margin, high = canvas - 1 - margin;
  for (const int cx : {low + corner, high - corner}) {
    for (const int cy : {low + corner, high - corner})
      FilledCircle(platform, cx, cy, corner, kDarkGrey, kDarkGrey);
  }
  FilledBox(platform, low + corner, low, high - corner, high, kDarkGrey);
  FilledBox(platform, low, low + corner, high, high - corner, kDarkGrey);
  // The discs, in the title's proportions: radius 13, centres 32 apart, White left, Black right,
  // both outlined in black. The pair spans most of the plaque's width.
  const double pair_width = (high - low) * 0.84;
  const double unit = pair_width / 58.0;  // the title's pair is 58 pixels wide
  const int radius = static_cast<int>(13.0 * unit);
  const int centre_y = canvas / 2;
  const int left_x = static_cast<int>(canvas / 2.0 - 16.0 * unit);
  const int right_x = static_cast<int>(canvas / 2.0 + 16.0 * unit);
  platform.Circle(left_x, centre_y, radius, kBlack, 1.0);
  platform.Paint(left_x, centre_y, kWhite, kBlack);
  FilledCircle(platform, right_x, centre_y, radius, kBlack, kBlack);
}

// Averages each `scale` x `scale` block of the canvas into one RGBA pixel (alpha-weighted, so the
// transparent background does not darken the edges).
std::vector<uint8_t> Downsample(const Platform& platform, int size, int scale) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
  const int samples = scale * scale;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{};
      int opaque = 0;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const int attribute = platform.PixelAt(x * scale + dx, y * scale + dy);
          if (attribute == kTransparent) continue;
          const uint32_t rgb = AttributeRgb(attribute);
          sum[0] += static_cast<int>(rgb >> 16 & 0xFF);
          sum[1] += static_cast<int>(rgb >> 8 & 0xFF);
          sum[2] += static_cast<int>(rgb & 0xFF);
          ++opaque;
        }
      }
      uint8_t* out = &rgba[static_cast<size_t>((y * size + x) * 4)];
      for (size_t c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(opaque == 0 ? 0 : sum[c] / opaque);
      out[3] = static_cast<uint8_t>((opaque * 255 + samples / 2) / samples);
    }
  }
  return rgba;
}

// libpng reports errors by longjmp; only plain data is held across the setjmp.
bool WriteRgbaPng(std::FILE* file, int size, const uint8_t* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) png_write_row(png, rgba + static_cast<size_t>(y * size * 4));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

void WriteIcon(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgba) {
  std::filesystem::create_directories(path.parent_path());
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
  const bool written = WriteRgbaPng(file, size, rgba.data());
  if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace
}  // namespace kav5

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kav5icons DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir(argv[1]);
    kav5::Platform platform(std::make_unique<kav5::NullPresenter>(), kav5::Files(dir), {});
    platform.SetScreenMode(kav5::ScreenMode::Ega);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      // As large as the 640x350 page allows, at most eight times.
      const int scale = std::clamp(platform.height_px() / size, 1, 8);
      kav5::DrawIcon(platform, size * scale);
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      kav5::WriteIcon(dir / folder / "apps" / "kavenzo5.png", size, kav5::Downsample(platform, size, scale));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kav5icons: %s\n", e.what());
    return 1;
  }
  return 0;
}

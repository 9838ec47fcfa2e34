/*
 * Turns the shown page into terminal escape sequences for real pixels, and works out whether and
 * where the terminal can show them. At start-up AskTerminal sends the queries and collects the
 * replies. GraphicsFromReplies and CellPixelsFromReplies then read those replies through
 * SequenceNumbers. PlaceImage sizes a 4:3 image in whole cells, and PagePointAtCell maps a cell
 * back to a page pixel. PixelRenderer::Render keeps the last frame's pixels, palette and
 * placement, compares each new frame row by row, and sends either the whole kitty image or a sixel
 * band covering just the changed rows; Invalidate clears the stored pixels so the next Render
 * sends everything.
 */
#include "platform/terminal_graphics.h"

#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace kav5 {
namespace {

// The image is at most twice the 640x480 of a monitor of the time.
constexpr int kMaxImageHeight = 960;
// PlaceImage gives up below this height, so a terminal too small for a 320x240 image keeps to
// cells.
constexpr int kMinImageHeight = 240;
// A kitty chunk holds at most this many base64 characters.
constexpr size_t kKittyChunk = 4096;

// The numbers of the control sequence that ends with `final` after `introducer` (e.g. "\x1b[?"
// ... 'c'), the first one found; empty when there is none.
std::vector<int> SequenceNumbers(std::string_view text, std::string_view introducer, char final,
                                 std::optional<int> first_number = std::nullopt) {
  // Each occurrence of the introducer is tried in turn, so a sequence with the wrong final byte or
  // first number is skipped and a later one can still match. Example:
  // "\x1b[4;600;800t\x1b[6;20;10t" with first_number 6 rejects the first and returns {6, 20, 10}.
  for (size_t at = text.find(introducer); at != std::string_view::npos; at = text.find(introducer, at + 1)) {
    std::vector<int> numbers;
    int value = 0;
    bool digits = false;
    size_t i = at + introducer.size();
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        digits = true;
      } else if (c == ';') {
        numbers.push_back(value);
        value = 0;
        digits = false;
      } else {
        break;
      }
    }
    // The digits and semicolons must end exactly at `final`; a sequence cut off by the end of the
    // text or ending in another byte does not count.
    if (i >= text.size() || text[i] != final) continue;
    // The last number has no ';' after it, so it is pushed here; an empty field between two ';' is
    // pushed as 0.
    if (digits) numbers.push_back(value);
    if (first_number && (numbers.empty() || numbers.front() != *first_number)) continue;
    return numbers;
  }
  return {};
}

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
}

// Each 3 input bytes give 4 characters; a last group of 1 or 2 bytes is filled with zero bits and
// ends in "==" or "=" respectively.
std::string Base64(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t a = data[i];
    const uint32_t b = i + 1 < size ? data[i + 1] : 0;
    const uint32_t c = i + 2 < size ? data[i + 2] : 0;
    const uint32_t triple = a << 16 | b << 8 | c;
    out += kDigits[triple >> 18 & 63];
    out += kDigits[triple >> 12 & 63];
    out += i + 1 < size ? kDigits[triple >> 6 & 63] : '=';
    out += i + 2 < size ? kDigits[triple & 63] : '=';
  }
  return out;
}

// A run of one sixel character, shortened to "!count" where that is shorter.
void AppendRun(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

std::optional<TerminalGraphics> ParseTerminalGraphics(std::string_view text) {
  if (text == "auto") return TerminalGraphics::Auto;
  if (text == "kitty") return TerminalGraphics::Kitty;
  if (text == "sixel") return TerminalGraphics::Sixel;
  if (text == "cells") return TerminalGraphics::Cells;
  return std::nullopt;
}

// A failed write returns nothing at all. The deadline is fixed once before reading, so a poll
// interrupted by a signal waits only for the time that is left.
std::string AskTerminal(int in_fd, int out_fd, std::string_view queries, int timeout_ms, std::string* rest) {
  for (size_t done = 0; done < queries.size();) {
    const ssize_t written = ::write(out_fd, queries.data() + done, queries.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return {};
    done += static_cast<size_t>(written);
  }
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string replies;
  while (!RepliesComplete(replies)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd fd{in_fd, POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t count = ::read(in_fd, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;
    replies.append(buffer, static_cast<size_t>(count));
  }
  // What follows the device attributes' final 'c' was typed, not answered.
  const size_t start = replies.rfind("\x1b[?");
  const size_t final = start == std::string::npos ? std::string::npos : replies.find('c', start);
  if (rest != nullptr && final != std::string::npos) rest->assign(replies, final + 1);
  if (final != std::string::npos) replies.resize(final + 1);
  return replies;
}

bool RepliesComplete(std::string_view replies) {
  return !SequenceNumbers(replies, "\x1b[?", 'c').empty();
}

TerminalGraphics GraphicsFromReplies(std::string_view replies) {
  // The id 31 here matches the id sent in kGraphicsQueries, and an OK for it wins over any sixel
  // support.
  if (replies.find("\x1b_Gi=31;OK\x1b\\") != std::string_view::npos) return TerminalGraphics::Kitty;
  const std::vector<int> attributes = SequenceNumbers(replies, "\x1b[?", 'c');
  // The first number is the terminal's class; the features follow it.
  if (attributes.size() > 1 && std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end()) {
    return TerminalGraphics::Sixel;
  }
  return TerminalGraphics::Cells;
}

std::optional<CellPixels> CellPixelsFromReplies(std::string_view replies, int rows, int columns) {
  // The reply lists height before width, so the fields are swapped into CellPixels. The fallback
  // divides the text area by the terminal size: 4;600;800 over 24 rows and 80 columns gives
  // 10x25-pixel cells. A division that rounds to 0 gives nullopt.
  const std::vector<int> cell = SequenceNumbers(replies, "\x1b[", 't', 6);
  if (cell.size() == 3 && cell[1] > 0 && cell[2] > 0) return CellPixels{cell[2], cell[1]};
  const std::vector<int> area = SequenceNumbers(replies, "\x1b[", 't', 4);
  if (area.size() == 3 && area[1] > 0 && area[2] > 0 && rows > 0 && columns > 0) {
    const CellPixels pixels{area[2] / columns, area[1] / rows};
    if (pixels.width > 0 && pixels.height > 0) return pixels;
  }
  return std::nullopt;
}

bool InsideMultiplexer(const char* tmux, const char* sty, const char* term) {
  // An empty variable counts as unset.
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(tmux) || set(sty)) return true;
  if (term == nullptr) return false;
  const std::string_view name(term);
  return name.starts_with("screen") || name.starts_with("tmux");
}

std::optional<ImagePlacement> PlaceImage(int rows, int columns, CellPixels cell) {
  // At least two rows are needed because the last row is always left free.
  if (cell.width <= 0 || cell.height <= 0 || rows < 2 || columns < 1) return std::nullopt;
  const int room_width = columns * cell.width;
  const int room_height = (rows - 1) * cell.height;
  // Example: 80x25 cells of 10x20 pixels give a room of 800x480. The height is min(480, 600, 960)
  // = 480, already a multiple of 20. The width is then 640, covering 24 rows and 64 columns, with
  // top 0 and left 8.
  int height = std::min({room_height, room_width * 3 / 4, kMaxImageHeight});
  height -= height % cell.height;
  if (height < kMinImageHeight) return std::nullopt;
  ImagePlacement place;
  place.height_px = height;
  place.width_px = height * 4 / 3;
  place.rows = height / cell.height;
  // The column count rounds up, so the image may end partway into its last column.
  place.columns = (place.width_px + cell.width - 1) / cell.width;
  place.top = (rows - 1 - place.rows) / 2;
  place.left = std::max(0, (columns - place.columns) / 2);
  return place;
}

std::optional<PagePoint> PagePointAtCell(const ImagePlacement& place, CellPixels cell, int page_width,
                                         int page_height, int row, int column) {
  // Example with the placement above and a 320x200 page: cell (12, 40) gives image pixel (325,
  // 250). That scales to page pixel (325*320/640, 250*200/480) = (162, 104).
  const int x_px = (column - place.left) * cell.width + cell.width / 2;
  const int y_px = (row - place.top) * cell.height + cell.height / 2;
  if (x_px < 0 || y_px < 0 || x_px >= place.width_px || y_px >= place.height_px) return std::nullopt;
  return PagePoint{x_px * page_width / place.width_px, y_px * page_height / place.height_px};
}

std::string EncodeSixel(const Frame& frame, int width_px, int height_px, int first_row, int last_row) {
  // P2 = 1 leaves pixels with no bit set at their current colour, so a band drawn over the old
  // image changes only what it paints. The raster attributes give a 1:1 aspect, the full width and
  // the band's height.
  std::string out = "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, width_px);
  out += ';';
  AppendNumber(out, last_row - first_row);
  // Colour registers use RGB percentages (type 2); each 0-255 channel is scaled to 0-100 with
  // rounding, for example 0xFF to 100 and 0x80 to 50.
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = frame.palette[static_cast<size_t>(i)];
    out += '#';
    AppendNumber(out, i);
    out += ";2;";
    for (const int shift : {16, 8, 0}) {
      AppendNumber(out, static_cast<int>(((rgb >> shift & 0xFF) * 100 + 127) / 255));
      if (shift != 0) out += ';';
    }
  }
  std::vector<int> columns(static_cast<size_t>(width_px));
  // Nearest-pixel scaling: image column x shows source column x*frame.width/width_px; image rows
  // are mapped the same way below.
  for (int x = 0; x < width_px; ++x) columns[static_cast<size_t>(x)] = x * frame.width / width_px;
  std::vector<uint8_t> band(static_cast<size_t>(width_px));  // the sixel bits of one colour
  // Each sixel line covers six image rows. The last one may have fewer, and its unused bits stay
  // 0.
  for (int top = first_row; top < last_row; top += 6) {
    const int rows = std::min(6, last_row - top);
    std::array<const uint8_t*, 6> source{};
    for (int k = 0; k < rows; ++k) {
      source[static_cast<size_t>(k)] =
          frame.pixels + static_cast<size_t>((top + k) * frame.height / height_px * frame.width);
    }
    std::array<bool, 16> used{};
    for (int k = 0; k < rows; ++k) {
      for (int x = 0; x < frame.width; ++x) used[source[static_cast<size_t>(k)][x] & 15] = true;
    }
    bool first_colour = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!used[static_cast<size_t>(colour)]) continue;
      // '$' returns to the start of the same six rows so the next colour paints over them; the '-'
      // after all colours moves down to the next six.
      if (!first_colour) out += '$';
      first_colour = false;
      out += '#';
      AppendNumber(out, colour);
      for (int x = 0; x < width_px; ++x) {
        uint8_t bits = 0;
        for (int k = 0; k < rows; ++k) {
          // Bit k stands for row k of the band, and '?' plus the bits gives the sixel character,
          // from '?' (0x3F) to '~' (0x7E).
          if ((source[static_cast<size_t>(k)][columns[static_cast<size_t>(x)]] & 15) == colour) {
            bits |= static_cast<uint8_t>(1 << k);
          }
        }
        band[static_cast<size_t>(x)] = bits;
      }
      int x = 0;
      while (x < width_px) {
        int end = x + 1;
        while (end < width_px && band[static_cast<size_t>(end)] == band[static_cast<size_t>(x)]) ++end;
        AppendRun(out, static_cast<char>('?' + band[static_cast<size_t>(x)]), end - x);
        x = end;
      }
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}

// Each pixel is expanded through the palette to 24-bit RGB and compressed at zlib's fastest level.
// If compression fails, the raw RGB is sent and the o=z key is left out. The ids i=1 and p=1 make
// each new image replace the last; C=1 keeps the cursor still and q=2 silences replies.
std::string EncodeKitty(const Frame& frame, int columns, int rows) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<size_t>(frame.width * frame.height * 3));
  for (int i = 0; i < frame.width * frame.height; ++i) {
    const uint32_t colour = frame.palette[frame.pixels[i] & 15];
    rgb.push_back(static_cast<unsigned char>(colour >> 16));
    rgb.push_back(static_cast<unsigned char>(colour >> 8));
    rgb.push_back(static_cast<unsigned char>(colour));
  }
  // packed_size goes in as the buffer's capacity and comes back from compress2 as the compressed
  // length, which is what Base64 encodes.
  uLongf packed_size = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(packed_size);
  const bool compressed = compress2(packed.data(), &packed_size, rgb.data(), static_cast<uLong>(rgb.size()),
                                    Z_BEST_SPEED) == Z_OK;
  const std::string data = compressed ? Base64(packed.data(), packed_size) : Base64(rgb.data(), rgb.size());
  std::string control = "a=T,f=24,";
  if (compressed) control += "o=z,";
  control += "s=" + std::to_string(frame.width) + ",v=" + std::to_string(frame.height) +
             ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",i=1,p=1,C=1,q=2,";
  std::string out;
  size_t at = 0;
  // The loop always sends at least one chunk, and only the first one carries the control keys.
  // Example: 10000 characters go in chunks of 4096, 4096 and 1808, marked m=1, m=1 and m=0.
  do {
    const size_t size = std::min(kKittyChunk, data.size() - at);
    out += "\x1b_G";
    if (at == 0) out += control;
    at += size;
    out += at < data.size() ? "m=1;" : "m=0;";
    out.append(data, at - size, size);
    out += "\x1b\\";
  } while (at < data.size());
  return out;
}

// A picture counts as the same only if the stored pixel count, size, palette and placement all
// match. Only then are rows compared; otherwise every row counts as changed.
std::string PixelRenderer::Render(const Frame& frame, const ImagePlacement& place, CellPixels cell) {
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return {};
  const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  const bool same_picture = pixels_.size() == count && frame.width == last_.width &&
                            frame.height == last_.height && frame.palette == last_.palette && place == place_;
  // The changed source rows.
  int first = 0, last = frame.height - 1;
  if (same_picture) {
    first = frame.height;
    last = -1;
    for (int y = 0; y < frame.height; ++y) {
      const size_t offset = static_cast<size_t>(y * frame.width);
      if (std::memcmp(frame.pixels + offset, pixels_.data() + offset, static_cast<size_t>(frame.width)) !=
          0) {
        first = std::min(first, y);
        last = y;
      }
    }
    if (last < 0) return {};
  }
  // The copy of the pixels lives in pixels_, so last_ keeps no pointer into the caller's frame.
  pixels_.assign(frame.pixels, frame.pixels + count);
  last_ = frame;
  last_.pixels = nullptr;
  place_ = place;

  const auto move_to = [](std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  std::string out;
  // The kitty path always resends the whole page, whichever rows changed.
  if (mode_ == TerminalGraphics::Kitty) {
    move_to(out, place.top, place.left);
    out += EncodeKitty(frame, place.columns, place.rows);
    return out;
  }
  // The image rows showing the changed rows, widened to whole cells: the band starts at a cell,
  // where the cursor can put it.
  const int height = place.height_px;
  // Example: with a 200-row page, a 480-pixel image and 20-pixel cells, changed rows 50..59 give
  // image rows 120 to 144. Snapped to cells, that is 120 to 160, drawn from terminal row place.top
  // + 6.
  const int top = first * height / frame.height;
  int bottom = ((last + 1) * height + frame.height - 1) / frame.height;
  const int band_top = top - top % cell.height;
  bottom = std::min(height, (bottom + cell.height - 1) / cell.height * cell.height);
  move_to(out, place.top + band_top / cell.height, place.left);
  out += EncodeSixel(frame, place.width_px, height, band_top, bottom);
  return out;
}

}  // namespace kav5

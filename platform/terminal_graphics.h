// Real pixels in a terminal that can show them: the shown page as an image, in the sixel format
// (xterm, mlterm, foot, WezTerm, Windows Terminal) or with the kitty graphics protocol (kitty,
// WezTerm, Konsole, Ghostty), at 4:3 like the window, centred in the terminal.
//
//  - Sixel: the page is scaled to the image size by repeating rows and columns (nearest pixel),
//    the 16 palette colours are the sixel colour registers, and only the band of cell rows that
//    changed since the last image is sent again, drawn over the old image in place.
//  - Kitty: the page is sent at its own size, zlib-compressed RGB in base64 chunks, and the
//    terminal scales it to the cells it covers; each new image replaces the one placement.
//
// `auto` asks the terminal: the kitty graphics query and the primary device attributes (4 among
// them means sixel); inside tmux or screen, which pass neither on, it keeps to cells. The choice
// and the encodings are pure functions; AskTerminal does the asking for the terminal presenter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace kav5 {

enum class TerminalGraphics { Auto, Kitty, Sixel, Cells };

// "auto", "kitty", "sixel" or "cells"; nullopt for anything else.
std::optional<TerminalGraphics> ParseTerminalGraphics(std::string_view text);

// The queries `auto` sends: the kitty graphics query (a 1x1 image that is never shown), the text
// area and cell size in pixels, then the primary device attributes, which every terminal answers
// and so ends the replies.
inline constexpr std::string_view kGraphicsQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[16t\x1b[c";

// Writes `queries` to the terminal and reads its replies until they are complete or `timeout_ms`
// has passed. Bytes that follow the replies (keys typed meanwhile) are returned in `rest`.
std::string AskTerminal(int in_fd, int out_fd, std::string_view queries, int timeout_ms, std::string* rest);

// True when `replies` hold the answer to the primary device attributes (the last query).
bool RepliesComplete(std::string_view replies);

// What the terminal's replies say it can show: kitty when it answered the kitty query with OK,
// else sixel when its device attributes include 4, else cells.
TerminalGraphics GraphicsFromReplies(std::string_view replies);

// The size of a cell in pixels from the replies (CSI 6;h;w t, or CSI 4;h;w t divided by the
// terminal's rows and columns); nullopt when the terminal did not say.
struct CellPixels {
  int width = 0;
  int height = 0;
  bool operator==(const CellPixels&) const = default;
};
std::optional<CellPixels> CellPixelsFromReplies(std::string_view replies, int rows, int columns);

// True inside tmux or screen (TMUX or STY set, or TERM screen*/tmux*): `auto` then uses cells.
bool InsideMultiplexer(const char* tmux, const char* sty, const char* term);

// Where the image goes in the terminal: its top-left cell (0-based) and its size in pixels.
struct ImagePlacement {
  int top = 0;
  int left = 0;
  int width_px = 0;
  int height_px = 0;
  int rows = 0;  // cells it covers
  int columns = 0;
  bool operator==(const ImagePlacement&) const = default;
};

// The largest 4:3 image that fits the terminal, leaving its last row free (a sixel image that
// reached it would scroll the screen), at most twice 640x480 and a whole number of cells high;
// nullopt when not even 320x240 pixels fit.
std::optional<ImagePlacement> PlaceImage(int rows, int columns, CellPixels cell);

// The page pixel under the middle of the terminal cell (row, column), both 0-based, while the
// image is shown at `place`: what a mouse press in that cell points at. nullopt outside the image.
struct PagePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PagePoint&) const = default;
};
std::optional<PagePoint> PagePointAtCell(const ImagePlacement& place, CellPixels cell, int page_width,
                                         int page_height, int row, int column);

// A sixel image of rows [first_row, last_row) of the page scaled to width_px x height_px.
std::string EncodeSixel(const Frame& frame, int width_px, int height_px, int first_row, int last_row);

// The kitty image of the whole page, placed over `columns` x `rows` cells as image 1, placement 1.
std::string EncodeKitty(const Frame& frame, int columns, int rows);

// Deletes every kitty image placement on the screen (sent before leaving).
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Remembers the last image and sends only what changed.
class PixelRenderer {
 public:
  explicit PixelRenderer(TerminalGraphics mode) : mode_(mode) {}
  // The escape sequences that bring the terminal from the last image to `frame`; empty when
  // nothing changed.
  std::string Render(const Frame& frame, const ImagePlacement& place, CellPixels cell);
  void Invalidate() { pixels_.clear(); }

 private:
  TerminalGraphics mode_;
  std::vector<uint8_t> pixels_;  // the last frame's pixels; empty = nothing shown
  Frame last_;
  ImagePlacement place_;
};

}  // namespace kav5

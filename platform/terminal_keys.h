// The keyboard of a terminal: bytes in, keys out. Terminals send the arrows and function keys as
// escape sequences, and each family of terminals has its own set:
//   xterm, tmux, screen:  arrows CSI A..D or SS3 A..D (application mode), F1-F4 SS3 P..S (or
//                         CSI P..S with modifiers), F5-F10 CSI 15~ 17~ 18~ 19~ 20~ 21~;
//   rxvt and older ones:  F1-F4 as CSI 11~..14~, Home/End CSI 7~/8~;
//   the Linux console:    F1-F5 as CSI [A..[E, Home/End CSI 1~/4~.
// (CSI is Esc '[', SS3 is Esc 'O'.) The Esc key itself sends a lone Esc byte, which only a pause
// tells apart from the start of a sequence: the decoder holds an Esc back until more bytes come
// or the caller says the pause is over (Timeout).
//
// Other bytes: CR and LF are Enter (13); DEL (127) and Ctrl-H are Backspace (8); other control
// characters (Ctrl-Q is 17, Tab 9) are themselves; UTF-8 text arrives as code-page-437
// characters where the code page has them and is dropped otherwise. Unknown sequences are
// swallowed whole, so a key this program has no use for never types stray characters. A mouse
// press of the primary button (platform/terminal_mouse.h) comes out as a click whose x and y are
// the terminal column and row, for the presenter to place on the picture.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/presenter.h"

namespace kav5 {

class TerminalKeyDecoder {
 public:
  // Adds bytes read from the terminal; they may end in the middle of a sequence.
  void Feed(std::string_view bytes);
  // The next complete key, or nothing.
  std::optional<KeyEvent> Next();
  // True while bytes are held back waiting for the rest of a sequence (a lone Esc so far).
  bool Waiting() const { return !pending_.empty(); }
  // The pause after the held-back bytes is over: a lone Esc is the Esc key, and whatever
  // followed it in an unfinished sequence is read as typed characters.
  void Timeout();

 private:
  enum class Parse { Done, NeedMore };
  Parse DecodePending();
  void Emit(KeyEvent key) { keys_.push_back(key); }
  void EmitCharacter(int code) { Emit({KeyEvent::Kind::Character, code}); }
  // Consumes n bytes of pending_.
  void Drop(size_t n) { pending_.erase(0, n); }
  void DecodeCsi(std::string_view parameters, char final_byte);
  void DecodeSs3(char final_byte);
  Parse DecodeUtf8();

  std::string pending_;
  std::deque<KeyEvent> keys_;
};

}  // namespace kav5

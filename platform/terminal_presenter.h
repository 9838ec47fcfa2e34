// The terminal presenter: plays in a text terminal (over SSH, on the Linux console, inside tmux or
// screen) with no window system. The picture is drawn in 24-bit colour as described in
// terminal_render.h, in the terminal's alternate screen with the cursor hidden; keys come from
// the terminal in raw mode and are decoded as in terminal_keys.h.
//
// Where the terminal shows pixels and they are asked for, the page is an image instead
// (terminal_graphics.h); the rest (keys, resizing, giving the terminal back) is the same.
//
// The picture is 80x25 characters, centred in a larger terminal; a smaller one shows a message
// asking for more room (and the picture comes back when the terminal grows). Waiting for a key
// blocks in poll(), so an idle program uses no CPU.
//
// The terminal is always given back as it was (modes, main screen, cursor): when the presenter is
// destroyed (a normal end, a file error, any exception unwinding), at exit(), and on the signals
// that end the program (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, and crashes: SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL), where it is restored with async-signal-safe calls before the signal is raised
// again with its default action. Ctrl-Z suspends with the terminal restored and redraws on return.
#pragma once

#include <memory>

#include "platform/presenter.h"
#include "platform/terminal_graphics.h"

namespace kav5 {

// True when standard input and output are both terminals.
bool StdioIsTerminal();

// Takes over the terminal on standard input and output; throws std::runtime_error when they are
// not a terminal. `graphics` chooses cells or pixels (terminal_graphics.h).
std::unique_ptr<Presenter> MakeTerminalPresenter(TerminalGraphics graphics = TerminalGraphics::Cells);

}  // namespace kav5

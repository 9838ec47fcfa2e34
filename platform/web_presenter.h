// The presenter of the browser build: the page's canvas, keyboard, pointer and Web Audio, and a
// hidden text copy of the screen (#screen-text) for screen readers and tests. Compiled only for
// WebAssembly; the page around it is web/index.html.
//
// The program keeps its one thread and its blocking key reads. A wait for a key returns control
// to the browser (Asyncify unwinds the stack and rewinds it when a key event resolves the wait),
// so a page waiting for a key runs no code at all. A search polls the keyboard at every node; the
// platform asks this presenter at most every few milliseconds, and the presenter yields to the
// browser from there about every kYieldInterval, so the thinking box is painted and F1 typed
// meanwhile arrives.
#pragma once

#include <memory>

#include "platform/presenter.h"

namespace kav5 {

std::unique_ptr<Presenter> MakeWebPresenter();

// Tells the page that the program has ended with `status`: it saves the working folder to the
// browser's storage once more and says so.
void ProgramEnded(int status);

}  // namespace kav5

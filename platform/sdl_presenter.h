// The window presenter: an SDL2 window titled "Kavenzo 5.0" that shows the shown page as a 4:3
// picture, as a monitor of the time did (letterboxed, resizable, Alt+Enter for full screen), and
// turns keyboard events into the program's keys. Closing the window ends the program as F1 does.
// SDL itself stays inside sdl_presenter.cpp.
#pragma once

#include <memory>

#include "platform/presenter.h"

namespace kav5 {

struct SdlOptions {
  // Scale the picture by whole numbers only, so every pixel of the card is the same size.
  bool integer_scale = false;
};

// Opens the window; throws std::runtime_error with SDL's reason when no window can be opened.
std::unique_ptr<Presenter> MakeSdlPresenter(SdlOptions options = {});

}  // namespace kav5

// A platform with no screen output and no keys, for the commands that run the engine.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/null_presenter.h"
#include "platform/platform.h"

namespace kav5::tool {

inline std::unique_ptr<Platform> MakeNullPlatform() {
  return std::make_unique<Platform>(std::make_unique<NullPresenter>(), Files(std::filesystem::current_path()),
                                    PlatformOptions{});
}

}  // namespace kav5::tool

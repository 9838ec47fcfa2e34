// Screenshots: a frame as a PNG at the native resolution of its mode, with its palette.
#pragma once

#include <filesystem>

#include "platform/presenter.h"

namespace kav5 {

// Writes an 8-bit indexed-colour PNG of the frame (16 palette entries). Throws FileError naming
// the file when it cannot be written; no partial file is left behind.
void WritePng(const std::filesystem::path& path, const Frame& frame);

}  // namespace kav5

// Where the program's files live. The supplied files are found from the program's own place on
// disk, never from a path compiled in, so an installed tree can be moved to any prefix; the
// player's files live in the desktop's per-user data folder unless a folder is named.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kav5 {

// The path of the running program, with symbolic links resolved (/proc/self/exe); empty when
// the system cannot say.
std::filesystem::path ExecutablePath();

// The data directory of a program at `executable`: `installed` (relative to the program's folder,
// e.g. "../share/kavenzo5") when it exists, else `build_tree` (the build's supplied files, also
// relative to the program's folder) when that exists, else the installed one, so that the error
// names the place the files were expected.
std::filesystem::path FindDataDirectory(const std::filesystem::path& executable, std::string_view installed,
                                        std::string_view build_tree);

// The default working folder: $XDG_DATA_HOME/kavenzo5 when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/kavenzo5 (an unset, empty or relative XDG_DATA_HOME is ignored, as the
// XDG base directory rules say). Nothing when neither can be formed (no HOME).
std::optional<std::filesystem::path> DefaultWorkingDirectory(const char* xdg_data_home, const char* home);

}  // namespace kav5

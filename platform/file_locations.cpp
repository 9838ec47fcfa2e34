/*
 * Finds the running program's path, its data directory beside it and the per-user working folder,
 * each without throwing: a failure yields an empty path, the installed guess or nothing.
 */
#include "platform/file_locations.h"

#include <string>
#include <system_error>

namespace kav5 {

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link gives an empty path rather than an exception.
  if (error) return {};
  return path;
}

std::filesystem::path FindDataDirectory(const std::filesystem::path& executable, std::string_view installed,
                                        std::string_view build_tree) {
  const std::filesystem::path folder = executable.parent_path();
  const std::filesystem::path installed_dir = (folder / installed).lexically_normal();
  const std::filesystem::path build_dir = (folder / build_tree).lexically_normal();
  // An error from is_directory counts as the directory being absent.
  std::error_code error;
  if (std::filesystem::is_directory(installed_dir, error)) return installed_dir;
  // An empty build_tree would name the program's own folder, so it is skipped.
  if (!build_tree.empty() && std::filesystem::is_directory(build_dir, error)) return build_dir;
  return installed_dir;
}

std::optional<std::filesystem::path> DefaultWorkingDirectory(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / "kavenzo5";
  }
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "kavenzo5";
}

}  // namespace kav5

/*
 * Picks out the program's own files in the data directory by extension, copies the missing ones
 * into the working directory, and deletes leftovers of interrupted rewrites there. Both the copy
 * and the cleanup filter names through IsSuppliedFileName.
 */
#include "platform/supplied_files.h"

#include <cctype>
#include <optional>
#include <system_error>

#include "platform/errors.h"
#include "platform/files.h"

namespace kav5 {

bool IsSuppliedFileName(const std::string& name) {
  // Five characters is the shortest name with a stem before a four-character extension: "a.dat"
  // passes, ".dat" does not.
  if (name.size() < 5 || name.front() == '.') return false;
  std::string extension = name.substr(name.size() - 4);
  // Lower-cased so "GAME.DAT" matches too; the unsigned char cast keeps tolower defined for bytes
  // above 127.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".dat" || extension == ".par" || extension == ".pos" || extension == ".ega" ||
         extension == ".cga";
}

void SeedWorkingDirectory(const std::filesystem::path& data_dir, const std::filesystem::path& work_dir) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(work_dir, error);
  if (error || !fs::is_directory(work_dir)) {
    throw FileError(work_dir.string(), error ? error.message() : std::string("Not a directory"));
  }
  fs::directory_iterator entries(data_dir, error);
  if (error) throw FileError(data_dir.string(), error.message());

  const Files from(data_dir);
  const Files to(work_dir);
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!IsSuppliedFileName(name) || !entry.is_regular_file(error)) continue;
    // A file already there is never overwritten; is_symlink also catches a dangling link, which
    // exists would report as missing.
    if (fs::exists(work_dir / name, error) || fs::is_symlink(work_dir / name, error)) continue;
    // Written through Files so that a failure never leaves half a file in the working directory.
    to.WriteBytes(name, from.ReadBytes(name));
  }
}

void RemoveUnfinishedRewrites(const std::filesystem::path& work_dir) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(work_dir, error);
  if (error) return;  // nothing to clean where nothing can be listed
  for (const fs::directory_entry& entry : entries) {
    const std::optional<std::string> file = RewrittenFileOf(entry.path().filename().string());
    // The cleanup also takes in kav5.sav and tran.scr, which are not supplied files.
    const bool ours = file && (IsSuppliedFileName(*file) || *file == "kav5.sav" || *file == "tran.scr");
    if (ours) RemoveUnfinishedRewrite(entry.path());
  }
}

}  // namespace kav5

// The supplied files (data file, parameter file, books, names, pictures) live in one data
// directory; the program works on copies in its working directory.
#pragma once

#include <filesystem>

namespace kav5 {

// Copies every regular file of `data_dir` that is missing in `work_dir` (creating `work_dir` if
// needed). Never overwrites: a user's books, names, parameters and saved game stay as they are.
// Dot files of the data directory (build stamps) are skipped. Throws FileError on failure.
void SeedWorkingDirectory(const std::filesystem::path& data_dir, const std::filesystem::path& work_dir);

}  // namespace kav5

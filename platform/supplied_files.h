// The supplied files (data file, parameter file, books, names, pictures) live in one data
// directory; the program works on copies in its working directory.
#pragma once

#include <filesystem>
#include <string>

namespace kav5 {

// The supplied files are the data directory's regular files named *.dat, *.par, *.pos, *.ega
// and *.cga (the data file, the parameter file, books, names, templates and pictures); anything
// else there (build files, stamps) is not the program's.
bool IsSuppliedFileName(const std::string& name);

// Copies every supplied file of `data_dir` that is missing in `work_dir` (creating `work_dir` if
// needed). Never overwrites: a user's books, names, parameters and saved game stay as they are.
// Throws FileError on failure.
void SeedWorkingDirectory(const std::filesystem::path& data_dir, const std::filesystem::path& work_dir);

// Removes from `work_dir` the temporary files that rewrites of the program's own files left when
// the program was killed during a write (".kav5.sav.Ab12Cd" and the like). Only names of exactly
// that form for a file the program writes there are touched, and never a rewrite still running.
void RemoveUnfinishedRewrites(const std::filesystem::path& work_dir);

}  // namespace kav5

// The page's upload: before a file the player uploads replaces one of the working folder, the
// program's own reader reads it from where the page put it. Only the files a player keeps are
// taken: the saved game, the parameter file, the book names and the books.
#include <emscripten.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "books/book_file.h"
#include "game/save_game.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/null_presenter.h"
#include "platform/platform.h"

namespace {

constexpr int kBookCapacity = 32767;

// "wht1.pos".."wht21.pos", "blk1.pos".."blk21.pos".
bool IsBookName(const std::string& name) {
  for (int number = 1; number <= 21; ++number) {
    if (name == kav5::BookFileName(-1, number) || name == kav5::BookFileName(1, number)) return true;
  }
  return false;
}

// What is wrong with `file` (a path) as the working folder's `name`; empty when it may replace it.
std::string UploadProblem(const std::string& name, const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path path(file);
  const kav5::Files files(path.parent_path());
  try {
    if (name == "kav5.sav") {
      std::string error;
      if (!kav5::ReadSavedGame(files, &error)) return error;
      return {};
    }
    if (name == "kav5.par") {
      kav5::Platform platform(std::make_unique<kav5::NullPresenter>(), files, {});
      (void)kav5::ReadParameterFile(platform);
      return {};
    }
    if (name == "names.pos") {
      if (kav5::ReadBookNames(files).size() > 42) return "names.pos holds more than 42 names";
      return {};
    }
    if (IsBookName(name)) {
      const kav5::LoadedBook book = kav5::LoadBook(files, name, kBookCapacity);
      if (book.truncated || book.announcedCount < 0 || fs::file_size(path) % 18 != 0)
        return name + " is not a whole book: its count does not match its records";
      return {};
    }
  } catch (const kav5::FileError& error) {
    return error.file() + ": " + error.reason();
  }
  return name + " is none of the files the program keeps (kav5.sav, kav5.par, names.pos, a book)";
}

}  // namespace

// Called by the page with the name the file will have and the path it staged the file at, in a
// folder of its own and under that same name (the readers read the working folder's names). Returns "" when
// the file may replace the working folder's, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kav5_check_upload(const char* name, const char* staged) {
  static std::string problem;
  problem = UploadProblem(name, staged);
  return problem.c_str();
}

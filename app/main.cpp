// kavenzo5: parses the platform's options, fills the working directory with the supplied files,
// picks a presenter, and runs the program. Every way the program stops arrives here as an
// exception, after the window has been closed by unwinding, and becomes the exit status.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/demo_screen.h"
#include "game/game.h"
#include "platform/errors.h"
#include "platform/file_locations.h"
#include "platform/files.h"
#include "platform/headless_presenter.h"
#include "platform/platform.h"
#include "platform/sdl_presenter.h"
#include "platform/supplied_files.h"
#include "platform/terminal_presenter.h"

// The supplied files' folder relative to the program's own: installed (bin/../share/kavenzo5)
// and in a build tree (app/../supplied). The build sets both; no absolute path is compiled in.
#ifndef KAV5_INSTALLED_DATA_DIR
#define KAV5_INSTALLED_DATA_DIR "../share/kavenzo5"
#endif
#ifndef KAV5_BUILD_DATA_DIR
#define KAV5_BUILD_DATA_DIR "../supplied"
#endif

namespace kav5 {
namespace {

constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitScriptExhausted = 3;

struct UsageError {
  std::string message;
};

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::string ReadScriptFile(const std::string& path) {
  const std::filesystem::path file(path);
  const Files files(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  const std::vector<uint8_t> bytes = files.ReadBytes(file.filename().string());
  return std::string(bytes.begin(), bytes.end());
}

// The key script is read and checked before anything touches the disk, so a bad script is a
// usage error with nothing changed.
std::optional<std::vector<ScriptItem>> ReadScript(const CommandLine& line) {
  if (line.presenter != PresenterKind::Headless) return std::nullopt;
  std::string script;
  if (line.keys_text) script = *line.keys_text;
  if (line.keys_file) script = ReadScriptFile(*line.keys_file);
  std::string error;
  std::optional<std::vector<ScriptItem>> items = ParseKeyScript(script, &error);
  if (!items) throw UsageError{error};
  return items;
}

// The presenter choice: the window where there is a display, else the terminal the program was
// started in. Where a display is named but no window opens (a stale DISPLAY over SSH), the
// terminal takes over when there is one.
std::unique_ptr<Presenter> MakePresenter(const CommandLine& line,
                                         std::optional<std::vector<ScriptItem>> script) {
  if (script) {
    return std::make_unique<HeadlessPresenter>(std::move(*script), line.shots_dir,
                                               line.clock_seconds.value_or(12 * 3600));
  }
  SdlOptions window;
  window.integer_scale = line.integer_scale;
  switch (line.presenter) {
    case PresenterKind::Window:
      return MakeSdlPresenter(window);
    case PresenterKind::Terminal:
      return MakeTerminalPresenter(line.terminal_graphics);
    default:
      break;
  }
  if (DisplayAvailable()) {
    try {
      return MakeSdlPresenter(window);
    } catch (const std::runtime_error&) {
      if (!StdioIsTerminal()) throw;
    }
    return MakeTerminalPresenter(line.terminal_graphics);
  }
  if (StdioIsTerminal()) return MakeTerminalPresenter(line.terminal_graphics);
  throw std::runtime_error(
      "no display found (DISPLAY and WAYLAND_DISPLAY are unset) and not started in a terminal; "
      "start it from a desktop session or a terminal, or use --headless with a key script");
}

std::filesystem::path DataDirectory(const CommandLine& line) {
  if (!line.data_dir.empty()) return line.data_dir;
  return FindDataDirectory(ExecutablePath(), KAV5_INSTALLED_DATA_DIR, KAV5_BUILD_DATA_DIR);
}

// The working folder: --dir, else the player's data folder of the desktop.
std::optional<std::filesystem::path> WorkingDirectory(const CommandLine& line) {
  if (!line.dir.empty()) return line.dir;
  return DefaultWorkingDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The end of --help: where the files are on this machine, so that a player can find the
// transcript, the printer output and their books.
void PrintFilePlaces(const CommandLine& line) {
  const std::optional<std::filesystem::path> work_dir = WorkingDirectory(line);
  std::printf("\nYour files (books, names, settings, saved game, tran.scr, lpt1.txt) are in\n  %s\n",
              work_dir ? work_dir->c_str() : "(no HOME is set: name a folder with --dir)");
  std::printf("The supplied files are copied from\n  %s\n", DataDirectory(line).c_str());
}

int Run(const CommandLine& line) {
  namespace fs = std::filesystem;
  std::optional<std::vector<ScriptItem>> script = ReadScript(line);
  const std::optional<fs::path> work_dir_found = WorkingDirectory(line);
  if (!work_dir_found)
    throw UsageError{"HOME is not set, so there is no folder for the program's files: use --dir DIR"};
  const fs::path work_dir = *work_dir_found;
  const fs::path data_dir = DataDirectory(line);
  SeedWorkingDirectory(data_dir, work_dir);
  RemoveUnfinishedRewrites(work_dir);

  PlatformOptions options;
  options.force_cga = line.cga;
  options.seed = line.seed;
  // A --printer file named on the command line is relative to where the user is, not to the
  // working directory.
  if (!line.printer_file.empty()) options.printer_file = fs::absolute(line.printer_file).string();
  options.events_file = line.events_file;

  Platform platform(MakePresenter(line, std::move(script)), Files(work_dir), options);
  if (line.demo) {
    RunDemo(platform);
  } else {
    RunProgram(platform);
  }
  return 0;
}

int Main(const std::vector<std::string>& args) {
  const CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "kavenzo5: %s\n%s\n", parsed.error.c_str(), kUsageLine);
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::fputs(kHelpText, stdout);
    PrintFilePlaces(*parsed.options);
    return 0;
  }
  try {
    return Run(*parsed.options);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const FileError& error) {
    std::fprintf(stderr, "kavenzo5: %s: %s\n", error.file().c_str(), error.reason().c_str());
    return kExitFileError;
  } catch (const ScriptExhausted&) {
    std::fprintf(stderr, "kavenzo5: the key script ran out while the program waited for a key\n");
    return kExitScriptExhausted;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "kavenzo5: %s\n%s\n", error.message.c_str(), kUsageLine);
    return kExitUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kavenzo5: %s\n", error.what());
    return 1;
  }
}

}  // namespace
}  // namespace kav5

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kav5::Main(args);
}

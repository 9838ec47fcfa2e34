// The command line of kavenzo5: the platform's options (the program itself has none).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal_graphics.h"

namespace kav5 {

// Which presenter shows the program. Auto picks the window when a display is available, and the
// terminal when there is none and the program runs in one.
enum class PresenterKind { Auto, Window, Terminal, Headless };

struct CommandLine {
  PresenterKind presenter = PresenterKind::Auto;
  std::string dir;       // working directory; empty = $XDG_DATA_HOME/kavenzo5
  std::string data_dir;  // supplied files; empty = found beside the program
  std::optional<std::string> keys_file;
  std::optional<std::string> keys_text;
  std::string shots_dir = ".";
  std::optional<uint32_t> seed;
  std::optional<int> clock_seconds;  // --clock, seconds since midnight
  bool cga = false;
  bool integer_scale = false;  // window: whole multiples of the picture's pixels
  TerminalGraphics terminal_graphics = TerminalGraphics::Auto;  // terminal: cells or pixels
  std::string events_file;
  std::string printer_file;  // empty = lpt1.txt in the working directory
  bool demo = false;
  bool help = false;
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // nullopt: `error` says what is wrong
  std::string error;
};

[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// One line for error messages, and the full text of --help.
extern const char* const kUsageLine;
extern const char* const kHelpText;

}  // namespace kav5

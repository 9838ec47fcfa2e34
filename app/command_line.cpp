/*
 * Turns the program's argument list into a CommandLine or an error message, and holds the usage
 * line and help text that main prints. ParseCommandLine walks the arguments once, left to right.
 * An option that takes a value consumes the next argument, and a later repeat of a value option
 * overwrites an earlier one. The first bad argument ends the parse, and the result then carries
 * only the error, with no options. The checks that involve two options (the two key-script forms,
 * or a script with a presenter) run after the loop, so they do not depend on argument order.
 */
#include "app/command_line.h"

#include <charconv>

#include "platform/headless_presenter.h"

namespace kav5 {

const char* const kUsageLine =
    "usage: kavenzo5 [--window|--terminal|--headless] [--integer-scale]"
    " [--terminal-graphics=auto|kitty|sixel|cells] [--dir DIR] [--data-dir DIR] [--keys "
    "FILE | --keys-text TEXT]"
    " [--shots DIR] [--seed N] [--clock HH:MM:SS] [--cga] [--events FILE] [--printer FILE] [--demo]"
    " [--help]";

// Printed by --help; the exit statuses it lists are the ones Main returns for each kind of stop.
const char* const kHelpText =
    "Kavenzo 5.0 - plays Quimbas against you.\n"
    "\n"
    "usage: kavenzo5 [options]\n"
    "\n"
    "  --window           show the program in a window (the default when a display is available)\n"
    "  --terminal         play in this terminal (the default without a display)\n"
    "  --integer-scale    window: each picture line the same whole number of window lines\n"
    "  --terminal-graphics=auto|kitty|sixel|cells\n"
    "                     terminal: show the picture in pixels (the kitty graphics protocol or\n"
    "                     sixel) or in characters; auto (the default) asks the terminal, and uses\n"
    "                     characters inside tmux or screen\n"
    "  --headless         no window: keys come from a key script, screens go to files\n"
    "  --dir DIR          working directory for the program's files (default:\n"
    "                     $XDG_DATA_HOME/kavenzo5, that is ~/.local/share/kavenzo5; --dir . for\n"
    "                     the current directory); created and filled on first start\n"
    "  --data-dir DIR     where the supplied files are copied from when missing in the working\n"
    "                     directory (default: ../share/kavenzo5 beside the program when installed,\n"
    "                     the build's supplied/ in a build tree)\n"
    "  --keys FILE        headless: read the key script from FILE\n"
    "  --keys-text TEXT   headless: the key script itself, e.g. '<Enter><Down><shot a><F1>'\n"
    "  --shots DIR        headless: where <shot NAME> and <text NAME> write (default: .)\n"
    "  --seed N           fixed random sequence (reseeding from the clock is then ignored)\n"
    "  --clock HH:MM:SS   headless: start time of the virtual clock (default 12:00:00)\n"
    "  --cga              pretend the machine has no EGA card: the program runs in CGA mode\n"
    "  --events FILE      write a line per key read (\"key 0 72\") and per beep (\"beep\")\n"
    "  --printer FILE     printer output goes to FILE (default: lpt1.txt in the working directory)\n"
    "  --demo             show the platform's test screen instead of the program\n"
    "  --help             show this text\n"
    "\n"
    "Key script tokens: printable characters, << for <, <Enter> <Esc> <Space> <Backspace> <Tab>\n"
    "<Up> <Down> <Left> <Right> <F1>..<F10> <Ctrl-Q> <Chr N> <Ext N> <shot NAME> <text NAME>;\n"
    "a key prefixed with ! is typed while the program is busy (it goes to the next poll).\n"
    "\n"
    "Exit status: 0 when the program ends, 1 on a file error, 2 on bad arguments, 3 when a\n"
    "headless run waits for a key after the key script has run out.\n";

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  CommandLineResult result;
  // Stores the message and returns the result with options still unset, so every error path can
  // write return fail(...) and stop at the first problem.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options that take a value.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      return &args[++i];
    };
    if (arg == "--headless" || arg == "--window" || arg == "--terminal") {
      const PresenterKind kind = arg == "--headless" ? PresenterKind::Headless
                                 : arg == "--window" ? PresenterKind::Window
                                                     : PresenterKind::Terminal;
      // Repeating the same presenter option is accepted; only two different ones fail, e.g.
      // --window --headless.
      if (line.presenter != PresenterKind::Auto && line.presenter != kind) {
        return fail("--window, --terminal and --headless exclude each other");
      }
      line.presenter = kind;
    } else if (arg == "--terminal-graphics" || arg.starts_with("--terminal-graphics=")) {
      const std::string* v = arg == "--terminal-graphics" ? value() : nullptr;
      const std::string mode = v != nullptr ? *v : arg.substr(arg.find('=') + 1);
      if (arg == "--terminal-graphics" && v == nullptr) return fail(arg + " needs a value");
      const std::optional<TerminalGraphics> graphics = ParseTerminalGraphics(mode);
      if (!graphics)
        return fail("--terminal-graphics needs auto, kitty, sixel or cells, not \"" + mode + "\"");
      line.terminal_graphics = *graphics;
    } else if (arg == "--integer-scale") {
      line.integer_scale = true;
    } else if (arg == "--cga") {
      line.cga = true;
    } else if (arg == "--demo") {
      line.demo = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--dir" || arg == "--data-dir" || arg == "--keys" || arg == "--keys-text" ||
               arg == "--shots" || arg == "--seed" || arg == "--clock" || arg == "--events" ||
               arg == "--printer") {
      // Each of these needs a following argument; a value stored before a later fail is dropped,
      // because fail returns no options.
      const std::string* v = value();
      if (v == nullptr) return fail(arg + " needs a value");
      if (arg == "--dir") {
        line.dir = *v;
      } else if (arg == "--data-dir") {
        line.data_dir = *v;
      } else if (arg == "--keys") {
        line.keys_file = *v;
      } else if (arg == "--keys-text") {
        line.keys_text = *v;
      } else if (arg == "--shots") {
        line.shots_dir = *v;
      } else if (arg == "--events") {
        line.events_file = *v;
      } else if (arg == "--printer") {
        line.printer_file = *v;
      } else if (arg == "--seed") {
        uint32_t seed = 0;
        const char* end = v->data() + v->size();
        // from_chars into uint32_t accepts only plain decimal digits, so "-1", "+5", " 5" and
        // "12x" fail, and "4294967296" fails with result_out_of_range.
        const auto [ptr, error] = std::from_chars(v->data(), end, seed);
        if (v->empty() || error != std::errc() || ptr != end) {
          return fail("--seed needs a number from 0 to 4294967295, not \"" + *v + "\"");
        }
        line.seed = seed;
      } else {  // --clock
        line.clock_seconds = ParseClock(*v);
        if (!line.clock_seconds) return fail("--clock needs a time HH:MM:SS, not \"" + *v + "\"");
      }
      // Rejects an empty --dir, --data-dir, --keys, --shots, --events or --printer. For dir,
      // data_dir, events_file and printer_file, an empty string is also the unset default, so an
      // empty value would look as if the option were not given. An empty --keys-text is kept as an
      // empty script.
      if (v->empty() && arg != "--keys-text") return fail(arg + " needs a value");
    } else {
      // Anything unmatched ends up here, positional arguments included.
      return fail("unknown option \"" + arg + "\"");
    }
  }
  // Checked after the loop, so both orders of --keys and --keys-text fail.
  if (line.keys_file && line.keys_text) return fail("--keys and --keys-text exclude each other");
  const bool scripted = line.keys_file || line.keys_text;
  // An explicit --window or --terminal fails with a script whichever comes first; --headless or no
  // presenter option passes.
  if (scripted && (line.presenter == PresenterKind::Window || line.presenter == PresenterKind::Terminal)) {
    return fail("a key script needs --headless");
  }
  // Auto becomes Headless here, so a key script alone is enough to select the headless presenter.
  if (scripted) line.presenter = PresenterKind::Headless;
  result.options = std::move(line);
  return result;
}

}  // namespace kav5

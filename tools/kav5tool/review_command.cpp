// kav5tool review: where a game went wrong for one colour, and flashcards of it.
//
//   kav5tool review --save FILE | --transcript FILE --side B|W [--plies N] [--threshold T]
//                   [--estimate-threshold U] [--learn N [--dir DIR] [--dry-run]] [--plot FILE.png]
//                   [--data FILE]
//
// One line per move of that side, "move K R C value V best R C value V loss L", then
// "mistakes M worst K". Everything is read, replayed and valued before any file is written, so a
// bad game writes nothing.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "books/book_file.h"
#include "game/data_file.h"
#include "game/engine_review.h"
#include "game/game_replay.h"
#include "game/saved_game_file.h"
#include "platform/errors.h"
#include "platform/file_locations.h"
#include "platform/files.h"
#include "tools/kav5tool/commands.h"
#include "tools/kav5tool/review_learn.h"
#include "tools/kav5tool/review_plot.h"
#include "tools/kav5tool/tool_args.h"

namespace kav5 {
namespace {

constexpr const char* kUsage =
    "kav5tool review --save FILE | --transcript FILE --side B|W [--plies N] [--threshold T] "
    "[--estimate-threshold U] [--learn N [--dir DIR] [--dry-run]] [--plot FILE.png] [--data FILE]";

// A game that cannot be reviewed: one line on stderr and exit status 1.
struct BadGame {
  std::string file;
  std::string reason;
};

Files FilesOf(const std::filesystem::path& path) {
  return Files(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

// The day a file was last written, YYYY-MM-DD (UTC).
std::string FileDate(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return "unknown date";
  std::tm day{};
  gmtime_r(&info.st_mtime, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

struct LoadedGame {
  ReplayedGame game;
  std::string label;  // what the game is called in the book's name
};

LoadedGame LoadGame(const tool::ToolArgs& args, const DataFile& data) {
  const bool fromSave = args.Has("save");
  if (fromSave == args.Has("transcript")) throw tool::UsageError("give one of --save and --transcript");
  const std::filesystem::path path(args.Get(fromSave ? "save" : "transcript"));
  const Files files = FilesOf(path);
  const std::string name = path.filename().string();
  if (!files.Exists(name)) throw FileError(path.string(), "No such file or directory");
  std::string error;
  std::optional<ReplayedGame> game;
  if (fromSave) {
    const std::optional<SavedGame> saved = DecodeSavedGame(WordsFromBytes(files.ReadBytes(name)), &error);
    if (saved) game = ReplaySavedGame(*saved, &error);
  } else {
    game = ReplayTranscript(files.ReadLines(name), data.startBoard, &error);
  }
  if (!game) throw BadGame{path.string(), error};
  return {*game, fromSave ? FileDate(path) : name};
}

int Review(const std::vector<std::string>& rawArgs) {
  std::vector<std::string> argv;
  bool dryRun = false;
  for (const std::string& a : rawArgs) {
    if (a == "--dry-run") {
      dryRun = true;
    } else {
      argv.push_back(a);
    }
  }
  const tool::ToolArgs args(argv, {"save", "transcript", "side", "plies", "threshold", "estimate-threshold",
                                   "learn", "dir", "plot", "data"});
  const int16_t side = args.GetSide();
  ReviewSettings settings;
  settings.plies = args.Has("plies") ? args.Integer("plies", 2, kMaxPlies) : kReviewDefaultPlies;
  MistakeThresholds thresholds;
  if (args.Has("threshold")) thresholds.exactDiscs = args.Integer("threshold", 1, 128);
  if (args.Has("estimate-threshold")) thresholds.estimateUnits = args.Integer("estimate-threshold", 1, 60000);
  const int learnBook = args.Has("learn") ? args.Integer("learn", 1, 21) : 0;
  if ((args.Has("dir") || dryRun) && learnBook == 0)
    throw tool::UsageError("--dir and --dry-run go with --learn");
  if (args.Has("plot")) {
    const std::string plot = args.Get("plot");
    if (plot.size() < 5 || plot.substr(plot.size() - 4) != ".png")
      throw tool::UsageError("--plot needs a .png file");
  }
  std::filesystem::path dir;
  if (learnBook != 0) {
    if (args.Has("dir")) {
      dir = args.Get("dir");
    } else {
      const std::optional<std::filesystem::path> home =
          DefaultWorkingDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
      if (!home) throw tool::UsageError("no working folder: give --dir");
      dir = *home;
    }
  }

  const DataFile data = args.GetDataFile();
  settings.squareOrder = data.squareOrder;
  const LoadedGame loaded = LoadGame(args, data);

  const GameReview review = ReviewGame(loaded.game, side, settings, thresholds, args.Has("plot"));
  // Prepared whole before anything is written or printed.
  std::optional<MistakesBook> book;
  if (learnBook != 0)
    book =
        PrepareMistakesBook(Files(dir), review, loaded.game, thresholds, learnBook, loaded.label, settings);

  for (const ReviewedMove& m : review.moves) {
    const MoveValues& v = m.values;
    std::cout << "move " << m.moveNumber << " " << v.played.row << " " << v.played.column << " value "
              << v.playedValue << " best " << v.best.row << " " << v.best.column << " value " << v.bestValue
              << " loss " << v.Loss() << "\n";
  }
  std::cout << "mistakes " << review.mistakes << " worst " << review.worstMoveNumber << "\n";
  if (args.Has("plot")) WriteReviewPlot(args.Get("plot"), review, thresholds);
  if (book) {
    if (!dryRun) WriteMistakesBook(Files(dir), *book);
    PrintMistakesBook(std::cout, *book, dryRun);
  }
  return 0;
}

int ReviewOrExplain(const std::vector<std::string>& args) {
  try {
    return Review(args);
  } catch (const BadGame& bad) {
    std::cerr << "kav5tool: " << bad.file << ": " << bad.reason << "\n";
    return 1;
  }
}

}  // namespace

int RunReviewCommand(const std::vector<std::string>& args) {
  return tool::RunCommand(kUsage, args, ReviewOrExplain);
}

}  // namespace kav5

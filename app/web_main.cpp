// kavenzo5 in a web page: the supplied files are packaged with the page under /supplied, and the
// working folder /kav5 is the browser's persistent storage, which the page has mounted and loaded
// before this starts. The page passes "--cga" (and "--seed N") from its address.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/supplied_files.h"
#include "platform/web_presenter.h"

namespace {

constexpr const char* kSuppliedDir = "/supplied";
constexpr const char* kWorkingDir = "/kav5";

int Run(int argc, char** argv) {
  kav5::PlatformOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--cga") options.force_cga = true;
    if (arg == "--seed" && i + 1 < argc)
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
  }
  kav5::SeedWorkingDirectory(kSuppliedDir, kWorkingDir);
  kav5::RemoveUnfinishedRewrites(kWorkingDir);
  kav5::Platform platform(kav5::MakeWebPresenter(), kav5::Files(kWorkingDir), options);
  kav5::RunProgram(platform);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 1;
  try {
    status = Run(argc, argv);
  } catch (const kav5::ProgramExit& exit) {
    status = exit.status;
  } catch (const kav5::FileError& error) {
    std::fprintf(stderr, "kavenzo5: %s: %s\n", error.file().c_str(), error.reason().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kavenzo5: %s\n", error.what());
  }
  kav5::ProgramEnded(status);
  return status;
}

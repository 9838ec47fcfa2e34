// The parameter file "kav5.par": any bytes either give 23 fields that the menu can use and write
// back, or a FileError naming the file.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "menu/parameter_file.h"
#include "platform/errors.h"
#include "platform/null_presenter.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  static Platform platform(std::make_unique<NullPresenter>(), Files(fuzz::WorkDir()), PlatformOptions{});
  fuzz::PutFile("kav5.par", data, size);
  try {
    const ParameterFile file = ReadParameterFile(platform);
    MenuFlags flags;
    Options options;
    FlagsFromParameterFile(file, flags, options);
    // What the menu writes back must read again, with the same integer fields (field 13 is a
    // real whose text may round).
    const ParameterFile written = ParameterFileFromFlags(flags, options);
    WriteParameterFile(platform, written);
    bool readable = true;
    try {
      const ParameterFile again = ReadParameterFile(platform);
      for (int k = 1; k <= 23; ++k) {
        if (k != 13 && again.field[static_cast<size_t>(k)] != written.field[static_cast<size_t>(k)])
          std::abort();
      }
    } catch (const FileError&) {
      readable = false;
    }
    if (!readable) std::abort();
  } catch (const FileError& error) {
    if (error.file() != "kav5.par" || error.reason().empty()) std::abort();
  }
  return 0;
}

// The data file "kav5.dat": any bytes either give a usable start position, square order and
// geometry, or a FileError naming the file.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/data_file.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav5;
  fuzz::PutFile("kav5.dat", data, size);
  try {
    const DataFile file = ReadDataFile(Files(fuzz::WorkDir()));
    // What the reader accepts, the game uses: the edge lines and a candidate list.
    const EdgeLines lines = DeriveEdgeLines(file.squareOrder);
    CandidateArray rows{}, cols{};
    if (BuildCandidateList(file.startBoard, file.squareOrder, rows, cols) > 64) std::abort();
    (void)lines;
  } catch (const FileError& error) {
    if (error.file() != "kav5.dat" || error.reason().empty()) std::abort();
  }
  return 0;
}

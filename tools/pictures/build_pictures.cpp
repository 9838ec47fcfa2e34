// kav5pics DIR: draws every picture file into DIR.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/null_presenter.h"
#include "platform/platform.h"
#include "tools/pictures/pictures.h"

// A wrong argument count prints the usage and returns 2; any std::exception thrown while drawing
// is reported and returns 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kav5pics DIR\n");
    return 2;
  }
  try {
    // One platform, with a presenter that shows nothing and files written into DIR, serves all
    // three groups; each drawing step sets its own screen mode.
    kav5::Platform platform(std::make_unique<kav5::NullPresenter>(), kav5::Files(argv[1]), {});
    kav5::DrawGamePictures(platform);
    kav5::DrawMenuPictures(platform);
    kav5::DrawBookPictures(platform);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kav5pics: %s\n", e.what());
    return 1;
  }
  return 0;
}

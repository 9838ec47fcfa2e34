// The game board is drawn where the data file's geometry puts it: the real program, once with the
// supplied kav5.dat and once with a geometry that moves the board, read back pixel by pixel in both
// layouts, at the start and after a move of each side.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "testkit/headless_run.h"
#include "testkit/png_picture.h"

namespace kav5::test {
namespace {

// The supplied data file with some of its 200 numbers (counted from 1) replaced.
std::string DataFileWith(const std::map<int, int>& changes) {
  std::ifstream in(std::string(KAV5_DATA_DIR) + "/kav5.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  for (char& c : all) {
    if (c == ',' || c == '\r' || c == '\n') c = ' ';
  }
  std::istringstream numbers(all);
  std::string out;
  int value = 0;
  for (int k = 1; k <= 200 && numbers >> value; ++k) {
    const auto changed = changes.find(k);
    out += std::to_string(changed != changes.end() ? changed->second : value) + (k % 8 == 0 ? "\r\n" : ", ");
  }
  return out;
}

struct Layout {
  const char* name;
  bool cga;
  int xOriginNumber, yOriginNumber;  // of the layout's geometry in the data file
  int xOrigin, yOrigin;              // the supplied values
  int squareHeight;
};

class BoardGeometry : public ::testing::TestWithParam<Layout> {};

TEST_P(BoardGeometry, AMovedGeometryMovesTheWholeBoard) {
  const Layout& layout = GetParam();
  constexpr int kShiftX = 20, kShiftY = 4;  // clear of the panels and the message rows
  // Black (the human) takes (3,4), then the computer answers; the shots are taken at the human's
  // first and second turn.
  HeadlessRun run;
  run.keys = "<Enter><shot start><Up><Enter><shot moved>";
  run.extra_args = {"--seed", "5"};
  if (layout.cga) run.extra_args.push_back("--cga");
  const HeadlessResult supplied = RunHeadless(run);
  run.files = {{"kav5.dat", DataFileWith({{layout.xOriginNumber, layout.xOrigin + kShiftX},
                                          {layout.yOriginNumber, layout.yOrigin + kShiftY}})}};
  const HeadlessResult moved = RunHeadless(run);
  ASSERT_EQ(supplied.exit_status, 3) << supplied.stderr_text;
  ASSERT_EQ(moved.exit_status, 3) << moved.stderr_text;

  const int left = layout.xOrigin + 46, top = layout.yOrigin + layout.squareHeight;  // square (1,1)
  for (const char* shot : {"start", "moved"}) {
    SCOPED_TRACE(shot);
    const PngPicture before = ReadPngPicture(supplied.shots / (std::string(shot) + ".png"));
    const PngPicture after = ReadPngPicture(moved.shots / (std::string(shot) + ".png"));
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(after.width, before.width);
    int shifted = 0, unmoved = 0;
    for (int y = top; y < top + 8 * layout.squareHeight; ++y) {
      for (int x = left; x < left + 8 * 46; ++x) {
        shifted += after.At(x + kShiftX, y + kShiftY) != before.At(x, y) ? 1 : 0;
        unmoved += after.At(x, y) != before.At(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(shifted, 0) << "pixels of the board that did not move with the geometry";
    EXPECT_GT(unmoved, 1000) << "the board stayed where it was";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardGeometry,
                         ::testing::Values(Layout{"Ega", false, 193, 197, 80, -15, 35},
                                           Layout{"Cga", true, 194, 198, 80, -8, 20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kav5::test

// The data file: the supplied one, and files that are short or malformed.
#include "game/data_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "testkit/headless_run.h"

namespace kav5 {
namespace {

TEST(DataFile, SuppliedFileHoldsTheStartPositionOrderAndGeometry) {
  const DataFile data = ReadDataFile(Files(KAV5_SOURCE_DIR "/data"));
  Board start;
  start(4, 4) = White;
  start(5, 5) = White;
  start(4, 5) = Black;
  start(5, 4) = Black;
  EXPECT_EQ(data.startBoard, start);
  EXPECT_EQ(data.squareOrder[1], (Square{1, 1}));
  EXPECT_EQ(data.squareOrder[33], (Square{1, 2}));
  EXPECT_EQ(data.squareOrder[64], (Square{7, 7}));
  EXPECT_EQ(data.egaGeometry.xOrigin, 80);
  EXPECT_EQ(data.egaGeometry.columnWidth, 46);
  EXPECT_EQ(data.egaGeometry.yOrigin, -15);
  EXPECT_EQ(data.egaGeometry.rowHeight, 35);
  EXPECT_EQ(data.cgaGeometry.yOrigin, -8);
  EXPECT_EQ(data.cgaGeometry.rowHeight, 20);

  // Each edge line starts on a square next to a corner and steps away from that corner.
  const EdgeLines lines = DeriveEdgeLines(data.squareOrder);
  EXPECT_EQ(lines(1, 1, 1), 1);  // (1,2), stepping right
  EXPECT_EQ(lines(2, 1, 1), 2);
  EXPECT_EQ(lines(1, 2, 1), 0);
  EXPECT_EQ(lines(2, 2, 1), 1);
  EXPECT_EQ(lines(1, 1, 8), 8);  // (8,7), stepping left
  EXPECT_EQ(lines(2, 1, 8), 7);
  EXPECT_EQ(lines(1, 2, 8), 0);
  EXPECT_EQ(lines(2, 2, 8), -1);
}

std::string SuppliedText() {
  std::ifstream in(KAV5_SOURCE_DIR "/data/kav5.dat");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ErrorFor(const std::string& contents) {
  const auto dir = test::FreshDirectory("dat");
  std::ofstream(dir / "kav5.dat") << contents;
  try {
    ReadDataFile(Files(dir));
  } catch (const FileError& e) {
    EXPECT_EQ(e.file(), "kav5.dat");
    return e.reason();
  }
  return "";
}

TEST(DataFile, ProblemsAreReportedWithTheFileAndTheNumber) {
  EXPECT_NE(ErrorFor("0, 0, 0").find("3 numbers, 200 are needed"), std::string::npos);
  std::string text = SuppliedText();
  text.replace(text.find("80"), 2, "8x");
  EXPECT_NE(ErrorFor(text).find("number 193"), std::string::npos) << ErrorFor(text);
  // Anything after the 200th number is not read.
  EXPECT_EQ(ErrorFor(SuppliedText() + " junk"), "");
  // Swapping pair 1 (1,1) and pair 33 (1,2) puts a corner where the edge lines start.
  text = SuppliedText();
  text.replace(text.find("1, 1, 1, 8"), 4, "1, 2");
  EXPECT_NE(ErrorFor(text).find("pair 1"), std::string::npos) << ErrorFor(text);
}

// The supplied file with the last line, the geometry, replaced (EGA k and CGA k interleaved).
std::string WithGeometry(const std::string& geometry) {
  std::string text = SuppliedText();
  return text.substr(0, text.find("80, 80, 46")) + geometry + "\r\n";
}

// A board may reach the screen's last pixel, never beyond it; squares may touch, never overlap.
TEST(DataFile, GeometryKeepsEverySquareWholeOnTheScreen) {
  struct Case {
    const char* geometry;
    const char* error;  // "" when accepted
  };
  const Case cases[] = {
      {"226, 226, 46, 46, 35, 20, 35, 20", ""},    // column 8 ends at x 639; rows end at y 349 and 199
      {"-46, -46, 46, 46, -35, -20, 35, 20", ""},  // square (1,1) at (0, 0)
      {"227, 80, 46, 46, -15, -8, 35, 20",
       "EGA x origin 227 and column width 46 (numbers 193 and 195) put column 8 at x 595..640"},
      {"80, 227, 46, 46, -15, -8, 35, 20", "CGA x origin 227"},
      {"80, 80, 46, 46, 36, -8, 35, 20",
       "EGA y origin 36 and row height 35 (numbers 197 and 199) put row 8 at y 316..350"},
      {"80, 80, 46, 46, -15, 21, 35, 20",
       "CGA y origin 21 and row height 20 (numbers 198 and 200) put row 8 at y 181..200"},
      {"-47, 80, 46, 46, -15, -8, 35, 20", "put column 1 at x -1..44"},
      {"80, 80, 46, 46, -15, -8, 34, 20", "EGA row height 34 (number 199) is less than a square's 35 pixels"},
      {"80, 80, 46, 45, -15, -8, 35, 20", "CGA column width 45 (number 196)"},
      {"80, 80, 46, 46, -15, -8, 35, 0", "CGA row height 0 (number 200)"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorFor(WithGeometry(c.geometry));
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.geometry;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.geometry << ": " << error;
    }
  }
}

}  // namespace
}  // namespace kav5

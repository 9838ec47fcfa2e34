// The data file: the supplied one, and files that are short or malformed.
#include "game/data_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "tests/support/headless_run.h"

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
  EXPECT_EQ(data.egaGeometry.x_origin, 80);
  EXPECT_EQ(data.egaGeometry.column_width, 46);
  EXPECT_EQ(data.egaGeometry.y_origin, -15);
  EXPECT_EQ(data.egaGeometry.row_height, 35);
  EXPECT_EQ(data.cgaGeometry.y_origin, -8);
  EXPECT_EQ(data.cgaGeometry.row_height, 20);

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

}  // namespace
}  // namespace kav5

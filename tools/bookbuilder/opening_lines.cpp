// The table of opening lines. Names are our own: the shape of White's first reply (Slant, Cross,
// Rail; see the header), then what the next moves do.
//
// Every line holds at least one move of the book's colour that the engine would not choose itself
// (its signature): without one, the book would play exactly what the engine plays, and any other
// book of its colour that reaches the same positions would play the same line. Every line has a
// signature that no other line has, so no book plays another book's line to its end.
#include "tools/bookbuilder/opening_lines.h"

namespace kav5::books {
namespace {

const std::vector<OpeningLine>& Table() {
  static const std::vector<OpeningLine> table = {
      // White books: the computer plays White from the position after Black's (4,3).
      {White, 1, "Cross Reply, Far Point, Rail Counter", {35, 66, 53}},
      {White, 2, "Cross Reply, Far Point, Deep Drop", {35, 66, 63}},
      {White, 3, "Cross Reply, Side Step, Wide Reach", {35, 56, 67}},
      {White, 4, "Cross Reply, Side Step, Rail Counter", {35, 56, 53}},
      {White, 5, "Cross Reply, Row Extension, Slant Counter", {35, 46, 33}},
      {White, 6, "Cross Reply, Shoulder Press, Slant Counter", {35, 36, 33}},
      {White, 7, "Cross Reply, Long Reach, Deep Drop", {35, 26, 63}},
      {White, 8, "Slant Reply, Far Flank, Corner-Ward Push", {33, 56, 66}},
      {White, 9, "Slant Reply, Far Flank, Left Wing Probe", {33, 56, 42}},
      {White, 10, "Slant Reply, Low Flank, Corner-Ward Push", {33, 65, 66}},
      {White, 11, "Slant Reply, Low Flank, Centre Fill", {33, 65, 64}},
      {White, 12, "Slant Reply, Low Flank, Row Push", {33, 65, 46}},
      {White, 13, "Slant Reply, High Reach, Row Push", {33, 23, 46}},
      {White, 14, "Slant Reply, High Reach, Centre Fill", {33, 23, 64}},
      {White, 15, "Rail Reply, Centre Push, Slant Counter", {53, 64, 33}},
      {White, 16, "Rail Reply, Centre Push, Deep Dive", {53, 64, 75}},
      {White, 17, "Rail Reply, Rail Extension, Wing Answer", {53, 63, 52}},
      {White, 18, "Rail Reply, Far Point, Top Answer", {53, 66, 34}},
      {White, 19, "Rail Reply, Far Point, Side Answer", {53, 66, 56}},
      {White, 20, "Rail Reply, Low Step, Side Answer", {53, 65, 56}},
      {White, 21, "Rail Reply, Wide Wing, Slant Counter", {53, 62, 33}},
      // Black books: the computer plays Black from the start position.
      {Black, 1, "Against the Slant: Far Flank", {43, 33, 56}},
      {Black, 2, "Against the Slant: Low Flank", {43, 33, 65}},
      {Black, 3, "Against the Slant: High Reach", {43, 33, 23}},
      {Black, 4, "Slant, Mirror Block, Top Edge Reach", {43, 33, 34, 35, 25}},
      {Black, 5, "Slant, Mirror Block, Row Push", {43, 33, 34, 35, 46}},
      {Black, 6, "Slant, Mirror Block, High Reach", {43, 33, 34, 35, 23}},
      {Black, 7, "Against the Cross: Side Step", {43, 35, 56}},
      {Black, 8, "Against the Cross: Row Extension", {43, 35, 46}},
      {Black, 9, "Against the Cross: Shoulder Press", {43, 35, 36}},
      {Black, 10, "Against the Cross: Long Reach", {43, 35, 26}},
      {Black, 11, "Cross, Far Point, Shoulder Answer", {43, 35, 66, 65, 36}},
      {Black, 12, "Cross, Far Point, Row Answer", {43, 35, 66, 65, 46}},
      {Black, 13, "Cross, Far Point, Rail Pressed Low", {43, 35, 66, 53, 63}},
      {Black, 14, "Cross, Far Point, Deep Drop Met Inside", {43, 35, 66, 63, 46}},
      {Black, 15, "Against the Rail: Rail Extension", {43, 53, 63}},
      {Black, 16, "Against the Rail: Far Point", {43, 53, 66}},
      {Black, 17, "Against the Rail: Low Step", {43, 53, 65}},
      {Black, 18, "Against the Rail: Wide Wing", {43, 53, 62}},
      {Black, 19, "Rail, Centre Push, Dive Met Wide", {43, 53, 64, 73, 62}},
      {Black, 20, "Rail, Centre Push, Dive Met on the Wing", {43, 53, 64, 73, 52}},
      {Black, 21, "Rail, Centre Push, Slant Met by Row Push", {43, 53, 64, 33, 46}},
  };
  return table;
}

}  // namespace

std::span<const OpeningLine> OpeningLines() {
  return Table();
}

}  // namespace kav5::books

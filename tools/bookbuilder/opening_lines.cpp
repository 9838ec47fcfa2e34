// The table of opening lines. Names are our own: the shape of White's first reply (Slant, Cross,
// Rail; see the header), then what the next moves do. The chosen moves come from a depth-6 look at
// each position: the sound replies, plus a few second choices that give a line its own character.
#include "tools/bookbuilder/opening_lines.h"

namespace kav5::books {
namespace {

const std::vector<OpeningLine>& Table() {
  static const std::vector<OpeningLine> table = {
      // White books: the computer plays White from the position after Black's (4,3).
      {White, 1, "Cross Reply, Far Point, Low Cover", {35, 66, 65}},
      {White, 2, "Cross Reply, Side Step, Low Cover", {35, 56, 65}},
      {White, 3, "Cross Reply, Side Step, Wide Reach", {35, 56, 67}},
      {White, 4, "Cross Reply, Row Extension, Rail Counter", {35, 46, 53}},
      {White, 5, "Cross Reply, Shoulder Press, Rail Counter", {35, 36, 53}},
      {White, 6, "Cross Reply, Long Reach, Deep Drop", {35, 26, 63}},
      {White, 7, "Cross Reply, Long Reach, Slant Counter", {35, 26, 33}},
      {White, 8, "Cross Reply, Row Extension, Slant Counter", {35, 46, 33}},
      {White, 9, "Slant Reply, Mirror Block, Quiet Line", {33, 34, 53}},
      {White, 10, "Slant Reply, Far Flank, Rail Counter", {33, 56, 53}},
      {White, 11, "Slant Reply, Far Flank, Corner-Ward Push", {33, 56, 66}},
      {White, 12, "Slant Reply, Low Flank, Rail Counter", {33, 65, 53}},
      {White, 13, "Slant Reply, Low Flank, Centre Fill", {33, 65, 64}},
      {White, 14, "Slant Reply, High Reach, Rail Counter", {33, 23, 53}},
      {White, 15, "Slant Reply, High Reach, Inner Answer", {33, 23, 46}},
      {White, 16, "Rail Reply, Centre Push, Slant Counter", {53, 64, 33}},
      {White, 17, "Rail Reply, Rail Extension, Wing Answer", {53, 63, 52}},
      {White, 18, "Rail Reply, Far Point, Slant Counter", {53, 66, 33}},
      {White, 19, "Rail Reply, Far Point, Top Answer", {53, 66, 34}},
      {White, 20, "Rail Reply, Low Step, Slant Counter", {53, 65, 33}},
      {White, 21, "Rail Reply, Wide Wing, Slant Counter", {53, 62, 33}},
      // Black books: the computer plays Black from the start position.
      {Black, 1, "Against the Slant: Mirror Block", {43, 33, 34}},
      {Black, 2, "Against the Slant: Far Flank", {43, 33, 56}},
      {Black, 3, "Against the Slant: Low Flank", {43, 33, 65}},
      {Black, 4, "Against the Slant: High Reach", {43, 33, 23}},
      {Black, 5, "Against the Cross: Far Point", {43, 35, 66}},
      {Black, 6, "Against the Cross: Side Step", {43, 35, 56}},
      {Black, 7, "Against the Cross: Row Extension", {43, 35, 46}},
      {Black, 8, "Against the Cross: Shoulder Press", {43, 35, 36}},
      {Black, 9, "Against the Cross: Long Reach", {43, 35, 26}},
      {Black, 10, "Cross, Far Point, White Drops Low", {43, 35, 66, 53}},
      {Black, 11, "Cross, Far Point, White Goes Wide", {43, 35, 66, 63}},
      {Black, 12, "Cross, Side Step, White Reaches Out", {43, 35, 56, 67}},
      {Black, 13, "Cross, Side Step, White Drops Low", {43, 35, 56, 53}},
      {Black, 14, "Against the Rail: Centre Push", {43, 53, 64}},
      {Black, 15, "Against the Rail: Rail Extension", {43, 53, 63}},
      {Black, 16, "Against the Rail: Far Point", {43, 53, 66}},
      {Black, 17, "Against the Rail: Low Step", {43, 53, 65}},
      {Black, 18, "Against the Rail: Wide Wing", {43, 53, 62}},
      {Black, 19, "Rail, Centre Push, White Dives Deep", {43, 53, 64, 73}},
      {Black, 20, "Rail, Centre Push, White Slips Right", {43, 53, 64, 75}},
      {Black, 21, "Rail, Rail Extension, White Crosses Up", {43, 53, 63, 35}},
  };
  return table;
}

}  // namespace

std::span<const OpeningLine> OpeningLines() { return Table(); }

}  // namespace kav5::books

// The edge-line rules. Most of a line's value follows from its own eight squares and the exposure
// of its first three; the table holds that part for every pattern, worked out once by the rules
// themselves. The few patterns whose value also depends on squares off the edge say so in their
// kind: three simple cases are a single test of one square, and the rest (long runs of one
// colour from the start square) go back to the rules.
#include "search/edge_lines.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace kav5 {

using bits::Bitboard;

namespace {

constexpr int kMe = 1, kOpp = -1;

// What the rules read along one line whose start square S holds a disc: E(0) = S .. E(6), the
// corner K, and the two squares FX, FY off the far end of the line's first stretch.
struct LineView {
  const EdgeInputs& in;
  const EdgeLineSquares& line;
  int e[7];
  int K, FX, FY;
  bool sExposed;

  LineView(const EdgeInputs& inputs, const EdgeLineSquares& squares) : in(inputs), line(squares) {
    for (int i = 0; i <= 6; ++i) e[i] = in.At(line.along[static_cast<size_t>(i)]);
    K = in.At(line.corner);
    FX = in.At(line.farX);
    FY = in.At(line.farY);
    sExposed = in.Exposed(line.along[0]);
  }

  // From FX into the board over discs of `over`: does the walk end on a disc of -over?
  bool WalkReaches(int over) const {
    for (int i = 0; i < line.beyondFarXCount; ++i) {
      const int x = in.At(line.beyondFarX[static_cast<size_t>(i)]);
      if (x != over) return x == -over;
    }
    return false;
  }
};

// S is empty: only P(1) and the square inside it count.
int EmptyStartTerm(const EdgeInputs& in, const EdgeLineSquares& line) {
  const int p1 = in.At(line.along[1]);
  if (p1 == 0) return 0;
  int edge = 0;
  const bool p1Exposed = in.Exposed(line.along[1]);
  if (in.At(line.inner1) == -p1 && !p1Exposed) edge += 35 * p1;
  if (p1Exposed && !in.Exposed(line.along[2])) edge -= 15 * p1;
  return edge;
}

// S holds my disc that an opponent move would turn, with the corner empty: the line costs 300 when
// any of the patterns below is on it, 10 otherwise, and 70 more for an opp disc wedged in my run.
int ExposedOwnStartTerm(const LineView& v) {
  const int* e = v.e;
  bool lineFull = true;         // E(1)..E(6) all hold discs
  bool oppWedgedInRun = false;  // an opp disc with discs all the way back to S and mine after it
  bool oppGapOpp = false;       // opp, an empty square, opp (from E(1)..E(3))
  bool oppTwoGapsOwn = false;   // opp, two empty squares, mine (from E(1)..E(3))
  for (int i = 1; i <= 3; ++i) {
    if (e[i] == 0) lineFull = false;
    if (e[i] == kOpp) {
      if (lineFull && e[i + 1] == kMe) oppWedgedInRun = true;
      if (e[i + 1] == 0) {
        if (e[i + 2] == kOpp) oppGapOpp = true;
        if (e[i + 2] == 0 && e[i + 3] == kMe) oppTwoGapsOwn = true;
      }
    }
  }
  for (int i = 4; i <= 5; ++i) {
    if (e[i] == 0) lineFull = false;
    if (e[i] == kOpp && lineFull && e[i + 1] == kMe) oppWedgedInRun = true;
  }
  if (e[6] == 0) lineFull = false;
  const bool oppAtEnd = e[6] == kOpp;
  int edge = 0;
  if (oppWedgedInRun) edge -= 70;
  edge -= (lineFull || oppWedgedInRun || oppGapOpp || oppTwoGapsOwn || oppAtEnd) ? 300 : 10;
  return edge;
}

// S holds my disc, safe, with the corner empty: a one-square hole between my discs or an opp disc
// at the end costs 300 (10 otherwise), and a run of mine from S is judged by who holds FX and FY.
int SafeOwnStartTerm(const LineView& v) {
  const int* e = v.e;
  const int FX = v.FX, FY = v.FY;
  int edge = 0;
  bool holeInOwn = false;  // a single empty square between two of my discs (S counts)
  if (e[1] == 0) {
    if (e[2] == 0 && e[3] == 0 && e[4] == kOpp) edge -= 25;
    if (e[2] == kMe) holeInOwn = true;
  }
  if ((e[2] == 0 && e[1] == kMe && e[3] == kMe) || (e[3] == 0 && e[2] == kMe && e[4] == kMe) ||
      (e[4] == 0 && e[3] == kMe && e[5] == kMe))
    holeInOwn = true;
  if (e[5] != 0) {
    edge += 35;
  } else if (e[4] == kMe) {
    if (e[6] == kMe) holeInOwn = true;
    if (e[1] == kMe && e[2] == kMe && e[3] == kMe) {
      if (FY == kOpp) {
        if (FX != kMe) holeInOwn = false;
        if (e[6] != kMe && FX == kOpp && v.WalkReaches(kOpp)) edge -= 200;
      }
      if (FY == kMe) {
        edge -= 50;
        if (FX == kOpp)
          edge -= 200;
        else if (FX == kMe)
          edge -= 100;
      }
    }
  }
  const bool oppAtEnd = e[6] == kOpp;
  edge -= (holeInOwn || oppAtEnd) ? 300 : 10;
  if (!holeInOwn && !oppAtEnd && FX == kOpp && !v.in.Exposed(v.line.farX) && e[5] == 0) {
    if ((e[4] == 0 && e[3] == kMe) || (e[4] == kOpp && e[3] == 0 && e[2] == kMe) ||
        (e[4] == kOpp && e[3] == kOpp && e[2] == 0 && e[1] == kMe) ||
        (e[4] == kOpp && e[3] == kOpp && e[2] == kOpp && e[1] == 0))
      edge -= 100;
  }
  return edge;
}

// S holds my disc: 45 for holding it against an opp corner, and the rest only while the corner
// is empty.
int OwnStartTerm(const LineView& v) {
  int edge = 0;
  if (v.K == kOpp && !v.sExposed) edge += 45;
  if (v.K != 0) return edge;
  return edge + (v.sExposed ? ExposedOwnStartTerm(v) : SafeOwnStartTerm(v));
}

// S holds an opp disc, whatever the corner holds: the line earns 300 when S is exposed or one of
// the patterns below is on it, 10 otherwise.
int OppStartTerm(const LineView& v) {
  const int* e = v.e;
  const int FX = v.FX, FY = v.FY;
  int edge = 0;
  if (v.K == kMe && !v.sExposed) edge -= 45;
  const bool ownAtEnd = e[6] == kMe;
  bool oppTwoGapsOwn = false;  // opp (S counts), two empty squares, mine
  bool oppHole = false;        // a single empty square between two opp discs (S counts)
  if (!v.sExposed && !ownAtEnd && e[1] == 0) {
    if (e[2] == kOpp) oppHole = true;
    if (e[2] == 0) {
      if (e[3] == kMe) oppTwoGapsOwn = true;
      if (e[3] == 0 && e[4] == kMe) edge += 25;
    }
  }
  if (e[1] == kOpp && e[2] == 0) {
    if (e[3] == 0 && e[4] == kMe) oppTwoGapsOwn = true;
    if (e[3] == kOpp) oppHole = true;
  }
  if (e[2] == kOpp && e[3] == 0) {
    if (e[4] == kOpp) oppHole = true;
    if (e[4] == 0 && e[5] == kMe) oppTwoGapsOwn = true;
  }
  if (e[3] == kOpp && e[4] == 0 && e[5] == kOpp) oppHole = true;
  if (e[4] == kOpp) {
    if (e[5] == kMe && e[6] == kOpp) edge += 70;
    if (e[5] == 0 && e[6] == kOpp) oppHole = true;
    if (e[5] == kOpp) {
      edge -= 35;
    } else if (e[1] == kOpp && e[2] == kOpp && e[3] == kOpp) {
      if (FY == kMe) {
        if (FX != kOpp) oppHole = false;
        if (e[6] != kOpp && FX == kMe && v.WalkReaches(kMe)) edge += 200;
      }
      if (FY == kOpp) {
        edge += 50;
        if (FX == kMe)
          edge += 200;
        else if (FX == kOpp)
          edge += 100;
        const int p5 = v.line.along[5];
        if (e[6] == kOpp && FX == kOpp && !((v.in.movesMe >> p5) & 1) && ((v.in.movesOpp >> p5) & 1))
          edge -= 100;
      }
    }
  }
  edge += (v.sExposed || oppTwoGapsOwn || ownAtEnd || oppHole) ? 300 : 10;
  return edge;
}

}  // namespace

int EdgeLineTerm(const EdgeInputs& in, const EdgeLineSquares& line) {
  const int start = in.At(line.along[0]);
  if (start == 0) return EmptyStartTerm(in, line);
  const LineView view(in, line);
  return start == kMe ? OwnStartTerm(view) : OppStartTerm(view);
}

namespace edge_table {
namespace {

// Row 1 from (1,1): K = (1,1), P(t) = (1, t + 2), one step into the board is one row down.
EdgeLineSquares MakeTableLine() {
  EdgeLineSquares line;
  line.valid = true;
  line.corner = static_cast<int8_t>(bits::SquareIndex(1, 1));
  for (int t = 0; t <= 6; ++t)
    line.along[static_cast<size_t>(t)] = static_cast<int8_t>(bits::SquareIndex(1, t + 2));
  line.farX = static_cast<int8_t>(bits::SquareIndex(2, 7));
  line.farY = static_cast<int8_t>(bits::SquareIndex(2, 6));
  line.inner1 = static_cast<int8_t>(bits::SquareIndex(2, 3));
  for (int r = 3; r <= 8; ++r)
    line.beyondFarX[static_cast<size_t>(line.beyondFarXCount++)] =
        static_cast<int8_t>(bits::SquareIndex(r, 7));
  return line;
}

// The line's squares in table order: 0 = K, 1..7 = P(0)..P(6).
int LineSquare(const EdgeLineSquares& line, int i) {
  return i == 0 ? line.corner : line.along[static_cast<size_t>(i - 1)];
}

std::vector<int16_t> MakeEntries() {
  const EdgeLineSquares& line = TableLine();
  std::vector<int16_t> entries(static_cast<size_t>(kPatterns) * 8);
  for (int pattern = 0; pattern < kPatterns; ++pattern) {
    EdgeInputs base;
    int e[8];
    for (int i = 0, rest = pattern; i < 8; ++i, rest /= 3) {
      e[i] = rest % 3 == 0 ? 0 : rest % 3 == 1 ? 1 : -1;
      const Bitboard bit = 1ULL << LineSquare(line, i);
      if (e[i] == 1) base.me |= bit;
      if (e[i] == -1) base.opp |= bit;
    }
    // e[0] = K, e[1 + t] = E(t).
    for (int exposure = 0; exposure < 8; ++exposure) {
      EdgeInputs in = base;
      for (int b = 0; b < 3; ++b)
        if ((exposure >> b) & 1) in.exposed |= 1ULL << line.along[static_cast<size_t>(b)];
      const int value = EdgeLineTerm(in, line);
      int kind = kComplete;
      const bool sExposed = exposure & 1, p1Exposed = (exposure >> 1) & 1;
      auto with = [&](int square, int colour, bool exposed) {
        EdgeInputs other = in;
        (colour == 1 ? other.me : other.opp) |= 1ULL << square;
        if (exposed) other.exposed |= 1ULL << square;
        return EdgeLineTerm(other, line);
      };
      if (e[1] == 0) {
        // S empty: a disc on P(1) that is not exposed gains or loses 35 against an I1 of the
        // other colour.
        if (e[2] != 0 && !p1Exposed) {
          const int delta = with(line.inner1, -e[2], false) - value;
          if (delta != 0) kind = e[2] == 1 ? kPlus35IfInnerOpp : kMinus35IfInnerMe;
          assert(delta == 0 || delta == 35 * e[2]);
        }
      } else if (e[1] == 1) {
        if (e[0] == 0 && !sExposed) {
          if (e[6] == 0 && e[2] == 1 && e[3] == 1 && e[4] == 1 && e[5] == 1) {
            kind = kByRules;  // E(1)..E(4) mine with E(5) empty: FX, FY and the walk count
          } else {
            const int delta = with(line.farX, -1, false) - value;
            if (delta != 0) kind = kMinus100IfFarXSafe;
            assert(delta == 0 || delta == -100);
          }
        }
      } else if (e[5] == -1 && e[6] != -1 && e[2] == -1 && e[3] == -1 && e[4] == -1) {
        kind = kByRules;  // S, E(1)..E(4) theirs, E(5) not: FX, FY, the walk and P(5)'s moves count
      }
      assert(value >= -4096 && value < 4096);
      entries[static_cast<size_t>(exposure * kPatterns + pattern)] = static_cast<int16_t>(value * 8 + kind);
    }
  }
  return entries;
}

}  // namespace

const EdgeLineSquares& TableLine() {
  static const EdgeLineSquares line = MakeTableLine();
  return line;
}

const std::vector<int16_t>& Entries() {
  static const std::vector<int16_t> entries = MakeEntries();
  return entries;
}

}  // namespace edge_table

namespace {

// For each byte of an edge's squares, the table index terms of both its lines, the line from the
// edge's first corner in the low half and the line from its last corner in the high half: the
// base-3 digits of the squares in line order, and the exposure of S, P(1), P(2) (edge squares 1,
// 2, 3 from the first corner, 6, 5, 4 from the last). The halves never carry into each other
// (an index stays below 8 * 6561), so one addition serves both lines.
struct PatternDigits {
  std::array<uint32_t, 256> digits{};
  std::array<uint32_t, 256> exposure{};
  constexpr PatternDigits() {
    for (unsigned byte = 0; byte < 256; ++byte) {
      uint32_t forward = 0, backward = 0, power = 1;
      for (unsigned i = 0; i < 8; ++i, power *= 3) {
        if ((byte >> i) & 1) forward += power;
        if ((byte >> (7 - i)) & 1) backward += power;
      }
      digits[byte] = forward | backward << 16;
      const uint32_t exposedFirst = (byte >> 1) & 7;
      const uint32_t exposedLast = ((byte >> 6) & 1) | (((byte >> 5) & 1) << 1) | (((byte >> 4) & 1) << 2);
      exposure[byte] = (exposedFirst * edge_table::kPatterns) | (exposedLast * edge_table::kPatterns) << 16;
    }
  }
};
constexpr PatternDigits kDigits{};

// The eight squares of edge E as a byte, square i of the edge in bit i: rows 1 and 8 are bytes of
// the board already; a column is gathered by one multiplication (no two products overlap).
template <int E>
inline unsigned EdgeByte(Bitboard b) {
  constexpr Bitboard kGather = 0x0102040810204080ULL;
  if constexpr (E == 0) return static_cast<unsigned>(b & 0xFF);
  if constexpr (E == 1) return static_cast<unsigned>(b >> 56);
  if constexpr (E == 2) return static_cast<unsigned>(((b & bits::kColumn1) * kGather) >> 56);
  if constexpr (E == 3) return static_cast<unsigned>((((b >> 7) & bits::kColumn1) * kGather) >> 56);
}

inline int LineValue(const int16_t* table, int index, const EdgeInputs& in, const EdgeLineSquares& line) {
  const int entry = table[index];
  int value = entry >> 3;
  switch (entry & 7) {
    case edge_table::kComplete:
      break;
    case edge_table::kPlus35IfInnerOpp:
      if ((in.opp >> line.inner1) & 1) value += 35;
      break;
    case edge_table::kMinus35IfInnerMe:
      if ((in.me >> line.inner1) & 1) value -= 35;
      break;
    case edge_table::kMinus100IfFarXSafe:
      if (((in.opp & ~in.exposed) >> line.farX) & 1) value -= 100;
      break;
    default:
      value = EdgeLineTerm(in, line);
  }
  return value;
}

template <int E>
inline int EdgeValue(const EdgeInputs& in, const EvalGeometry& geometry) {
  const unsigned me = EdgeByte<E>(in.me), opp = EdgeByte<E>(in.opp), exposed = EdgeByte<E>(in.exposed);
  const uint32_t both = kDigits.digits[me] + 2 * kDigits.digits[opp] + kDigits.exposure[exposed];
  const int first = static_cast<int>(both & 0xFFFF), last = static_cast<int>(both >> 16);
  return LineValue(geometry.edgeTable, first, in, geometry.byEdge[2 * E]) +
         LineValue(geometry.edgeTable, last, in, geometry.byEdge[2 * E + 1]);
}

}  // namespace

int EdgeLinesTerm(const EdgeInputs& in, const EvalGeometry& geometry) {
  if (geometry.linesByEdge)
    return EdgeValue<0>(in, geometry) + EdgeValue<1>(in, geometry) + EdgeValue<2>(in, geometry) +
           EdgeValue<3>(in, geometry);
  int edge = 0;
  for (int k = 1; k <= 8; ++k)
    if (geometry.lines[static_cast<size_t>(k)].valid)
      edge += EdgeLineTerm(in, geometry.lines[static_cast<size_t>(k)]);
  return edge;
}

}  // namespace kav5

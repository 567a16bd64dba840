#include "fill/fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/exception.h"
#include "geometry/point.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"

namespace kav {

namespace {

// Sub-scanline coordinates: x in pixels, y scaled by n and moved up by half
// a sub-scanline, so that sub-scanline k (path y from k/n to (k + 1)/n) is
// sampled along its middle, the whole number y = k. A point p is below line
// k when floor(p.y) ≥ k, and a piece from a to b crosses exactly the lines
// floor(min) < k ≤ floor(max) of its end points: its crossings follow from
// its ends alone, and those of consecutive pieces add up to the whole
// segment's.

// A crossing record: the outline passes line `line` of the band (counted
// from the band's first) at x, downwards (winding +1) or upwards (−1).
struct Crossing {
  double x;
  int line;
  int winding;
};

// The y extent of a curve's segments: the union of their control
// rectangles' y ranges. Consecutive segments share an anchor, so the union
// is one interval, and it reaches into a row exactly when one of the
// rectangles does. Empty (low > high) for a curve without segments and for one with a
// coordinate that is not finite or that n sub-scanlines would carry beyond
// the doubles: such a curve is never reached and never contributes.
struct YRange {
  double low = INFINITY;
  double high = -INFINITY;
};

bool IsFinite(const FPoint& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

YRange RangeOf(const Curve& curve, int n) {
  YRange range;
  const int segments = curve.GetSegmentCount();
  for (int i = 0; i < segments; ++i) {
    const Knot& a = *curve.GetKnot(i);
    const Knot& b = *curve.GetNextKnot(i);
    const FPoint points[] = {a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()};
    for (const FPoint& p : points) {
      if (!IsFinite(p) || !std::isfinite(p.y * n)) return YRange{};
      range.low = std::min(range.low, p.y);
      range.high = std::max(range.high, p.y);
    }
  }
  return range;
}

// std::floor, without the library call that x86 code without SSE4.1 makes:
// within the range of int by truncation, beyond it every double is whole
// already (or infinite, or not a number).
inline double Floor(double v) noexcept {
  if (!(std::fabs(v) < 2147483648.0)) return std::floor(v);
  const double t = static_cast<double>(static_cast<int>(v));
  return t - static_cast<double>(t > v);  // without a branch the data would mislead
}

inline double Min4(double a, double b, double c, double d) noexcept {
  return std::min(std::min(a, b), std::min(c, d));
}
inline double Max4(double a, double b, double c, double d) noexcept {
  return std::max(std::max(a, b), std::max(c, d));
}

// Plain coordinates: pieces are made and dropped by the thousand in a row,
// and an FPoint zeroes itself first.
struct Point {
  double x, y;
};

// A piece of a cubic segment: its four control points.
struct Piece {
  Point p0, p1, p2, p3;
};

// De Casteljau at t, in the form that cannot overflow; both parts share
// the point at t exactly.
inline Point Lerp(const Point& a, const Point& b, double t) noexcept {
  return Point{a.x * (1.0 - t) + b.x * t, a.y * (1.0 - t) + b.y * t};
}
// The first part, and the inner control points of the second, whose ends
// are the first part's end and the piece's.
inline void SplitHead(const Piece& c, double t, Piece& left, Point& bcd, Point& cd) noexcept {
  const Point ab = Lerp(c.p0, c.p1, t), bc = Lerp(c.p1, c.p2, t);
  cd = Lerp(c.p2, c.p3, t);
  const Point abc = Lerp(ab, bc, t);
  bcd = Lerp(bc, cd, t);
  left = Piece{c.p0, ab, abc, Lerp(abc, bcd, t)};
}
void Split(const Piece& c, double t, Piece& left, Piece& right) noexcept {
  Point bcd, cd;
  SplitHead(c, t, left, bcd, cd);
  right = Piece{left.p3, bcd, cd, c.p3};
}

// Where y turns back along the segment: the roots in (0, 1) of the
// derivative's quadratic, in increasing order; how many.
int YTurns(const Piece& c, double (&t)[2]) noexcept {
  double qa = -c.p0.y + 3.0 * c.p1.y - 3.0 * c.p2.y + c.p3.y;
  double qb = 2.0 * (c.p0.y - 2.0 * c.p1.y + c.p2.y);
  double qc = c.p1.y - c.p0.y;
  const double scale = std::max(std::fabs(qa), std::max(std::fabs(qb), std::fabs(qc)));
  if (!(scale > 0.0) || !std::isfinite(scale)) return 0;
  qa /= scale, qb /= scale, qc /= scale;
  double roots[2];
  int count = 0;
  if (std::fabs(qa) < 1e-12) {
    if (qb != 0.0) roots[count++] = -qc / qb;
  } else {
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc >= 0.0) {
      const double q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
      roots[count++] = q / qa;
      if (q != 0.0) roots[count++] = qc / q;
    }
  }
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (roots[i] > 1e-9 && roots[i] < 1.0 - 1e-9) t[kept++] = roots[i];
  if (kept == 2 && t[0] > t[1]) std::swap(t[0], t[1]);
  if (kept == 2 && t[0] == t[1]) kept = 1;
  return kept;
}

// A y-monotone part of a segment the scan has reached, in sub-scanline
// coordinates, turned to run downwards. What the scan has not yet taken
// is its rest; what it takes comes off the front of the rest as lines
// (chords of pieces that lie along them), one at a time, as the rows reach
// them, so a part costs the lines the asked rows cross and no more.
struct Edge {
  // From a piece running downwards, its own line when straight. Only the
  // fields its state reads are set: the rest or the line, not both.
  Edge(const Piece& p, bool straight, int w) noexcept
      : t(1.0),
        next(1.0),
        bow(0.0),
        from(-INFINITY),
        winding(w),
        hasLine(straight),
        hasRest(!straight),
        beside(false) {
    if (straight) {
      a = p.p0;
      b = p.p3;
      aLine = Floor(p.p0.y);
      bLine = Floor(p.p3.y);
    } else {
      rest = p;
      restTop = Floor(p.p0.y);
      restBottom = Floor(p.p3.y);
    }
  }

  Piece rest;  // not yet taken into lines
  Point a, b;  // the current line, from its upper end a
  // The lines of a and b, and of the rest's ends, floor(y): asked for
  // again on every row the edge spans.
  double aLine, bLine;
  double restTop, restBottom;
  double left, right;  // for a line taken beside the request: its piece's x extent
  double t;            // the fraction of the rest the last line took
  double next;         // the fraction the next line tries first
  double bow;          // the current line's crossings move by bow / its height, towards its piece
  double from;         // the first line the scan has not used or passed
  int winding;         // +1 where the segment runs downwards, −1 where it was turned
  bool hasLine, hasRest;
  bool beside;  // the current line stands for a piece beside the request, still in the rest
};

void AddEdge(const Piece& c, bool straight, std::vector<Edge>& out) {
  const bool up = c.p3.y < c.p0.y;
  const Piece p = up ? Piece{c.p3, c.p2, c.p1, c.p0} : c;
  if (!(p.p0.y < p.p3.y)) return;  // level: it crosses no line
  out.emplace_back(p, straight, up ? -1 : 1);
}

// The segment's y-monotone parts; a straight one is its own line.
void AddEdges(FPoint p0, FPoint p1, FPoint p2, FPoint p3, int n, std::vector<Edge>& out) {
  const bool straight = p0 == p1 && p2 == p3;
  const auto scaled = [n](const FPoint& p) { return Point{p.x, p.y * n - 0.5}; };
  Piece c{scaled(p0), scaled(p1), scaled(p2), scaled(p3)};
  double turns[2];
  // y cannot turn where the control points run one way: the derivative's
  // coefficients then share a sign.
  const bool monotone = (c.p0.y <= c.p1.y && c.p1.y <= c.p2.y && c.p2.y <= c.p3.y) ||
                        (c.p0.y >= c.p1.y && c.p1.y >= c.p2.y && c.p2.y >= c.p3.y);
  const int count = straight || monotone ? 0 : YTurns(c, turns);
  double done = 0.0;
  for (int i = 0; i < count; ++i) {
    Piece head, tail;
    Split(c, (turns[i] - done) / (1.0 - done), head, tail);
    AddEdge(head, false, out);
    c = tail;
    done = turns[i];
  }
  AddEdge(c, straight, out);
}

// Lines first … last of one row (at most kBandLines of them), the pixels
// asked for, from left to right, and the tolerance: a piece is taken as a
// line once that lies within this many pixels of it along every line it
// crosses, so that a pixel's coverage moves by less. A quarter of a
// sub-scanline's height is well below what n sub-scanlines resolve, and
// 1/64 is finer than any pixel of 8 bits shows.
struct Band {
  double first, last;
  double left, right;
  double tolerance;
};
constexpr int kBandLines = 32;

// Up to this many records of a band are sorted by insertion.
constexpr std::size_t kFewRecords = 16;
// Up to this many new edges of a row are reached at once rather than kept
// waiting in order of their tops.
constexpr std::size_t kFewEdges = 16;
double ToleranceFor(int n) noexcept { return std::max(1.0 / 64.0, 0.25 / n); }

// The most halvings of the fraction tried for one line. Pieces of finite
// coordinates lie along their chords long before (2^32 pixels after 42);
// beyond, where the coordinates no longer resolve a pixel, a piece is
// taken as its chord.
constexpr int kMaxHalvings = 64;

// The records of the edge's current line on the lines of the band from
// `from` on.
void Emit(const Edge& e, double from, const Band& band, std::vector<Crossing>& out) {
  const Point &a = e.a, &b = e.b;
  const int winding = e.winding;
  const double lo = std::min(e.aLine, e.bLine), hi = std::max(e.aLine, e.bLine);
  const double kFrom = std::max(lo + 1.0, from), kTo = std::min(hi, band.last);
  if (kFrom > kTo) return;
  const int w = b.y > a.y ? winding : -winding;
  const double perLine = 1.0 / (b.y - a.y), minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const double shift = e.bow * perLine;
  for (double k = kFrom; k <= kTo; k += 1.0) {
    const double t = (k - a.y) * perLine;
    const double x = std::min(std::max(a.x * (1.0 - t) + b.x * t, minX), maxX) + shift;
    // Field by field into place: a record built aside and copied whole
    // would be read back before its parts have been stored.
    Crossing& r = out.emplace_back();
    r.x = x;
    r.line = static_cast<int>(k - band.first);
    r.winding = w;
  }
}

// Whether a piece can be taken as its chord for the band: it meets no line
// at all, or lies wholly beside the pixels asked (for every pixel it and
// its chord then wind the same number of times round it), or is narrower
// than the tolerance, or lies within the tolerance of its line on every
// line it meets. That takes its direction points between its ends in y, so
// that it meets just the lines between them; along a line its distance from
// the chord is theirs weighted by 3t(1 − t)² and 3t²(1 − t), at most 3/4 of
// the larger. A piece wholly on one side of its chord is taken as the line
// midway between the chord and its farthest reach, which errs by half that:
// bow receives that line's offset from the chord along a line, times the
// chord's height (0 for the chord itself).
// hi is the line of the piece's lowest control point, floor(max y).
bool OnChord(const Piece& c, double hi, const Band& band, bool& beside, double& bow) noexcept {
  beside = false;
  bow = 0.0;
  // floor(min y) = hi, hi being whole.
  if (Min4(c.p0.y, c.p1.y, c.p2.y, c.p3.y) >= hi) return true;
  const double minX = Min4(c.p0.x, c.p1.x, c.p2.x, c.p3.x);
  const double maxX = Max4(c.p0.x, c.p1.x, c.p2.x, c.p3.x);
  if (maxX < band.left || minX >= band.right) {
    beside = true;
    return true;
  }
  if (maxX - minX <= band.tolerance) return true;
  const double endLow = std::min(c.p0.y, c.p3.y), endHigh = std::max(c.p0.y, c.p3.y);
  if (!(std::min(c.p1.y, c.p2.y) >= endLow && std::max(c.p1.y, c.p2.y) <= endHigh)) return false;
  const double dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y;
  const double c1 = (c.p1.x - c.p0.x) * dy - (c.p1.y - c.p0.y) * dx;
  const double c2 = (c.p2.x - c.p0.x) * dy - (c.p2.y - c.p0.y) * dx;
  const double reach = 0.75 * std::max(std::fabs(c1), std::fabs(c2));
  if (!(c1 * c2 > 0.0)) return reach <= band.tolerance * std::fabs(dy);
  // Wholly on one side: the line midway between the chord and the piece's
  // farthest reach errs by half as much.
  if (!(0.5 * reach <= band.tolerance * std::fabs(dy))) return false;
  bow = 0.5 * std::copysign(reach, c1);
  return true;
}

// The line an edge still to be taken begins on; it crosses only lines below.
inline double TopOf(const Edge& e) noexcept { return e.hasLine ? e.aLine : e.restTop; }

// At most how many of lines first … last the edge still crosses: those
// below its top line down to its bottom one.
std::size_t CrossingsWithin(const Edge& e, double first, double last) noexcept {
  const double top = TopOf(e);
  const double bottom = e.hasRest ? e.restBottom : e.bLine;
  const double lines = std::min(bottom, last) - std::max(top + 1.0, first) + 1.0;
  return lines > 0.0 ? static_cast<std::size_t>(lines) : 0;
}

// Whether the band can change the edge.
bool Reaches(const Edge& e, const Band& band) noexcept {
  if (e.hasLine)
    return e.aLine < band.last || (e.beside && !(e.right < band.left || e.left >= band.right));
  return e.hasRest && e.restTop < band.last;
}

// The records of one edge on the lines of the band, taking lines off its
// rest while they reach into the band. A piece wholly above the band is
// taken undivided (it crosses none of the lines left), and the rest below
// the band stays whole: the work follows the rows asked, not the size of
// the coordinates. Each try halves the fraction at most kMaxHalvings times.
void TakeLines(Edge& e, const Band& band, std::vector<Crossing>& out) {
  const double from = std::max(band.first, e.from);
  for (;;) {
    if (e.hasLine) {
      if (e.beside && !(e.right < band.left || e.left >= band.right)) {
        e.hasLine = false;  // the request reaches it now: taken again from the rest
      } else {
        Emit(e, from, band, out);
        if (e.bLine > band.last) return;  // it goes on below the band
        e.hasLine = false;
        if (e.beside) {
          Piece head, tail;
          Split(e.rest, e.t, head, tail);
          tail.p0 = e.b;
          e.rest = tail;
          e.restTop = e.bLine;
          if (e.t >= 1.0) e.hasRest = false;
        }
        continue;
      }
    }
    if (!e.hasRest || e.restTop >= band.last) return;
    if (e.restBottom < from) {
      e.hasRest = false;  // passed
      return;
    }
    // Half as much again of the segment as the last line took, halved until
    // it fits: twice as much would miss more often than it saves a line.
    double t = e.next;
    Piece split;
    Point inner1, inner2;  // of the rest after the head
    const Piece* piece = &e.rest;
    bool beside = false;
    double next, bow = 0.0;
    for (int halvings = 0;; ++halvings, t *= 0.5) {
      // The next line's first fraction, worked out with the try: a divide
      // after the decision would hold up the next line's split.
      next = t < 1.0 ? std::min(1.0, 1.5 * t / (1.0 - t)) : 1.0;
      if (t < 1.0) {
        SplitHead(e.rest, t, split, inner1, inner2);
        piece = &split;
      }
      const Piece& c = *piece;
      const double maxY = Max4(c.p0.y, c.p1.y, c.p2.y, c.p3.y);
      if (maxY < from) break;  // above: from is a whole line
      if (OnChord(c, Floor(maxY), band, beside, bow) || halvings == kMaxHalvings) break;
    }
    const Piece& head = *piece;
    e.a = head.p0;
    e.b = head.p3;
    e.aLine = e.restTop;  // the head begins where the rest does
    // Within the rest's lines: rounding in the split may put the head's end
    // a hair beyond the rest's ends, and a line it crossed there would be
    // crossed back by the next piece, beyond the room the row took.
    e.bLine = std::min(std::max(Floor(head.p3.y), e.restTop), e.restBottom);
    e.hasLine = true;
    e.beside = beside;
    e.bow = bow;
    e.t = std::min(t, 1.0);
    e.next = next;
    if (beside) {
      e.left = Min4(head.p0.x, head.p1.x, head.p2.x, head.p3.x);
      e.right = Max4(head.p0.x, head.p1.x, head.p2.x, head.p3.x);
    } else if (t >= 1.0) {
      e.hasRest = false;
    } else {
      e.rest.p0 = head.p3;  // the rest keeps its end
      e.rest.p1 = inner1;
      e.rest.p2 = inner2;
      e.restTop = e.bLine;
    }
  }
}

}  // namespace

struct FillMember {
  std::vector<const Curve*> pending;  // added curves the scan has not reached yet, in order
  std::vector<YRange> ranges;         // theirs, once scanning has started
  bool rangesTaken = false;
  // The parts of reached curves, until the scan passes them. From index
  // waiting on, those no row has reached yet, in order of their top line:
  // a row looks at the edges before and the few of those its lines reach,
  // not at every edge of a long curve still below it.
  std::vector<Edge> edges;
  std::size_t waiting = 0;

  // Scratch of one row; nothing in it outlives the call.
  std::vector<const Curve*> startPending;  // pending and ranges as scanning starts
  std::vector<YRange> startRanges;
  std::vector<const Curve*> keptPending;  // the curves a row leaves pending
  std::vector<YRange> keptRanges;
  std::vector<Crossing> records;        // of one band
  std::vector<Crossing> sorted;         // a band of many, in order of line, then x
  std::vector<std::size_t> lineStarts;  // where each line's records begin
  // Per pixel, together so that a row touches one place per pixel.
  struct Sums {
    double partial = 0.0;    // coverage in part, in sub-scanlines
    std::int32_t cover = 0;  // whole sub-scanlines, as differences
    bool marked = false;     // in marks
  };
  std::vector<Sums> sums;
  std::vector<int> marks;           // the pixels whose sums changed
  std::vector<CoverageSpan> spans;  // the row's answer

  void Mark(int k) noexcept {
    if (!sums[k].marked) {
      sums[k].marked = true;
      marks.push_back(k);
    }
  }
  void ClearMarks() noexcept {
    for (int k : marks) {
      sums[k] = Sums{};
    }
    marks.clear();
  }
  void AddSpan(double d, double e, int count) noexcept;
  void AccumulateBand(int lines, int x0, int count, bool nonZero);
  void MakeSpans(int x0, int count, int n);
};

// The pixels of [d, e) (relative to the request, within 0 … count) as
// sums in units of one sub-scanline: the two end pixels in part, the whole
// ones between as differences summed along the row, so that a span costs
// the same whatever its length. marks has room for the three pixels.
inline void FillMember::AddSpan(double d, double e, int count) noexcept {
  if (d < 0) {
    if (e < 0) return;
    d = 0;
  }
  if (e > count) {
    if (count <= d) return;
    e = count;
  }
  if (!(d < e)) return;  // empty, or not a number
  // Both within 0 … count now, where truncation is the floor.
  const int i = static_cast<int>(d);
  const int j = static_cast<int>(e);
  Mark(i);
  if (i == j) {
    sums[i].partial += e - d;
    return;
  }
  sums[i].partial += 1.0 - (d - i);
  if (i + 1 < count) {
    Mark(i + 1);
    ++sums[i + 1].cover;
  }
  if (j < count) {
    Mark(j);
    --sums[j].cover;
    sums[j].partial += e - j;
  }
}

// Each line of the band turns its records, in order of x, into spans inside
// the outline: under even-odd every record opens or closes a span, under
// the non-zero rule a span runs while the windings passed do not sum to 0.
// A span still open after the last record is dropped.
void FillMember::AccumulateBand(int lines, int x0, int count, bool nonZero) {
  using Iterator = std::vector<Crossing>::iterator;
  const auto spansOfLine = [&](Iterator begin, Iterator end) {
    int winding = 0;
    double open = 0.0;
    for (auto i = begin; i < end; ++i) {
      const bool wasInside = winding != 0;
      winding = nonZero ? winding + i->winding : winding ^ 1;
      if (!wasInside && winding != 0) open = i->x;
      if (wasInside && winding == 0) AddSpan(open - x0, i->x - x0, count);
    }
  };
  // A row of a small shape has a few records: by insertion, on line and x.
  if (records.size() <= kFewRecords) {
    const auto before = [](const Crossing& p, const Crossing& q) {
      return p.line < q.line || (p.line == q.line && p.x < q.x);
    };
    const Iterator first = records.begin(), last = records.end();
    for (auto i = first + (first != last ? 1 : 0); i < last; ++i) {
      const Crossing r = *i;
      auto j = i;
      for (; j > first && before(r, *(j - 1)); --j) *j = *(j - 1);
      *j = r;
    }
    for (auto begin = first; begin < last;) {
      auto end = begin + 1;
      while (end < last && end->line == begin->line) ++end;
      spansOfLine(begin, end);
      begin = end;
    }
    return;
  }
  // In order of line by counting, then of x within each line.
  lineStarts.assign(static_cast<std::size_t>(lines) + 1, 0);
  for (const Crossing& r : records) ++lineStarts[static_cast<std::size_t>(r.line) + 1];
  for (int k = 0; k < lines; ++k) lineStarts[k + 1] += lineStarts[k];
  sorted.resize(records.size());
  {
    std::vector<std::size_t>& next = lineStarts;
    for (const Crossing& r : records) sorted[next[static_cast<std::size_t>(r.line)]++] = r;
    // next[k] is now where line k + 1 begins; shift back.
    for (int k = lines; k > 0; --k) next[k] = next[k - 1];
    next[0] = 0;
  }
  const auto byX = [](const Crossing& p, const Crossing& q) { return p.x < q.x; };
  for (int k = 0; k < lines; ++k) {
    const auto begin = sorted.begin() + static_cast<std::ptrdiff_t>(lineStarts[k]);
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(lineStarts[k + 1]);
    if (end - begin > static_cast<std::ptrdiff_t>(kFewRecords)) {
      std::sort(begin, end, byX);
    } else {
      for (auto i = begin + (begin != end ? 1 : 0); i < end; ++i) {
        const Crossing r = *i;
        auto j = i;
        for (; j > begin && r.x < (j - 1)->x; --j) *j = *(j - 1);
        *j = r;
      }
    }
    spansOfLine(begin, end);
  }
}

// The marked pixels in order; between two of them the coverage is that of
// the whole sub-scanlines running there. Coverage is divided by n once per
// pixel, so a pixel inside on all n sub-scanlines comes to exactly 1 for
// every n (ten additions of 1/10 do not). spans has room for two runs per
// marked pixel and one more.
void FillMember::MakeSpans(int x0, int count, int n) {
  // A row's marks are few: by insertion unless there are many.
  if (marks.size() > 32) {
    std::sort(marks.begin(), marks.end());
  } else {
    for (std::size_t i = 1; i < marks.size(); ++i) {
      const int k = marks[i];
      std::size_t j = i;
      for (; j > 0 && k < marks[j - 1]; --j) marks[j] = marks[j - 1];
      marks[j] = k;
    }
  }
  // Dividing by a power of two is multiplying by its exact inverse.
  const bool powerOfTwo = (n & (n - 1)) == 0;
  const double inverse = 1.0 / n;
  const auto coverage = [&](double sum) {
    const double v = powerOfTwo ? sum * inverse : sum / n;
    return v > 1.0 ? 1.0 : v;
  };
  const auto add = [&](int x, int length, double v) {
    if (!(v > 0.0)) return;
    if (!spans.empty() && spans.back().coverage == v && spans.back().x + spans.back().length == x) {
      spans.back().length += length;
    } else {
      CoverageSpan& s = spans.emplace_back();  // in place, as the records
      s.x = x;
      s.length = length;
      s.coverage = v;
    }
  };
  std::int32_t inside = 0;
  int next = 0;  // the first pixel not yet handed out
  for (int k : marks) {
    if (k > next && inside != 0) add(x0 + next, k - next, coverage(inside));
    inside += sums[k].cover;
    add(x0 + k, 1, coverage(sums[k].partial + inside));
    next = k + 1;
  }
  if (next < count && inside != 0) add(x0 + next, count - next, coverage(inside));
  ClearMarks();
}

Fill::Fill() : member(new FillMember) {}
Fill::~Fill() = default;

void Fill::Reset() noexcept {
  FillMember& m = *member;
  m.pending.clear();
  m.ranges.clear();
  m.rangesTaken = false;
  m.edges.clear();
  m.waiting = 0;
  m.ClearMarks();
  m.spans.clear();
  antiAliasing = 4;
  option = 0;
  started = false;
}

void Fill::AddCurves(const CurvePointers& list) {
  if (started) Fail(KV_ERROR_ORDER);
  std::vector<const Curve*>& pending = member->pending;
  const std::size_t before = pending.size();
  try {
    for (int i = 0; i < list.GetCount(); ++i) pending.push_back(list.Get(i));
  } catch (...) {
    pending.resize(before);
    throw;
  }
}

void Fill::SetAntiAliasing(int n) {
  if (started) Fail(KV_ERROR_ORDER);
  if (n < 1 || n > kMaxAntiAliasing) Fail(KV_ERROR_ANTI_ALIASING);
  antiAliasing = n;
}

void Fill::SetOption(int value) {
  if (started) Fail(KV_ERROR_ORDER);
  option = value;
}

// One row into member->spans. Everything that can fail comes before the
// first change of the filler's state, so a failure leaves it as it was
// (still to be configured, if no row had been scanned).
void Fill::Scan(int x0, int y, int count) {
  FillMember& m = *member;
  const int n = antiAliasing;
  const bool closedOnly = (option & FillClosedOnly) != 0;
  const bool nonZero = (option & FillNonZero) != 0;
  const int width = std::max(count, 0);
  const std::size_t pixels = static_cast<std::size_t>(width);
  m.spans.clear();
  if (m.sums.size() < pixels) m.sums.resize(pixels);

  // When scanning starts: the y extent of every pending curve, and open
  // curves leave at once when only closed ones count.
  const std::vector<const Curve*>* pending = &m.pending;
  const std::vector<YRange>* ranges = &m.ranges;
  if (!m.rangesTaken) {
    m.startPending.clear();
    m.startRanges.clear();
    for (const Curve* curve : m.pending) {
      if (!curve->IsClosed() && closedOnly) continue;
      m.startPending.push_back(curve);
      m.startRanges.push_back(RangeOf(*curve, n));
    }
    pending = &m.startPending;
    ranges = &m.startRanges;
  }

  // Curves whose segments reach into row y give all their segments at
  // once, after the edges the scan has; an open curve is closed by the line
  // from its last anchor back to its first, so that its windings close too.
  // A curve that begins within the row is reached by it, so the top of a
  // shape is not lost above the first whole row its control points span.
  const double row = y;
  const auto reaches = [row](const YRange& r) { return r.low < row + 1.0 && row <= r.high; };
  const double rowFirst = static_cast<double>(y) * n, rowLast = rowFirst + n - 1;
  const std::size_t had = m.edges.size();
  bool reached = false;
  try {
    for (std::size_t i = 0; i < pending->size(); ++i) {
      if (!reaches((*ranges)[i])) continue;
      reached = true;
      const Curve& curve = *(*pending)[i];
      const int segments = curve.GetSegmentCount();
      for (int s = 0; s < segments; ++s) {
        const Knot& a = *curve.GetKnot(s);
        const Knot& b = *curve.GetNextKnot(s);
        AddEdges(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor(), n, m.edges);
      }
      if (!curve.IsClosed() && !closedOnly && segments > 0) {
        const FPoint first = curve.GetKnot(0)->GetAnchor();
        const FPoint last = curve.GetKnot(IndexLast)->GetAnchor();
        AddEdges(last, last, first, first, n, m.edges);
      }
    }
    if (reached) {
      m.keptPending.clear();
      m.keptRanges.clear();
      for (std::size_t i = 0; i < pending->size(); ++i) {
        if (reaches((*ranges)[i])) continue;
        m.keptPending.push_back((*pending)[i]);
        m.keptRanges.push_back((*ranges)[i]);
      }
    }
    // Room for all the row makes, so that nothing fails once an edge has
    // changed: an edge is monotone in y and crosses each line between its
    // ends once, two crossings give one span of at most three marked
    // pixels, all within the request, and each marked pixel at most two runs.
    std::size_t crossings = 0;
    // The reached edges, the waiting ones this row reaches, the new ones.
    const Edge *const edges = m.edges.data(), *const waiting = edges + m.waiting;
    const Edge *const fresh = edges + had, *const end = edges + m.edges.size();
    for (const Edge* e = edges; e < waiting; ++e)
      crossings += CrossingsWithin(*e, rowFirst, rowLast);
    for (const Edge* e = waiting; e < fresh && TopOf(*e) < rowLast; ++e)
      crossings += CrossingsWithin(*e, rowFirst, rowLast);
    for (const Edge* e = fresh; e < end; ++e) crossings += CrossingsWithin(*e, rowFirst, rowLast);
    m.records.reserve(crossings);
    if (crossings > kFewRecords) {
      m.sorted.reserve(crossings);
      m.lineStarts.reserve(kBandLines + 1);
    }
    const std::size_t marks = std::min(pixels, 2 * crossings);
    m.marks.reserve(marks);
    m.spans.reserve(2 * marks + 1);
  } catch (...) {
    m.edges.erase(m.edges.begin() + static_cast<std::ptrdiff_t>(had), m.edges.end());
    throw;
  }

  // The new edges join those waiting in order (neither sorting nor the
  // merge throws: the merge does without a buffer it cannot have), and the
  // row takes in the waiting edges its lines can reach. The few edges of a
  // small curve are not worth ordering: they join the reached ones at once.
  const auto waitingBegin = m.edges.begin() + static_cast<std::ptrdiff_t>(m.waiting);
  const auto newBegin = m.edges.begin() + static_cast<std::ptrdiff_t>(had);
  if (m.edges.size() - had <= kFewEdges) {
    std::rotate(waitingBegin, newBegin, m.edges.end());
    m.waiting += m.edges.size() - had;
  } else {
    const auto byTop = [](const Edge& p, const Edge& q) { return TopOf(p) < TopOf(q); };
    std::sort(newBegin, m.edges.end(), byTop);
    std::inplace_merge(waitingBegin, newBegin, m.edges.end(), byTop);
  }
  std::size_t active = m.waiting;
  while (active < m.edges.size() && TopOf(m.edges[active]) < rowLast) ++active;

  // The row's lines, a band at a time.
  for (int first = 0; first < n; first += kBandLines) {
    const int lines = std::min(kBandLines, n - first);
    const Band band{rowFirst + first, rowFirst + first + lines - 1, static_cast<double>(x0),
                    static_cast<double>(x0) + width, ToleranceFor(n)};
    m.records.clear();
    for (Edge *e = m.edges.data(), *end = e + active; e < end; ++e)
      if (Reaches(*e, band)) TakeLines(*e, band, m.records);
    m.AccumulateBand(lines, x0, width, nonZero);
  }
  m.MakeSpans(x0, width, n);

  if (!m.rangesTaken) {
    m.pending.swap(m.startPending);
    m.ranges.swap(m.startRanges);
    m.rangesTaken = true;
  }
  if (reached) {
    m.pending.swap(m.keptPending);
    m.ranges.swap(m.keptRanges);
  }
  // Only edges the scan has reached change, and pass.
  const double next = rowFirst + n;
  const auto reachedEnd = m.edges.begin() + static_cast<std::ptrdiff_t>(active);
  for (auto i = m.edges.begin(); i < reachedEnd; ++i) i->from = std::max(i->from, next);
  const auto kept = std::remove_if(m.edges.begin(), reachedEnd,
                                   [](const Edge& e) { return !e.hasLine && !e.hasRest; });
  m.waiting = static_cast<std::size_t>(kept - m.edges.begin());
  m.edges.erase(kept, reachedEnd);
  started = true;
}

void Fill::ScanLine(int x0, int y, double* values, int count) {
  if (values == nullptr) Fail(KV_ERROR_NULL_POINTER);
  for (int k = 0; k < count; ++k) values[k] = 0.0;
  Scan(x0, y, count);
  for (const CoverageSpan& s : member->spans)
    std::fill(values + (s.x - x0), values + (s.x - x0 + s.length), s.coverage);
}

void Fill::ScanSpans(int x0, int y, int count, std::vector<CoverageSpan>& spans) {
  spans.clear();
  Scan(x0, y, count);
  spans.swap(member->spans);
}

}  // namespace kav

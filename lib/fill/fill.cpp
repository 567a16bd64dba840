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
// is one interval, and it contains a row exactly when one of the rectangles
// does. Empty (low > high) for a curve without segments and for one with a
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
  return t > v ? t - 1.0 : t;
}

inline double Min4(double a, double b, double c, double d) noexcept {
  return std::min(std::min(a, b), std::min(c, d));
}
inline double Max4(double a, double b, double c, double d) noexcept {
  return std::max(std::max(a, b), std::max(c, d));
}

// Halves without overflow, also between coordinates near the doubles' ends.
inline FPoint Mid(const FPoint& a, const FPoint& b) noexcept {
  return FPoint(a.x * 0.5 + b.x * 0.5, a.y * 0.5 + b.y * 0.5);
}

// A segment of a curve the scan has reached, in sub-scanline coordinates.
struct Edge {
  FPoint p0, p1, p2, p3;
  double top, bottom;  // floor of the least and of the greatest control y
  double from;         // the first line the scan has not used or passed
  bool straight;       // its direction points lie on its anchors
};

Edge MakeEdge(FPoint p0, FPoint p1, FPoint p2, FPoint p3, int n) {
  Edge e;
  e.straight = p0 == p1 && p2 == p3;
  FPoint* const points[] = {&p0, &p1, &p2, &p3};
  for (FPoint* p : points) p->y = p->y * n - 0.5;
  e.p0 = p0;
  e.p1 = p1;
  e.p2 = p2;
  e.p3 = p3;
  e.top = Floor(Min4(p0.y, p1.y, p2.y, p3.y));
  e.bottom = Floor(Max4(p0.y, p1.y, p2.y, p3.y));
  e.from = -INFINITY;
  return e;
}

// Lines first … last of one row (at most kBandLines of them), and the
// pixels asked for, from left to right.
struct Band {
  double first, last;
  double left, right;
};
constexpr int kBandLines = 32;

// A piece's crossings are taken on its chord once that lies within this
// many pixels of the piece along every line it crosses: a pixel's coverage
// then moves by less than that.
constexpr double kTolerance = 1.0 / 64.0;

// The deepest division. Pieces of finite coordinates are flat to the
// tolerance long before it (a piece 2^32 pixels wide after 42 halvings);
// beyond it, where the coordinates themselves no longer resolve a pixel,
// a piece is taken as its chord. It bounds the stack below.
constexpr int kMaxDepth = 64;

// The records of one edge on the lines of band. Pieces are halved only
// while the lines their control rectangle meets might be crossed elsewhere
// than on their chord (it pokes beyond the lines between its ends, or
// bends away from its chord by more than the tolerance along them), and
// while they are not narrower than the tolerance. A piece that meets no
// line of the band (wholly above or below it) is dropped undivided, and
// one wholly left or right of the pixels asked is taken as its chord: for
// every pixel the piece and its chord wind the same number of times round
// it. So the work follows the rows asked, not the size of the coordinates.
void FlattenEdge(const Edge& edge, const Band& band, std::vector<Crossing>& out) {
  const double from = std::max(band.first, edge.from), last = band.last;
  if (edge.bottom < from || edge.top >= last) return;
  // Each division pushes one half at a depth one below the current piece's
  // and continues with the other, so depths rise strictly up the stack and
  // it never holds more than kMaxDepth pieces.
  struct Pending {
    FPoint p1, p2, p3;
    int depth;
  } stack[kMaxDepth];
  int size = 0;
  FPoint a = edge.p0, b = edge.p1, c = edge.p2, d = edge.p3;
  int depth = 0;
  for (;;) {
    const double lo = Floor(Min4(a.y, b.y, c.y, d.y));
    const double hi = Floor(Max4(a.y, b.y, c.y, d.y));
    const double metFrom = std::max(lo + 1.0, from), metTo = std::min(hi, last);
    if (metFrom <= metTo) {
      const double minX = Min4(a.x, b.x, c.x, d.x), maxX = Max4(a.x, b.x, c.x, d.x);
      const double endFrom = std::max(Floor(std::min(a.y, d.y)) + 1.0, from);
      const double endTo = std::min(Floor(std::max(a.y, d.y)), last);
      bool onChord = edge.straight || depth == kMaxDepth || maxX < band.left ||
                     minX >= band.right || maxX - minX <= kTolerance;
      if (!onChord && endFrom == metFrom && endTo == metTo) {
        // The piece lies within the larger distance of its direction points
        // from its chord; along a line that is this much, over the sine of
        // the chord's slope, off the chord's crossing.
        const double dx = d.x - a.x, dy = d.y - a.y;
        const double e1 = std::fabs((b.x - a.x) * dy - (b.y - a.y) * dx);
        const double e2 = std::fabs((c.x - a.x) * dy - (c.y - a.y) * dx);
        onChord = std::max(e1, e2) <= kTolerance * std::fabs(dy);
      }
      if (!onChord) {
        const FPoint ab = Mid(a, b), bc = Mid(b, c), cd = Mid(c, d);
        const FPoint abc = Mid(ab, bc), bcd = Mid(bc, cd), m = Mid(abc, bcd);
        stack[size++] = Pending{bcd, cd, d, depth + 1};
        b = ab;
        c = abc;
        d = m;
        ++depth;
        continue;
      }
      if (endFrom <= endTo) {
        const int winding = d.y > a.y ? 1 : -1;
        const double dy = d.y - a.y;
        for (double k = endFrom; k <= endTo; k += 1.0) {
          const double t = (k - a.y) / dy;
          const double x = std::min(std::max(a.x * (1.0 - t) + d.x * t, minX), maxX);
          out.push_back(Crossing{x, static_cast<int>(k - band.first), winding});
        }
      }
    }
    if (size == 0) return;
    const Pending& next = stack[--size];
    a = d;
    b = next.p1;
    c = next.p2;
    d = next.p3;
    depth = next.depth;
  }
}

}  // namespace

struct FillMember {
  CurvePointers pending;       // added curves the scan has not reached yet, in order
  std::vector<YRange> ranges;  // theirs, once scanning has started
  bool rangesTaken = false;
  std::vector<Edge> edges;  // the segments of reached curves, until the scan passes them

  // Scratch of one row; nothing in it outlives the call.
  CurvePointers startPending;  // pending and ranges as scanning starts
  std::vector<YRange> startRanges;
  CurvePointers keptPending;  // the curves a row leaves pending
  std::vector<YRange> keptRanges;
  std::vector<Edge> fresh;              // the segments of the curves it reaches
  std::vector<Crossing> records;        // of one band
  std::vector<Crossing> sorted;         // and in order of line, then x
  std::vector<std::size_t> lineStarts;  // where each line's records begin
  std::vector<double> partial;          // per pixel: coverage in part, in sub-scanlines
  std::vector<std::int32_t> cover;      // per pixel: whole sub-scanlines, as differences
  std::vector<unsigned char> marked;    // per pixel: in marks
  std::vector<int> marks;               // the pixels partial or cover changed at
  std::vector<CoverageSpan> spans;      // the row's answer

  void Mark(int k) noexcept {
    if (!marked[k]) {
      marked[k] = 1;
      marks.push_back(k);
    }
  }
  void ClearMarks() noexcept {
    for (int k : marks) {
      partial[k] = 0.0;
      cover[k] = 0;
      marked[k] = 0;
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
void FillMember::AddSpan(double d, double e, int count) noexcept {
  if (d < 0) {
    if (e < 0) return;
    d = 0;
  }
  if (e > count) {
    if (count <= d) return;
    e = count;
  }
  if (!(d < e)) return;  // empty, or not a number
  const int i = static_cast<int>(Floor(d));
  const int j = static_cast<int>(Floor(e));
  Mark(i);
  if (i == j) {
    partial[i] += e - d;
    return;
  }
  partial[i] += 1.0 - (d - i);
  if (i + 1 < count) {
    Mark(i + 1);
    ++cover[i + 1];
  }
  if (j < count) {
    Mark(j);
    --cover[j];
    partial[j] += e - j;
  }
}

// Each line of the band turns its records, in order of x, into spans inside
// the outline: under even-odd every record opens or closes a span, under
// the non-zero rule a span runs while the windings passed do not sum to 0.
// A span still open after the last record is dropped.
void FillMember::AccumulateBand(int lines, int x0, int count, bool nonZero) {
  // In order of line by counting, then of x within each line.
  lineStarts.assign(static_cast<std::size_t>(lines) + 1, 0);
  for (const Crossing& r : records) ++lineStarts[static_cast<std::size_t>(r.line) + 1];
  for (int k = 0; k < lines; ++k) lineStarts[k + 1] += lineStarts[k];
  sorted.resize(records.size());
  marks.reserve(marks.size() + 2 * records.size());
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
    if (end - begin > 16) {
      std::sort(begin, end, byX);
    } else {
      for (auto i = begin + (begin != end ? 1 : 0); i < end; ++i) {
        const Crossing r = *i;
        auto j = i;
        for (; j > begin && r.x < (j - 1)->x; --j) *j = *(j - 1);
        *j = r;
      }
    }
    int winding = 0;
    double open = 0.0;
    for (auto i = begin; i < end; ++i) {
      const bool wasInside = winding != 0;
      winding = nonZero ? winding + i->winding : winding ^ 1;
      if (!wasInside && winding != 0) open = i->x;
      if (wasInside && winding == 0) AddSpan(open - x0, i->x - x0, count);
    }
  }
}

// The marked pixels in order; between two of them the coverage is that of
// the whole sub-scanlines running there. Coverage is divided by n once per
// pixel, so a pixel inside on all n sub-scanlines comes to exactly 1 for
// every n (ten additions of 1/10 do not). spans has room for two runs per
// marked pixel and one more.
void FillMember::MakeSpans(int x0, int count, int n) {
  std::sort(marks.begin(), marks.end());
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
      spans.push_back(CoverageSpan{x, length, v});
    }
  };
  std::int32_t inside = 0;
  int next = 0;  // the first pixel not yet handed out
  for (int k : marks) {
    if (k > next && inside != 0) add(x0 + next, k - next, coverage(inside));
    inside += cover[k];
    add(x0 + k, 1, coverage(partial[k] + inside));
    next = k + 1;
  }
  if (next < count && inside != 0) add(x0 + next, count - next, coverage(inside));
  ClearMarks();
}

Fill::Fill() : member(new FillMember) {}
Fill::~Fill() = default;

void Fill::AddCurves(const CurvePointers& list) {
  if (started) Fail(KV_ERROR_ORDER);
  const int before = member->pending.GetCount();
  try {
    for (int i = 0; i < list.GetCount(); ++i) member->pending.Add(list.Get(i));
  } catch (...) {
    member->pending.Truncate(before);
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
  m.spans.clear();
  try {
    // Each grows on its own: a failure between them leaves them all usable.
    const std::size_t pixels = static_cast<std::size_t>(width);
    if (m.partial.size() < pixels) m.partial.resize(pixels, 0.0);
    if (m.cover.size() < pixels) m.cover.resize(pixels, 0);
    if (m.marked.size() < pixels) m.marked.resize(pixels, 0);

    // When scanning starts: the y extent of every pending curve, and open
    // curves leave at once when only closed ones count.
    CurvePointers* pending = &m.pending;
    std::vector<YRange>* ranges = &m.ranges;
    if (!m.rangesTaken) {
      CurvePointers taken;
      m.startRanges.clear();
      for (int i = 0; i < m.pending.GetCount(); ++i) {
        const Curve& curve = *m.pending.Get(i);
        if (!curve.IsClosed() && closedOnly) continue;
        taken.Add(&curve);
        m.startRanges.push_back(RangeOf(curve, n));
      }
      m.startPending.Swap(taken);
      pending = &m.startPending;
      ranges = &m.startRanges;
    }

    // Curves whose segments reach into row y give all their segments at
    // once; an open curve is closed by the line from its last anchor back to
    // its first, so that its windings close too. A curve that begins within
    // the row is reached by it, so the top of a shape is not lost above the
    // first whole row its control points span.
    const double row = y;
    const auto reaches = [row](const YRange& r) { return r.low < row + 1.0 && row <= r.high; };
    m.fresh.clear();
    bool reached = false;
    for (int i = 0; i < pending->GetCount(); ++i) {
      if (!reaches((*ranges)[i])) continue;
      reached = true;
      const Curve& curve = *pending->Get(i);
      const int segments = curve.GetSegmentCount();
      for (int s = 0; s < segments; ++s) {
        const Knot& a = *curve.GetKnot(s);
        const Knot& b = *curve.GetNextKnot(s);
        m.fresh.push_back(
            MakeEdge(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor(), n));
      }
      if (!curve.IsClosed() && !closedOnly && segments > 0) {
        const FPoint first = curve.GetKnot(0)->GetAnchor();
        const FPoint last = curve.GetKnot(IndexLast)->GetAnchor();
        m.fresh.push_back(MakeEdge(last, last, first, first, n));
      }
    }
    if (reached) {
      CurvePointers kept;
      m.keptRanges.clear();
      for (int i = 0; i < pending->GetCount(); ++i) {
        if (reaches((*ranges)[i])) continue;
        kept.Add(pending->Get(i));
        m.keptRanges.push_back((*ranges)[i]);
      }
      m.keptPending.Swap(kept);
    }
    m.edges.reserve(m.edges.size() + m.fresh.size());

    // The row's lines, a band at a time.
    const double rowFirst = static_cast<double>(y) * n;
    for (int first = 0; first < n; first += kBandLines) {
      const int lines = std::min(kBandLines, n - first);
      const Band band{rowFirst + first, rowFirst + first + lines - 1, static_cast<double>(x0),
                      static_cast<double>(x0) + width};
      m.records.clear();
      for (const Edge& e : m.edges) FlattenEdge(e, band, m.records);
      for (const Edge& e : m.fresh) FlattenEdge(e, band, m.records);
      m.AccumulateBand(lines, x0, width, nonZero);
    }
    m.spans.reserve(2 * m.marks.size() + 1);
    m.MakeSpans(x0, width, n);

    // The row is done: from here on nothing fails.
    if (!m.rangesTaken) {
      m.pending.Swap(m.startPending);
      m.ranges.swap(m.startRanges);
      m.rangesTaken = true;
    }
    if (reached) {
      m.pending.Swap(m.keptPending);
      m.ranges.swap(m.keptRanges);
    }
    m.edges.insert(m.edges.end(), m.fresh.begin(), m.fresh.end());
    const double next = rowFirst + n;
    for (Edge& e : m.edges) e.from = std::max(e.from, next);
    m.edges.erase(std::remove_if(m.edges.begin(), m.edges.end(),
                                 [](const Edge& e) { return e.bottom < e.from; }),
                  m.edges.end());
    started = true;
  } catch (...) {
    m.ClearMarks();
    m.spans.clear();
    throw;
  }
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

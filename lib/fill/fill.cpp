#include "fill/fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "base/exception.h"
#include "geometry/bezier.h"
#include "geometry/point_que.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"

namespace kav {

namespace {

// The y extent of a curve's segments: the union of their control
// rectangles' y ranges. Consecutive segments share an anchor, so the union
// is one interval, and it contains a row exactly when one of the rectangles
// does. Empty (low > high) for a curve without segments and for one with a
// coordinate that is not finite or that n sub-scanlines would carry beyond
// the doubles: no piece of such a curve could be placed on a sub-scanline,
// so it is never reached and never contributes.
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

// Crossing records sort by sub-scanline, then by x.
struct RecordLess {
  bool operator()(const FPoint& a, const FPoint& b) const noexcept {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  }
};

void AddRecord(std::vector<FPoint>& records, const FPoint& record) {
  if (records.size() >= PointQue::kMaxCount) throw std::bad_alloc();
  records.push_back(record);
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

// Pieces are halved until their control points span at most two adjacent
// sub-scanlines (Bezier::IsWithinOneRow, computed here on the control
// points because the filler runs it for every piece); a piece whose ends
// lie on different ones crosses the line between them, and the record
// carries the x of its upper end and the number of the upper sub-scanline.
// Pieces stay long where the outline is shallow. Finite coordinates reach
// that size long before the deepest division; the bound only keeps the walk
// finite.
void Flatten(Bezier& segment, int n, std::vector<FPoint>& records) {
  const double scale = n;
  for (;;) {
    const FPoint p0 = segment.GetStartPoint();
    const FPoint p3 = segment.GetEndPoint();
    const double y1 = segment.GetStartControl().y, y2 = segment.GetEndControl().y;
    const double top = Floor(scale * Min4(p0.y, y1, y2, p3.y));
    const double bottom = Floor(scale * Max4(p0.y, y1, y2, p3.y));
    if (!(bottom - top <= 1.0) && segment.IsDivisible()) {
      segment.Divide(0.5);
      continue;
    }
    const double k0 = Floor(scale * p0.y);
    const double k3 = Floor(scale * p3.y);
    if (k0 > k3) {
      AddRecord(records, FPoint(p3.x, k3));
    } else if (k0 < k3) {
      AddRecord(records, FPoint(p0.x, k0));
    }
    if (!segment.Next()) return;
  }
}

// Every segment in order, the closing one of a closed curve last; an open
// curve is closed by the straight line from its first anchor to its last.
void GenerateCrossings(const Curve& curve, int n, bool closeOpen, std::vector<FPoint>& records) {
  const int segments = curve.GetSegmentCount();
  for (int i = 0; i < segments; ++i) {
    Bezier segment(*curve.GetKnot(i), *curve.GetNextKnot(i));
    Flatten(segment, n, records);
  }
  if (!curve.IsClosed() && closeOpen) {
    const FPoint a = curve.GetKnot(0)->GetAnchor();
    const FPoint b = curve.GetKnot(IndexLast)->GetAnchor();
    Bezier line(a, a, b, b);
    Flatten(line, n, records);
  }
}

// Records in order of (sub-scanline, x). The sub-scanlines of one
// activation lie within the outlines just flattened, which cross each of
// them at least once, so counting them into place costs no more than the
// records themselves; each sub-scanline holds a handful, put in order of x
// by insertion. A general sort serves any other spread.
void SortRecords(const std::vector<FPoint>& records, std::vector<FPoint>& sorted,
                 std::vector<std::size_t>& counts) {
  sorted.assign(records.begin(), records.end());
  if (records.empty()) return;
  double low = records[0].y, high = records[0].y;
  for (const FPoint& r : records) {
    low = std::min(low, r.y);
    high = std::max(high, r.y);
  }
  if (!(high - low < 2.0 * static_cast<double>(records.size()) + 16.0)) {
    std::sort(sorted.begin(), sorted.end(), RecordLess());
    return;
  }
  const std::size_t lines = static_cast<std::size_t>(high - low) + 1;
  counts.assign(lines + 1, 0);
  for (const FPoint& r : records) ++counts[static_cast<std::size_t>(r.y - low) + 1];
  for (std::size_t k = 1; k <= lines; ++k) counts[k] += counts[k - 1];
  for (const FPoint& r : records) sorted[counts[static_cast<std::size_t>(r.y - low)]++] = r;
  // counts[k] is now where sub-scanline k + 1 begins.
  std::size_t begin = 0;
  for (std::size_t k = 0; k < lines; ++k) {
    const std::size_t end = counts[k];
    for (std::size_t i = begin + 1; i < end; ++i) {
      const FPoint r = sorted[i];
      std::size_t j = i;
      for (; j > begin && r.x < sorted[j - 1].x; --j) sorted[j] = sorted[j - 1];
      sorted[j] = r;
    }
    begin = end;
  }
}

}  // namespace

struct FillMember {
  CurvePointers pending;  // added curves the scan has not reached yet, in order
  PointQue crossings;     // records (x, sub-scanline) sorted by sub-scanline, then x

  std::vector<YRange> ranges;  // of the pending curves, taken when scanning starts
  bool rangesTaken = false;
  std::vector<FPoint> fresh;        // records of the curves one row activates
  std::vector<FPoint> sorted;       // and in order
  std::vector<std::size_t> counts;  // records per sub-scanline while sorting them
  PointQue merged;                  // where they are merged with the queue
  std::vector<std::int32_t> cover;  // per pixel of a row: whole sub-scanlines, as differences

  void TakeRanges(bool closedOnly, int n);
  void Activate(int y, bool closedOnly, int n);
  void Accumulate(int x0, int y, double* values, int count, int n);
};

// When scanning starts: the y extent of every pending curve, and open curves
// leave at once when only closed ones count.
void FillMember::TakeRanges(bool closedOnly, int n) {
  CurvePointers kept;
  std::vector<YRange> taken;
  taken.reserve(pending.GetCount());
  for (int i = 0; i < pending.GetCount(); ++i) {
    const Curve& curve = *pending.Get(i);
    if (!curve.IsClosed() && closedOnly) continue;
    kept.Add(&curve);
    taken.push_back(RangeOf(curve, n));
  }
  pending.Swap(kept);
  ranges.swap(taken);
  rangesTaken = true;
}

// Curves whose segments reach row y give all their crossings at once; they
// are sorted and merged into the queue, which stays sorted. Everything is
// built aside first, so running out of memory changes nothing.
void FillMember::Activate(int y, bool closedOnly, int n) {
  const double row = y;
  const int count = pending.GetCount();
  int leaving = 0;
  fresh.clear();
  for (int i = 0; i < count; ++i) {
    if (ranges[i].low <= row && row <= ranges[i].high) {
      ++leaving;
      GenerateCrossings(*pending.Get(i), n, !closedOnly, fresh);
    }
  }
  if (leaving == 0) return;

  SortRecords(fresh, sorted, counts);
  merged.Clear();
  merged.Reserve(crossings.Count() + fresh.size());
  const RecordLess less;
  std::size_t old = 0;
  for (const FPoint& record : sorted) {
    while (old < crossings.Count() && !less(record, crossings[old]))
      merged.PushBack(crossings[old++]);
    merged.PushBack(record);
  }
  while (old < crossings.Count()) merged.PushBack(crossings[old++]);

  CurvePointers kept;
  std::vector<YRange> keptRanges;
  keptRanges.reserve(count - leaving);
  for (int i = 0; i < count; ++i) {
    if (!(ranges[i].low <= row && row <= ranges[i].high)) {
      kept.Add(pending.Get(i));
      keptRanges.push_back(ranges[i]);
    }
  }

  crossings.Swap(merged);
  pending.Swap(kept);
  ranges.swap(keptRanges);
}

// Each sub-scanline of the row pairs its records in order of x into spans
// and adds their exact horizontal coverage. Coverage is summed in units of
// one sub-scanline and divided by n once per pixel, so a pixel inside on all
// n sub-scanlines comes to exactly 1 for every n (ten additions of 1/10 do
// not). Whole pixels inside a span are counted as differences and summed
// along the row, so a span costs the same whatever its length.
void FillMember::Accumulate(int x0, int y, double* values, int count, int n) {
  const double rowStart = static_cast<double>(y) * n;
  const double rowEnd = rowStart + n;
  // Records above the row: sub-scanlines never asked for, or curves reached late.
  while (!crossings.IsEmpty() && crossings.Front().y < rowStart) crossings.PopFront();

  int touchedFrom = std::max(count, 0), touchedTo = 0;  // the pixels a span reached
  while (!crossings.IsEmpty() && crossings.Front().y < rowEnd) {
    const double s = crossings.Front().y;
    while (!crossings.IsEmpty() && crossings.Front().y == s) {
      const FPoint open = crossings.PopFront();
      if (crossings.IsEmpty() || crossings.Front().y != s) break;  // unpaired: dropped
      const FPoint close = crossings.PopFront();
      double d = open.x - x0;
      double e = close.x - x0;
      if (d < 0) {
        if (e < 0) continue;
        d = 0;
      }
      if (e > count) {
        if (count <= d) continue;
        e = count;
      }
      if (!(d < e)) continue;  // empty, or not a number
      const int i = static_cast<int>(std::floor(d));
      const int j = static_cast<int>(std::floor(e));
      touchedFrom = std::min(touchedFrom, i);
      touchedTo = std::max(touchedTo, std::min(j + 1, count));
      if (i == j) {
        values[i] += e - d;
      } else {
        values[i] += 1.0 - (d - i);
        ++cover[i + 1];
        --cover[j];
        if (j < count) values[j] += e - j;
      }
    }
  }

  // Dividing by a power of two is multiplying by its exact inverse.
  const bool powerOfTwo = (n & (n - 1)) == 0;
  const double inverse = 1.0 / n;
  std::int32_t inside = 0;
  for (int k = touchedFrom; k < touchedTo; ++k) {
    inside += cover[k];
    const double sum = values[k] + inside;
    const double v = powerOfTwo ? sum * inverse : sum / n;
    values[k] = v > 1.0 ? 1.0 : v;
  }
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
  if (n < 1) Fail(KV_ERROR_ANTI_ALIASING);
  antiAliasing = n;
}

void Fill::SetOption(int value) {
  if (started) Fail(KV_ERROR_ORDER);
  option = value;
}

void Fill::ScanLine(int x0, int y, double* values, int count) {
  if (values == nullptr) Fail(KV_ERROR_NULL_POINTER);
  started = true;
  FillMember& m = *member;
  const int n = antiAliasing;
  // Every allocation comes before the first change of the crossings and the
  // pending curves, so a failure leaves them as they were.
  for (int k = 0; k < count; ++k) values[k] = 0.0;
  m.cover.assign(count > 0 ? static_cast<std::size_t>(count) + 1 : 1, 0);
  if (!m.rangesTaken) m.TakeRanges((option & FillClosedOnly) != 0, n);
  m.Activate(y, (option & FillClosedOnly) != 0, n);
  m.Accumulate(x0, y, values, count, n);
}

}  // namespace kav

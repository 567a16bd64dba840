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

// The outline passes the line between sub-scanlines y and y + 1 near x,
// downwards (winding +1) or upwards (-1).
struct Crossing {
  double x;
  double y;
  int winding;
};
using CrossingQue = RingQue<Crossing>;

// Crossing records sort by sub-scanline, then by x.
struct RecordLess {
  bool operator()(const Crossing& a, const Crossing& b) const noexcept {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  }
};

void AddRecord(std::vector<Crossing>& records, const Crossing& record) {
  if (records.size() >= CrossingQue::kMaxCount) throw std::bad_alloc();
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
void Flatten(Bezier& segment, int n, std::vector<Crossing>& records) {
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
      AddRecord(records, Crossing{p3.x, k3, -1});
    } else if (k0 < k3) {
      AddRecord(records, Crossing{p0.x, k0, +1});
    }
    if (!segment.Next()) return;
  }
}

// Every segment in order, the closing one of a closed curve last; an open
// curve is closed by the straight line from its last anchor back to its
// first, so that under the non-zero rule the closing line runs with the
// curve (under even-odd either direction gives the same records).
void GenerateCrossings(const Curve& curve, int n, bool closeOpen, std::vector<Crossing>& records) {
  const int segments = curve.GetSegmentCount();
  for (int i = 0; i < segments; ++i) {
    Bezier segment(*curve.GetKnot(i), *curve.GetNextKnot(i));
    Flatten(segment, n, records);
  }
  if (!curve.IsClosed() && closeOpen) {
    const FPoint a = curve.GetKnot(0)->GetAnchor();
    const FPoint b = curve.GetKnot(IndexLast)->GetAnchor();
    Bezier line(b, b, a, a);
    Flatten(line, n, records);
  }
}

// Records in order of (sub-scanline, x). The sub-scanlines of one
// activation lie within the outlines just flattened, which cross each of
// them at least once, so counting them into place costs no more than the
// records themselves; each sub-scanline holds a handful, put in order of x
// by insertion. A general sort serves any other spread.
void SortRecords(const std::vector<Crossing>& records, std::vector<Crossing>& sorted,
                 std::vector<std::size_t>& counts) {
  sorted.assign(records.begin(), records.end());
  if (records.empty()) return;
  double low = records[0].y, high = records[0].y;
  for (const Crossing& r : records) {
    low = std::min(low, r.y);
    high = std::max(high, r.y);
  }
  if (!(high - low < 2.0 * static_cast<double>(records.size()) + 16.0)) {
    std::sort(sorted.begin(), sorted.end(), RecordLess());
    return;
  }
  const std::size_t lines = static_cast<std::size_t>(high - low) + 1;
  counts.assign(lines + 1, 0);
  for (const Crossing& r : records) ++counts[static_cast<std::size_t>(r.y - low) + 1];
  for (std::size_t k = 1; k <= lines; ++k) counts[k] += counts[k - 1];
  for (const Crossing& r : records) sorted[counts[static_cast<std::size_t>(r.y - low)]++] = r;
  // counts[k] is now where sub-scanline k + 1 begins.
  std::size_t begin = 0;
  for (std::size_t k = 0; k < lines; ++k) {
    const std::size_t end = counts[k];
    for (std::size_t i = begin + 1; i < end; ++i) {
      const Crossing r = sorted[i];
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
  CrossingQue crossings;  // records sorted by sub-scanline, then x

  std::vector<YRange> ranges;  // of the pending curves, taken when scanning starts
  bool rangesTaken = false;
  std::vector<Crossing> fresh;      // records of the curves one row activates
  std::vector<Crossing> sorted;     // and in order
  std::vector<std::size_t> counts;  // records per sub-scanline while sorting them
  CrossingQue merged;               // where they are merged with the queue
  std::vector<std::int32_t> cover;  // per pixel of a row: whole sub-scanlines, as differences

  void TakeRanges(bool closedOnly, int n);
  void Activate(int y, bool closedOnly, int n);
  void Accumulate(int x0, int y, double* values, int count, int n, bool nonZero);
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
  for (const Crossing& record : sorted) {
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

// Each sub-scanline of the row turns its records, in order of x, into
// spans inside the outline and adds their exact horizontal coverage: under
// even-odd every record opens or closes a span, under the non-zero rule a
// span runs while the windings passed do not sum to 0. A span still open
// at the last record is dropped. Coverage is summed in units of one
// sub-scanline and divided by n once per pixel, so a pixel inside on all n
// sub-scanlines comes to exactly 1 for every n (ten additions of 1/10 do
// not). Whole pixels inside a span are counted as differences and summed
// along the row, so a span costs the same whatever its length.
void FillMember::Accumulate(int x0, int y, double* values, int count, int n, bool nonZero) {
  const double rowStart = static_cast<double>(y) * n;
  const double rowEnd = rowStart + n;
  // Records above the row: sub-scanlines never asked for, or curves reached late.
  while (!crossings.IsEmpty() && crossings.Front().y < rowStart) crossings.PopFront();

  int touchedFrom = std::max(count, 0), touchedTo = 0;  // the pixels a span reached
  while (!crossings.IsEmpty() && crossings.Front().y < rowEnd) {
    const double s = crossings.Front().y;
    int winding = 0;
    double open = 0.0;
    while (!crossings.IsEmpty() && crossings.Front().y == s) {
      const Crossing record = crossings.PopFront();
      const bool wasInside = winding != 0;
      winding = nonZero ? winding + record.winding : winding ^ 1;
      if (!wasInside) {
        if (winding != 0) open = record.x;
        continue;
      }
      if (winding != 0) continue;
      double d = open - x0;
      double e = record.x - x0;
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
  m.Accumulate(x0, y, values, count, n, (option & FillNonZero) != 0);
}

}  // namespace kav

#include "steps/steps.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "base/exception.h"
#include "geometry/bezier.h"
#include "geometry/point_que.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"

namespace kav {

namespace {

bool IsFinite(const FPoint& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

bool HasNoDirectionPoint(const Knot& knot) noexcept {
  return (knot.GetFlags() & (Knot::ForwardOut | Knot::BackwardOut)) == 0;
}

// The point d before b on the pair (a, b) of length length.
FPoint Before(const FPoint& a, const FPoint& b, double d, double length) noexcept {
  return b + (a - b) * (d / length);
}

}  // namespace

struct StepsMember {
  CurvePointers stepCurves;  // every added curve, in order; never shortened
  PointQue stepPoints;       // produced points not yet handed out
  PointQue run;              // the polyline of the run being gathered
};

Steps::Steps() : member(new StepsMember) {}
Steps::~Steps() = default;

void Steps::AddCurves(const CurvePointers& list) {
  const int before = member->stepCurves.GetCount();
  try {
    for (int i = 0; i < list.GetCount(); ++i) member->stepCurves.Add(list.Get(i));
  } catch (...) {
    member->stepCurves.Truncate(before);
    throw;
  }
}

void Steps::SetResolution(double value) {
  if (!(value > 0.0)) Fail(KV_ERROR_STEP_RESOLUTION);
  resolution = value;
}

void Steps::SetInterval(double value) {
  if (!(value > 0.0)) Fail(KV_ERROR_STEP_INTERVAL);
  interval = value;
}

bool Steps::NextPoint(FPoint& point) {
  // A walk without an interval has no meaning; a default would only hide
  // the host's mistake.
  if (!(interval > 0.0)) Fail(KV_ERROR_ORDER);
  PointQue& points = member->stepPoints;
  if (points.IsEmpty()) {
    const int curve = curveIndex, segment = segmentIndex;
    const double carried = carry;
    try {
      while (points.IsEmpty() && curveIndex < member->stepCurves.GetCount()) Produce();
    } catch (...) {
      points.Clear();
      curveIndex = curve;
      segmentIndex = segment;
      carry = carried;
      throw;
    }
    if (points.IsEmpty()) return false;
  }
  point = points.PopFront();
  return true;
}

// One production step: continues with the current curve and ends as soon as
// one run has been walked; finished curves (and those of one knot or none)
// are passed within the same step.
void Steps::Produce() {
  const CurvePointers& curves = member->stepCurves;
  while (curveIndex < curves.GetCount()) {
    const Curve& curve = *curves.Get(curveIndex);
    const int n = curve.GetKnotCount();
    const bool closed = curve.IsClosed();
    if (n > 1) {
      int start = 0;
      int last = closed ? n - 1 : n - 2;
      if (closed && !(option & StepsNoCorners)) {
        // A closed curve is walked from its first corner, so that its runs
        // begin and end at corners.
        for (int i = 0; i < n; ++i) {
          if (HasNoDirectionPoint(*curve.GetKnot(i))) {
            start = i;
            break;
          }
        }
        if (start > 0) last = start - 1;
      }
      const int segments = closed ? n : n - 1;
      member->run.Clear();
      while (segmentIndex < segments) {
        int k = segmentIndex + start;
        if (k >= n) k -= n;
        ++segmentIndex;
        const Knot& a = *curve.GetKnot(k);
        const Knot& b = *curve.GetNextKnot(k);
        Flatten(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor());
        if (k == last) {
          if (!(option & (closed ? StepsNoFitClosed : StepsNoFitOpen))) {
            WalkFitted();
          } else {
            WalkCarried();
          }
          return;
        }
        if (!(option & StepsNoCorners) && HasNoDirectionPoint(b)) {
          WalkFitted();
          return;
        }
        if ((option & 0x7) == 0x7) {
          WalkCarried();
          return;
        }
      }
    }
    // The curve is used up. An open curve's first anchor was handed out once,
    // as the start of its first run; reaching its last segment queues it
    // again nowhere.
    if (n == 1 && !(option & StepsNoSinglePoint))
      member->stepPoints.PushBack(curve.GetKnot(0)->GetAnchor());
    ++curveIndex;
    segmentIndex = 0;
  }
}

// Pieces are halved until their control rectangle is smaller than the
// resolution both ways, or straight; the start of every piece and the end
// of the last go to the run. Consecutive segments both add their joining
// point, a pair of length 0 that yields nothing. A segment with a
// coordinate that is not finite cannot be measured and adds nothing; the
// deepest division only keeps the walk finite.
void Steps::Flatten(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3)) return;
  PointQue& run = member->run;
  Bezier segment(p0, p1, p2, p3);
  const FPoint size(resolution, resolution);
  for (;;) {
    if (!segment.IsSmallerThan(size) && !segment.IsStraight() && segment.IsDivisible()) {
      segment.Divide(0.5);
      continue;
    }
    run.PushBack(segment.GetStartPoint());
    if (!segment.Next()) break;
  }
  run.PushBack(segment.GetEndPoint());
}

// Points exactly interval apart along the run, the first carry into it;
// what is still missing to the next point is carried on.
void Steps::WalkCarried() {
  const PointQue& q = member->run;
  PointQue& points = member->stepPoints;
  double x = carry;
  for (std::size_t i = 0; i + 1 < q.Count(); ++i) {
    const double length = std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
    double d = length;
    while (d > x) {
      d -= x;
      points.PushBack(Before(q[i], q[i + 1], d, length));
      x = interval;
      // An interval lost in the precision of d would queue the same point
      // for ever: memory would run out, and so it is reported at once.
      if (d > x && d - x == d) throw std::bad_alloc();
    }
    x -= d;
  }
  carry = x;
}

// The run's length L in m = ceil(L / interval) equal steps: its start, the
// m − 1 inner points, and its end. The inner points stop at m − 1 and the
// end is the run's own last point, so rounding can neither add a point next
// to the end nor leave the end out. A run of length 0 (all its points at
// one place) yields that place once.
void Steps::WalkFitted() {
  const PointQue& q = member->run;
  PointQue& points = member->stepPoints;
  carry = 0.0;
  if (q.IsEmpty()) return;
  double total = 0.0;
  for (std::size_t i = 0; i + 1 < q.Count(); ++i)
    total += std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
  if (!(total > 0.0)) {
    points.PushBack(q[0]);
    return;
  }
  const double m = std::ceil(total / interval);
  if (!(m < static_cast<double>(PointQue::kMaxCount))) throw std::bad_alloc();
  points.Reserve(points.Count() + static_cast<std::size_t>(m) + 1);
  const double step = total / m;
  double inner = m - 1;  // still to queue
  points.PushBack(q[0]);
  double r = step;
  for (std::size_t i = 0; i + 1 < q.Count() && inner > 0; ++i) {
    const double length = std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
    double d = length;
    while (d > r && inner > 0) {
      d -= r;
      r = step;
      points.PushBack(Before(q[i], q[i + 1], d, length));
      --inner;
    }
    r -= d;
  }
  points.PushBack(q[q.Count() - 1]);
}

}  // namespace kav

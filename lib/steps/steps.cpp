#include "steps/steps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/exception.h"
#include "geometry/point.h"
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

// The walk of one run, point by point, so that a host pays for the points
// it takes and not for those of a run it leaves unfinished.
struct RunWalk {
  bool active = false;
  bool fitted = false;
  bool begun = false;    // fitted: the run's start is handed out
  bool inPair = false;   // d is the distance left on pair `pair`
  std::size_t pair = 0;  // the pair (q[pair], q[pair + 1]) being walked
  double d = 0.0;        // distance from the next point's place to the pair's end
  double length = 0.0;   // of the pair
  double r = 0.0;        // distance still to go before the next point
  double step = 0.0;     // between points: the interval, or a fitted run's even step
  double inner = 0.0;    // fitted: inner points still to hand out
};

struct StepsMember {
  CurvePointers stepCurves;  // every added curve, in order; never shortened
  PointQue stepPoints;       // produced points not yet handed out
  PointQue run;              // the polyline of the run being walked
  RunWalk walk;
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
  StepsMember& m = *member;
  PointQue& points = m.stepPoints;
  // Points are produced only while none is queued, so a failure drops what
  // this call queued and puts the walk back where the call found it.
  while (points.IsEmpty()) {
    const RunWalk walk = m.walk;
    const int curve = curveIndex, segment = segmentIndex;
    const double carried = carry;
    try {
      if (m.walk.active) {
        Walk();
      } else if (curveIndex < m.stepCurves.GetCount()) {
        Produce();
      } else {
        return false;
      }
    } catch (...) {
      points.Clear();
      m.walk = walk;
      curveIndex = curve;
      segmentIndex = segment;
      carry = carried;
      throw;
    }
  }
  point = points.PopFront();
  return true;
}

// One production step: continues with the current curve and ends as soon as
// one run has been gathered and its walk begun; finished curves (and those
// of one knot or none) are passed within the same step.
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
          BeginWalk(!(option & (closed ? StepsNoFitClosed : StepsNoFitOpen)));
          return;
        }
        if (!(option & StepsNoCorners) && HasNoDirectionPoint(b)) {
          BeginWalk(true);
          return;
        }
        if ((option & 0x7) == 0x7) {
          BeginWalk(false);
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
// coordinate that is not finite cannot be measured and adds nothing; one
// whose extent passes the doubles cannot be halved and is taken as the
// line between its anchors.
//
// A segment is divided into at most 2^kMaxDepth pieces, so its work never
// follows the size of its coordinates: a segment up to 1024 units across is
// divided to the resolution before that, and a piece at the deepest
// division lies within 3/4 of its control points' second differences over
// 4^kMaxDepth of its chord (for coordinates of 10^7, half a unit), which a
// finer resolution could no longer change much.
void Steps::Flatten(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3)) return;
  PointQue& run = member->run;
  const double minX = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
  const double maxX = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
  const double minY = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
  const double maxY = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
  if (!std::isfinite(maxX - minX) || !std::isfinite(maxY - minY)) {
    run.PushBack(p0);
    run.PushBack(p3);
    return;
  }
  // Each division pushes one half at a depth one below the current piece's
  // and continues with the other, so depths rise strictly up the stack and
  // it never holds more than kMaxDepth pieces.
  struct Pending {
    FPoint p1, p2, p3;
    int depth;
  } stack[kMaxDepth];
  int size = 0;
  FPoint a = p0, b = p1, c = p2, d = p3;
  int depth = 0;
  for (;;) {
    const double width = std::max(std::max(a.x, b.x), std::max(c.x, d.x)) -
                         std::min(std::min(a.x, b.x), std::min(c.x, d.x));
    const double height = std::max(std::max(a.y, b.y), std::max(c.y, d.y)) -
                          std::min(std::min(a.y, b.y), std::min(c.y, d.y));
    const bool small = width < resolution && height < resolution;
    const bool straight = a == b && c == d;
    if (!small && !straight && depth < kMaxDepth) {
      // De Casteljau at one half, as a segment divides.
      const FPoint ab = Interpolate(a, b, 0.5), bc = Interpolate(b, c, 0.5);
      const FPoint cd = Interpolate(c, d, 0.5);
      const FPoint abc = Interpolate(ab, bc, 0.5), bcd = Interpolate(bc, cd, 0.5);
      const FPoint mid = Interpolate(abc, bcd, 0.5);
      stack[size++] = Pending{bcd, cd, d, depth + 1};
      b = ab;
      c = abc;
      d = mid;
      ++depth;
      continue;
    }
    run.PushBack(a);
    if (size == 0) break;
    const Pending& next = stack[--size];
    a = d;
    b = next.p1;
    c = next.p2;
    d = next.p3;
    depth = next.depth;
  }
  run.PushBack(d);
}

// A fitted walk: the run's length L in m = ceil(L / interval) equal steps,
// its start, the m − 1 inner points, and its end. The inner points stop at
// m − 1 and the end is the run's own last point, so rounding can neither
// add a point next to the end nor leave the end out. A run of length 0
// (all its points at one place) yields that place once. A carried walk:
// points exactly interval apart, the first carry into the run; what is
// still missing to the next point is carried on. Both take the interval
// as the walk begins.
void Steps::BeginWalk(bool fitted) {
  StepsMember& m = *member;
  RunWalk w;
  w.active = true;
  w.fitted = fitted;
  if (fitted) {
    carry = 0.0;
    const PointQue& q = m.run;
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < q.Count(); ++i)
      total += std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
    if (q.IsEmpty()) {
      w.active = false;
    } else if (!(total > 0.0)) {
      m.stepPoints.PushBack(q[0]);
      w.active = false;
    } else {
      const double steps = std::ceil(total / interval);
      w.step = total / steps;
      w.inner = steps - 1;
    }
  } else {
    w.step = interval;
    w.r = carry;
    w.begun = true;
  }
  m.walk = w;
}

// Up to a batch of the current run's points. Where the step is lost in the
// precision of the distance left on a pair (coordinates far beyond the
// interval), the points still to come on that pair are all one point: it is
// handed out once, and the walk goes on at the pair's end.
void Steps::Walk() {
  constexpr int kBatch = 256;
  StepsMember& m = *member;
  RunWalk& w = m.walk;
  const PointQue& q = m.run;
  PointQue& points = m.stepPoints;
  points.Reserve(points.Count() + kBatch + 1);
  if (!w.begun) {
    points.PushBack(q[0]);
    w.r = w.step;
    w.begun = true;
  }
  for (int queued = 0; queued < kBatch;) {
    if (!w.inPair) {
      if (w.pair + 1 >= q.Count() || (w.fitted && !(w.inner > 0))) {
        if (w.fitted) {
          points.PushBack(q[q.Count() - 1]);
        } else {
          carry = w.r;
        }
        w.active = false;
        return;
      }
      const FPoint& a = q[w.pair];
      const FPoint& b = q[w.pair + 1];
      w.length = std::hypot(b.x - a.x, b.y - a.y);
      w.d = w.length;
      w.inPair = true;
    }
    if (w.d > w.r && (!w.fitted || w.inner > 0)) {
      const FPoint& a = q[w.pair];
      const FPoint& b = q[w.pair + 1];
      if (w.r > 0.0 && w.d - w.r == w.d) {
        points.PushBack(Before(a, b, w.d, w.length));
        if (w.fitted) w.inner = std::max(0.0, w.inner - std::floor(w.d / w.step));
        w.r = w.step;  // where within a step the pair ends is lost with the rest
        w.inPair = false;
        ++w.pair;
      } else {
        w.d -= w.r;
        w.r = w.step;
        points.PushBack(Before(a, b, w.d, w.length));
        if (w.fitted) w.inner -= 1;
      }
      ++queued;
      continue;
    }
    w.r -= w.d;
    w.inPair = false;
    ++w.pair;
  }
}

}  // namespace kav

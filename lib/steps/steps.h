// The stepper: walks the curves it is given and hands out points spaced at
// an interval, one per call. Each segment is flattened into a polyline at the
// resolution, in at most 2^kMaxDepth pieces; runs of polyline end at knots
// without direction points and at the ends of curves, and are walked fitted
// (the step shortened so the points fall evenly and both ends are included)
// or carried (a fixed step that carries over into the next run), a point at
// a time as points are taken. The stepper points at the curves; they
// must stay alive and unchanged while points are taken.
#pragma once

#include <memory>

#include "geometry/point.h"

namespace kav {

class CurvePointers;
struct StepsMember;

class Steps {
 public:
  // Each bit switches a feature off.
  enum Option : int {
    StepsNoCorners =
        0x1,  // knots without direction points end no run; closed curves start at knot 0
    StepsNoFitClosed = 0x2,    // the last run of a closed curve is carried
    StepsNoFitOpen = 0x4,      // the last run of an open curve is carried
    StepsNoSinglePoint = 0x8,  // a curve of one knot yields nothing instead of its anchor
  };

  Steps();
  ~Steps();
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  // Appends the curves of list; allowed between points too, the new curves
  // are walked after the others.
  void AddCurves(const CurvePointers& list);
  // Not greater than 0 (or not a number) fails with KV_ERROR_STEP_RESOLUTION.
  void SetResolution(double value);
  // Not greater than 0 (or not a number) fails with KV_ERROR_STEP_INTERVAL.
  void SetInterval(double value);
  void SetOption(int value) noexcept { option = value; }
  // Changes take effect from the next run; points already queued stay.

  // The next point, or false when every curve is finished (point untouched).
  // There is no default interval: without one this fails with
  // KV_ERROR_ORDER and changes nothing. When memory runs out nothing is
  // handed out or lost: the same call again continues where this one began.
  bool NextPoint(FPoint& point);

  int GetOption() const noexcept { return option; }
  double GetInterval() const noexcept { return interval; }
  double GetResolution() const noexcept { return resolution; }
  double GetCarry() const noexcept { return carry; }

 private:
  // The deepest division of a segment: at most 2^kMaxDepth pieces.
  static constexpr int kMaxDepth = 12;

  void Produce();
  void Flatten(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3);
  void BeginWalk(bool fitted);
  void Walk();

  std::unique_ptr<StepsMember> member;
  int option = 0;
  double interval = 0.0;  // 0 until set: no interval
  double resolution = 0.25;
  double carry = 0.0;  // distance still to go before the next point of a carried walk
  int curveIndex = 0;
  int segmentIndex = 0;
};

}  // namespace kav

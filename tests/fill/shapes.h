// Curves built knot by knot for the filler and stepper tests, and a
// polygon of each drawn independently by evaluating the cubics.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "model/curve.h"
#include "model/knot.h"
#include "model/parts.h"

namespace kavtest {

// One knot: anchor, and direction points (equal to the anchor when absent).
struct KnotPoints {
  kav::FPoint anchor;
  kav::FPoint backward = anchor;
  kav::FPoint forward = anchor;
};

inline std::unique_ptr<kav::Curve> MakeCurve(const std::vector<KnotPoints>& knots, bool closed) {
  std::unique_ptr<kav::Curve> curve(new kav::Curve);
  for (const KnotPoints& k : knots) {
    const int i = curve->AddKnot(k.anchor, kav::IndexAppend);
    kav::Knot& knot = *curve->GetKnot(i);
    knot.SetPoint(k.forward, kav::PartForward);
    knot.SetPoint(k.backward, kav::PartBackward);
    std::uint32_t flags = knot.GetFlags() & ~(kav::Knot::ForwardOut | kav::Knot::BackwardOut);
    if (k.forward != k.anchor) flags |= kav::Knot::ForwardOut;
    if (k.backward != k.anchor) flags |= kav::Knot::BackwardOut;
    knot.SetFlags(flags);
  }
  curve->SetClosed(closed);
  return curve;
}

inline std::unique_ptr<kav::Curve> MakePolygon(const std::vector<kav::FPoint>& points,
                                               bool closed = true) {
  std::vector<KnotPoints> knots;
  for (const kav::FPoint& p : points) knots.push_back({p});
  return MakeCurve(knots, closed);
}

// The rectangle from (left, top) to (right, bottom), clockwise on screen.
inline std::unique_ptr<kav::Curve> MakeRect(double left, double top, double right, double bottom,
                                            bool reversed = false) {
  std::vector<kav::FPoint> p = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  if (reversed) p = {p[0], p[3], p[2], p[1]};
  return MakePolygon(p);
}

// An ellipse of four cubic arcs, each with the usual 4(√2 − 1)/3 handles.
inline std::vector<KnotPoints> EllipseKnots(kav::FPoint c, double rx, double ry) {
  const double k = 4.0 * (std::sqrt(2.0) - 1.0) / 3.0;
  return {
      {{c.x + rx, c.y}, {c.x + rx, c.y - k * ry}, {c.x + rx, c.y + k * ry}},
      {{c.x, c.y + ry}, {c.x + k * rx, c.y + ry}, {c.x - k * rx, c.y + ry}},
      {{c.x - rx, c.y}, {c.x - rx, c.y + k * ry}, {c.x - rx, c.y - k * ry}},
      {{c.x, c.y - ry}, {c.x - k * rx, c.y - ry}, {c.x + k * rx, c.y - ry}},
  };
}

// The outline evaluated from the cubic polynomial at steps points per
// segment, closed back to the first anchor.
inline std::vector<kav::FPoint> Outline(const std::vector<KnotPoints>& knots, int steps) {
  std::vector<kav::FPoint> out;
  const size_t n = knots.size();
  for (size_t i = 0; i < n; ++i) {
    const KnotPoints& a = knots[i];
    const KnotPoints& b = knots[(i + 1) % n];
    for (int s = 0; s < steps; ++s) {
      const double t = double(s) / steps, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      out.push_back({w0 * a.anchor.x + w1 * a.forward.x + w2 * b.backward.x + w3 * b.anchor.x,
                     w0 * a.anchor.y + w1 * a.forward.y + w2 * b.backward.y + w3 * b.anchor.y});
    }
  }
  return out;
}

}  // namespace kavtest

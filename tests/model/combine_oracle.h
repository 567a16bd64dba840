// An exact oracle for boolean operations: the filler's coverage of the
// result against the operation applied to the coverages of the operands,
// pixel by pixel, on every pixel that no outline of an operand touches.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fill/fill.h"
#include "geometry/cubic.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/group.h"
#include "model/knot.h"
#include "model/path.h"
#include "model/path_combine.h"

namespace kavtest {

constexpr int kCombineAntiAliasing = 16;

struct Grid {
  int x0 = 0, y0 = 0, w = 64, h = 64;
};

// The filler's coverage of the curves over the grid, under the even-odd
// rule or the non-zero rule.
inline std::vector<double> Coverage(const std::vector<const kav::Curve*>& curves, const Grid& g,
                                    bool nonZero) {
  kav::CurvePointers list;
  for (const kav::Curve* c : curves) list.Add(c);
  kav::Fill fill;
  fill.AddCurves(list);
  fill.SetAntiAliasing(kCombineAntiAliasing);
  if (nonZero) fill.SetOption(kav::Fill::FillNonZero);
  std::vector<double> values(std::size_t(g.w * g.h));
  for (int y = 0; y < g.h; ++y) fill.ScanLine(g.x0, g.y0 + y, values.data() + y * g.w, g.w);
  return values;
}

// Pixels an outline of the curve passes through, and their neighbours: the
// segments evaluated at steps well under a pixel, found by geometry alone.
inline void MarkOutline(const kav::Curve& curve, const Grid& g, std::vector<bool>& marked) {
  for (int i = 0; i < curve.GetSegmentCount(); ++i) {
    const kav::Knot& a = *curve.GetKnot(i);
    const kav::Knot& b = *curve.GetNextKnot(i);
    const kav::Cubic c{a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()};
    const double length =
        kav::Distance(c.p0, c.p1) + kav::Distance(c.p1, c.p2) + kav::Distance(c.p2, c.p3);
    const int steps = 8 + int(std::min(4.0 * length, 1e5));
    for (int j = 0; j <= steps; ++j) {
      const kav::FPoint p = c.At(double(j) / steps);
      const int px = int(std::floor(p.x)) - g.x0, py = int(std::floor(p.y)) - g.y0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = px + dx, y = py + dy;
          if (x >= 0 && x < g.w && y >= 0 && y < g.h) marked[std::size_t(y * g.w + x)] = true;
        }
    }
  }
}

// The operation on the operands' insides at one pixel.
inline bool Expected(int op, const std::vector<bool>& in) {
  int count = 0;
  for (bool b : in) count += b;
  const bool front = in.back();
  bool back = false;
  for (std::size_t k = 0; k + 1 < in.size(); ++k) back = back || in[k];
  switch (op & ~kav::CombineEvenOdd) {
    case kav::CombineUnite:
      return count > 0;
    case kav::CombineIntersect:
      return count == int(in.size());
    case kav::CombineFrontMinusBack:
      return front && !back;
    case kav::CombineBackMinusFront:
      return back && !front;
    default:
      return (count & 1) != 0;
  }
}

struct Outcome {
  long compared = 0;  // pixels away from every outline of an operand
  long wrong = 0;
  std::string firstWrong;
  int curves = 0, knots = 0, open = 0;  // of the whole path afterwards
};

inline std::vector<const kav::Curve*> CurvesOf(const kav::Group& root) {
  std::vector<const kav::Curve*> out;
  kav::WalkGroups(root, [&](const kav::Group& group) {
    for (int i = 0; i < group.GetCurveCount(); ++i) out.push_back(group.Curves().At(i));
    return true;
  });
  return out;
}

// Combines the top-level items of path (every curve, then every sub-group,
// each one operand) and compares.
inline Outcome CheckCombine(kav::Path& path, int op, const Grid& g = Grid()) {
  std::vector<std::vector<double>> inputs;
  std::vector<bool> outline(std::size_t(g.w * g.h), false);
  auto take = [&](const std::vector<const kav::Curve*>& curves) {
    inputs.push_back(Coverage(curves, g, !(op & kav::CombineEvenOdd)));
    for (const kav::Curve* c : curves) MarkOutline(*c, g, outline);
  };
  for (int i = 0; i < path.GetCurveCount(); ++i) take({path.Curves().At(i)});
  for (int i = 0; i < path.GetSubGroupCount(); ++i) take(CurvesOf(*path.SubGroups().At(i)));
  kav::Combine(path, op, kav::FindCurve | kav::FindGroup);

  Outcome o;
  const std::vector<const kav::Curve*> result = CurvesOf(path);
  for (const kav::Curve* c : result) {
    ++o.curves;
    o.knots += c->GetKnotCount();
    o.open += !c->IsClosed();
  }
  const std::vector<double> got = Coverage(result, g, false);
  for (int i = 0; i < g.w * g.h; ++i) {
    if (outline[std::size_t(i)] || inputs.empty()) continue;
    std::vector<bool> in;
    for (const auto& cov : inputs) in.push_back(cov[std::size_t(i)] > 0.5);
    ++o.compared;
    const double want = Expected(op, in) ? 1.0 : 0.0;
    if (std::fabs(got[std::size_t(i)] - want) > 1.0 / 64 && o.wrong++ == 0)
      o.firstWrong = "pixel (" + std::to_string(g.x0 + i % g.w) + ", " +
                     std::to_string(g.y0 + i / g.w) + "): " + std::to_string(got[std::size_t(i)]) +
                     " for " + std::to_string(want);
  }
  return o;
}

}  // namespace kavtest

/*
 * Combines closed shapes and checks the result in two ways. Check builds a path from lists of
 * knots and hands it to CheckCombine, whose Outcome tells how many pixels were compared and wrong
 * and how many curves and knots came out; fixed hard cases and seeded random blobs go this way.
 * The other tests call Combine or CanCombine directly to pin down refusals, which items are
 * replaced, and the selection and flags of the new curve.
 */
#include "model/path_combine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/exception.h"
#include "fill/fill.h"
#include "fill/shapes.h"
#include "geometry/cubic.h"
#include "kavrel.h"
#include "model/combine_oracle.h"
#include "model/curve_pointers.h"
#include "model/group.h"
#include "model/path.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::Path;
using kavtest::EllipseKnots;
using kavtest::Grid;
using kavtest::KnotPoints;
using kavtest::MakeCurve;
using kavtest::MakePolygon;
using kavtest::Outcome;

// Combines the operands (each a list of curves, the last the topmost) in a
// path of their own: an operand of one curve is a top-level curve, one of
// several a sub-group, so curves come first in walk order.
Outcome Check(const std::vector<std::vector<std::vector<KnotPoints>>>& operands, int op,
              const Grid& g = Grid()) {
  Path path;
  for (const auto& operand : operands) {
    // The split by size can change the stacking: in RingWithAHole the ring is listed first, but as
    // a sub-group it comes after the square in walk order.
    if (operand.size() == 1) {
      path.Curves().Append(MakeCurve(operand[0], true));
    } else {
      auto group = std::make_unique<kav::SubGroup>();
      for (const auto& knots : operand) group->Curves().Append(MakeCurve(knots, true));
      path.SubGroups().Append(std::move(group));
    }
  }
  return kavtest::CheckCombine(path, op, g);
}

std::vector<KnotPoints> Circle(double cx, double cy, double r) {
  return EllipseKnots({cx, cy}, r, r);
}
std::vector<KnotPoints> Polygon(const std::vector<FPoint>& points) {
  std::vector<KnotPoints> k;
  for (const FPoint& p : points) k.push_back({p});
  return k;
}
// The corners run in the same direction in each square, so a shared edge is walked both ways: in
// SharingAnEdge x = 32 goes from y 8 to 40 in one and from 48 to 16 in the other.
std::vector<KnotPoints> Square(double l, double t, double r, double b) {
  return Polygon({{l, t}, {r, t}, {r, b}, {l, b}});
}
std::vector<KnotPoints> Moved(std::vector<KnotPoints> k, double dx, double dy) {
  for (KnotPoints& p : k) {
    for (FPoint* q : {&p.anchor, &p.forward, &p.backward}) *q = *q + FPoint(dx, dy);
  }
  return k;
}

// The random test picks from this list by case number, so a new order changes which operation a
// numbered case runs.
const int kOperations[] = {kav::CombineUnite, kav::CombineIntersect, kav::CombineFrontMinusBack,
                           kav::CombineBackMinusFront, kav::CombineExclude};

struct HardCase {
  const char* name;
  std::vector<std::vector<std::vector<KnotPoints>>> operands;
  Grid grid;
};

std::vector<HardCase> HardCases() {
  const auto drop = [] {
    std::vector<KnotPoints> k = Circle(32, 32, 20);
    k[1].anchor = {32, 56};  // a point below the circle, with the arcs' handles
    return k;
  }();
  std::vector<KnotPoints> mirrored = drop;
  // Reflects about y = 32, the middle of a 64 pixel grid: the moved point at y 56 comes to y 8.
  // The handles are reflected too, so the outline is a true mirror image.
  for (KnotPoints& p : mirrored)
    for (FPoint* q : {&p.anchor, &p.forward, &p.backward}) q->y = 64 - q->y;
  // FarFromTheOrigin moves shapes and grid by the same 1e6, so the pixels still lie over the
  // shapes while the coordinates have fewer digits left for fractions. The ZeroArea points all lie
  // on y = x and enclose nothing. The polygon of CrossingItself meets itself at (32, 32), the
  // centre of its circle.
  return {
      {"IdenticalCircles", {{Circle(32, 32, 20)}, {Circle(32, 32, 20)}}, {}},
      {"OneInsideTheOther", {{Circle(32, 32, 24)}, {Circle(30, 34, 10)}}, {}},
      {"TouchingAtOnePoint", {{Circle(20, 32, 12)}, {Circle(44, 32, 12)}}, {}},
      {"SharingAnEdge", {{Square(8, 8, 32, 40)}, {Square(32, 16, 56, 48)}}, {}},
      {"SharingPartOfAnEdge", {{Square(8, 8, 32, 40)}, {Square(20, 40, 50, 60)}}, {}},
      {"CrossingItself",
       {{Polygon({{8, 8}, {56, 56}, {56, 8}, {8, 56}})}, {Circle(32, 32, 14)}},
       {}},
      {"ConcentricCircles", {{Circle(32, 32, 24)}, {Circle(32, 32, 12)}}, {}},
      {"ShapeAndItsMirror", {{drop}, {mirrored}}, {}},
      {"ZeroArea", {{Polygon({{8, 8}, {40, 40}, {20, 20}})}, {Circle(32, 32, 16)}}, {}},
      {"RingWithAHole", {{Circle(32, 32, 26), Circle(32, 32, 12)}, {Square(28, 0, 36, 64)}}, {}},
      {"ThreeCircles", {{Circle(24, 26, 14)}, {Circle(40, 26, 14)}, {Circle(32, 40, 14)}}, {}},
      {"FarFromTheOrigin",
       {{Moved(Circle(32, 32, 20), 1e6, 1e6)}, {Moved(Circle(44, 40, 16), 1e6, 1e6)}},
       {1000000, 1000000, 64, 64}},
  };
}

TEST(PathCombine, HardCasesCoverWhatTheOperationOfTheirCoveragesGives) {
  for (const HardCase& c : HardCases())
    for (int op : kOperations) {
      // Even-odd is a bit on top of the operation, so each operation runs with and without it. It
      // matters where an operand overlaps itself, as in RingWithAHole, whose inner disc is
      // enclosed twice.
      for (int rule : {0, int(kav::CombineEvenOdd)}) {
        const Outcome o = Check(c.operands, op | rule, c.grid);
        // Zero wrong pixels proves little if few were compared; a 64 by 64 grid has 4096, so over
        // 1000 means a real part of it was checked.
        EXPECT_GT(o.compared, 1000) << c.name << " op " << (op | rule);
        EXPECT_EQ(o.wrong, 0) << c.name << " op " << (op | rule) << ": " << o.firstWrong;
        EXPECT_EQ(o.open, 0) << c.name << " op " << (op | rule);
      }
    }
}

TEST(PathCombine, KnotsAreThoseTheCutPiecesNeed) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::vector<KnotPoints>>> operands;
    // The union of the circles has 3 + 3 knots and 2 crossings, so 8; the intersection keeps (38,
    // 32) and (26, 32) and the crossings, so 4. The squares have 8 corners, but those at x = 32
    // merge in pairs, leaving 6. The concentric difference keeps both outlines, 2 curves of 4
    // knots.
    int op, curves, knots;
  };
  // Two circles of four knots crossing twice: the union keeps three knots
  // of each and the two crossings; squares sharing an edge keep the corners.
  const Case cases[] = {
      {"CirclesUnion", {{Circle(24, 32, 14)}, {Circle(40, 32, 14)}}, kav::CombineUnite, 1, 8},
      {"CirclesIntersection",
       {{Circle(24, 32, 14)}, {Circle(40, 32, 14)}},
       kav::CombineIntersect,
       1,
       4},
      {"IdenticalCirclesUnion",
       {{Circle(32, 32, 20)}, {Circle(32, 32, 20)}},
       kav::CombineUnite,
       1,
       4},
      {"SquaresSharingAnEdge",
       {{Square(8, 8, 32, 40)}, {Square(32, 8, 56, 40)}},
       kav::CombineUnite,
       1,
       6},
      {"Disjoint", {{Circle(16, 16, 8)}, {Circle(48, 48, 8)}}, kav::CombineIntersect, 0, 0},
      {"ConcentricDifference",
       {{Circle(32, 32, 24)}, {Circle(32, 32, 12)}},
       kav::CombineBackMinusFront,
       2,
       8},
  };
  for (const Case& c : cases) {
    const Outcome o = Check(c.operands, c.op);
    EXPECT_EQ(o.wrong, 0) << c.name << ": " << o.firstWrong;
    EXPECT_EQ(o.curves, c.curves) << c.name;
    EXPECT_EQ(o.knots, c.knots) << c.name;
  }
}

// A closed blob around (cx, cy): radii and handles drawn at random, and now
// and then a wild one whose control points go anywhere, so it crosses itself.
std::vector<KnotPoints> RandomBlob(std::mt19937& rng) {
  // All draws come from the one generator, so adding, dropping or reordering a draw changes the
  // rest of the blob and the blobs after it in the case.
  std::uniform_real_distribution<double> u(0, 1);
  const double cx = 16 + 32 * u(rng), cy = 16 + 32 * u(rng), r = 6 + 18 * u(rng);
  const int n = 3 + int(u(rng) * 5);
  const bool wild = u(rng) < 0.2;
  std::vector<FPoint> anchors;
  for (int i = 0; i < n; ++i) {
    // An anchor strays by less than 0.3 of its own slot of the circle, so the angles keep rising
    // with i and the anchors stay in order around the centre.
    const double a = (i + 0.3 * u(rng)) * 6.283185307179586 / n;
    const double ri = r * (0.5 + 0.5 * u(rng));
    anchors.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
  }
  std::vector<KnotPoints> knots;
  for (int i = 0; i < n; ++i) {
    const FPoint prev = anchors[std::size_t((i + n - 1) % n)],
                 next = anchors[std::size_t((i + 1) % n)];
    const FPoint a = anchors[std::size_t(i)];
    const double s = u(rng) * 0.3;
    // The handles lie on opposite sides of the anchor, parallel to the line between its
    // neighbours, so the outline passes through without a corner; each is at most 0.3 of that line
    // long.
    KnotPoints k{a, a - (next - prev) * s, a + (next - prev) * s};
    if (wild) {
      k.forward = {4 + 56 * u(rng), 4 + 56 * u(rng)};
      k.backward = {4 + 56 * u(rng), 4 + 56 * u(rng)};
    }
    // Comes after the wild handles and so overrides them too.
    if (u(rng) < 0.15) k.forward = k.backward = a;  // a corner
    knots.push_back(k);
  }
  return knots;
}

// KAVTEST_COMBINE_CASES=n runs n cases (300 by default); each case has a
// seed of its own, and KAVTEST_COMBINE_FIRST=i starts at case i, so one
// found wrong can be run alone.
int FromEnvironment(const char* name, int otherwise) {
  const char* n = std::getenv(name);
  return n ? std::atoi(n) : otherwise;
}

TEST(PathCombine, RandomShapesCoverWhatTheOperationOfTheirCoveragesGives) {
  long compared = 0, wrong = 0, failedCases = 0;
  const int first = FromEnvironment("KAVTEST_COMBINE_FIRST", 0);
  const int cases = FromEnvironment("KAVTEST_COMBINE_CASES", 300);
  for (int i = first; i < first + cases; ++i) {
    // The seed depends on i alone, so case i builds the same shapes whatever case the run starts
    // from.
    std::mt19937 rng(std::uint32_t(20261219 + i));
    const int count = 2 + (i % 2);
    std::vector<std::vector<std::vector<KnotPoints>>> operands;
    for (int k = 0; k < count; ++k) operands.push_back({RandomBlob(rng)});
    // Count, operation and rule go by i modulo 2, 5 and 3, which share no factor, so 30 cases in a
    // row meet every combination. Case 7, for example, has three blobs, front minus back and
    // even-odd.
    const int op = kOperations[i % 5] | (i % 3 == 0 ? 0 : kav::CombineEvenOdd);
    const Outcome o = Check(operands, op);
    compared += o.compared;
    wrong += o.wrong;
    EXPECT_EQ(o.open, 0) << "case " << i;
    // The counter goes up only for a case with wrong pixels, and the first five are reported one
    // by one; the rest show in the total that the last check tests.
    if (o.wrong > 0 && failedCases++ < 5)
      ADD_FAILURE() << "case " << i << " op " << op << ": " << o.wrong << " pixels, first "
                    << o.firstWrong;
  }
  RecordProperty("compared", std::to_string(compared));
  std::printf("%d cases, %ld pixels compared, %ld wrong, %ld cases with a wrong pixel\n", cases,
              compared, wrong, failedCases);
  EXPECT_EQ(failedCases, 0);
}

TEST(PathCombine, RefusesOpenAndNonFiniteCurvesAndUnknownOperationsChangingNothing) {
  struct Case {
    const char* name;
    std::function<void(Path&)> add;
    int op, code;
  };
  const Case cases[] = {
      {"OpenCurve",
       [](Path& p) {
         p.Curves().Append(MakePolygon({{0, 0}, {9, 0}, {9, 9}}, false));
       },
       kav::CombineUnite, KV_ERROR_NOT_COMBINABLE},
      {"NotANumber",
       [](Path& p) {
         p.Curves().Append(MakePolygon({{0.0, 0.0}, {NAN, 0.0}, {9.0, 9.0}}));
       },
       kav::CombineUnite, KV_ERROR_NOT_COMBINABLE},
      {"Infinite",
       [](Path& p) {
         p.Curves().Append(MakePolygon({{0.0, 0.0}, {INFINITY, 0.0}, {9.0, 9.0}}));
       },
       kav::CombineIntersect, KV_ERROR_NOT_COMBINABLE},
      {"UnknownOperation", [](Path&) {}, 5, KV_ERROR_INDEX},
      {"NegativeOperation", [](Path&) {}, -1, KV_ERROR_INDEX},
  };
  for (const Case& c : cases) {
    Path path;
    path.Curves().Append(MakeCurve(Circle(20, 20, 10), true));
    c.add(path);
    int code = 0;
    try {
      kav::Combine(path, c.op, kav::FindCurve);
    } catch (const kav::Exception& e) {
      code = e.code();
    }
    EXPECT_EQ(code, c.code) << c.name;
    // The two cases with a bad operation add no curve, so their path holds just the circle; the
    // others hold two. Converting to std::string compares the text, where two char pointers would
    // compare addresses.
    EXPECT_EQ(path.GetCurveCount(), c.name == std::string("UnknownOperation") ||
                                            c.name == std::string("NegativeOperation")
                                        ? 1
                                        : 2)
        << c.name;
    EXPECT_EQ(path.Curves()[0].GetKnotCount(), 4) << c.name;
  }
}

TEST(PathCombine, OnlyTheChosenItemsAreReplacedAndTheResultIsSelected) {
  Path path;
  path.Curves().Append(MakeCurve(Circle(20, 32, 12), true));
  path.Curves().Append(MakeCurve(Circle(30, 32, 12), true));
  path.Curves().Append(MakeCurve(Circle(50, 50, 4), true));
  path.Curves()[2].SetSelected(false);
  kav::Combine(path, kav::CombineUnite, kav::FindCurve | kav::FindSelected);
  // Three curves less the two combined plus one result makes 2. The circle left alone moves down
  // to index 0 and the result follows it.
  ASSERT_EQ(path.GetCurveCount(), 2);
  EXPECT_FALSE(path.Curves()[0].IsSelected());
  EXPECT_EQ(path.Curves()[0].GetKnotCount(), 4);  // untouched
  EXPECT_TRUE(path.Curves()[1].IsSelected());
  EXPECT_TRUE(path.Curves()[1].IsClosed());
  EXPECT_EQ(path.GetSubGroupCount(), 0);

  // Nothing chosen: nothing changes.
  kav::Combine(path, kav::CombineIntersect, kav::FindGroup);
  EXPECT_EQ(path.GetCurveCount(), 2);
}

TEST(PathCombine, SmoothWhereTheTangentContinuesCornerWhereItTurns) {
  Path path;
  path.Curves().Append(MakeCurve(Circle(24, 32, 14), true));
  path.Curves().Append(MakeCurve(Circle(40, 32, 14), true));
  kav::Combine(path, kav::CombineUnite, kav::FindCurve);
  ASSERT_EQ(path.GetCurveCount(), 1);
  const Curve& c = path.Curves()[0];
  int smooth = 0;
  for (int i = 0; i < c.GetKnotCount(); ++i) {
    const kav::Knot& k = *c.GetKnot(i);
    smooth += (k.GetFlags() & kav::Knot::Smooth) != 0;
    // Every piece of this outline is an arc, so every knot needs a forward handle. The knots come
    // unselected even though the new curve itself is selected.
    EXPECT_NE(k.GetFlags() & kav::Knot::ForwardOut, 0u);
    EXPECT_EQ(k.GetFlags() & kav::Knot::Selected, 0u);
  }
  EXPECT_EQ(smooth, 6);  // the circles' own knots; the two crossings are corners
}

TEST(PathCombine, CanCombineTwoClosedCurvesOrMoreWithNothingToRefuse) {
  constexpr kav::FindFlags chosen = kav::FindCurve | kav::FindGroup | kav::FindSelected;
  struct Case {
    const char* name;
    std::function<void(Path&)> make;
    kav::FindFlags flags;
    bool can;
  };
  const Case cases[] = {
      {"one closed curve", [](Path& p) { p.Curves().Append(MakeCurve(Circle(9, 9, 5), true)); },
       chosen, false},
      {"two closed curves",
       [](Path& p) {
         p.Curves().Append(MakeCurve(Circle(9, 9, 5), true));
         p.Curves().Append(MakeCurve(Circle(12, 9, 5), true));
       },
       chosen, true},
      {"an open curve among them is refused",
       [](Path& p) {
         p.Curves().Append(MakeCurve(Circle(9, 9, 5), true));
         p.Curves().Append(MakeCurve(Circle(12, 9, 5), false));
         p.Curves().Append(MakeCurve(Circle(15, 9, 5), true));
       },
       chosen, false},
      {"unless closed curves only are chosen",
       [](Path& p) {
         // FindClosed leaves the open curve unchosen instead of letting it cause a refusal, and
         // two closed ones remain.
         p.Curves().Append(MakeCurve(Circle(9, 9, 5), true));
         p.Curves().Append(MakeCurve(Circle(12, 9, 5), false));
         p.Curves().Append(MakeCurve(Circle(15, 9, 5), true));
       },
       chosen | kav::FindClosed, true},
      {"a sub-group with an open curve is refused",
       [](Path& p) {
         p.Curves().Append(MakeCurve(Circle(9, 9, 5), true));
         auto g = std::make_unique<kav::SubGroup>();
         g->Curves().Append(MakeCurve(Circle(12, 9, 5), true));
         // The closed curve beside it in the sub-group does not help: one open curve refuses the
         // whole choice.
         g->Curves().Append(MakeCurve(Circle(15, 9, 5), false));
         p.SubGroups().Append(std::move(g));
       },
       chosen, false},
      {"unselected items are not chosen",
       [](Path& p) {
         p.Curves().Append(MakeCurve(Circle(9, 9, 5), true));
         p.Curves().Append(MakeCurve(Circle(12, 9, 5), true));
         p.Curves()[1].SetSelected(false);
       },
       chosen, false},
  };
  for (const Case& c : cases) {
    Path path;
    c.make(path);
    EXPECT_EQ(kav::CanCombine(path, c.flags), c.can) << c.name;
  }
}

}  // namespace

// What every knot and curve operation must leave behind, and short ways to
// build and print curves in tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/curve.h"
#include "model/knot.h"
#include "support/alloc_failure.h"

namespace kav {
inline std::ostream& operator<<(std::ostream& os, const FPoint& p) {
  return os << '(' << p.x << ',' << p.y << ')';
}
inline std::ostream& operator<<(std::ostream& os, const FRect& r) {
  return os << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}
}  // namespace kav

namespace kavtest {

// The cached lengths are the distances, and a direction point that is not
// out lies on its anchor.
inline ::testing::AssertionResult KnotHolds(const kav::Knot& k) {
  using kav::Distance;
  std::ostringstream why;
  if (k.GetForwardLength() != Distance(k.GetAnchor(), k.GetForward()))
    why << "forward length " << k.GetForwardLength() << " for " << k.GetForward() << "; ";
  if (k.GetBackwardLength() != Distance(k.GetAnchor(), k.GetBackward()))
    why << "backward length " << k.GetBackwardLength() << " for " << k.GetBackward() << "; ";
  if (!(k.GetFlags() & kav::Knot::ForwardOut) && k.GetForward() != k.GetAnchor())
    why << "forward " << k.GetForward() << " off the anchor " << k.GetAnchor() << "; ";
  if (!(k.GetFlags() & kav::Knot::BackwardOut) && k.GetBackward() != k.GetAnchor())
    why << "backward " << k.GetBackward() << " off the anchor " << k.GetAnchor() << "; ";
  if (why.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << why.str();
}

inline ::testing::AssertionResult CurveHolds(const kav::Curve& c) {
  for (int i = 0; i < c.GetKnotCount(); ++i) {
    ::testing::AssertionResult r = KnotHolds(*c.GetKnot(i));
    if (!r) return ::testing::AssertionFailure() << "knot " << i << ": " << r.message();
  }
  return ::testing::AssertionSuccess();
}

// A knot as written in a test: anchor, forward and backward offsets from
// the anchor, and flags; an offset of (0, 0) with its Out bit clear.
struct KnotData {
  kav::FPoint anchor;
  kav::FPoint forward;
  kav::FPoint backward;
  std::uint32_t flags;
};

inline void Build(kav::Knot& k, const KnotData& s) {
  k.SetPoint(s.anchor, kav::PartKnot);
  k.SetPoint(s.anchor + s.forward, kav::PartForward);
  k.SetPoint(s.anchor + s.backward, kav::PartBackward);
  k.SetFlags(s.flags);
}

// Appends knots of the given anchors (flags 3, no direction points).
inline void AddAnchors(kav::Curve& c, std::initializer_list<kav::FPoint> anchors) {
  for (const kav::FPoint& p : anchors) c.AddKnot(p, kav::IndexAppend);
}

inline void AddKnots(kav::Curve& c, std::initializer_list<KnotData> knots) {
  for (const KnotData& s : knots) Build(*c.GetKnot(c.AddKnot({0, 0}, kav::IndexAppend)), s);
}

// Everything a curve holds, in a form that compares exactly and prints.
inline std::string Describe(const kav::Curve& c) {
  std::ostringstream os;
  os.precision(17);
  os << (c.IsSelected() ? "selected " : "") << (c.IsClosed() ? "closed " : "open ") << "{";
  for (int i = 0; i < c.GetKnotCount(); ++i) {
    const kav::Knot& k = *c.GetKnot(i);
    os << (i ? " " : "") << k.GetBackward() << k.GetAnchor() << k.GetForward() << '/'
       << k.GetFlags();
  }
  return os.str() + "}";
}

inline std::vector<kav::FPoint> Anchors(const kav::Curve& c) {
  std::vector<kav::FPoint> v;
  for (int i = 0; i < c.GetKnotCount(); ++i) v.push_back(c.GetKnot(i)->GetAnchor());
  return v;
}

// Runs operation with its 1st, 2nd, … allocation failing: each failure must
// leave both curves valid and exactly as they were.
inline void ExpectAtomicUnderMemoryFailure(
    const char* name, const std::function<void(kav::Curve&, kav::Curve&)>& fixture,
    const std::function<void(kav::Curve&, kav::Curve&)>& operation) {
  std::optional<kav::Curve> a, b;
  std::string beforeA, beforeB;
  bool threw = false;
  const long failures = kavtest::ForEachFailingAllocation(
      [&] {
        fixture(a.emplace(), b.emplace());
        beforeA = Describe(*a);
        beforeB = Describe(*b);
      },
      [&] { threw = kavtest::ThrowsBadAlloc([&] { operation(*a, *b); }); },
      [&](long k, bool reached) {
        EXPECT_EQ(threw, reached) << name << ", allocation " << k;
        EXPECT_TRUE(CurveHolds(*a)) << name;
        EXPECT_TRUE(CurveHolds(*b)) << name;
        if (!reached) return;
        EXPECT_EQ(Describe(*a), beforeA) << name << ", allocation " << k;
        EXPECT_EQ(Describe(*b), beforeB) << name << ", allocation " << k;
      });
  EXPECT_GT(failures, 0) << name << " allocates nothing: not a test";
}

}  // namespace kavtest

// Taking curves from a path for the filler and the stepper under a mask.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/group.h"
#include "model/path.h"
#include "support/alloc_failure.h"

namespace {

using kav::Curve;
using kav::CurvePointers;
using kav::SubGroup;

std::unique_ptr<Curve> NewCurve(bool selected, bool closed) {
  std::unique_ptr<Curve> c(new Curve);
  c->SetSelected(selected);
  c->SetClosed(closed);
  return c;
}

// Free curves: 0 selected closed, 1 selected open, 2 unselected closed,
// 3 unselected open. Sub-group A (selected): curve 4 unselected open, and a
// nested sub-group holding curve 5. Sub-group B (unselected): curve 6.
struct Fixture {
  kav::Path path;
  std::vector<const Curve*> curves;

  Fixture() {
    for (bool selected : {true, false})
      for (bool closed : {true, false}) Free(NewCurve(selected, closed));
    std::unique_ptr<SubGroup> a(new SubGroup), nested(new SubGroup), b(new SubGroup);
    a->AppendCurve(Keep(NewCurve(false, false)));
    nested->AppendCurve(Keep(NewCurve(true, true)));
    a->AppendSubGroup(std::move(nested));
    b->SetSelected(false);
    b->AppendCurve(Keep(NewCurve(true, true)));
    path.AppendSubGroup(std::move(a));
    path.AppendSubGroup(std::move(b));
  }
  std::unique_ptr<Curve> Keep(std::unique_ptr<Curve> c) {
    curves.push_back(c.get());
    return c;
  }
  void Free(std::unique_ptr<Curve> c) { path.AppendCurve(Keep(std::move(c))); }
};

TEST(CollectCurves, TheMaskChoosesCurvesAndSubGroups) {
  struct Case {
    unsigned mask;
    std::vector<int> expected;  // indices into the fixture's curves
  };
  const Case cases[] = {
      {0x7f, {0, 1, 2, 3, 4, 5, 6}},  // every curve, sub-groups depth first
      {0x20, {0, 1, 2, 3}},
      {0x40, {4, 5, 6}},
      {0x1f, {}},                      // knots alone take no curve
      {0x20 | 0x80, {0, 1}},           // selected free curves
      {0x20 | 0x100, {2, 3}},          // unselected free curves
      {0x20 | 0x200, {0, 2}},          // closed
      {0x20 | 0x400, {1, 3}},          // open
      {0x20 | 0x80 | 0x400, {1}},      // selected and open
      {0x20 | 0x200 | 0x400, {}},      // both of a pair admit nothing
      {0x40 | 0x80, {4, 5}},           // selected sub-groups, their curves unfiltered
      {0x40 | 0x100, {6}},             // the unselected sub-group
      {0x40 | 0x200, {4, 5, 6}},       // closed/open filters only free curves
      {0x60 | 0x100 | 0x200, {2, 6}},  // unselected closed free curves, unselected sub-groups
  };
  Fixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    CurvePointers list;
    list.Add(f.curves[6]);  // appends after what is there
    kav::CollectCurves(f.path, list, c.mask);
    std::vector<const Curve*> expected = {f.curves[6]};
    for (int i : c.expected) expected.push_back(f.curves[i]);
    ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.Get(i), expected[i]) << i;
  }
}

TEST(CollectCurves, ListKeepsOrderOnRemovalAndLosesNothingWhenMemoryRunsOut) {
  Fixture f;
  CurvePointers list;
  kav::CollectCurves(f.path, list, 0x7f);
  list.Remove(2);
  list.Remove(0);
  ASSERT_EQ(list.GetCount(), 5);
  const int kept[] = {1, 3, 4, 5, 6};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Get(i), f.curves[kept[i]]);

  const long failures = kavtest::ForEachFailingAllocation([&] {
    try {
      kav::CollectCurves(f.path, list, 0x7f);
      EXPECT_EQ(list.GetCount(), 12);
      list.Truncate(5);
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(list.GetCount(), 5);
    }
  });
  EXPECT_GT(failures, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Get(i), f.curves[kept[i]]);
}

}  // namespace

// Groups and sub-groups: contents and indices, the selection model across
// knots, curves and sub-groups, editing forwarded to curves, moving, joining
// and cutting, copying and bounds under find flags.
#include "model/group.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::FRect;
using kav::Group;
using kav::SubGroup;
using kavtest::CodeOf;

// A curve through the given anchors, every knot with flags 3 and no
// direction points.
std::unique_ptr<Curve> MakeCurve(std::initializer_list<FPoint> anchors, bool closed = false) {
  auto c = std::make_unique<Curve>();
  for (const FPoint& p : anchors) c->AddKnot(p, kav::IndexAppend);
  c->SetClosed(closed);
  return c;
}

Curve& Add(Group& g, std::initializer_list<FPoint> anchors, bool closed = false) {
  g.AppendCurve(MakeCurve(anchors, closed));
  return g.GetCurve(kav::IndexLast);
}

SubGroup& AddGroup(Group& g, bool selected = true) {
  auto s = std::make_unique<SubGroup>();
  s->SetSelected(selected);
  g.AppendSubGroup(std::move(s));
  return g.GetSubGroup(kav::IndexLast);
}

// The whole state of a small group as text: a curve is "S" or "s" (its
// selected flag), "C" or "O" (closed, open), then each knot as
// "x,y/flags"; a sub-group is "G{…}" or "g{…}" by its flag.
std::string DescribeCurve(const Curve& c) {
  std::string s;
  s += c.IsSelected() ? 'S' : 's';
  s += c.IsClosed() ? 'C' : 'O';
  s += '[';
  for (int k = 0; k < c.GetKnotCount(); ++k) {
    const kav::Knot& n = *c.GetKnot(k);
    if (k) s += ' ';
    char buf[80];
    std::snprintf(buf, sizeof buf, "%g,%g/%u", n.GetAnchor().x, n.GetAnchor().y,
                  unsigned(n.GetFlags()));
    s += buf;
  }
  s += ']';
  return s;
}

std::string Describe(const Group& g) {
  std::string s;
  for (int i = 0; i < g.GetCurveCount(); ++i) {
    if (!s.empty()) s += ' ';
    s += DescribeCurve(g.GetCurve(i));
  }
  for (int i = 0; i < g.GetSubGroupCount(); ++i) {
    const SubGroup& sub = g.GetSubGroup(i);
    if (!s.empty()) s += ' ';
    s += sub.IsSelected() ? "G{" : "g{";
    s += Describe(sub) + '}';
  }
  return s;
}

// Restores the default of configuration flag 0 whatever a test does.
struct DeselectKnotsFlag {
  explicit DeselectKnotsFlag(bool on) { kav::SetConfigBool(kav::ConfigDeselectKnots, on); }
  ~DeselectKnotsFlag() { kav::SetConfigBool(kav::ConfigDeselectKnots, true); }
};

// Three top-level curves told apart by their first anchors (0, 1, 2) and
// two sub-groups holding one curve each (anchors 10 and 11).
void FillThreeAndTwo(Group& g) {
  for (int i = 0; i < 3; ++i) Add(g, {{i, 0}, {i, 5}});
  for (int i = 0; i < 2; ++i) Add(AddGroup(g), {{10 + i, 0}, {10 + i, 5}});
}

TEST(Group, EmptyMeansNoCurveAndNoSubGroupDirectly) {
  Group g;
  EXPECT_TRUE(g.IsEmpty());
  g.AddCurve(kav::IndexAppend);  // no knots, still a curve
  EXPECT_FALSE(g.IsEmpty());
  EXPECT_EQ(g.GetCurve(0).GetKnotCount(), 0);
  g.Clear();
  EXPECT_TRUE(g.IsEmpty());
  AddGroup(g);  // an empty sub-group counts as well
  EXPECT_FALSE(g.IsEmpty());
  g.Clear();
  EXPECT_TRUE(g.IsEmpty());
}

TEST(Group, SpecialIndicesResolveAgainstTheCount) {
  Group g;
  for (int i = 0; i < 4; ++i) Add(g, {{i, 0}});
  const struct {
    int index;
    double expected;  // first anchor's x, or -1 for no curve
  } cases[] = {
      {0, 0},
      {3, 3},
      {kav::IndexLast, 3},
      {kav::IndexSecond, 1},
      {kav::IndexSecondLast, 2},
      {kav::IndexOnly, 0},
      {4, -1},
      {-1, -1},
      {kav::IndexNone, -1},
      {kav::IndexAppend, -1},
  };
  for (const auto& c : cases) {
    if (c.expected < 0) {
      EXPECT_EQ(CodeOf([&] { g.GetCurve(c.index); }), KV_ERROR_INDEX) << c.index;
      EXPECT_EQ(CodeOf([&] { g.RemoveCurve(c.index); }), KV_ERROR_INDEX) << c.index;
      EXPECT_FALSE(g.IsCurveSelected(c.index));
    } else {
      EXPECT_EQ(g.GetCurve(c.index).GetKnot(0)->GetAnchor().x, c.expected) << c.index;
    }
  }
  EXPECT_EQ(g.GetCurveCount(), 4);
  EXPECT_EQ(CodeOf([&] { g.GetSubGroup(0); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([&] { g.RemoveSubGroup(kav::IndexLast); }), KV_ERROR_INDEX);
}

TEST(Group, AddCurveInsertsAtTheInsertionPosition) {
  // Three marked curves 0 1 2; the new one is the empty curve "-".
  const struct {
    int position;
    int expectedIndex;
    const char* order;
  } cases[] = {
      {kav::IndexPrepend, 0, "-012"},
      {kav::IndexAppend, 3, "012-"},
      {kav::IndexLast, 3, "012-"},
      {0, 1, "0-12"},
      {2, 3, "012-"},
      {kav::IndexSecond, 2, "01-2"},
      {kav::IndexSecondLast, 2, "01-2"},
      {kav::IndexOnly, 1, "0-12"},
  };
  for (const auto& c : cases) {
    Group g;
    for (int i = 0; i < 3; ++i) Add(g, {{i, 0}});
    EXPECT_EQ(g.AddCurve(c.position), c.expectedIndex) << c.position;
    std::string order;
    for (int i = 0; i < g.GetCurveCount(); ++i) {
      const Curve& curve = g.GetCurve(i);
      order += curve.GetKnotCount() ? char('0' + int(curve.GetKnot(0)->GetAnchor().x)) : '-';
    }
    EXPECT_EQ(order, c.order) << c.position;
    EXPECT_TRUE(g.GetCurve(c.expectedIndex).IsSelected());
    EXPECT_FALSE(g.GetCurve(c.expectedIndex).IsClosed());
  }
  // An empty group takes its first curve from every end position.
  for (int position : {kav::IndexPrepend, kav::IndexAppend, kav::IndexLast, kav::IndexOnly}) {
    Group g;
    EXPECT_EQ(g.AddCurve(position), 0) << position;
    EXPECT_EQ(g.GetCurveCount(), 1);
  }
  // Positions after a curve that is not there add nothing.
  Group g;
  Add(g, {{0, 0}});
  for (int position : {1, 5, int(kav::IndexNone), int(kav::IndexSecond), -2}) {
    EXPECT_EQ(CodeOf([&] { g.AddCurve(position); }), KV_ERROR_INDEX) << position;
  }
  EXPECT_EQ(g.GetCurveCount(), 1);
}

TEST(Group, RemoveHandsOverAndDeleteDestroys) {
  Group g;
  FillThreeAndTwo(g);
  std::unique_ptr<Curve> taken = g.RemoveCurve(kav::IndexSecond);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->GetKnot(0)->GetAnchor().x, 1);
  g.DeleteCurve(0);
  std::unique_ptr<SubGroup> sub = g.RemoveSubGroup(0);
  ASSERT_TRUE(sub);
  EXPECT_EQ(Describe(*sub), "SO[10,0/3 10,5/3]");
  EXPECT_EQ(Describe(g), "SO[2,0/3 2,5/3] G{SO[11,0/3 11,5/3]}");
  g.AppendCurve(std::move(taken));
  g.AppendSubGroup(std::move(sub));
  EXPECT_EQ(Describe(g),
            "SO[2,0/3 2,5/3] SO[1,0/3 1,5/3] G{SO[11,0/3 11,5/3]} G{SO[10,0/3 10,5/3]}");
}

TEST(Group, IsSameCurveComparesResolvedIndices) {
  Group g;
  for (int i = 0; i < 3; ++i) g.AddCurve(kav::IndexAppend);
  EXPECT_TRUE(g.IsSameCurve(2, kav::IndexLast));
  EXPECT_TRUE(g.IsSameCurve(kav::IndexSecond, kav::IndexSecondLast));  // both 1 of 3
  EXPECT_TRUE(g.IsSameCurve(0, kav::IndexOnly));
  EXPECT_FALSE(g.IsSameCurve(0, 1));
  EXPECT_FALSE(g.IsSameCurve(kav::IndexNone, kav::IndexNone));  // no curve at all
  EXPECT_FALSE(g.IsSameCurve(3, 3));
}

// Curves "abc" and sub-groups "de" as letters, upper case when selected.
std::string Flags(const Group& g) {
  std::string s;
  for (int i = 0; i < g.GetCurveCount(); ++i) s += char(g.IsCurveSelected(i) ? 'A' + i : 'a' + i);
  s += '|';
  for (int i = 0; i < g.GetSubGroupCount(); ++i)
    s += char(g.IsSubGroupSelected(i) ? 'D' + i : 'd' + i);
  return s;
}

void SetFlags(Group& g, const std::string& flags) {
  for (int i = 0; i < g.GetCurveCount(); ++i) g.GetCurve(i).SetSelected(std::isupper(flags[i]));
  for (int i = 0; i < g.GetSubGroupCount(); ++i) {
    g.GetSubGroup(i).SetSelected(std::isupper(flags[g.GetCurveCount() + 1 + i]));
  }
}

TEST(Group, SelectionCommandsOnCurvesAndSubGroups) {
  const struct {
    const char* before;
    bool onSubGroup;
    int command;
    int index;
    const char* after;
  } cases[] = {
      // SelectOnly clears every curve and every sub-group first.
      {"aBc|De", false, kav::SelectOnly, 2, "abC|de"},
      {"aBc|DE", true, kav::SelectOnly, 0, "abc|De"},
      {"ABC|DE", false, kav::SelectOnly, kav::IndexNone, "abc|de"},
      {"ABC|DE", false, kav::SelectOnly, 7, "abc|de"},  // out of range names nothing
      {"abc|de", false, kav::SelectAdd, kav::IndexLast, "abC|de"},
      {"aBc|de", false, kav::SelectToggle, 1, "abc|de"},
      {"aBc|de", true, kav::SelectToggle, 1, "aBc|dE"},
      {"ABC|DE", false, kav::SelectRemove, 0, "aBC|DE"},
      {"ABC|DE", false, kav::SelectToggle, kav::IndexNone, "ABC|DE"},
      // SelectEvery and SelectNothing act on their own level only and ignore the index.
      {"aBc|de", false, kav::SelectEvery, kav::IndexNone, "ABC|de"},
      {"ABC|DE", false, kav::SelectNothing, 0, "abc|DE"},
      {"aBc|de", true, kav::SelectEvery, 99, "aBc|DE"},
      {"ABC|DE", true, kav::SelectNothing, 0, "ABC|de"},
      // Unknown commands do nothing.
      {"aBc|De", false, 6, 0, "aBc|De"},
      {"aBc|De", true, -1, 0, "aBc|De"},
  };
  for (const auto& c : cases) {
    Group g;
    FillThreeAndTwo(g);
    SetFlags(g, c.before);
    if (c.onSubGroup) {
      g.SelectSubGroup(c.command, c.index);
    } else {
      g.SelectCurve(c.command, c.index);
    }
    EXPECT_EQ(Flags(g), c.after) << c.before << " command " << c.command << " on "
                                 << (c.onSubGroup ? "sub-group " : "curve ") << c.index;
  }
}

TEST(Group, SelectKnotOnlyDeselectsTheRestOfTheGroup) {
  Group g;
  FillThreeAndTwo(g);
  g.SelectKnot(kav::SelectOnly, kav::IndexLast, 1);
  EXPECT_EQ(Flags(g), "aBc|de");
  EXPECT_EQ(g.GetCurve(1).CountSelectedKnots(), 1);
  EXPECT_TRUE(g.IsKnotSelected(kav::IndexLast, 1));
  EXPECT_FALSE(g.IsKnotSelected(0, 1));
  // Other commands leave the other items alone.
  g.SelectSubGroup(kav::SelectAdd, 0);
  g.SelectKnot(kav::SelectAdd, 0, 2);
  EXPECT_EQ(Flags(g), "aBC|De");
  // A knot counts as selected only while its curve is.
  g.GetCurve(0).SelectAllKnots(true);
  EXPECT_FALSE(g.IsKnotSelected(0, 0));
  EXPECT_FALSE(g.IsKnotSelected(0, kav::IndexNone));
}

TEST(Group, DeselectingAllCurvesLeavesSubGroupKnotsAlone) {
  for (bool deselectKnots : {true, false}) {
    DeselectKnotsFlag flag(deselectKnots);
    Group g;
    FillThreeAndTwo(g);
    g.SetAllCurvesSelected(false);
    EXPECT_EQ(Flags(g), "abc|DE");
    const unsigned top = deselectKnots ? 2 : 3;  // Selected cleared, Smooth kept
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 2; ++k) EXPECT_EQ(g.GetCurve(i).GetKnot(k)->GetFlags(), top);
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Describe(g.GetSubGroup(i)), i ? "SO[11,0/3 11,5/3]" : "SO[10,0/3 10,5/3]");
    }
    g.SetAllSubGroupsSelected(false);
    EXPECT_EQ(Describe(g.GetSubGroup(0)), "SO[10,0/3 10,5/3]");
    g.SetAllCurvesSelected(true);  // selecting touches no knot
    EXPECT_EQ(g.GetCurve(0).GetKnot(0)->GetFlags(), top);
  }
}

TEST(Group, CountsOnlyTheTopLevel) {
  Group g;
  FillThreeAndTwo(g);
  Add(g.GetSubGroup(0), {{0, 0}, {1, 1}, {2, 2}});
  SetFlags(g, "AbC|dE");
  g.GetCurve(0).SelectKnot(kav::SelectRemove, 0);
  g.GetCurve(1).SelectAllKnots(true);  // in an unselected curve: not counted
  EXPECT_EQ(g.CountSelectedCurves(), 2);
  EXPECT_EQ(g.CountSelectedSubGroups(), 1);
  EXPECT_EQ(g.CountSelectedKnots(), 1 + 2);
}

TEST(Group, MarqueeSelectsCurvesAndTouchedSubGroups) {
  // Free curves: a segment through the rectangle, a lone knot inside it, a
  // segment far away. Sub-groups: one with a segment through it two levels
  // down, one holding only a lone knot inside it, one far away.
  const FRect rect(0, 0, 10, 10);
  const auto build = [](Group& g) {
    Add(g, {{-5, 5}, {15, 5}});
    Add(g, {{5, 5}});
    Add(g, {{50, 50}, {60, 60}});
    Add(AddGroup(AddGroup(g, false), true), {{5, -5}, {5, 15}});
    Add(AddGroup(g, false), {{5, 5}});
    Add(AddGroup(g, false), {{50, 50}, {60, 60}});
  };
  const struct {
    int command;
    const char* before;
    const char* after;
  } cases[] = {
      {kav::SelectOnly, "abC|Def", "ABc|Def"},  // cleared first, touched selected
      {kav::SelectAdd, "abC|def", "ABC|Def"},
      {kav::SelectToggle, "abc|DEF", "ABc|dEF"},  // touched sub-groups toggle
      {kav::SelectRemove, "abc|DEF", "ABc|dEF"},  // touched curves still become selected
      {kav::SelectEvery, "abc|DEF", "ABc|DEF"},   // sub-groups keep their flag
  };
  for (const auto& c : cases) {
    Group g;
    build(g);
    SetFlags(g, c.before);
    g.SelectInRect(c.command, rect);
    EXPECT_EQ(Flags(g), c.after) << "command " << c.command;
  }
  // Knots of the touched curves follow the command; a sub-group's inner
  // flags are not the marquee's business.
  Group g;
  build(g);
  g.GetCurve(0).SelectAllKnots(false);
  g.GetSubGroup(0).GetSubGroup(0).GetCurve(0).SelectAllKnots(false);
  g.SelectInRect(kav::SelectAdd, FRect(-10, 0, 0, 10));
  EXPECT_EQ(g.GetCurve(0).CountSelectedKnots(), 1);
  EXPECT_EQ(g.GetSubGroup(0).GetSubGroup(0).GetCurve(0).CountSelectedKnots(), 0);
}

TEST(Group, EditingCallsReachTheNamedCurve) {
  Group g;
  Add(g, {{0, 0}, {10, 0}});
  Add(g, {{0, 20}, {30, 20}, {30, 40}});
  EXPECT_EQ(g.GetKnotCount(1), 3);
  EXPECT_EQ(g.AddKnot(FPoint(-10, 20), 0, 1), 0);  // from the first knot: prepends
  EXPECT_EQ(g.InsertKnot(0, 0.5, 1, 1), 2);        // half-way along (0,20)-(30,20)
  EXPECT_EQ(g.GetPoint(kav::PartKnot, 2, 1), FPoint(15, 20));
  g.DeleteKnot(0, 1);
  EXPECT_EQ(g.Canonical(1, 1), kav::IndexSecond);
  g.MoveTo(FPoint(15, 25), kav::PartForward, 1, 1);
  EXPECT_TRUE(g.HasOut(kav::PartForward, 1, 1));
  g.SetOut(false, kav::PartForward, 1, 1);
  EXPECT_FALSE(g.HasOut(kav::PartControls, 1, 1));
  g.PullOut(FPoint(20, 20), true, 1, 1);
  EXPECT_EQ(g.GetPoint(kav::PartBackward, 1, 1), FPoint(10, 20));
  g.SetSmooth(false, 1, 1);
  EXPECT_FALSE(g.GetCurve(1).GetKnot(1)->IsSmooth());
  kav::Knot held;
  g.CopyKnotFrom(held, 1, 1);
  EXPECT_EQ(held.GetForward(), FPoint(20, 20));
  g.CopyKnotTo(held, 0, 0);
  EXPECT_EQ(g.GetPoint(kav::PartBackward, 0, 0), FPoint(10, 20));
  EXPECT_EQ(g.GetCurve(0).GetKnot(0)->GetFlags(), held.GetFlags());
  EXPECT_FALSE(g.IsClosed(1));
  g.SetClosed(true, 1);
  EXPECT_TRUE(g.IsClosed(1));
  EXPECT_EQ(Describe(g), "SO[15,20/13 10,0/3] SC[0,20/3 15,20/13 30,20/3 30,40/3]");

  // A curve index that names no curve fails before anything changes.
  const std::string before = Describe(g);
  kav::Knot k;
  const std::function<void()> calls[] = {
      [&] { g.InsertKnot(0, 0.5, 0, 2); },
      [&] { g.AddKnot(FPoint(1, 1), kav::IndexLast, 2); },
      [&] { g.DeleteKnot(0, kav::IndexNone); },
      [&] { g.GetKnotCount(-1); },
      [&] { g.SelectKnot(kav::SelectOnly, 0, 5); },
      [&] { g.SetSmooth(true, 0, 2); },
      [&] { g.SetOut(true, kav::PartKnot, 0, 2); },
      [&] { g.HasOut(kav::PartKnot, 0, 2); },
      [&] { g.Canonical(0, 2); },
      [&] { g.GetPoint(kav::PartKnot, 0, 2); },
      [&] { g.MoveTo(FPoint(1, 1), kav::PartKnot, 0, 2); },
      [&] { g.PullOut(FPoint(1, 1), true, 0, 2); },
      [&] { g.CopyKnotTo(k, 0, 2); },
      [&] { g.CopyKnotFrom(k, 0, 2); },
      [&] { g.IsClosed(2); },
      [&] { g.SetClosed(false, 2); },
      // ... and so does a knot index that names no knot.
      [&] { g.MoveTo(FPoint(1, 1), kav::PartKnot, 4, 1); },
      [&] { g.GetPoint(kav::PartKnot, kav::IndexNone, 0); },
      [&] { g.CopyKnotTo(k, 2, 0); },
  };
  for (const auto& call : calls) EXPECT_EQ(CodeOf(call), KV_ERROR_INDEX);
  EXPECT_EQ(Describe(g), before);
}

TEST(Group, OffsetsMoveWhatTheyName) {
  const auto build = [](Group& g) {
    Add(g, {{0, 0}, {10, 0}, {20, 0}});
    Add(g, {{0, 10}, {10, 10}}).SetSelected(false);
    Add(AddGroup(g, true), {{0, 20}});
    Add(AddGroup(AddGroup(g, false), true), {{0, 30}});
    g.GetCurve(0).SelectKnot(kav::SelectRemove, 1);
  };
  const FPoint d(1, 2);
  {
    Group g;
    build(g);
    g.OffsetSelectedKnots(d);  // selected knots of selected free curves
    EXPECT_EQ(Describe(g),
              "SO[1,2/3 10,0/2 21,2/3] sO[0,10/2 10,10/2] G{SO[0,20/3]} g{G{SO[0,30/3]}}");
  }
  {
    Group g;
    build(g);
    g.OffsetCurves(FPoint(5, 5), FPoint(4, 3), 0, kav::IndexNone, kav::IndexNone);
    EXPECT_EQ(Describe(g),
              "SO[1,2/3 11,2/2 21,2/3] sO[0,10/2 10,10/2] G{SO[0,20/3]} g{G{SO[0,30/3]}}");
    g.OffsetCurves(FPoint(1, 2), FPoint(0, 0), 1, 0, 1);  // a whole curve, selected or not
    EXPECT_EQ(Describe(g),
              "SO[1,2/3 11,2/2 21,2/3] sO[1,12/2 11,12/2] G{SO[0,20/3]} g{G{SO[0,30/3]}}");
    g.OffsetCurves(FPoint(0, 0), FPoint(1, 2), 2, 1, 0);  // the segment from knot 1
    EXPECT_EQ(Describe(g),
              "SO[1,2/3 10,0/2 20,0/3] sO[1,12/2 11,12/2] G{SO[0,20/3]} g{G{SO[0,30/3]}}");
    g.OffsetCurves(FPoint(9, 9), FPoint(0, 0), 3, 0, 0);  // no such kind
    EXPECT_EQ(CodeOf([&] { g.OffsetCurves(d, FPoint(), 1, 0, 2); }), KV_ERROR_INDEX);
    EXPECT_EQ(Describe(g),
              "SO[1,2/3 10,0/2 20,0/3] sO[1,12/2 11,12/2] G{SO[0,20/3]} g{G{SO[0,30/3]}}");
  }
  {
    Group g;
    build(g);
    g.GetSubGroup(0).GetCurve(0).SetSelected(false);  // inner flags play no part
    g.OffsetSelectedSubGroups(d);
    EXPECT_EQ(Describe(g),
              "SO[0,0/3 10,0/2 20,0/3] sO[0,10/2 10,10/2] G{sO[1,22/2]} g{G{SO[0,30/3]}}");
    g.SetAllSubGroupsSelected(true);
    g.OffsetSelectedSubGroups(d);
    EXPECT_EQ(Describe(g),
              "SO[0,0/3 10,0/2 20,0/3] sO[0,10/2 10,10/2] G{sO[2,24/2]} G{G{SO[1,32/3]}}");
  }
}

TEST(Group, TransformReachesEverythingAtAnyDepth) {
  Group g;
  Add(g, {{1, 2}}).SetSelected(false);
  Add(AddGroup(AddGroup(g, false), false), {{3, 4}});
  g.Transform(kav::Matrix{-1, 0, 10, 0, 2, 1});  // x' = 10 - x, y' = 2y + 1
  EXPECT_EQ(Describe(g), "sO[9,5/2] g{g{SO[7,9/3]}}");
}

TEST(Group, JoinCurvesRemovesCurveBAndAdjustsCurveA) {
  // Four open curves, curve i from (10i, 0) to (10i + 1, 0).
  const struct {
    int knot, curveA, otherKnot, curveB;
    bool merge;
    int expectedKnot, expectedA;
    const char* after;
  } cases[] = {
      // Curve 3's end with curve 1's end: curve 1 is reversed onto the end of
      // curve 3 and removed, so curve A's index becomes 2.
      {kav::IndexLast, 3, kav::IndexLast, 1, false, 2, 2,
       "SO[0,0/3 1,0/3] SO[20,0/3 21,0/3] SO[30,0/3 31,0/3 11,0/3 10,0/3]"},
      {kav::IndexLast, 3, kav::IndexLast, 1, true, 1, 2,
       "SO[0,0/3 1,0/3] SO[20,0/3 21,0/3] SO[30,0/3 11,0/3 10,0/3]"},
      // Curve B after curve A: A keeps its index, special or not.
      {kav::IndexLast, 1, kav::IndexLast, 3, false, 2, 1,
       "SO[0,0/3 1,0/3] SO[10,0/3 11,0/3 31,0/3 30,0/3] SO[20,0/3 21,0/3]"},
      {kav::IndexLast, kav::IndexSecond, kav::IndexLast, kav::IndexLast, false, 2, 1,
       "SO[0,0/3 1,0/3] SO[10,0/3 11,0/3 31,0/3 30,0/3] SO[20,0/3 21,0/3]"},
      // One curve with itself closes it and removes nothing.
      {kav::IndexLast, 2, 0, kav::IndexSecondLast, false, 0, 2,
       "SO[0,0/3 1,0/3] SO[10,0/3 11,0/3] SC[20,0/3 21,0/3] SO[30,0/3 31,0/3]"},
  };
  for (const auto& c : cases) {
    Group g;
    for (int i = 0; i < 4; ++i) Add(g, {{i * 10, 0}, {i * 10 + 1, 0}});
    int knot = c.knot, curveA = c.curveA;
    g.JoinCurves(knot, curveA, c.otherKnot, c.curveB, true, c.merge);
    EXPECT_EQ(knot, c.expectedKnot) << c.curveA << " + " << c.curveB;
    EXPECT_EQ(curveA, c.expectedA) << c.curveA << " + " << c.curveB;
    EXPECT_EQ(Describe(g), c.after) << c.curveA << " + " << c.curveB;
  }
  Group g;
  Add(g, {{0, 0}, {1, 0}});
  int knot = kav::IndexLast, curveA = 0;
  EXPECT_EQ(CodeOf([&] { g.JoinCurves(knot, curveA, 0, 1, true, false); }), KV_ERROR_INDEX);
  EXPECT_EQ(knot, kav::IndexLast);
  EXPECT_EQ(Describe(g), "SO[0,0/3 1,0/3]");
}

TEST(Group, CutCurveAtSplitsAnOpenCurveInTwo) {
  Group g;
  Add(g, {{0, 50}, {9, 50}});
  Add(g, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  AddGroup(g);
  g.CutCurveAt(0.5, 1, 1);  // the middle of the second segment
  // The old curve keeps the part before the cut, deselected; the new one,
  // selected, starts at the shared cut point. Everything else is deselected.
  EXPECT_EQ(Describe(g), "sO[0,50/2 9,50/2] sO[0,0/2 10,0/2 15,0/2] SO[15,0/3 20,0/2 30,0/2] g{}");
}

TEST(Group, CutCurveAtOpensAClosedCurve) {
  Group g;
  Add(g, {{0, 0}, {10, 0}, {10, 10}}, true);
  Add(g, {{0, 50}, {9, 50}});
  g.CutCurveAt(0.5, kav::IndexLast, 0);  // on the closing segment
  EXPECT_EQ(Describe(g), "SO[5,5/2 0,0/2 10,0/2 10,10/2 5,5/3] sO[0,50/2 9,50/2]");
}

TEST(Group, RemoveSegmentCutsTheSegmentAfterAKnot) {
  Group g;
  Add(g, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
  Add(g, {{0, 0}, {10, 0}, {10, 10}}, true);
  g.RemoveSegment(1, 0);  // unlike a cut at a point, both parts stay selected
  EXPECT_EQ(Describe(g), "SO[0,0/2 10,0/2] sC[0,0/2 10,0/2 10,10/2] SO[20,0/2 30,0/2]");
  g.RemoveSegment(0, 1);  // a closed curve opens after the knot, losing no knot
  EXPECT_EQ(Describe(g), "sO[0,0/2 10,0/2] SO[10,0/2 10,10/2 0,0/2] sO[20,0/2 30,0/2]");
}

TEST(Group, CuttingWhereThereIsNoSegmentChangesNothing) {
  Group g;
  Add(g, {{0, 0}, {10, 0}, {20, 0}});
  Add(g, {{0, 10}}, true);
  Add(g, {{0, 20}, {10, 20}}, true);
  AddGroup(g);
  const std::string before = Describe(g);
  const struct {
    int knot, curve;
  } cases[] = {
      {kav::IndexLast, 0},  // the end of an open curve starts no segment
      {2, 0},
      {3, 0},
      {kav::IndexNone, 0},
      {0, 1},  // a closed curve of one knot has none
      {2, 2},
      {0, 3},  // no such curve
      {0, kav::IndexNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf([&] { g.CutCurveAt(0.5, c.knot, c.curve); }), KV_ERROR_INDEX)
        << c.knot << " in " << c.curve;
    EXPECT_EQ(CodeOf([&] { g.RemoveSegment(c.knot, c.curve); }), KV_ERROR_INDEX)
        << c.knot << " in " << c.curve;
  }
  EXPECT_EQ(Describe(g), before);
  g.RemoveSegment(kav::IndexLast, 2);  // the closing segment of a closed curve
  EXPECT_EQ(Describe(g), "sO[0,0/2 10,0/2 20,0/2] sC[0,10/2] SO[0,20/2 10,20/2] g{}");
}

// Curves and sub-groups in every state, nested three levels.
void FillMixed(Group& g) {
  Add(g, {{0, 0}, {10, 0}}).SetSelected(false);
  Curve& closed = Add(g, {{0, 10}, {10, 10}, {10, 20}}, true);
  closed.GetKnot(0)->MoveTo(FPoint(5, 5), kav::PartForward);
  closed.GetKnot(1)->SetFlags(0x80000001);  // any flag word survives a copy
  SubGroup& outer = AddGroup(g, false);
  Add(outer, {{1, 1}});
  Add(AddGroup(outer, true), {{2, 2}, {3, 3}}).SetSelected(false);
  AddGroup(outer, false);
  Add(AddGroup(g, true), {{4, 4}});
}

TEST(Group, CopyFromAppendsCopiesInOrderWithEveryFlag) {
  Group source;
  FillMixed(source);
  const std::string original = Describe(source);
  EXPECT_EQ(original,
            "sO[0,0/2 10,0/2] SC[0,10/7 10,10/2147483649 10,20/3] "
            "g{SO[1,1/3] G{sO[2,2/2 3,3/2]} g{}} G{SO[4,4/3]}");
  Group g;
  Add(g, {{7, 7}});
  AddGroup(g, false);
  g.CopyFrom(source);
  // What was there stays first at each level; the copies follow.
  EXPECT_EQ(Describe(g),
            "SO[7,7/3] sO[0,0/2 10,0/2] SC[0,10/7 10,10/2147483649 10,20/3] g{} "
            "g{SO[1,1/3] G{sO[2,2/2 3,3/2]} g{}} G{SO[4,4/3]}");
  EXPECT_EQ(g.GetCurve(2).GetKnot(0)->GetForward(), FPoint(5, 5));
  EXPECT_EQ(Describe(source), original);
  // Copies, not shared objects.
  g.GetSubGroup(1).GetCurve(0).Offset(FPoint(1, 1));
  EXPECT_EQ(Describe(source), original);
}

TEST(Group, CopyFromItselfOrAnAncestorCopiesTheContentsOnce) {
  Group g;
  Add(g, {{1, 1}});
  SubGroup& sub = AddGroup(g, false);
  Add(sub, {{2, 2}});
  g.CopyFrom(g);
  EXPECT_EQ(Describe(g), "SO[1,1/3] SO[1,1/3] g{SO[2,2/3]} g{SO[2,2/3]}");

  Group h;
  Add(h, {{1, 1}});
  SubGroup& inner = AddGroup(h, false);
  inner.CopyFrom(h);  // inner lies in h: h as it was before the copy
  EXPECT_EQ(Describe(h), "SO[1,1/3] g{SO[1,1/3] g{}}");
}

TEST(SubGroup, CopyFromTakesTheFlagThenTheContents) {
  SubGroup source;
  source.SetSelected(false);
  Add(source, {{1, 2}});
  SubGroup copy;
  Add(copy, {{0, 0}});
  EXPECT_TRUE(copy.IsSelected());
  copy.CopyFrom(source);
  EXPECT_FALSE(copy.IsSelected());
  EXPECT_EQ(Describe(copy), "SO[0,0/3] SO[1,2/3]");
}

TEST(Group, CopyFromOutOfMemoryKeepsWholeCopiesMadeSoFar) {
  Group source;
  FillMixed(source);
  const std::string full = Describe(source);
  std::optional<Group> g;
  bool failed = false;
  const long failures = kavtest::ForEachFailingAllocation(
      [&] {
        Add(g.emplace(), {{7, 7}});
      },
      [&] { failed = kavtest::ThrowsBadAlloc([&] { g->CopyFrom(source); }); },
      [&](long, bool reached) {
        EXPECT_EQ(failed, reached);
        if (!failed) {
          EXPECT_EQ(Describe(*g), "SO[7,7/3] " + full);
          return;
        }
        // What stays is valid, and every curve kept is a whole copy of the
        // source's curve at its place after the curve that was there.
        ASSERT_LE(g->GetCurveCount(), source.GetCurveCount() + 1);
        ASSERT_LE(g->GetSubGroupCount(), source.GetSubGroupCount());
        EXPECT_EQ(DescribeCurve(g->GetCurve(0)), "SO[7,7/3]");
        for (int i = 1; i < g->GetCurveCount(); ++i) {
          EXPECT_EQ(DescribeCurve(g->GetCurve(i)), DescribeCurve(source.GetCurve(i - 1)));
        }
      });
  EXPECT_GE(failures, 10);
}

struct BoundsCase {
  const char* name;
  kav::FindFlags flags;
  bool subGroupSelected;
  bool expectSubGroup;  // the sub-group's tight bounds are part of the answer
  bool expectCurve;     // the free curve's bounds (of flags) are
};

// A path holding one sub-group (one curve in it, one level down) and one
// selected free curve.
TEST(Group, BoundsUnderFindFlags) {
  const BoundsCase cases[] = {
      // Sub-groups whole, whether selected or not, under 0x60.
      {"0x60 selected", kav::FindCurve | kav::FindGroup, true, true, true},
      {"0x60 unselected", kav::FindCurve | kav::FindGroup, false, true, true},
      // With FindSelected only a selected sub-group takes part.
      {"0xE0 selected", 0xE0, true, true, true},
      {"0xE0 unselected", 0xE0, false, false, true},
      {"0x160 unselected", 0x160, false, true, false},
      {"0x40", kav::FindGroup, false, true, false},
      {"0x20", kav::FindCurve, true, false, true},
      {"both filters", 0x1E0, true, false, false},
      {"no kind", kav::FindSelected, true, false, false},
  };
  const double resolution = 0.25;
  for (const BoundsCase& c : cases) {
    Group g;
    Curve& free = Add(g, {{100, 100}, {140, 130}});
    free.GetKnot(0)->MoveTo(FPoint(150, 90), kav::PartForward);
    SubGroup& sub = AddGroup(AddGroup(g, c.subGroupSelected), true);
    Curve& inner = Add(sub, {{0, 0}, {20, 0}, {20, 30}});
    inner.GetKnot(0)->MoveTo(FPoint(-10, -10), kav::PartForward);
    inner.SetSelected(false);  // inner flags play no part
    inner.SelectAllKnots(false);

    FRect expected;
    if (c.expectCurve) expected.Union(free.GetBounds(c.flags, resolution));
    if (c.expectSubGroup) expected.Union(inner.GetBounds(kav::FindCurve, resolution));
    const FRect got = g.GetBounds(c.flags, resolution);
    EXPECT_EQ(got, expected) << c.name;
    if (c.expectSubGroup) {
      EXPECT_LT(got.left, 0) << c.name;  // the curve bulges left of 0
    }
  }
}

TEST(Group, KnotBoundsFilterCurvesByTheirOwnFlagFirst) {
  Group g;
  Curve& selected = Add(g, {{0, 0}, {10, 0}});
  selected.SelectKnot(kav::SelectRemove, 1);
  Curve& unselected = Add(g, {{50, 50}, {60, 60}});
  unselected.SetSelected(false);
  const Curve& grouped = Add(AddGroup(g, false), {{-100, -100}, {-90, -80}});

  const struct {
    kav::FindFlags flags;
    FRect expected;  // knot boxes: anchor to anchor + 1
  } cases[] = {
      {kav::FindKnots, FRect(0, 0, 61, 61)},
      {kav::FindKnots | kav::FindSelected,
       FRect(0, 0, 1, 1)},  // the selected knot of the selected curve
      // FindUnselected skips the selected curve whole, its unselected knot as well.
      {kav::FindKnots | kav::FindUnselected, FRect(50, 50, 61, 61)},
      {kav::FindEnds, FRect(0, 0, 61, 61)},
  };
  for (const auto& c : cases) {
    const FRect got = g.GetBounds(c.flags, 1.0);
    EXPECT_EQ(got, c.expected) << std::hex << c.flags << ": " << got.left << "," << got.top << ","
                               << got.right << "," << got.bottom;
  }
  // The unselected sub-group joins with its tight bounds.
  FRect expected(50, 50, 61, 61);
  expected.Union(grouped.GetBounds(kav::FindCurve, 1.0));
  EXPECT_EQ(g.GetBounds(kav::FindAll | kav::FindUnselected, 1.0), expected);
  EXPECT_EQ(expected.left, -100);
}

TEST(Group, BoundsOfNothingAreAllZero) {
  Group g;
  EXPECT_EQ(g.GetBounds(kav::FindAll, 1.0), FRect());
  g.AddCurve(kav::IndexAppend);
  AddGroup(g);
  EXPECT_EQ(g.GetBounds(kav::FindAll, 1.0), FRect());
}

}  // namespace

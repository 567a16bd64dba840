// The curve's write and read walks: which runs a flags word writes, and what
// a reader's knots and end join make of a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "base/config.h"
#include "model/curve.h"
#include "model/path_to.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::Knot;

// Each run as the x of its anchors, and whether it was begun closed.
struct Stroke {
  std::vector<double> xs;
  bool closed;
  // EXPECT_EQ on the vectors of runs needs this comparison. The x values are compared exactly,
  // which works because the anchors sit on whole numbers that a double holds without rounding.
  friend bool operator==(const Stroke& a, const Stroke& b) {
    return a.xs == b.xs && a.closed == b.closed;
  }
};
std::ostream& operator<<(std::ostream& os, const Stroke& r) {
  os << (r.closed ? "closed[" : "open[");
  for (double x : r.xs) os << x << ' ';
  return os << ']';
}

// Checks the order of the calls while it records: a run must end before the next begins, and knots
// may come only in between. inRun is left for the test to read, since an end that never comes can
// only be seen after the walk.
struct RunRecorder : kav::PathTo {
  std::vector<Stroke> runs;
  bool inRun = false;
  void BeginCurve(bool, bool closed) override {
    EXPECT_FALSE(inRun);
    runs.push_back({{}, closed});
    inRun = true;
  }
  void EndCurve() override {
    EXPECT_TRUE(inRun);
    inRun = false;
  }
  void WriteKnot(const FPoint&, const FPoint& anchor, const FPoint&, unsigned) override {
    EXPECT_TRUE(inRun);
    runs.back().xs.push_back(anchor.x);
  }
};

// Knots at x = 0, 1, 2, ...; unselected where the mask has a 0.
std::unique_ptr<Curve> Make(const char* selection, bool closed, bool curveSelected = true) {
  std::unique_ptr<Curve> c(new Curve);
  for (int i = 0; selection[i]; ++i) {
    c->AddKnot(FPoint(double(i), 0.0), kav::IndexAppend);
    c->GetKnot(i)->SetSelected(selection[i] == '1');
  }
  c->SetClosed(closed);
  // Set after the knots' bits, and only the curve's own flag.
  if (!curveSelected) {
    // The setting is global, so it is off only while the curve's flag is cleared and is switched
    // back on at once. With it off the knots keep the bits given by the mask.
    kav::SetConfigBool(kav::ConfigDeselectKnots, false);
    c->SetSelected(false);
    kav::SetConfigBool(kav::ConfigDeselectKnots, true);
  }
  return c;
}

TEST(CurveWrite, RunsFollowTheFlags) {
  using kav::FindCurve;
  using kav::FindSelected;
  using kav::FindUnselected;
  const kav::FindFlags knots = kav::FindKnots;
  // With knot bits in flags the filter judges knot by knot, and a run ends where one is dropped;
  // with FindCurve it asks the curve's own flag, so "000" in a selected curve is written whole. In
  // the closed "1011" knot 1 drops out, and the walk starts behind it: 2, 3, then round to 0.
  // Starting at knot 0 would have split that one run into {0} and {2, 3}. A run is begun closed
  // only when no knot was dropped from a closed curve.
  const struct {
    const char* what;
    const char* selection;
    bool closed, curveSelected;
    kav::FindFlags flags;
    std::vector<Stroke> runs;
  } cases[] = {
      {"everything", "1010", true, true, kav::FindAll, {{{0, 1, 2, 3}, true}}},
      {"closed, all selected", "1111", true, true, knots | FindSelected, {{{0, 1, 2, 3}, true}}},
      {"closed, one dropped: starts after it, wraps",
       "1011",
       true,
       true,
       knots | FindSelected,
       {{{2, 3, 0}, false}}},
      {"closed, two dropped", "0110", true, true, knots | FindSelected, {{{1, 2}, false}}},
      {"open, middle dropped",
       "101",
       false,
       true,
       knots | FindSelected,
       {{{0}, false}, {{2}, false}}},
      {"open, only the middle unselected",
       "101",
       false,
       true,
       knots | FindUnselected,
       {{{1}, false}}},
      {"unselected curve: no knot counts as selected",
       "111",
       false,
       false,
       knots | FindSelected,
       {}},
      {"unselected curve, unselected filter",
       "111",
       true,
       false,
       knots | FindUnselected,
       {{{0, 1, 2}, true}}},
      {"whole curve kept by its flag",
       "000",
       true,
       true,
       FindCurve | FindSelected,
       {{{0, 1, 2}, true}}},
      {"whole curve left out", "111", true, false, FindCurve | FindSelected, {}},
      {"whole curve, unselected filter", "111", false, true, FindCurve | FindUnselected, {}},
      {"no knots", "", true, true, kav::FindAll, {}},
  };
  for (const auto& c : cases) {
    RunRecorder recorder;
    Make(c.selection, c.closed, c.curveSelected)->Write(recorder, c.flags);
    EXPECT_FALSE(recorder.inRun) << c.what;
    EXPECT_EQ(recorder.runs, c.runs) << c.what;
  }
}

// Delivers a scripted curve.
struct ScriptedCurve : kav::ToPath {
  struct K {  // backward, anchor and forward as x, y pairs
    double bx, by, ax, ay, fx, fy;
    unsigned flags;
  };
  std::deque<K> knots;
  bool selected = true, closed = false, joinEnds = false;
  bool AtKnot() override { return !knots.empty(); }
  void ReadKnot(FPoint& b, FPoint& a, FPoint& f, unsigned& flags) override {
    const K& k = knots.front();
    b = FPoint(k.bx, k.by);
    a = FPoint(k.ax, k.ay);
    f = FPoint(k.fx, k.fy);
    flags = k.flags;
    // Taking the knot off the front is what ends the reading: AtKnot turns false once the deque is
    // empty.
    knots.pop_front();
  }
  void EndCurve(bool& s, bool& c, bool& j) override {
    s = selected;
    c = closed;
    j = joinEnds;
  }
};

TEST(CurveRead, TakesKnotsAndFlagsAsDelivered) {
  ScriptedCurve in;
  // Bit 0x40 rides along with the named flags and has to come back unchanged in the check of the
  // whole word below.
  in.knots = {{1, 2, 3, 4, 6, 8, Knot::Selected | Knot::ForwardOut | Knot::BackwardOut | 0x40},
              {9, 9, 9, 9, 9, 9, 0}};
  in.selected = false;
  in.closed = true;
  Curve c;
  c.Read(in);
  ASSERT_EQ(c.GetKnotCount(), 2);
  EXPECT_FALSE(c.IsSelected());
  EXPECT_TRUE(c.IsClosed());
  const Knot& k = *c.GetKnot(0);
  EXPECT_EQ(k.GetBackward(), FPoint(1, 2));
  EXPECT_EQ(k.GetAnchor(), FPoint(3, 4));
  EXPECT_EQ(k.GetForward(), FPoint(6, 8));
  EXPECT_EQ(k.GetFlags(), Knot::Selected | Knot::ForwardOut | Knot::BackwardOut | 0x40u);
  // The reader delivers points and no lengths, so they have to be worked out from the points: from
  // (3, 4) to (6, 8) is 3 in x and 4 in y, which makes exactly 5.
  EXPECT_EQ(k.GetForwardLength(), 5.0);
  EXPECT_EQ(k.GetBackwardLength(), std::hypot(2.0, 2.0));
}

TEST(CurveRead, JoinsARepeatedFirstAnchorIntoTheFirstKnot) {
  const unsigned out = Knot::Smooth | Knot::BackwardOut;
  // A last anchor equal to the first is folded into the first knot, which takes over the last
  // knot's backward point and its BackwardOut and Smooth bits but keeps its own ForwardOut. In the
  // second case the last knot has Smooth without BackwardOut, and the first ends with neither. The
  // third shows that equality is exact: 1e-12 apart is enough to keep both knots.
  const struct {
    const char* what;
    std::deque<ScriptedCurve::K> knots;
    int count;
    FPoint firstBackward;
    unsigned firstFlags;
  } cases[] = {
      {"repeated anchor with a backward direction",
       {{0, 0, 0, 0, 2, 0, Knot::ForwardOut}, {5, 5, 10, 0, 10, 0, 0}, {-1, 1, 0, 0, 0, 0, out}},
       2,
       FPoint(-1, 1),
       Knot::ForwardOut | out},
      {"repeated anchor without one: the first knot's backward is retracted",
       {{-3, 0, 0, 0, 0, 0, Knot::BackwardOut | Knot::Smooth},
        {5, 5, 10, 0, 10, 0, 0},
        {0, 0, 0, 0, 0, 0, Knot::Smooth}},
       2,
       FPoint(0, 0),
       0},
      {"anchors differ: nothing joined",
       {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1e-12, 0, 0, out}},
       2,
       FPoint(0, 0),
       0},
      {"two equal anchors leave one knot",
       {{0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, out}},
       1,
       FPoint(1, 1),
       out},
  };
  for (const auto& c : cases) {
    ScriptedCurve in;
    in.knots = c.knots;
    in.joinEnds = true;
    in.closed = true;
    Curve curve;
    curve.Read(in);
    ASSERT_EQ(curve.GetKnotCount(), c.count) << c.what;
    EXPECT_EQ(curve.GetKnot(0)->GetBackward(), c.firstBackward) << c.what;
    EXPECT_EQ(curve.GetKnot(0)->GetFlags(), c.firstFlags) << c.what;
    EXPECT_EQ(curve.IsClosed(), c.count > 1) << c.what;  // one knot cannot stay closed
  }
}

}  // namespace

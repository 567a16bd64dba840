/*
 * Exercises kav::Curve on its own: index naming, adding and deleting knots, selection, offsets,
 * reversal, joining, copying, splitting and behaviour when memory runs out. Most tests walk a
 * table of cases and build fresh curves for each row, with Line for plain knots or Curved for
 * knots with direction points. Xs, Fields, Segments and Describe then turn a curve into values
 * that can be compared, and CurveHolds is checked after many of the edits. ConfigDeselectKnots is
 * state shared between tests, so each test that switches it off leaves it on again at the end; the
 * copying test needs it on.
 */
#include "model/curve.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"
#include "model/model_checks.h"
#include "support/alloc_failure.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::FRect;
using kav::IndexLast;
using kav::IndexNone;
using kav::Knot;
using kavtest::AddAnchors;
using kavtest::Anchors;
using kavtest::CurveHolds;
using kavtest::Describe;
using kavtest::ExpectAtomicUnderMemoryFailure;

constexpr std::uint32_t kSel = Knot::Selected, kSmooth = Knot::Smooth, kFwd = Knot::ForwardOut,
                        kBwd = Knot::BackwardOut;

// n knots at (0, 0), (1, 0), …
void Line(Curve& c, int n) {
  // Each anchor's x equals the knot's index at creation, so a later list of x values shows
  // directly which knots moved, stayed or went.
  for (int i = 0; i < n; ++i) c.AddKnot(FPoint(i, 0), kav::IndexAppend);
}

// Every field of a knot: its points, flags and lengths.
std::vector<double> Fields(const Knot& k) {
  // Casting the flags to double puts all nine values in one vector, so a single comparison covers
  // the whole knot.
  return {k.GetAnchor().x,      k.GetAnchor().y,      k.GetForward().x,
          k.GetForward().y,     k.GetBackward().x,    k.GetBackward().y,
          double(k.GetFlags()), k.GetForwardLength(), k.GetBackwardLength()};
}

std::vector<double> Xs(const Curve& c) {
  std::vector<double> v;
  for (const FPoint& p : Anchors(c)) v.push_back(p.x);
  return v;
}

// Runs f and returns the code of the kav::Exception it throws, or KV_OK if it returns normally, so
// a call that wrongly succeeds fails the comparison with KV_ERROR_INDEX. Other exception types are
// not caught here and reach the test framework.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return KV_OK;
}

TEST(Curve, StartsSelectedOpenAndEmpty) {
  // The curve is const, so these queries must stay callable without write access. Looking up a
  // knot in an empty curve gives null instead of throwing.
  const Curve c;
  EXPECT_TRUE(c.IsSelected());
  EXPECT_FALSE(c.IsClosed());
  EXPECT_EQ(c.GetKnotCount(), 0);
  EXPECT_EQ(c.GetKnot(0), nullptr);
  EXPECT_EQ(c.GetKnot(IndexLast), nullptr);
}

// Canonical gives each position one form, and the rows fix which name wins when several fit. In a
// curve of three, position 1 is both second and second last, and IndexSecond is expected. Position
// 2 of five has no special name and stays 2, while a position past the end, such as 7 of four,
// becomes IndexNone.
TEST(Curve, CanonicalForms) {
  const struct {
    int count, index, expected;
  } cases[] = {
      {1, 0, kav::IndexOnly},
      {1, IndexLast, kav::IndexOnly},
      {1, 1, IndexNone},
      {1, kav::IndexSecond, IndexNone},
      {1, kav::IndexSecondLast, IndexNone},
      {2, 0, 0},
      {2, 1, IndexLast},  // the last is tested before the second
      {3, 1, kav::IndexSecond},
      {3, 2, IndexLast},
      {4, 2, kav::IndexSecondLast},
      {4, 0, 0},
      {4, 7, IndexNone},
      {5, 2, 2},
      {5, IndexLast, IndexLast},
      {5, kav::IndexAppend, kav::IndexAppend},  // insertion positions pass through
      {5, kav::IndexPrepend, kav::IndexPrepend},
      {0, 0, IndexNone},
      {0, IndexLast, IndexLast},  // how an empty curve is started
      {3, -1, IndexNone},         // not a position at all
  };
  for (const auto& c : cases) {
    Curve curve;
    Line(curve, c.count);
    EXPECT_EQ(curve.Canonical(c.index), c.expected) << c.index << " of " << c.count;
  }
}

// Neighbours are expected as plain numbers, so the knot before 2 is 1 and not IndexSecond. The
// exception is stepping back from knot 0 of a closed curve, which gives IndexLast. Open ends give
// IndexNone.
TEST(Curve, Neighbours) {
  const struct {
    int count;
    bool closed;
    int index, next, prev;
  } cases[] = {
      {3, false, 0, 1, IndexNone},
      {3, false, 2, IndexNone, 1},
      {3, false, IndexLast, IndexNone, 1},
      {3, true, IndexLast, 0, 1},
      {3, true, 0, 1, IndexLast},
      {3, false, kav::IndexSecond, 2, 0},
      {3, false, IndexNone, IndexNone, IndexNone},
      {1, false, kav::IndexOnly, IndexNone, IndexNone},
  };
  for (const auto& c : cases) {
    Curve curve;
    Line(curve, c.count);
    curve.SetClosed(c.closed);
    EXPECT_EQ(curve.NextIndex(c.index), c.next) << c.index;
    EXPECT_EQ(curve.PrevIndex(c.index), c.prev) << c.index;
    // The pointer lookups must agree with the index lookups, including the rows where the
    // neighbour is IndexNone and GetKnot is asked for that.
    EXPECT_EQ(curve.GetNextKnot(c.index), curve.GetKnot(c.next));
    EXPECT_EQ(curve.GetPrevKnot(c.index), curve.GetKnot(c.prev));
  }
}

// The index names the knot to extend from, and the result is the position of the new knot in the
// grown curve. Extending from knot 1 of four inserts behind it and returns 2; extending from the
// first of several knots inserts before it and returns 0.
TEST(Curve, AddKnotPositions) {
  const struct {
    int count, index, position;
  } cases[] = {
      {2, 0, 0},  // extending from the first knot prepends
      {2, IndexLast, 2},
      {2, 1, 2},  // 1 is the last of two
      {2, kav::IndexAppend, 2},
      {2, kav::IndexPrepend, 0},
      {0, IndexLast, 0},
      {0, kav::IndexAppend, 0},
      {1, 0, 1},  // a lone knot is extended after it
      {1, kav::IndexOnly, 1},
      {4, 1, 2},
      {4, 2, 3},
      {4, kav::IndexSecond, 2},
      {4, kav::IndexSecondLast, 3},
  };
  for (const auto& c : cases) {
    Curve curve;
    Line(curve, c.count);
    EXPECT_EQ(curve.AddKnot({7.5, 3.0}, c.index), c.position) << c.index << " of " << c.count;
    // This must stop the test, because the next line dereferences the knot at the expected
    // position.
    ASSERT_EQ(curve.GetKnotCount(), c.count + 1);
    const Knot& k = *curve.GetKnot(c.position);
    EXPECT_EQ(k.GetAnchor(), FPoint(7.5, 3.0));
    // A new knot starts with both direction points on its anchor.
    EXPECT_EQ(k.GetForward(), FPoint(7.5, 3.0));
    EXPECT_EQ(k.GetBackward(), FPoint(7.5, 3.0));
    EXPECT_EQ(k.GetFlags(), 3u);
    EXPECT_TRUE(CurveHolds(curve));
  }
  // The value 3 is tried on three knots, where it is one past the last; the others are tried on an
  // empty curve. There even 0 names no knot, although IndexLast and IndexAppend are accepted
  // above. A refused call must leave the curve as it was.
  for (int bad : {0, 3, int(IndexNone), int(kav::IndexSecond)}) {
    Curve curve;
    Line(curve, bad == 3 ? 3 : 0);
    const std::string before = Describe(curve);
    EXPECT_EQ(ErrorOf([&] { curve.AddKnot({1, 1}, bad); }), KV_ERROR_INDEX) << bad;
    EXPECT_EQ(Describe(curve), before);
  }
}

TEST(Curve, DeletingTheSecondLastKnotOpensTheCurve) {
  Curve c;
  Line(c, 2);
  c.SetClosed(true);
  // One knot has no segment to close with, so going from two knots to one must also clear the
  // closed flag. The curve of three below keeps two knots and stays closed.
  c.DeleteKnot(IndexLast);
  EXPECT_EQ(c.GetKnotCount(), 1);
  EXPECT_FALSE(c.IsClosed());
  Curve three;
  Line(three, 3);
  three.SetClosed(true);
  three.DeleteKnot(kav::IndexSecond);
  EXPECT_EQ(Xs(three), (std::vector<double>{0, 2}));
  EXPECT_TRUE(three.IsClosed());
  EXPECT_EQ(ErrorOf([&] { three.DeleteKnot(5); }), KV_ERROR_INDEX);
  EXPECT_EQ(three.GetKnotCount(), 2);
  // Position 0 is valid both times, since the remaining knot moves up to it. Deleting the last
  // remaining knot is allowed and leaves an empty curve.
  three.DeleteKnot(0);
  three.DeleteKnot(0);
  EXPECT_EQ(three.GetKnotCount(), 0);  // the group decides whether to remove it
}

// Which knots are selected after a command on knot 1 of three, knots 0 and
// 2 selected before, in an unselected curve.
TEST(Curve, SelectKnotCommands) {
  const struct {
    int command, index;
    std::array<bool, 3> after;
  } cases[] = {
      {kav::SelectOnly, 1, {false, true, false}},
      {kav::SelectAdd, 1, {true, true, true}},
      {kav::SelectToggle, 1, {true, true, true}},
      {kav::SelectToggle, 2, {true, false, false}},
      {kav::SelectRemove, 0, {false, false, true}},
      {kav::SelectEvery, IndexNone, {true, true, true}},
      {kav::SelectNothing, 1, {false, false, false}},
      {kav::SelectAdd, IndexNone, {true, false, true}},
      {kav::SelectToggle, 9, {true, false, true}},  // names no knot
      // No knot to select: what remains of SelectOnly is the clearing.
      {kav::SelectOnly, IndexNone, {false, false, false}},
      {17, 1, {true, false, true}},  // not a command
  };
  for (const auto& c : cases) {
    // The setting has to be off while the curve is deselected below, or the knots would lose their
    // flags with it and the starting pattern of true, false, true could not be built. It is on
    // again before the command runs.
    kav::SetConfigBool(kav::ConfigDeselectKnots, false);
    Curve curve;
    Line(curve, 3);
    curve.SelectAllKnots(true);
    curve.GetKnot(1)->SetSelected(false);
    curve.SetSelected(false);
    kav::SetConfigBool(kav::ConfigDeselectKnots, true);
    // The command works on the flags the knots kept while the curve was unselected: toggling knot
    // 1 adds it to 0 and 2, and toggling knot 2 leaves 0 alone.
    curve.SelectKnot(c.command, c.index);
    // The curve ends up selected after every row, even for SelectNothing, for an index that names
    // no knot and for the unknown command 17.
    EXPECT_TRUE(curve.IsSelected()) << c.command;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(curve.GetKnot(i)->IsSelected(), c.after[i]) << c.command << " " << c.index;
      EXPECT_EQ(curve.IsKnotSelected(i), c.after[i]);
    }
  }
}

TEST(Curve, DeselectingTheCurveFollowsTheConfiguration) {
  for (bool deselectKnots : {true, false}) {
    kav::SetConfigBool(kav::ConfigDeselectKnots, deselectKnots);
    Curve c;
    Line(c, 3);
    c.SetSelected(false);
    EXPECT_FALSE(c.IsKnotSelected(0));  // the curve's flag decides for outside eyes
    // CountSelectedKnots looks at the knots' own flags, whatever the curve's flag says. With the
    // setting off, all three remain counted although IsKnotSelected has just answered false.
    EXPECT_EQ(c.CountSelectedKnots(), deselectKnots ? 0 : 3);
    c.SetSelected(true);
    // Selecting the curve again does not touch the knots: flags that were cleared stay cleared,
    // and flags that were kept count again.
    EXPECT_EQ(c.CountSelectedKnots(), deselectKnots ? 0 : 3);
  }
  kav::SetConfigBool(kav::ConfigDeselectKnots, true);
}

TEST(Curve, Offsets) {
  Curve c;
  Line(c, 3);
  c.GetKnot(1)->SetSelected(false);
  c.OffsetSelected({0, 1});
  EXPECT_EQ(Anchors(c), (std::vector<FPoint>{{0, 1}, {1, 0}, {2, 1}}));
  // A segment is named by its starting knot, so index 1 moves knots 1 and 2 and leaves 0.
  // Selection plays no part: knot 1 is unselected and still goes from (1, 0) to (2, 0).
  c.OffsetSegment({1, 0}, 1);
  EXPECT_EQ(Anchors(c), (std::vector<FPoint>{{0, 1}, {2, 0}, {3, 1}}));
  c.SetClosed(true);
  c.OffsetSegment({0, 2}, IndexLast);  // the closing segment: last and first
  EXPECT_EQ(Anchors(c), (std::vector<FPoint>{{0, 3}, {2, 0}, {3, 3}}));
  c.Offset({-1, -1});
  EXPECT_EQ(Anchors(c), (std::vector<FPoint>{{-1, 2}, {1, -1}, {2, 2}}));
  // With the setting off, knots 0 and 2 keep their selected flags when the curve is deselected.
  // That OffsetSelected then moves nothing is due to the curve's flag and not to a lack of
  // selected knots.
  kav::SetConfigBool(kav::ConfigDeselectKnots, false);
  c.SetSelected(false);
  kav::SetConfigBool(kav::ConfigDeselectKnots, true);
  c.OffsetSelected({5, 5});  // an unselected curve moves nothing
  EXPECT_EQ(Anchors(c), (std::vector<FPoint>{{-1, 2}, {1, -1}, {2, 2}}));
  EXPECT_TRUE(CurveHolds(c));
}

// Three knots with direction points out on both sides, distinct everywhere.
void Curved(Curve& c, double x0) {
  for (int i = 0; i < 3; ++i) {
    const double x = x0 + 10 * i;
    // The second and third pairs are offsets from the anchor. For x0 = 0 and i = 2 the anchor is
    // (20, 0), the forward point (22, 3) and the backward point (17, -4). The flags leave out
    // kSel, so these knots start unselected.
    kavtest::AddKnots(c, {{{x, 0.0}, {2, 1 + i}, {-3, -2 - i}, kSmooth | kFwd | kBwd}});
  }
}

TEST(Curve, ReverseTwiceGivesTheSameCurve) {
  Curve c;
  Curved(c, 0);
  // Gives the middle knot different states on its two sides, so the reversal is also tried on a
  // knot that is not symmetric.
  c.GetKnot(1)->SetOut(false, kav::PartForward);
  c.SetClosed(true);
  const std::string before = Describe(c);
  c.Reverse();
  EXPECT_NE(Describe(c), before);
  EXPECT_EQ(c.GetKnot(0)->GetAnchor(), FPoint(20, 0));
  // Reversal exchanges the direction points of each knot: the old last knot now comes first, and
  // its backward point (20 - 3, 0 - 4) has become the forward one.
  EXPECT_EQ(c.GetKnot(0)->GetForward(), FPoint(17, -4));
  EXPECT_TRUE(c.IsClosed());
  EXPECT_TRUE(CurveHolds(c));
  c.Reverse();
  EXPECT_EQ(Describe(c), before);
}

using Segment = std::array<FPoint, 4>;

// The control points of every segment, as drawn.
std::vector<Segment> Segments(const Curve& c) {
  std::vector<Segment> v;
  // In a closed curve the last segment starts at the last knot, and GetNextKnot wraps round to
  // knot 0 for its end. A lone knot has no segments, which gives an empty list.
  for (int i = 0; i < c.GetSegmentCount(); ++i) {
    const Knot& a = *c.GetKnot(i);
    const Knot& b = *c.GetNextKnot(i);
    v.push_back({a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()});
  }
  return v;
}

// Every segment of part is drawn in whole, in either direction.
bool DrawsAll(const Curve& whole, const std::vector<Segment>& part) {
  const std::vector<Segment> all = Segments(whole);
  for (const Segment& s : part) {
    // The same segment walked backwards has its four control points in the opposite order, so a
    // curve whose knots were reversed while joining still matches.
    const Segment r = {s[3], s[2], s[1], s[0]};
    bool found = false;
    for (const Segment& t : all) found = found || t == s || t == r;
    if (!found) return false;
  }
  return true;
}

// This curve: anchors x = 0, 10, 20; the other: x = 100, 110, 120 (or one
// knot at 100). The joining ends meet in the order of the result.
TEST(Curve, JoinsEveryPairingOfEnds) {
  const struct {
    const char* name;
    int index, otherIndex;
    bool atEnd, merge;
    int otherCount;
    std::vector<double> xs;
    int result;
  } cases[] = {
      {"last to first", IndexLast, 0, true, false, 3, {0, 10, 20, 100, 110, 120}, 3},
      {"last to last", IndexLast, IndexLast, true, false, 3, {0, 10, 20, 120, 110, 100}, 3},
      {"first to last", 0, IndexLast, false, false, 3, {100, 110, 120, 0, 10, 20}, 2},
      {"first to first", 0, 0, false, false, 3, {120, 110, 100, 0, 10, 20}, 2},
      {"last to a lone knot", IndexLast, kav::IndexOnly, true, false, 1, {0, 10, 20, 100}, 3},
      {"first to a lone knot", 0, kav::IndexOnly, false, false, 1, {100, 0, 10, 20}, 0},
      // Merging: this curve's end knot takes the other's joining knot.
      {"merge last to first", IndexLast, 0, true, true, 3, {0, 10, 100, 110, 120}, 2},
      {"merge last to last", IndexLast, IndexLast, true, true, 3, {0, 10, 120, 110, 100}, 2},
      {"merge first to last", 0, IndexLast, false, true, 3, {100, 110, 120, 10, 20}, 2},
      {"merge first to first", 0, 0, false, true, 3, {120, 110, 100, 10, 20}, 2},
      {"merge last to a lone knot",
       IndexLast,
       kav::IndexOnly,
       true,
       true,
       1,
       {0, 10, 100},
       IndexLast},
      {"merge first to a lone knot", 0, kav::IndexOnly, false, true, 1, {100, 10, 20}, 0},
  };
  for (const auto& c : cases) {
    Curve a, b;
    Curved(a, 0);
    if (c.otherCount == 3) {
      Curved(b, 100);
    } else {
      kavtest::AddKnots(b, {{{100, 0}, {1, 1}, {-1, -1}, kFwd | kBwd | 0x40}});
    }
    b.SetSelected(false);
    const std::vector<Segment> segmentsA = Segments(a), segmentsB = Segments(b);
    // The result is the position in the joined curve of the other curve's joining knot. For "first
    // to last" the anchors become 100, 110, 120, 0, 10, 20 and the result is 2, where 120 stands.
    // Joining two like ends requires the other curve's knots in reverse, as in 120, 110, 100 for
    // "last to last".
    EXPECT_EQ(a.Join(c.index, c.otherIndex, c.atEnd, b, c.merge), c.result) << c.name;
    EXPECT_EQ(Xs(a), c.xs) << c.name;
    EXPECT_EQ(b.GetKnotCount(), 0) << c.name;
    EXPECT_FALSE(a.IsClosed()) << c.name;
    EXPECT_TRUE(a.IsSelected()) << c.name;
    EXPECT_TRUE(CurveHolds(a)) << c.name;
    EXPECT_TRUE(DrawsAll(a, segmentsB)) << c.name << ": the other curve's shape";
    // A plain join keeps both shapes and adds one connecting segment, so 2 + 2 segments become 5.
    // A merge replaces this curve's end knot, which changes the segment touching it; therefore
    // only the other curve's shape is checked there, and 2 + 2 stays 4.
    if (!c.merge) {
      EXPECT_TRUE(DrawsAll(a, segmentsA)) << c.name;
      EXPECT_EQ(Segments(a).size(), segmentsA.size() + segmentsB.size() + 1) << c.name;
    } else {
      // The merged knot is a copy of the other's joining knot, flags and all.
      const Knot* merged = a.GetKnot(c.result);
      ASSERT_NE(merged, nullptr);
      // This curve's own anchors lie at 20 or below, so an x of at least 100 proves that the knot
      // came from the other curve.
      EXPECT_GE(merged->GetAnchor().x, 100) << c.name;
      EXPECT_EQ(merged->GetFlags() & kSel, 0u) << c.name;
      EXPECT_EQ(Segments(a).size(), segmentsA.size() + segmentsB.size()) << c.name;
    }
  }
}

TEST(Curve, JoiningACurveToItselfClosesIt) {
  const struct {
    const char* name;
    int count, index, otherIndex;
    bool atEnd, merge;
    std::vector<double> xs;
    bool closed;
    int result;
  } cases[] = {
      {"last to first", 3, IndexLast, 0, true, false, {0, 1, 2}, true, 0},
      {"first to last", 3, 0, IndexLast, false, false, {0, 1, 2}, true, IndexLast},
      // The last knot takes the first one's place and the first goes.
      {"merge last to first", 3, IndexLast, 0, true, true, {1, 0}, true, IndexLast},
      {"merge first to last", 3, 0, IndexLast, false, true, {2, 1}, true, 0},
      {"merge two into one", 2, IndexLast, 0, true, true, {0}, false, IndexLast},
      {"a lone knot", 1, kav::IndexOnly, kav::IndexOnly, true, false, {0}, false, kav::IndexOnly},
      // Merging a knot with itself would delete it: nothing happens.
      {"a lone knot merged",
       1,
       kav::IndexOnly,
       kav::IndexOnly,
       true,
       true,
       {0},
       false,
       kav::IndexOnly},
  };
  for (const auto& c : cases) {
    Curve curve;
    Line(curve, c.count);
    // The same object is passed as both curves, so Join must recognise this and not empty its
    // argument as it does for a separate curve. The result again locates the knot named by
    // otherIndex: merging last to first leaves 1, 0 with old knot 0 at IndexLast. Merging two
    // knots leaves one, which cannot be closed.
    EXPECT_EQ(curve.Join(c.index, c.otherIndex, c.atEnd, curve, c.merge), c.result) << c.name;
    EXPECT_EQ(Xs(curve), c.xs) << c.name;
    EXPECT_EQ(curve.IsClosed(), c.closed) << c.name;
    EXPECT_TRUE(CurveHolds(curve)) << c.name;
  }
}

TEST(Curve, JoinRefusesEndsThatNameNoKnot) {
  Curve a, b;
  Line(a, 2);
  Line(b, 2);
  const std::string before = Describe(b);
  // The first call has a bad index for the other curve and the second a bad one for this curve.
  // Both must be refused before any knot leaves b.
  EXPECT_EQ(ErrorOf([&] { a.Join(IndexLast, 5, true, b, false); }), KV_ERROR_INDEX);
  EXPECT_EQ(ErrorOf([&] { a.Join(7, 0, true, b, true); }), KV_ERROR_INDEX);
  EXPECT_EQ(Describe(b), before);
  EXPECT_EQ(a.GetKnotCount(), 2);
}

TEST(Curve, CopyTakesTheFlagsAndAppendsCopies) {
  Curve from;
  Curved(from, 0);
  from.SetClosed(true);
  from.GetKnot(2)->SetFlags(0x1234);
  Curve to;
  Line(to, 1);
  to.CopyFrom(from);
  EXPECT_TRUE(to.IsClosed());
  EXPECT_EQ(Xs(to), (std::vector<double>{0, 0, 10, 20}));
  EXPECT_EQ(to.GetKnot(3)->GetFlags(), 0x1234u);
  // The addresses must differ: the target holds knots of its own, not the source's.
  EXPECT_NE(to.GetKnot(1), from.GetKnot(0));
  // Taken through SetSelected: deselecting clears this curve's own knots
  // before the copies arrive.
  Curve unselected;
  Line(unselected, 2);
  unselected.SetSelected(false);
  // Set after the curve was deselected, since deselecting would have cleared it. The source is now
  // an unselected curve with one selected knot, which arrives at position 2, behind the target's
  // own knot and the source's first.
  unselected.GetKnot(1)->SetFlags(kSel);
  Curve target;
  Line(target, 1);
  target.CopyFrom(unselected);
  EXPECT_FALSE(target.IsSelected());
  EXPECT_FALSE(target.GetKnot(0)->IsSelected());
  EXPECT_TRUE(target.GetKnot(2)->IsSelected());
  // Only the three knots present at the start may be copied; a loop that ran up to the growing
  // count would never finish.
  target.CopyFrom(target);  // from itself: doubles
  EXPECT_EQ(target.GetKnotCount(), 6);
  EXPECT_TRUE(CurveHolds(target));
}

TEST(Curve, TransformMapsEveryKnot) {
  Curve c;
  Curved(c, 0);
  // The first three numbers give the new x and the last three the new y: x' = -x + 50 and y' = y.
  // Direction points go through the same mapping, so (2, 1) becomes (48, 1).
  c.Transform({-1, 0, 50, 0, 1, 0});  // mirror about x = 25
  EXPECT_EQ(Xs(c), (std::vector<double>{50, 40, 30}));
  EXPECT_EQ(c.GetKnot(0)->GetForward(), FPoint(48, 1));
  EXPECT_TRUE(CurveHolds(c));
}

// OpenAfter turns the ring so that the knot behind the index comes first: opening after 1 gives 2,
// 3, 0, 1. SplitAfter keeps the knots up to and including the index and hands the rest to the
// other curve, which stays empty when the index is the last knot.
TEST(Curve, OpenAfterAndSplitAfter) {
  const struct {
    const char* name;
    bool split;
    int index;
    std::vector<double> xs, newXs;
  } cases[] = {
      {"open after a middle knot", false, 1, {2, 3, 0, 1}, {}},
      {"open the closing segment", false, IndexLast, {0, 1, 2, 3}, {}},
      {"open after the first", false, 0, {1, 2, 3, 0}, {}},
      {"split after a middle knot", true, 1, {0, 1}, {2, 3}},
      {"split after the first", true, 0, {0}, {1, 2, 3}},
      {"split after the last", true, IndexLast, {0, 1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    Curve curve, other;
    Line(curve, 4);
    // The rows that open need a closed curve to start from, and the rows that split an open one.
    curve.SetClosed(!c.split);
    // Knots told apart by every field, so that any field lost on the way
    // shows.
    std::vector<std::vector<double>> before;
    for (int i = 0; i < 4; ++i) {
      curve.GetKnot(i)->PullOut(FPoint(i + 0.5, i + 1.0), i % 2 == 0);
      curve.GetKnot(i)->SetSelected(i % 3 == 0);
      // Stored by creation index, which is also the anchor's x. The expected x values can
      // therefore serve as indices below: after splitting behind knot 1, the new curve's 2 and 3
      // are compared with entries 2 and 3.
      before.push_back(Fields(*curve.GetKnot(i)));
    }
    if (c.split)
      curve.SplitAfter(c.index, other);
    else
      curve.OpenAfter(c.index);
    EXPECT_FALSE(curve.IsClosed()) << c.name;
    EXPECT_EQ(Xs(curve), c.xs) << c.name;
    EXPECT_EQ(Xs(other), c.newXs) << c.name;
    // Handed over whole, in order.
    for (int i = 0; i < other.GetKnotCount(); ++i)
      EXPECT_EQ(Fields(*other.GetKnot(i)), before[std::size_t(c.newXs[i])]) << c.name;
  }
  Curve curve, other;
  Line(curve, 2);
  EXPECT_EQ(ErrorOf([&] { curve.SplitAfter(2, other); }), KV_ERROR_INDEX);
  EXPECT_EQ(ErrorOf([&] { curve.OpenAfter(IndexNone); }), KV_ERROR_INDEX);
}

// Each call names the case, gives a function that sets up two curves, and one with the operation
// that must either complete or leave both curves as they were when an allocation fails.
TEST(Curve, RunningOutOfMemoryChangesNothing) {
  const auto four = [](Curve& a, Curve&) { Line(a, 4); };  // a full ring
  ExpectAtomicUnderMemoryFailure("AddKnot", four, [](Curve& a, Curve&) { a.AddKnot({9, 9}, 1); });
  ExpectAtomicUnderMemoryFailure(
      "AddKnot to an empty curve", [](Curve&, Curve&) {},
      [](Curve& a, Curve&) {
        a.AddKnot({9, 9}, IndexLast);
      });
  // Last to last with merging is the most involved join, since the other curve's knots are
  // reversed and an end knot is replaced as well.
  ExpectAtomicUnderMemoryFailure(
      "Join", [](Curve& a, Curve& b) { Curved(a, 0), Curved(b, 100); },
      [](Curve& a, Curve& b) { a.Join(IndexLast, IndexLast, true, b, true); });
  ExpectAtomicUnderMemoryFailure(
      "Join at the front", [](Curve& a, Curve& b) { Curved(a, 0), Curved(b, 100); },
      [](Curve& a, Curve& b) { a.Join(0, 0, false, b, false); });
  // The source is deselected so that the copy also has to change the target's own selection, which
  // must not be left changed if there is no memory for the new knots.
  ExpectAtomicUnderMemoryFailure(
      "CopyFrom", [](Curve& a, Curve& b) { Line(a, 3), Curved(b, 0), b.SetSelected(false); },
      [](Curve& a, Curve& b) { a.CopyFrom(b); });
  // Splitting six knots after position 2 hands over three, and the receiving curve already holds
  // four, so its existing contents must survive a failure too.
  ExpectAtomicUnderMemoryFailure(
      "SplitAfter", [](Curve& a, Curve& b) { Line(a, 6), Line(b, 4); },
      [](Curve& a, Curve& b) { a.SplitAfter(2, b); });
}

}  // namespace

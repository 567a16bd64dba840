// Building a path knot by knot and reading it back without bytes: every
// path the table holds comes back to the same table, bad input is refused
// with its code and leaves the path alone, and running out of memory
// anywhere loses nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::TableOf;

// All three points of the knot coincide, so a test that uses it cares about the flags and the
// place in the tree, not about the shape.
KVKnot MakeKnot(double x, double y, uint32_t flags = KV_KNOT_SELECTED | KV_KNOT_SMOOTH) {
  return KVKnot{{x, y}, {x, y}, {x, y}, flags};
}

// A random tree through the building functions: nested sub-groups with
// either selection, curves of 1..6 knots (a table holds no empty curve),
// any flag word, points of every size.
void BuildRandom(KVPATH path, std::mt19937& random) {
  // small is used both for choices and for sizes, and its range 0..3 includes 3. knots starts at 1
  // because an empty curve would be lost in the table.
  std::uniform_int_distribution<int> coin(0, 1), small(0, 3), knots(1, 6);
  std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
  if (coin(random)) {
    // The right edge is at least 600 and the left at most 3, so the page is never empty and
    // KVPath_SetPageRect has no reason to refuse it.
    const RECT page = {small(random), small(random), 600 + small(random), 400};
    // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper. The
    // test that called it carries on with whatever was built so far.
    ASSERT_EQ(KVPath_SetPageRect(path, &page), KV_OK);
  }
  // Counts the sub-groups begun and not yet ended, because KVPath_EndGroup with none open gives
  // KV_ERROR_ORDER. Those still open at the end stay open, so tables are also taken from paths in
  // that state.
  int open = 0;
  // The count runs down to 0 inclusive, so a tree takes 1, 5, 9 or 13 steps.
  for (int step = small(random) * 4; step >= 0; --step) {
    // 0 opens a sub-group, 1 closes one if it can, and both 2 and 3 add a curve, so about half of
    // the steps add curves.
    switch (small(random)) {
      case 0:
        ASSERT_EQ(KVPath_BeginGroup(path, coin(random)), KV_OK);
        ++open;
        break;
      case 1:
        if (open > 0) {
          ASSERT_EQ(KVPath_EndGroup(path), KV_OK);
          --open;
        }
        break;
      default: {
        std::vector<KVKnot> curve(static_cast<std::size_t>(knots(random)));
        for (KVKnot& k : curve) {
          // The flag word is a full 32-bit draw, so bits without a KV_KNOT_ name must survive the
          // round trip as well.
          k = {{coordinate(random), coordinate(random)},
               {coordinate(random), coordinate(random)},
               {coordinate(random), coordinate(random)},
               static_cast<uint32_t>(random())};
        }
        ASSERT_EQ(KVPath_AddCurve(path, curve.data(), int(curve.size()),
                                  (coin(random) ? KV_CURVE_SELECTED : 0) |
                                      (coin(random) ? KV_CURVE_CLOSED : 0)),
                  KV_OK);
      }
    }
  }
}

// Rebuilds source's tree in target from what the reading functions say.
void CopyByReading(KVPATH source, KVPATH target) {
  RECT page;
  ASSERT_EQ(KVPath_GetPageRect(source, &page), KV_OK);
  // An empty page cannot be copied, since KVPath_SetPageRect refuses it with KV_ERROR_EMPTY_RECT.
  // The target then keeps the page it was created with.
  if (page.right != page.left && page.bottom != page.top) {
    ASSERT_EQ(KVPath_SetPageRect(target, &page), KV_OK);
  }
  int curves = -1, groups = -1;
  ASSERT_EQ(KVPath_CountCurves(source, KV_FIND_ALL, &curves), KV_OK);
  ASSERT_EQ(KVPath_CountGroups(source, &groups), KV_OK);
  // next is the first curve not yet copied and depth the number of sub-groups open in target. Both
  // carry over from one sub-group to the next.
  int next = 0, depth = 0;
  // Copies the run of curves that belong to group and stops at the first that belongs to another.
  // This relies on the walk giving a group's own curves together and the groups in the order of
  // their numbers; next is captured by reference, so the following call resumes where this one
  // stopped.
  const auto addCurvesOf = [&](int group) {
    KVCurveInfo info;
    while (next < curves) {
      ASSERT_EQ(KVPath_GetCurve(source, KV_FIND_ALL, next, &info), KV_OK);
      if (info.group != group) return;
      // The extra element keeps data() from being null if knotCount is 0, because KVPath_AddCurve
      // refuses a null pointer even with a count of 0.
      std::vector<KVKnot> knots(static_cast<std::size_t>(info.knotCount) + 1);
      ASSERT_EQ(KVPath_GetKnots(source, KV_FIND_ALL, next, knots.data(), info.knotCount), KV_OK);
      ASSERT_EQ(KVPath_AddCurve(target, knots.data(), info.knotCount, info.flags), KV_OK);
      ++next;
    }
  };
  // Free curves have group -1. They must go in before the first KVPath_BeginGroup, since a curve
  // is added to the innermost open sub-group.
  addCurvesOf(-1);
  for (int g = 0; g < groups; ++g) {
    KVGroupInfo info;
    ASSERT_EQ(KVPath_GetGroup(source, g, &info), KV_OK);
    // Closes sub-groups until the parent of the new one is innermost. With 3 open and a next depth
    // of 2, it ends two and leaves 1 open, and the new group then becomes the second level. This
    // works because a parent comes before its children and a subtree is finished before its next
    // sibling.
    for (; depth >= info.depth; --depth) ASSERT_EQ(KVPath_EndGroup(target), KV_OK);
    ASSERT_EQ(KVPath_BeginGroup(target, info.selected), KV_OK);
    depth = info.depth;
    // A group's own curves are added before any sub-group inside it is begun, or they would land
    // in that inner one.
    addCurvesOf(g);
  }
  // A curve that names a group out of walk order stops next for good, and so does a failed
  // assertion in the lambda, which leaves only the lambda. Either way the counts differ here.
  EXPECT_EQ(next, curves);
}

TEST(BuildExports, RandomTreesReadBackToTheSameTable) {
  // Each seed starts its own generator, so the seed printed with a failure is enough to build that
  // one tree again.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    PathHandle built, copy, fromTable;
    BuildRandom(built.p, random);
    const Bytes table = TableOf(built.p);
    // CopyByReading leaves its last chain of sub-groups open, while built may have closed the same
    // ones. The tables must come out equal all the same.
    CopyByReading(built.p, copy.p);
    EXPECT_EQ(TableOf(copy.p), table) << "seed " << seed;
    // And a path read from a table reads back through the functions too.
    ASSERT_EQ(KVTableToPath(fromTable.p, table.data(), int(table.size())), KV_OK);
    // A new path is needed because KVPath_AddCurve appends, and copy already holds the tree.
    PathHandle again;
    CopyByReading(fromTable.p, again.p);
    EXPECT_EQ(TableOf(again.p), table) << "seed " << seed;
  }
}

// Under any flags the chosen curves are those of the whole walk that the
// filler's rule keeps, in the same order: free curves by their own state,
// curves in sub-groups by the selection of their top-level sub-group.
TEST(BuildExports, FlagsChooseFromTheWalkInOrder) {
  // A mask with neither bit of a pair, such as selected and unselected, admits both states. The
  // masks mix such cases with ones that name a state.
  const int masks[] = {KV_FIND_CURVE,
                       KV_FIND_GROUP,
                       KV_FIND_ALL | KV_FIND_SELECTED,
                       KV_FIND_CURVE | KV_FIND_CLOSED | KV_FIND_GROUP,
                       KV_FIND_CURVE | KV_FIND_UNSELECTED | KV_FIND_OPEN,
                       KV_FIND_GROUP | KV_FIND_UNSELECTED};
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::mt19937 random(seed);
    PathHandle path;
    BuildRandom(path.p, random);
    int all = 0, groups = 0;
    ASSERT_EQ(KVPath_CountCurves(path.p, KV_FIND_ALL, &all), KV_OK);
    ASSERT_EQ(KVPath_CountGroups(path.p, &groups), KV_OK);
    // The whole tree is read once, so that the rule can be worked out here from parent numbers
    // without asking the library to choose.
    std::vector<KVGroupInfo> tree(static_cast<std::size_t>(groups));
    for (int g = 0; g < groups; ++g)
      ASSERT_EQ(KVPath_GetGroup(path.p, g, &tree[std::size_t(g)]), KV_OK);
    // Climbs until parent is -1, which marks a top-level sub-group. The selection of the levels
    // between is passed over on purpose.
    const auto topSelected = [&](int g) {
      while (tree[std::size_t(g)].parent >= 0) g = tree[std::size_t(g)].parent;
      return tree[std::size_t(g)].selected != 0;
    };
    // A set state is refused by the off bit and a clear state by the on bit. With only
    // KV_FIND_SELECTED in the mask, an unselected curve meets the on bit and is dropped, while a
    // selected one meets a missing off bit and stays.
    const auto admits = [](int mask, int on, int off, bool state) {
      return !(mask & (state ? off : on));
    };
    for (int mask : masks) {
      std::vector<int> expected;  // indices into the whole walk
      for (int i = 0; i < all; ++i) {
        KVCurveInfo info;
        ASSERT_EQ(KVPath_GetCurve(path.p, KV_FIND_ALL, i, &info), KV_OK);
        // Open and closed are asked only of free curves. Under KV_FIND_CURVE | KV_FIND_CLOSED |
        // KV_FIND_GROUP an open free curve is dropped, but an open curve inside a sub-group is
        // kept.
        const bool keep =
            info.depth == 0
                ? (mask & KV_FIND_CURVE) &&
                      admits(mask, KV_FIND_SELECTED, KV_FIND_UNSELECTED,
                             info.flags & KV_CURVE_SELECTED) &&
                      admits(mask, KV_FIND_CLOSED, KV_FIND_OPEN, info.flags & KV_CURVE_CLOSED)
                : (mask & KV_FIND_GROUP) &&
                      admits(mask, KV_FIND_SELECTED, KV_FIND_UNSELECTED, topSelected(info.group));
        if (keep) expected.push_back(i);
      }
      int count = -1;
      ASSERT_EQ(KVPath_CountCurves(path.p, mask, &count), KV_OK);
      // This must end the test on a mismatch, because the loop below uses count to index expected.
      ASSERT_EQ(count, int(expected.size())) << "seed " << seed << " mask " << std::hex << mask;
      for (int i = 0; i < count; ++i) {
        KVCurveInfo chosen, whole;
        ASSERT_EQ(KVPath_GetCurve(path.p, mask, i, &chosen), KV_OK);
        ASSERT_EQ(KVPath_GetCurve(path.p, KV_FIND_ALL, expected[std::size_t(i)], &whole), KV_OK);
        EXPECT_EQ(chosen.group, whole.group)
            << "seed " << seed << " mask " << std::hex << mask << " " << i;
        EXPECT_EQ(chosen.depth, whole.depth);
        KVKnot a, b;
        // The buffer holds one knot, so any longer curve must be refused rather than cut short.
        // Only a curve of exactly one knot fills a, which is why the points are compared under
        // that condition alone.
        ASSERT_EQ(KVPath_GetKnots(path.p, mask, i, &a, 1),
                  chosen.knotCount > 1 ? KV_ERROR_BUFFER_TOO_SMALL : KV_OK);
        if (chosen.knotCount == 1) {
          ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, expected[std::size_t(i)], &b, 1), KV_OK);
          EXPECT_EQ(a.anchor.x, b.anchor.x);
        }
      }
      // Indices are counted within the chosen curves, so count is the first invalid one even when
      // the whole walk has more.
      KVCurveInfo past;
      EXPECT_EQ(KVPath_GetCurve(path.p, mask, count, &past), KV_ERROR_INDEX);
    }
  }
}

TEST(BuildExports, KnotsComeBackAsGivenWithTheirPlaceInTheTree) {
  PathHandle path;
  // The first knot has six different coordinates, so exchanged points or axes would show. The
  // second has no flags and is used again inside the sub-groups.
  const KVKnot given[] = {
      {{1, 2}, {3, 4}, {5, 6}, KV_KNOT_SMOOTH | KV_KNOT_FORWARD_OUT | KV_KNOT_BACKWARD_OUT},
      MakeKnot(7, 8, 0)};
  ASSERT_EQ(KVPath_AddCurve(path.p, given, 2, KV_CURVE_CLOSED), KV_OK);
  ASSERT_EQ(KVPath_BeginGroup(path.p, 0), KV_OK);
  ASSERT_EQ(KVPath_BeginGroup(path.p, 1), KV_OK);
  ASSERT_EQ(KVPath_AddCurve(path.p, given + 1, 1, KV_CURVE_SELECTED), KV_OK);
  ASSERT_EQ(KVPath_EndGroup(path.p), KV_OK);
  ASSERT_EQ(KVPath_AddCurve(path.p, given, 1, 0), KV_OK);  // into the outer one
  ASSERT_EQ(KVPath_EndGroup(path.p), KV_OK);

  struct Expected {
    int knots, flags, depth, group;
  };
  // Walk order: the free curve, the outer sub-group's curve, the inner one's.
  const Expected curves[] = {
      {2, KV_CURVE_CLOSED, 0, -1}, {1, 0, 1, 0}, {1, KV_CURVE_SELECTED, 2, 1}};
  // The curve added last, to the outer sub-group, is expected before the inner one's. A group's
  // own curves precede those of its sub-groups whatever the order of adding.
  int count = -1;
  ASSERT_EQ(KVPath_CountCurves(path.p, KV_FIND_ALL, &count), KV_OK);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) {
    KVCurveInfo info;
    ASSERT_EQ(KVPath_GetCurve(path.p, KV_FIND_ALL, i, &info), KV_OK);
    EXPECT_EQ(info.knotCount, curves[i].knots) << i;
    EXPECT_EQ(info.flags, curves[i].flags) << i;
    EXPECT_EQ(info.depth, curves[i].depth) << i;
    EXPECT_EQ(info.group, curves[i].group) << i;
  }
  KVKnot back[2];
  ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, 0, back, 2), KV_OK);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].backward.x, given[i].backward.x);
    EXPECT_EQ(back[i].anchor.y, given[i].anchor.y);
    EXPECT_EQ(back[i].forward.x, given[i].forward.x);
    EXPECT_EQ(back[i].flags, given[i].flags);
  }
  // The outer sub-group is unselected, at depth 1, without a parent, with one curve and one
  // sub-group. Its curve count is 1 and not 2, because the inner group's curve is not counted for
  // it.
  const KVGroupInfo groups[] = {{0, 1, -1, 1, 1}, {1, 2, 0, 1, 0}};
  for (int g = 0; g < 2; ++g) {
    KVGroupInfo info;
    ASSERT_EQ(KVPath_GetGroup(path.p, g, &info), KV_OK);
    EXPECT_EQ(info.selected, groups[g].selected) << g;
    EXPECT_EQ(info.depth, groups[g].depth) << g;
    EXPECT_EQ(info.parent, groups[g].parent) << g;
    EXPECT_EQ(info.curveCount, groups[g].curveCount) << g;
    EXPECT_EQ(info.groupCount, groups[g].groupCount) << g;
  }
}

// Bit for bit: a negative zero and a not-a-number keep their bits.
TEST(BuildExports, PointsKeepTheirBits) {
  PathHandle path;
  // The argument asks for a particular payload, so a library that replaced the value by its own
  // not-a-number could be told apart.
  const double nan = std::nan("7");
  const KVKnot given = {{-0.0, nan}, {-0.0, -0.0}, {nan, -0.0}, 0};
  ASSERT_EQ(KVPath_AddCurve(path.p, &given, 1, 0), KV_OK);
  KVKnot back;
  ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, 0, &back, 1), KV_OK);
  // Comparing with == would not do: a not-a-number differs from itself, and -0.0 equals 0.0. The
  // points are compared one by one because the bytes of a whole knot may include padding after
  // flags.
  EXPECT_EQ(std::memcmp(&back.backward, &given.backward, sizeof given.backward), 0);
  EXPECT_EQ(std::memcmp(&back.anchor, &given.anchor, sizeof given.anchor), 0);
  EXPECT_EQ(std::memcmp(&back.forward, &given.forward, sizeof given.forward), 0);
}

// The flags choose curves as the filler collects them, numbered in walk order.
TEST(BuildExports, FlagsChooseCurvesAsTheFillerDoes) {
  PathHandle path;
  const KVKnot k = MakeKnot(0, 0);
  ASSERT_EQ(KVPath_AddCurve(path.p, &k, 1, KV_CURVE_SELECTED | KV_CURVE_CLOSED), KV_OK);  // 0
  ASSERT_EQ(KVPath_AddCurve(path.p, &k, 1, 0), KV_OK);                                    // 1
  ASSERT_EQ(KVPath_BeginGroup(path.p, 0), KV_OK);
  ASSERT_EQ(KVPath_AddCurve(path.p, &k, 1, KV_CURVE_SELECTED), KV_OK);  // 2, its flag unread
  ASSERT_EQ(KVPath_EndGroup(path.p), KV_OK);
  // firstKnotDepth is the depth expected of the first chosen curve. It is -1, and not looked at,
  // where nothing is chosen.
  struct Case {
    int flags, count, firstKnotDepth;
  };
  // Selected sub-groups give 0 although curve 2 carries the selected flag, because its sub-group
  // is unselected. KV_FIND_KNOTS by itself names neither free curves nor sub-groups, so it chooses
  // none.
  const Case cases[] = {
      {KV_FIND_ALL, 3, 0},
      {KV_FIND_CURVE, 2, 0},
      {KV_FIND_CURVE | KV_FIND_SELECTED, 1, 0},
      {KV_FIND_CURVE | KV_FIND_OPEN, 1, 0},
      {KV_FIND_GROUP, 1, 1},
      {KV_FIND_GROUP | KV_FIND_SELECTED, 0, -1},
      {KV_FIND_KNOTS, 0, -1},
  };
  for (const Case& c : cases) {
    int count = -1;
    ASSERT_EQ(KVPath_CountCurves(path.p, c.flags, &count), KV_OK);
    EXPECT_EQ(count, c.count) << std::hex << c.flags;
    KVCurveInfo info{};
    if (c.count > 0) {
      ASSERT_EQ(KVPath_GetCurve(path.p, c.flags, 0, &info), KV_OK);
      EXPECT_EQ(info.depth, c.firstKnotDepth) << std::hex << c.flags;
    }
    // Where the count is 0 this asks for index 0, so an empty choice has no valid index at all.
    EXPECT_EQ(KVPath_GetCurve(path.p, c.flags, c.count, &info), KV_ERROR_INDEX)
        << std::hex << c.flags;
  }
}

TEST(BuildExports, BadInputGivesItsCodeAndChangesNothing) {
  PathHandle path;
  const KVKnot k = MakeKnot(1, 1);
  ASSERT_EQ(KVPath_AddCurve(path.p, &k, 1, 0), KV_OK);
  const Bytes before = TableOf(path.p);
  // No successful call would leave -7 in these outputs, so a refused call that wrote to one of
  // them is noticed at the end.
  KVCurveInfo info = {-7, -7, -7, -7};
  KVGroupInfo group = {-7, -7, -7, -7, -7};
  KVKnot out[2] = {MakeKnot(-7, -7), MakeKnot(-7, -7)};
  int count = -7;
  RECT rect = {-7, -7, -7, -7};
  // Only the width is zero, which is enough to make the rectangle empty.
  const RECT empty = {5, 5, 5, 10};
  struct Case {
    const char* what;
    int got, expected;
  };
  // The calls run from top to bottom while the array is filled, before any code is compared. Each
  // relies on the earlier ones having changed nothing: index 1 is past the end only while the path
  // has one curve, and KVPath_EndGroup fails only while no sub-group is open.
  const Case cases[] = {
      {"AddCurve null path", KVPath_AddCurve(nullptr, &k, 1, 0), KV_ERROR_NULL_POINTER},
      {"AddCurve null knots", KVPath_AddCurve(path.p, nullptr, 0, 0), KV_ERROR_NULL_POINTER},
      {"AddCurve negative count", KVPath_AddCurve(path.p, &k, -1, 0), KV_ERROR_INDEX},
      {"BeginGroup null", KVPath_BeginGroup(nullptr, 1), KV_ERROR_NULL_POINTER},
      {"EndGroup null", KVPath_EndGroup(nullptr), KV_ERROR_NULL_POINTER},
      {"EndGroup none open", KVPath_EndGroup(path.p), KV_ERROR_ORDER},
      {"CountCurves null out", KVPath_CountCurves(path.p, KV_FIND_ALL, nullptr),
       KV_ERROR_NULL_POINTER},
      {"CountCurves null path", KVPath_CountCurves(nullptr, KV_FIND_ALL, &count),
       KV_ERROR_NULL_POINTER},
      {"GetCurve null", KVPath_GetCurve(path.p, KV_FIND_ALL, 0, nullptr), KV_ERROR_NULL_POINTER},
      {"GetCurve -1", KVPath_GetCurve(path.p, KV_FIND_ALL, -1, &info), KV_ERROR_INDEX},
      {"GetCurve past", KVPath_GetCurve(path.p, KV_FIND_ALL, 1, &info), KV_ERROR_INDEX},
      {"GetKnots null", KVPath_GetKnots(path.p, KV_FIND_ALL, 0, nullptr, 1), KV_ERROR_NULL_POINTER},
      {"GetKnots index", KVPath_GetKnots(path.p, KV_FIND_ALL, 1, out, 2), KV_ERROR_INDEX},
      {"GetKnots short", KVPath_GetKnots(path.p, KV_FIND_ALL, 0, out, 0),
       KV_ERROR_BUFFER_TOO_SMALL},
      {"CountGroups null", KVPath_CountGroups(path.p, nullptr), KV_ERROR_NULL_POINTER},
      {"GetGroup none", KVPath_GetGroup(path.p, 0, &group), KV_ERROR_INDEX},
      {"GetGroup -1", KVPath_GetGroup(path.p, -1, &group), KV_ERROR_INDEX},
      {"GetGroup null", KVPath_GetGroup(path.p, 0, nullptr), KV_ERROR_NULL_POINTER},
      {"SetPageRect null", KVPath_SetPageRect(path.p, nullptr), KV_ERROR_NULL_POINTER},
      {"SetPageRect empty", KVPath_SetPageRect(path.p, &empty), KV_ERROR_EMPTY_RECT},
      {"GetPageRect null", KVPath_GetPageRect(nullptr, &rect), KV_ERROR_NULL_POINTER},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(info.knotCount, -7);
  EXPECT_EQ(group.depth, -7);
  EXPECT_EQ(out[0].anchor.x, -7);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(rect.left, -7);
  // One comparison after all the calls is enough, since a change made by any of them would still
  // be in the table.
  EXPECT_EQ(TableOf(path.p), before);
}

// An edit that takes the open sub-groups away leaves fewer open: the next
// curve goes where a chain of last sub-groups still exists.
TEST(BuildExports, OpenGroupsFollowTheTreeAsItIs) {
  PathHandle path;
  const KVKnot k = MakeKnot(2, 3);
  // Two sub-groups are left open on purpose, so that the path has open levels to lose.
  ASSERT_EQ(KVPath_BeginGroup(path.p, 1), KV_OK);
  ASSERT_EQ(KVPath_BeginGroup(path.p, 1), KV_OK);
  PathHandle other;
  ASSERT_EQ(KVPath_AddCurve(other.p, &k, 1, 0), KV_OK);
  const Bytes replacement = TableOf(other.p);
  // Replaces the whole tree with a single free curve, so neither of the two open sub-groups exists
  // any longer.
  ASSERT_EQ(KVTableToPath(path.p, replacement.data(), int(replacement.size())), KV_OK);
  ASSERT_EQ(KVPath_AddCurve(path.p, &k, 1, 0), KV_OK);
  KVCurveInfo info;
  // Curve 0 came from the table, so index 1 is the one just added. Depth 0 shows that it went in
  // as a free curve.
  ASSERT_EQ(KVPath_GetCurve(path.p, KV_FIND_ALL, 1, &info), KV_OK);
  EXPECT_EQ(info.depth, 0);
  EXPECT_EQ(KVPath_EndGroup(path.p), KV_ERROR_ORDER);
}

#ifdef KAVTEST_SHARED_ALLOCATOR
// Natively the library's allocations reach this program's operator new.
TEST(BuildExports, RunningOutOfMemoryLosesNothing) {
  PathHandle path;
  const KVKnot knots[3] = {MakeKnot(0, 0), MakeKnot(1, 0), MakeKnot(1, 1)};
  ASSERT_EQ(KVPath_AddCurve(path.p, knots, 3, KV_CURVE_SELECTED), KV_OK);
  // The open sub-group makes the next curve go inside it, so the failing calls work on a nested
  // place and not only on the top level.
  ASSERT_EQ(KVPath_BeginGroup(path.p, 1), KV_OK);
  const Bytes before = TableOf(path.p);
  // The lambda may run many times on the same path. A refused call must leave the table equal to
  // before, so the next attempt starts from the same state; a call that succeeds adds the curve
  // and returns without comparing.
  const long failures = kavtest::ForEachFailingAllocation([&] {
    const int code = KVPath_AddCurve(path.p, knots, 3, 0);
    if (code == KV_OK) return;
    EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
    EXPECT_EQ(TableOf(path.p), before);
  });
  // Without this the test would also pass if no allocation had failed.
  EXPECT_GT(failures, 0);
  // The table is taken afresh because the successful call above added a curve, so before no longer
  // describes the path.
  const Bytes withCurve = TableOf(path.p);
  const long groupFailures = kavtest::ForEachFailingAllocation([&] {
    const int code = KVPath_BeginGroup(path.p, 0);
    if (code == KV_OK) return;
    EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
    EXPECT_EQ(TableOf(path.p), withCurve);
  });
  EXPECT_GT(groupFailures, 0);
}
#endif

}  // namespace

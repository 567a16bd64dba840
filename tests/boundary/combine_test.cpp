// Boolean operations as a host calls them: the codes, what a failure leaves,
// and exhausted memory.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"
#include "support/path_table.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;
using kavtest::TableOf;

// Runs KVPath_Combine on small tables built by hand and judges the path by the records that
// TableOf writes back from it. Squares builds the shared input, and Knots reduces a result to a
// count, which does not depend on where a contour starts. A successful combine changes the path in
// place, so the calls that expect a result work on a freshly made one. These flags choose the
// selected curves; a test adds or drops flags to choose fewer.
constexpr int kSelectedItems = KV_FIND_CURVE | KV_FIND_GROUP | KV_FIND_SELECTED;

// Two overlapping squares and a third one, unselected, beside them.
Table Squares() {
  Table t;
  t.Begin(0, 0, 100, 100);
  t.Curve(true, true).Corner(10, 10).Corner(50, 10).Corner(50, 50).Corner(10, 50);
  // Overlaps the first square from (30, 30) to (50, 50). Cutting that corner out of either square
  // leaves an L of six knots, the 6 in the two minus cases below.
  t.Curve(true, true).Corner(30, 30).Corner(70, 30).Corner(70, 70).Corner(30, 70);
  t.Curve(false, true).Corner(80, 80).Corner(90, 80).Corner(90, 90).Corner(80, 90);
  t.End();
  return t;
}

// A record takes 56 bytes, and a first byte of 1 marks a knot. The loop's bound keeps it from
// reading a last piece shorter than a record. Squares() itself counts 12, four for each square.
int Knots(const Bytes& table) {
  int n = 0;
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56) n += table[at] == 1;
  return n;
}

TEST(CombineExports, OperationsReplaceTheChosenCurvesAndLeaveTheRest) {
  struct Case {
    int op, knots;
  } const cases[] = {
      {KV_COMBINE_UNITE, 8 + 4},      // an L-shaped octagon, and the third square
      {KV_COMBINE_INTERSECT, 4 + 4},  // the overlap
      {KV_COMBINE_FRONT_MINUS_BACK, 6 + 4},
      {KV_COMBINE_BACK_MINUS_FRONT, 6 + 4},
      {KV_COMBINE_EXCLUDE, 12 + 4},  // two hexagons touching at two corners
      {KV_COMBINE_UNITE | KV_COMBINE_EVEN_ODD, 8 + 4},
  };
  // The unselected square stays first and whole: the same records as the
  // table of it alone, up to its end record.
  const Bytes third = TableOf(PathHandle(Squares()).p, KV_FIND_CURVE | KV_FIND_UNSELECTED);
  const Bytes kept(third.begin(), third.end() - 56);
  for (const Case& c : cases) {
    PathHandle path(Squares());
    ASSERT_EQ(KVPath_Combine(path.p, c.op, kSelectedItems), KV_OK) << c.op;
    const Bytes table = TableOf(path.p);
    EXPECT_EQ(Knots(table), c.knots) << c.op;
    EXPECT_EQ(Bytes(table.begin(), table.begin() + long(kept.size())), kept) << c.op;
  }
}

TEST(CombineExports, BadInputGivesItsCodeAndChangesNothing) {
  Table open;
  // Both triangles are selected, the first closed and the second open: one open curve among those
  // chosen is enough to refuse the whole call.
  open.Begin(0, 0, 100, 100).Curve(true, true).Corner(10, 10).Corner(50, 10).Corner(50, 50);
  open.Curve(true, false).Corner(20, 20).Corner(60, 20).Corner(60, 60).End();
  Table nan;
  nan.Begin(0, 0, 100, 100).Curve(true, true).Corner(10, 10).Corner(NAN, 10).Corner(50, 50).End();
  struct Case {
    const char* name;
    Table table;
    int op, code;
  } const cases[] = {
      {"open curve", open, KV_COMBINE_UNITE, KV_ERROR_NOT_COMBINABLE},
      {"not a number", nan, KV_COMBINE_INTERSECT, KV_ERROR_NOT_COMBINABLE},
      {"unknown operation", Squares(), 5, KV_ERROR_INDEX},
      {"unknown operation with the rule", Squares(), 7 | KV_COMBINE_EVEN_ODD, KV_ERROR_INDEX},
  };
  for (const Case& c : cases) {
    PathHandle path(c.table);
    // Taken from the path and not from c.table, so that both sides of the comparison have gone
    // through the same writer.
    const Bytes before = TableOf(path.p);
    EXPECT_EQ(KVPath_Combine(path.p, c.op, kSelectedItems), c.code) << c.name;
    EXPECT_EQ(TableOf(path.p), before) << c.name;
  }
  EXPECT_EQ(KVPath_Combine(nullptr, KV_COMBINE_UNITE, kSelectedItems), KV_ERROR_NULL_POINTER);

  // Closed curves only: the open one stays as it was.
  {
    PathHandle mixed(open);
    ASSERT_EQ(KVPath_Combine(mixed.p, KV_COMBINE_UNITE, kSelectedItems | KV_FIND_CLOSED), KV_OK);
    const Bytes after = TableOf(mixed.p);
    // Three knots of the closed triangle, which had nothing to unite with, and three of the open
    // one.
    EXPECT_EQ(Knots(after), 3 + 3);
  }

  // Nothing chosen: nothing to do.
  PathHandle path(Squares());
  const Bytes before = TableOf(path.p);
  EXPECT_EQ(KVPath_Combine(path.p, KV_COMBINE_UNITE, KV_FIND_GROUP), KV_OK);
  EXPECT_EQ(TableOf(path.p), before);
}

#ifdef KAVTEST_SHARED_ALLOCATOR
TEST(CombineExports, OutOfMemoryAnywhereGivesNoMemoryAndLeavesThePathAsItWas) {
  Bytes expected;
  {
    PathHandle path(Squares());
    ASSERT_EQ(KVPath_Combine(path.p, KV_COMBINE_UNITE, kSelectedItems), KV_OK);
    expected = TableOf(path.p);
  }
  // The temporary handle lives until the end of this statement, long enough for TableOf to read
  // the path.
  const Bytes before = TableOf(PathHandle(Squares()).p);
  // Optional, so that each round can start afresh: emplace destroys the path of the round before
  // and builds a new one.
  std::optional<PathHandle> path;
  int code = KV_OK;
  const long failures = kavtest::ForEachFailingAllocation(
      [&] { path.emplace(Squares()); },
      [&] { code = KVPath_Combine(path->p, KV_COMBINE_UNITE, kSelectedItems); },
      [&](long k, bool reached) {
        // When the failing allocation was reached, the call must say so and the path must still
        // equal the untouched input; otherwise it must end as the undisturbed run above did.
        if (reached) {
          ASSERT_EQ(code, KV_ERROR_NO_MEMORY) << k;
          EXPECT_EQ(TableOf(path->p), before) << k;
        } else {
          EXPECT_EQ(code, KV_OK);
          EXPECT_EQ(TableOf(path->p), expected);
        }
      });
  // Without a lower bound the test would also pass if no allocation had ever been made to fail.
  EXPECT_GE(failures, 9);
}
#endif

}  // namespace

// The editing commands of the path family as a host sees them: selection and
// grouping, copies through the path table, paste, moving, mirroring and
// measuring. Paths go in and come out as path tables, so every expectation
// is the exact table the result must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_table.h"

namespace {

using kavtest::Bytes;
using kavtest::Table;

struct PathHandle {
  KVPATH p = nullptr;
  PathHandle() { EXPECT_EQ(KVPath_Create(&p), KV_OK); }
  explicit PathHandle(const Table& t) : PathHandle() {
    EXPECT_EQ(KVTableToPath(p, t.bytes.data(), int(t.bytes.size())), KV_OK);
  }
  ~PathHandle() { KVPath_Destroy(p); }
  PathHandle(const PathHandle&) = delete;
  PathHandle& operator=(const PathHandle&) = delete;
};

Bytes Write(KVPATH path, int flags = 0x7f) {
  int size = -1;
  EXPECT_EQ(KVPathToTableSize(path, flags, &size), KV_OK);
  Bytes out(std::size_t(size > 0 ? size : 0));
  EXPECT_EQ(KVPathToTable(path, flags, out.data(), size), KV_OK);
  return out;
}

template <class T>
T Field(const unsigned char* record, int at) {
  T value;
  std::memcpy(&value, record + at, sizeof value);
  return value;
}

// A table as text, one item after another, so that a failure shows where.
std::string Show(const Bytes& table) {
  std::string s;
  char buf[256];
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56) {
    const unsigned char* r = &table[at];
    const std::uint8_t bits = r[4];
    switch (Field<std::int32_t>(r, 0)) {
      case 0:
        std::snprintf(buf, sizeof buf, "page(%d %d %d %d)", Field<std::int32_t>(r, 4),
                      Field<std::int32_t>(r, 8), Field<std::int32_t>(r, 12),
                      Field<std::int32_t>(r, 16));
        break;
      case 1:
        std::snprintf(buf, sizeof buf, " [%.17g,%.17g <%.17g,%.17g> %.17g,%.17g /%u]",
                      Field<double>(r, 4), Field<double>(r, 12), Field<double>(r, 20),
                      Field<double>(r, 28), Field<double>(r, 36), Field<double>(r, 44),
                      Field<std::uint32_t>(r, 52));
        break;
      case 2:
        std::snprintf(buf, sizeof buf, " curve%s%s", bits & 1 ? "S" : "s", bits & 2 ? "C" : "O");
        break;
      case 3:
        std::snprintf(buf, sizeof buf, " group%s{", bits & 1 ? "S" : "s");
        break;
      case 4:
        std::snprintf(buf, sizeof buf, " }");
        break;
      default:
        std::snprintf(buf, sizeof buf, " end");
    }
    s += buf;
  }
  return s;
}

::testing::AssertionResult Holds(KVPATH path, const Table& expected) {
  const Bytes actual = Write(path);
  if (actual == expected.bytes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\n   holds " << Show(actual) << "\nexpected " << Show(expected.bytes);
}

// The knot records of a table, each as its bytes, sorted.
std::vector<Bytes> KnotRecords(const Bytes& table) {
  std::vector<Bytes> knots;
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56)
    if (Field<std::int32_t>(&table[at], 0) == 1) knots.emplace_back(&table[at], &table[at] + 56);
  std::sort(knots.begin(), knots.end());
  return knots;
}

TEST(PathOpsExports, NullHandlesAndOutParametersGive11AndChangeNothing) {
  Table t;
  t.Begin(0, 0, 600, 400).Curve(true, false).Corner(1, 1).Corner(5, 5).Group(true).GroupEnd().End();
  PathHandle path(t), other(t);
  const KVPATH p = path.p, o = other.p, none = nullptr;
  int answer = 7;
  RECT rect = {-1, -2, -3, -4};
  const std::function<int()> calls[] = {
      [&] { return KVPath_SelectAll(none, 0); },
      [&] { return KVPath_PutInGroup(none); },
      [&] { return KVPath_Ungroup(none); },
      [&] { return KVPath_CanGroup(none, &answer); },
      [&] { return KVPath_CanGroup(p, nullptr); },
      [&] { return KVPath_CanUngroup(none, &answer); },
      [&] { return KVPath_CanUngroup(p, nullptr); },
      [&] { return KVPath_CanCopy(none, &answer); },
      [&] { return KVPath_CanCopy(p, nullptr); },
      [&] { return KVPath_CopyParts(none, o, 0x7f); },
      [&] { return KVPath_CopyParts(p, none, 0x7f); },
      [&] { return KVPath_CopyAll(none, o); },
      [&] { return KVPath_CopyAll(p, none); },
      [&] { return KVPath_Copy(none, o, 1); },
      [&] { return KVPath_Copy(p, none, 1); },
      [&] { return KVPath_Cut(none, o, 1); },
      [&] { return KVPath_Cut(p, none, 1); },
      [&] { return KVPath_Paste(none, o, 600, 400); },
      [&] { return KVPath_Paste(p, none, 600, 400); },
      [&] { return KVPath_Move(none, 1, 1); },
      [&] { return KVPath_HReverse(none); },
      [&] { return KVPath_VReverse(none); },
      [&] { return KVPath_GetOuterRect(none, &rect, 0x7f, 1.0); },
      [&] { return KVPath_GetOuterRect(p, nullptr, 0x7f, 1.0); },
      [&] { return KVPath_GetOuterRect(p, nullptr, 0x7f, 0.0); },  // null before resolution
  };
  int i = 0;
  for (const auto& call : calls) {
    EXPECT_EQ(call(), KV_ERROR_NULL_POINTER) << "call " << i;
    EXPECT_TRUE(Holds(p, t)) << "call " << i;
    EXPECT_TRUE(Holds(o, t)) << "call " << i;
    ++i;
  }
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(rect.left, -1);
  EXPECT_EQ(rect.bottom, -4);
}

TEST(PathOpsExports, QuestionsCountTopLevelFlagsOnly) {
  const auto page = [] {
    Table t;
    t.Begin(0, 0, 600, 400);
    return t;
  };
  const struct {
    const char* what;
    Table table;
    int canGroup, canUngroup, canCopy;
  } cases[] = {
      {"nothing selected", page().Curve(false, false).Corner(1, 1, 2).Group(false).GroupEnd().End(),
       0, 0, 0},
      {"one curve", page().Curve(true, false).Corner(1, 1).Curve(false, false).Corner(2, 2).End(),
       0, 0, 1},
      {"a curve and a sub-group",
       page().Curve(true, false).Corner(1, 1).Group(true).GroupEnd().End(), 1, 1, 1},
      {"three curves, answered as 1",
       page()
           .Curve(true, false)
           .Corner(1, 1)
           .Curve(true, false)
           .Corner(2, 2)
           .Curve(true, true)
           .Corner(3, 3)
           .End(),
       1, 0, 1},
      {"one sub-group", page().Group(true).GroupEnd().Group(false).GroupEnd().End(), 0, 1, 1},
      {"selected things inside an unselected sub-group",
       page()
           .Group(false)
           .Curve(true, false)
           .Corner(1, 1)
           .Curve(true, false)
           .Corner(2, 2)
           .Group(true)
           .GroupEnd()
           .GroupEnd()
           .End(),
       0, 0, 0},
  };
  for (const auto& c : cases) {
    PathHandle path(c.table);
    int group = 7, ungroup = 7, copy = 7;
    ASSERT_EQ(KVPath_CanGroup(path.p, &group), KV_OK);
    ASSERT_EQ(KVPath_CanUngroup(path.p, &ungroup), KV_OK);
    ASSERT_EQ(KVPath_CanCopy(path.p, &copy), KV_OK);
    EXPECT_EQ(group, c.canGroup) << c.what;
    EXPECT_EQ(ungroup, c.canUngroup) << c.what;
    EXPECT_EQ(copy, c.canCopy) << c.what;
    EXPECT_TRUE(Holds(path.p, c.table)) << c.what;
  }
}

TEST(PathOpsExports, SelectAllSetsTheTopLevelFlags) {
  // Knot bits: 2 Smooth only, 3 Selected and Smooth, 1 Selected.
  Table source;
  source.Begin(0, 0, 600, 400)
      .Curve(false, false)
      .Corner(1, 1, 2)
      .Corner(2, 2, 3)
      .Curve(true, true)
      .Corner(3, 3, 3)
      .Corner(4, 4, 1)
      .Group(false)
      .Curve(true, false)
      .Corner(5, 5, 3)
      .GroupEnd()
      .Group(true)
      .Group(false)
      .GroupEnd()
      .GroupEnd()
      .End();
  Table selected;  // no knot gains a bit; the inner sub-group keeps its flag
  selected.Begin(0, 0, 600, 400)
      .Curve(true, false)
      .Corner(1, 1, 2)
      .Corner(2, 2, 3)
      .Curve(true, true)
      .Corner(3, 3, 3)
      .Corner(4, 4, 1)
      .Group(true)
      .Curve(true, false)
      .Corner(5, 5, 3)
      .GroupEnd()
      .Group(true)
      .Group(false)
      .GroupEnd()
      .GroupEnd()
      .End();
  const auto deselected = [](bool knotsToo) {
    const std::uint32_t on = knotsToo ? 0 : 1;  // what is left of the Selected bit
    Table t;
    t.Begin(0, 0, 600, 400)
        .Curve(false, false)
        .Corner(1, 1, 2)
        .Corner(2, 2, 2 | on)
        .Curve(false, true)
        .Corner(3, 3, 2 | on)
        .Corner(4, 4, on)
        .Group(false)
        .Curve(true, false)
        .Corner(5, 5, 3)  // inside a sub-group: untouched
        .GroupEnd()
        .Group(false)
        .Group(false)
        .GroupEnd()
        .GroupEnd()
        .End();
    return t;
  };
  for (int flag : {1, 2, -1, INT_MIN}) {
    PathHandle path(source);
    ASSERT_EQ(KVPath_SelectAll(path.p, flag), KV_OK);
    EXPECT_TRUE(Holds(path.p, selected)) << flag;
  }
  PathHandle path(source);
  ASSERT_EQ(KVPath_SelectAll(path.p, 0), KV_OK);
  EXPECT_TRUE(Holds(path.p, deselected(true)));
  // With configuration flag 0 clear, deselected curves keep their knots' bits.
  ASSERT_EQ(KVConfig_SetBool(0, 0), KV_OK);
  PathHandle keeping(source);
  const int code = KVPath_SelectAll(keeping.p, 0);
  ASSERT_EQ(KVConfig_SetBool(0, 1), KV_OK);
  ASSERT_EQ(code, KV_OK);
  EXPECT_TRUE(Holds(keeping.p, deselected(false)));
}

struct EditCase {
  const char* what;
  Table before;
  Table after;
};

TEST(PathOpsExports, PutInGroupGathersTheSelectionInOrder) {
  const auto page = [] {
    Table t;
    t.Begin(0, 0, 600, 400);
    return t;
  };
  const EditCase cases[] = {
      {"curves 0 and 2 of three",
       page()
           .Curve(true, false)
           .Corner(0, 0)
           .Curve(false, false)
           .Corner(1, 1, 2)
           .Curve(true, true)
           .Corner(2, 2)
           .Corner(3, 3, 2)
           .End(),
       page()
           .Curve(false, false)
           .Corner(1, 1, 2)
           .Group(true)
           .Curve(true, false)
           .Corner(0, 0)
           .Curve(true, true)
           .Corner(2, 2)
           .Corner(3, 3, 2)
           .GroupEnd()
           .End()},
      {"sub-groups after curves; unselected ones stay; flags kept",
       page()
           .Curve(true, false)
           .Corner(1, 1)
           .Group(true)
           .Curve(false, false)
           .Corner(9, 9, 2)
           .GroupEnd()
           .Group(false)
           .Curve(true, false)
           .Corner(8, 8)
           .GroupEnd()
           .Group(true)
           .Group(false)
           .GroupEnd()
           .GroupEnd()
           .End(),
       page()
           .Group(false)
           .Curve(true, false)
           .Corner(8, 8)
           .GroupEnd()
           .Group(true)
           .Curve(true, false)
           .Corner(1, 1)
           .Group(true)
           .Curve(false, false)
           .Corner(9, 9, 2)
           .GroupEnd()
           .Group(true)
           .Group(false)
           .GroupEnd()
           .GroupEnd()
           .GroupEnd()
           .End()},
      {"one selected item: nothing",
       page()
           .Curve(true, false)
           .Corner(1, 1)
           .Curve(false, false)
           .Corner(2, 2)
           .Group(false)
           .GroupEnd()
           .End(),
       page()
           .Curve(true, false)
           .Corner(1, 1)
           .Curve(false, false)
           .Corner(2, 2)
           .Group(false)
           .GroupEnd()
           .End()},
      {"a lone selected sub-group: nothing",
       page().Group(true).Curve(true, false).Corner(1, 1).GroupEnd().End(),
       page().Group(true).Curve(true, false).Corner(1, 1).GroupEnd().End()},
  };
  for (const auto& c : cases) {
    PathHandle path(c.before);
    ASSERT_EQ(KVPath_PutInGroup(path.p), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
  }
}

TEST(PathOpsExports, UngroupReleasesTheContentsAtTheEnds) {
  const auto page = [] {
    Table t;
    t.Begin(0, 0, 600, 400);
    return t;
  };
  const EditCase cases[] = {
      {"no sub-group selected: the curves are deselected all the same",
       page()
           .Curve(true, false)
           .Corner(1, 1, 3)
           .Corner(2, 2, 1)
           .Group(false)
           .Curve(true, false)
           .Corner(3, 3, 3)
           .GroupEnd()
           .End(),
       page()
           .Curve(false, false)
           .Corner(1, 1, 2)
           .Corner(2, 2, 0)
           .Group(false)
           .Curve(true, false)
           .Corner(3, 3, 3)
           .GroupEnd()
           .End()},
      {"curves after the curves, sub-groups after the sub-groups, own flags kept",
       page()
           .Curve(true, false)
           .Corner(1, 1)
           .Group(true)
           .Curve(true, false)
           .Corner(2, 2)
           .Curve(false, false)
           .Corner(3, 3, 2)
           .Group(false)
           .Curve(true, false)
           .Corner(4, 4)
           .GroupEnd()
           .GroupEnd()
           .Group(false)
           .Curve(true, false)
           .Corner(5, 5)
           .GroupEnd()
           .Group(true)
           .Curve(false, true)
           .Corner(6, 6, 0)
           .Group(true)
           .GroupEnd()
           .GroupEnd()
           .End(),
       page()
           .Curve(false, false)
           .Corner(1, 1, 2)
           .Curve(true, false)
           .Corner(2, 2)
           .Curve(false, false)
           .Corner(3, 3, 2)
           .Curve(false, true)
           .Corner(6, 6, 0)
           .Group(false)
           .Curve(true, false)
           .Corner(5, 5)
           .GroupEnd()
           .Group(false)
           .Curve(true, false)
           .Corner(4, 4)
           .GroupEnd()
           .Group(true)
           .GroupEnd()
           .End()},
  };
  for (const auto& c : cases) {
    PathHandle path(c.before);
    ASSERT_EQ(KVPath_Ungroup(path.p), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
  }
}

TEST(PathOpsExports, GroupingThenUngroupingGivesTheCurvesBackAtTheEnd) {
  Table before;
  before.Begin(0, 0, 600, 400)
      .Curve(true, false)
      .Corner(1, 1)
      .Curve(false, false)
      .Corner(0, 0, 2)
      .Curve(true, true)
      .Corner(2, 2)
      .Corner(3, 3, 1)
      .End();
  Table after;
  after.Begin(0, 0, 600, 400)
      .Curve(false, false)
      .Corner(0, 0, 2)
      .Curve(true, false)
      .Corner(1, 1)
      .Curve(true, true)
      .Corner(2, 2)
      .Corner(3, 3, 1)
      .End();
  PathHandle path(before);
  ASSERT_EQ(KVPath_PutInGroup(path.p), KV_OK);
  int can = 0;
  ASSERT_EQ(KVPath_CanUngroup(path.p, &can), KV_OK);
  EXPECT_EQ(can, 1);
  ASSERT_EQ(KVPath_Ungroup(path.p), KV_OK);
  EXPECT_TRUE(Holds(path.p, after));
}

// Copy into a clipboard, then cut with the document as destination and
// source: the clipboard gets the one part, the document keeps the other.
TEST(PathOpsExports, CopyAndCutSplitTheSourceInTwo) {
  const auto page = [] {
    Table t;
    t.Begin(-5, 0, 600, 400);
    return t;
  };
  const struct {
    const char* what;
    Table source;
    int byKnots;
    Table copied, kept;
  } cases[] = {
      // The run starts after the one unselected knot and wraps round.
      {"closed curve with three consecutive knots selected",
       page()
           .Curve(true, true)
           .Corner(0, 0, 3)
           .Corner(10, 0, 3)
           .Corner(10, 10, 2)
           .Corner(0, 10, 3)
           .End(),
       1, page().Curve(true, false).Corner(0, 10, 3).Corner(0, 0, 3).Corner(10, 0, 3).End(),
       page().Curve(true, false).Corner(10, 10, 2).End()},
      {"the same by whole curves",
       page()
           .Curve(true, true)
           .Corner(0, 0, 3)
           .Corner(10, 0, 3)
           .Corner(10, 10, 2)
           .Corner(0, 10, 3)
           .End(),
       0,
       page()
           .Curve(true, true)
           .Corner(0, 0, 3)
           .Corner(10, 0, 3)
           .Corner(10, 10, 2)
           .Corner(0, 10, 3)
           .End(),
       page().End()},
      {"2 is true", page().Curve(true, false).Corner(0, 0, 3).Corner(1, 1, 2).Corner(2, 2, 3).End(),
       2, page().Curve(true, false).Corner(0, 0, 3).Curve(true, false).Corner(2, 2, 3).End(),
       page().Curve(true, false).Corner(1, 1, 2).End()},
      {"-1 is true",
       page().Curve(true, false).Corner(0, 0, 3).Corner(1, 1, 2).Corner(2, 2, 3).End(), -1,
       page().Curve(true, false).Corner(0, 0, 3).Curve(true, false).Corner(2, 2, 3).End(),
       page().Curve(true, false).Corner(1, 1, 2).End()},
      // The unselected curve's knot bits do not count: no knot is selected.
      {"by knots with no knot selected takes whole curves",
       page()
           .Curve(true, false)
           .Corner(0, 0, 2)
           .Corner(1, 1, 2)
           .Curve(false, true)
           .Corner(5, 5, 3)
           .Corner(6, 6, 3)
           .Group(true)
           .Curve(false, false)
           .Corner(7, 7, 0)
           .GroupEnd()
           .Group(false)
           .Curve(true, false)
           .Corner(8, 8, 3)
           .GroupEnd()
           .End(),
       1,
       page()
           .Curve(true, false)
           .Corner(0, 0, 2)
           .Corner(1, 1, 2)
           .Group(true)
           .Curve(false, false)
           .Corner(7, 7, 0)
           .GroupEnd()
           .End(),
       page()
           .Curve(false, true)
           .Corner(5, 5, 3)
           .Corner(6, 6, 3)
           .Group(false)
           .Curve(true, false)
           .Corner(8, 8, 3)
           .GroupEnd()
           .End()},
      {"by knots an unselected curve stays whole and closed",
       page()
           .Curve(true, false)
           .Corner(0, 0, 3)
           .Corner(1, 1, 2)
           .Curve(false, true)
           .Corner(5, 5, 3)
           .Corner(6, 6, 3)
           .Corner(7, 7, 2)
           .Group(true)
           .Curve(false, false)
           .Corner(8, 8, 0)
           .GroupEnd()
           .Group(false)
           .GroupEnd()
           .End(),
       1,
       page()
           .Curve(true, false)
           .Corner(0, 0, 3)
           .Group(true)
           .Curve(false, false)
           .Corner(8, 8, 0)
           .GroupEnd()
           .End(),
       page()
           .Curve(true, false)
           .Corner(1, 1, 2)
           .Curve(false, true)
           .Corner(5, 5, 3)
           .Corner(6, 6, 3)
           .Corner(7, 7, 2)
           .Group(false)
           .GroupEnd()
           .End()},
  };
  for (const auto& c : cases) {
    PathHandle doc(c.source), clip, cutInto;
    ASSERT_EQ(KVPath_Copy(clip.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(clip.p, c.copied)) << c.what;
    EXPECT_TRUE(Holds(doc.p, c.source)) << c.what;
    ASSERT_EQ(KVPath_Cut(cutInto.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(cutInto.p, c.kept)) << c.what;
    ASSERT_EQ(KVPath_Cut(doc.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(doc.p, c.kept)) << c.what;
    // Every knot of the source lands in exactly one of the two.
    std::vector<Bytes> both = KnotRecords(c.copied.bytes);
    const std::vector<Bytes> kept = KnotRecords(c.kept.bytes);
    both.insert(both.end(), kept.begin(), kept.end());
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, KnotRecords(c.source.bytes)) << c.what;
  }
}

// Every flag word, nesting, selection and closure.
Table Varied() {
  Table t;
  t.Begin(-5, 0, 600, 400)
      .Curve(true, true)
      .Knot(1.5, 2.25, 3, 4, 5.125, -6, 0x3)
      .Knot(0, 0, 1e300, -1e-300, 7, 8, 0xffffffffu)
      .Knot(9, 9, 9, 9, 9, 9, 0)
      .Curve(false, false)
      .Knot(-1, -2, -3, -4, -5, -6, 0xc)
      .Group(false)
      .Curve(true, false)
      .Knot(10, 11, 12, 13, 14, 15, 0x5)
      .Group(true)
      .Group(false)
      .GroupEnd()
      .GroupEnd()
      .GroupEnd()
      .Group(true)
      .Curve(false, true)
      .Corner(20, 20, 0)
      .GroupEnd()
      .End();
  return t;
}

TEST(PathOpsExports, CopyPartsHoldsTheTableOfTheSourceUnderTheFlags) {
  const Table varied = Varied();
  Table other;
  other.Begin(1, 2, 3, 4).Curve(true, false).Corner(50, 50).Group(true).GroupEnd().End();
  for (int flags : {0x7f, 0x5f | 0x80, 0x5f | 0x100, 0x20 | 0x80, 0x40 | 0x100, 0x1f, 0}) {
    PathHandle source(varied), destination(other);
    const Bytes expected = Write(source.p, flags);
    ASSERT_EQ(KVPath_CopyParts(destination.p, source.p, flags), KV_OK) << flags;
    EXPECT_EQ(Show(Write(destination.p)), Show(expected)) << flags;
    EXPECT_EQ(Write(source.p), varied.bytes) << flags;
    ASSERT_EQ(KVPath_CopyParts(source.p, source.p, flags), KV_OK) << flags;
    EXPECT_EQ(Show(Write(source.p)), Show(expected)) << flags;
  }
}

TEST(PathOpsExports, CopyAllCopiesExactlyOrClearsForAnEmptyPage) {
  const Table varied = Varied();
  Table other;
  other.Begin(1, 2, 3, 4).Curve(true, false).Corner(50, 50).End();
  PathHandle source(varied), destination(other);
  ASSERT_EQ(KVPath_CopyAll(destination.p, source.p), KV_OK);
  EXPECT_TRUE(Holds(destination.p, varied));
  ASSERT_EQ(KVPath_CopyAll(source.p, source.p), KV_OK);
  EXPECT_TRUE(Holds(source.p, varied));

  Table zeroWidth;
  zeroWidth.Begin(7, 0, 7, 400).Curve(true, false).Corner(1, 1).End();
  PathHandle empty(zeroWidth);
  EXPECT_EQ(KVPath_CopyAll(destination.p, empty.p), KV_ERROR_EMPTY_RECT);
  Table cleared;  // emptied, with its own page
  cleared.Begin(-5, 0, 600, 400).End();
  EXPECT_TRUE(Holds(destination.p, cleared));
  EXPECT_TRUE(Holds(empty.p, zeroWidth));
}

TEST(PathOpsExports, PasteBringsAWhollyHiddenDrawingIntoView) {
  Table doc;  // the document's own selection, with a selected knot
  doc.Begin(0, 0, 600, 400)
      .Curve(true, false)
      .Corner(1, 1, 3)
      .Corner(2, 2, 1)
      .Group(true)
      .GroupEnd()
      .End();
  const auto docDeselected = [] {
    Table t;
    t.Begin(0, 0, 600, 400).Curve(false, false).Corner(1, 1, 2).Corner(2, 2, 0);
    return t;
  };
  const auto clip = [] {
    Table t;
    t.Begin(0, 0, 1000, 1000);
    return t;
  };
  const struct {
    const char* what;
    Table clipboard;
    int width, height;
    Table after;
  } cases[] = {
      {"(500, 500)-(600, 600) beyond 400 x 300 moves to (0, 0)",
       clip().Curve(true, false).Corner(500, 500).Corner(600, 600, 2).End(), 400, 300,
       docDeselected()
           .Curve(true, false)
           .Corner(0, 0)
           .Corner(100, 100, 2)
           .Group(false)
           .GroupEnd()
           .End()},
      {"(350, 250)-(450, 350) partly inside stays",
       clip().Curve(true, false).Corner(350, 250).Corner(450, 350, 2).End(), 400, 300,
       docDeselected()
           .Curve(true, false)
           .Corner(350, 250)
           .Corner(450, 350, 2)
           .Group(false)
           .GroupEnd()
           .End()},
      {"touching the view's edge counts as inside",
       clip().Curve(true, false).Corner(400, 0).Corner(500, 100).End(), 400, 300,
       docDeselected()
           .Curve(true, false)
           .Corner(400, 0)
           .Corner(500, 100)
           .Group(false)
           .GroupEnd()
           .End()},
      // The drawn box starts at the free curve's left and the sub-group's
      // top: the offset is (-700, -500).
      {"sub-groups and unselected curves move with the rest",
       clip()
           .Curve(false, false)
           .Knot(700, 530, 700, 530, 700, 570, 0x6)
           .Corner(710, 530, 2)
           .Group(false)
           .Curve(true, true)
           .Corner(800, 500)
           .Corner(810, 520, 3)
           .GroupEnd()
           .End(),
       600, 400,
       docDeselected()
           .Curve(false, false)
           .Knot(0, 30, 0, 30, 0, 70, 0x6)
           .Corner(10, 30, 2)
           .Group(false)
           .GroupEnd()
           .Group(false)
           .Curve(true, true)
           .Corner(100, 0)
           .Corner(110, 20, 3)
           .GroupEnd()
           .End()},
      {"an empty clipboard only deselects", clip().End(), 600, 400,
       docDeselected().Group(false).GroupEnd().End()},
  };
  for (const auto& c : cases) {
    PathHandle path(doc), clipboard(c.clipboard);
    ASSERT_EQ(KVPath_Paste(path.p, clipboard.p, c.width, c.height), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
    EXPECT_TRUE(Holds(clipboard.p, c.clipboard)) << c.what;
  }
}

TEST(PathOpsExports, PasteFromAnEmptyPageFailsAndIntoItselfDoubles) {
  Table doc;
  doc.Begin(0, 0, 600, 400).Curve(true, false).Corner(1, 1, 3).Corner(9, 9, 3).End();
  Table noPage;
  noPage.Begin(0, 0, 0, 0).Curve(true, false).Corner(1, 1).End();
  PathHandle path(doc), clipboard(noPage);
  EXPECT_EQ(KVPath_Paste(path.p, clipboard.p, 600, 400), KV_ERROR_EMPTY_RECT);
  EXPECT_TRUE(Holds(path.p, doc));

  ASSERT_EQ(KVPath_Paste(path.p, path.p, 600, 400), KV_OK);
  Table doubled;  // the original deselected, its copy as it was
  doubled.Begin(0, 0, 600, 400)
      .Curve(false, false)
      .Corner(1, 1, 2)
      .Corner(9, 9, 2)
      .Curve(true, false)
      .Corner(1, 1, 3)
      .Corner(9, 9, 3)
      .End();
  EXPECT_TRUE(Holds(path.p, doubled));
}

// Knots with direction points, an unselected curve, and sub-groups nested
// and unselected.
Table Drawing(int l, int t, int r, int b) {
  Table d;
  d.Begin(l, t, r, b)
      .Curve(false, true)
      .Knot(1, 2, 3, 4, 5, 6, 0xf)
      .Knot(10, 20, 30, 40, 50, 60, 0x4)
      .Group(false)
      .Curve(true, false)
      .Corner(100, 200, 3)
      .Group(true)
      .Curve(false, false)
      .Knot(-1, -2, 0, 0, 1, 2, 0xe)
      .GroupEnd()
      .GroupEnd()
      .End();
  return d;
}

TEST(PathOpsExports, MoveAndMirrorsReachEveryPoint) {
  Table moved;  // by (0.5, -2); the page stays
  moved.Begin(0, 0, 600, 400)
      .Curve(false, true)
      .Knot(1.5, 0, 3.5, 2, 5.5, 4, 0xf)
      .Knot(10.5, 18, 30.5, 38, 50.5, 58, 0x4)
      .Group(false)
      .Curve(true, false)
      .Corner(100.5, 198, 3)
      .Group(true)
      .Curve(false, false)
      .Knot(-0.5, -4, 0.5, -2, 1.5, 0, 0xe)
      .GroupEnd()
      .GroupEnd()
      .End();
  Table hReversed;  // x → 110 − x: the page's right edge, not its width
  hReversed.Begin(10, 20, 110, 220)
      .Curve(false, true)
      .Knot(109, 2, 107, 4, 105, 6, 0xf)
      .Knot(100, 20, 80, 40, 60, 60, 0x4)
      .Group(false)
      .Curve(true, false)
      .Corner(10, 200, 3)
      .Group(true)
      .Curve(false, false)
      .Knot(111, -2, 110, 0, 109, 2, 0xe)
      .GroupEnd()
      .GroupEnd()
      .End();
  Table vReversed;  // y → 220 − y; backward stays backward
  vReversed.Begin(10, 20, 110, 220)
      .Curve(false, true)
      .Knot(1, 218, 3, 216, 5, 214, 0xf)
      .Knot(10, 200, 30, 180, 50, 160, 0x4)
      .Group(false)
      .Curve(true, false)
      .Corner(100, 20, 3)
      .Group(true)
      .Curve(false, false)
      .Knot(-1, 222, 0, 220, 1, 218, 0xe)
      .GroupEnd()
      .GroupEnd()
      .End();
  const struct {
    const char* what;
    Table before;
    std::function<int(KVPATH)> op;
    Table after;
  } cases[] = {
      {"move", Drawing(0, 0, 600, 400), [](KVPATH p) { return KVPath_Move(p, 0.5, -2); }, moved},
      {"move back", moved, [](KVPATH p) { return KVPath_Move(p, -0.5, 2); },
       Drawing(0, 0, 600, 400)},
      {"left to right", Drawing(10, 20, 110, 220), KVPath_HReverse, hReversed},
      {"left to right twice", hReversed, KVPath_HReverse, Drawing(10, 20, 110, 220)},
      {"top to bottom", Drawing(10, 20, 110, 220), KVPath_VReverse, vReversed},
      {"top to bottom twice", vReversed, KVPath_VReverse, Drawing(10, 20, 110, 220)},
  };
  for (const auto& c : cases) {
    PathHandle path(c.before);
    ASSERT_EQ(c.op(path.p), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
  }
  PathHandle empty;
  EXPECT_EQ(KVPath_Move(empty.p, 3, 4), KV_OK);
  int isEmpty = 0;
  ASSERT_EQ(KVPath_IsEmpty(empty.p, &isEmpty), KV_OK);
  EXPECT_EQ(isEmpty, 1);
}

TEST(PathOpsExports, OuterRectangleRoundsOutward) {
  const auto page = [] {
    Table t;
    t.Begin(0, 0, 600, 400);
    return t;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    Table table;
    int flags;
    double resolution;
    int code;
    RECT rect;
  } cases[] = {
      // The knot box (10.2, 3.7)-(11.2, 4.7).
      {"a knot's box",
       page().Curve(true, false).Corner(10.2, 3.7).End(),
       0x1f,
       1.0,
       KV_OK,
       {10, 3, 12, 5}},
      {"a segment",
       page().Curve(true, false).Corner(0.5, 0.5).Corner(10.5, 20.25).End(),
       0x60,
       1.0,
       KV_OK,
       {0, 0, 11, 21}},
      {"nothing chosen",
       page().Curve(false, false).Corner(10.2, 3.7).End(),
       0x1f | 0x80,
       1.0,
       KV_OK,
       {0, 0, 0, 0}},
      {"a sub-group only with its bit",
       page().Group(true).Curve(true, false).Corner(5, 5).Corner(9, 9).GroupEnd().End(),
       0x20,
       1.0,
       KV_OK,
       {0, 0, 0, 0}},
      {"a sub-group",
       page().Group(true).Curve(true, false).Corner(5, 5).Corner(9, 9).GroupEnd().End(),
       0x60,
       1.0,
       KV_OK,
       {5, 5, 9, 9}},
      // Beyond the int range the edges stop at its ends.
      {"beyond the int range",
       page().Curve(true, false).Corner(3e9, -3e9).End(),
       0x1f,
       1.0,
       KV_OK,
       {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},
      {"resolution 0",
       page().Curve(true, false).Corner(1, 1).End(),
       0x1f,
       0.0,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
      {"negative resolution",
       page().Curve(true, false).Corner(1, 1).End(),
       0x1f,
       -1.0,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
      {"resolution not a number",
       page().Curve(true, false).Corner(1, 1).End(),
       0x1f,
       nan,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    PathHandle path(c.table);
    RECT r = {-1, -1, -1, -1};
    EXPECT_EQ(KVPath_GetOuterRect(path.p, &r, c.flags, c.resolution), c.code) << c.what;
    EXPECT_EQ(r.left, c.rect.left) << c.what;
    EXPECT_EQ(r.top, c.rect.top) << c.what;
    EXPECT_EQ(r.right, c.rect.right) << c.what;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.what;
  }
}

// Grouping again and again nests as deep as the host goes, deeper than any
// reader of outside data accepts and than a call stack could walk, and
// every command still works on the result.
TEST(PathOpsExports, RepeatedGroupingNestsWithoutLimit) {
  constexpr int kDepth = 20000;
  Table one;
  one.Begin(0, 0, 600, 400).Curve(true, false).Corner(1, 2).Corner(3, 4).End();
  PathHandle doc(one), item(one);
  for (int i = 1; i < kDepth; ++i) {
    ASSERT_EQ(KVPath_Paste(doc.p, item.p, 600, 400), KV_OK);
    ASSERT_EQ(KVPath_SelectAll(doc.p, 1), KV_OK);
    ASSERT_EQ(KVPath_PutInGroup(doc.p), KV_OK);
  }
  const Bytes deep = Write(doc.p);
  // The page and its end, the innermost sub-group of two curves, and a
  // sub-group of one curve round it at every further level.
  EXPECT_EQ(deep.size(), std::size_t(56) * 5 * kDepth);

  PathHandle clip, copy;
  ASSERT_EQ(KVPath_Copy(clip.p, doc.p, 0), KV_OK);
  EXPECT_EQ(Write(clip.p), deep);
  ASSERT_EQ(KVPath_CopyAll(copy.p, doc.p), KV_OK);
  EXPECT_EQ(Write(copy.p), deep);
  ASSERT_EQ(KVPath_Paste(copy.p, doc.p, 600, 400), KV_OK);
  ASSERT_EQ(KVPath_Move(copy.p, 1, 1), KV_OK);
  ASSERT_EQ(KVPath_HReverse(copy.p), KV_OK);
  RECT r = {};
  ASSERT_EQ(KVPath_GetOuterRect(copy.p, &r, 0x7f, 1.0), KV_OK);
  EXPECT_EQ(r.left, 600 - 4);  // (1, 2)-(3, 4) moved by (1, 1), then mirrored
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 600 - 2);
  EXPECT_EQ(r.bottom, 5);
  ASSERT_EQ(KVPath_SelectAll(copy.p, 1), KV_OK);
  ASSERT_EQ(KVPath_Cut(copy.p, copy.p, 0), KV_OK);
  int empty = 0;
  ASSERT_EQ(KVPath_IsEmpty(copy.p, &empty), KV_OK);
  EXPECT_EQ(empty, 1);

  // Ungrouping takes one level off: the outer curve comes out selected, as
  // it went in, beside the next sub-group; grouping them again gives the
  // same tree.
  ASSERT_EQ(KVPath_Ungroup(doc.p), KV_OK);
  int can = 0;
  ASSERT_EQ(KVPath_CanGroup(doc.p, &can), KV_OK);
  EXPECT_EQ(can, 1);
  ASSERT_EQ(KVPath_PutInGroup(doc.p), KV_OK);
  EXPECT_EQ(Write(doc.p), deep);
}

#if KAVTEST_SHARED_ALLOCATOR
// Every allocation of every command that allocates is made to fail in turn:
// the answer is 2 or success, both paths stay usable, and the commands that
// change their path all at once leave it as it was.
TEST(PathOpsExports, RunningOutOfMemoryGives2AndLeavesBothPathsUsable) {
  // Four curves and four sub-groups fill their deques (which grow from four
  // by doubling), so that adding to either needs memory.
  Table doc;
  doc.Begin(0, 0, 600, 400)
      .Curve(true, true)
      .Corner(0, 0, 3)
      .Corner(10, 0, 2)
      .Corner(10, 10, 3)
      .Curve(false, false)
      .Corner(700, 700)
      .Curve(true, false)
      .Corner(1, 1)
      .Curve(false, false)
      .Corner(2, 2)
      .Group(true)
      .Curve(true, false)
      .Corner(5, 5)
      .Group(false)
      .Curve(true, false)
      .Corner(6, 6)
      .GroupEnd()
      .Group(true)
      .GroupEnd()
      .GroupEnd()
      .Group(false)
      .GroupEnd()
      .Group(false)
      .GroupEnd()
      .Group(true)
      .Curve(false, false)
      .Corner(7, 7)
      .GroupEnd()
      .End();
  Table clip;
  clip.Begin(0, 0, 100, 100)
      .Curve(true, false)
      .Corner(800, 800)
      .Corner(900, 800)
      .Group(true)
      .Group(true)
      .Curve(false, true)
      .Corner(850, 850)
      .Corner(860, 870)
      .GroupEnd()
      .GroupEnd()
      .End();
  const struct {
    const char* what;
    std::function<int(KVPATH, KVPATH)> op;
    bool whole;  // on failure the document is as it was
  } cases[] = {
      {"put in group", [](KVPATH d, KVPATH) { return KVPath_PutInGroup(d); }, true},
      {"ungroup", [](KVPATH d, KVPATH) { return KVPath_Ungroup(d); }, true},
      {"paste", [](KVPATH d, KVPATH c) { return KVPath_Paste(d, c, 600, 400); }, true},
      {"move", [](KVPATH d, KVPATH) { return KVPath_Move(d, 1, 2); }, true},
      {"mirror", [](KVPATH d, KVPATH) { return KVPath_VReverse(d); }, true},
      {"outer rectangle",
       [](KVPATH d, KVPATH) {
         RECT r;
         return KVPath_GetOuterRect(d, &r, 0x60, 0.25);
       },
       true},
      {"copy into the clipboard", [](KVPATH d, KVPATH c) { return KVPath_Copy(c, d, 1); }, true},
      {"copy all into the clipboard", [](KVPATH d, KVPATH c) { return KVPath_CopyAll(c, d); },
       true},
      {"cut from itself", [](KVPATH d, KVPATH) { return KVPath_Cut(d, d, 1); }, false},
      {"copy parts from the clipboard",
       [](KVPATH d, KVPATH c) { return KVPath_CopyParts(d, c, 0x7f); }, false},
  };
  for (const auto& c : cases) {
    Bytes expectedDoc, expectedClip;
    {
      PathHandle d(doc), k(clip);
      ASSERT_EQ(c.op(d.p, k.p), KV_OK) << c.what;
      expectedDoc = Write(d.p);
      expectedClip = Write(k.p);
    }
    long failures = 0;
    for (bool reached = true; reached; ++failures) {
      PathHandle d(doc), k(clip);
      int code;
      {
        kavtest::FailingAllocation failing(failures + 1);
        code = c.op(d.p, k.p);
        reached = failing.Reached();
      }
      if (!reached) {
        EXPECT_EQ(code, KV_OK) << c.what;
      } else {
        ASSERT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY) << c.what << ": " << code;
      }
      const Bytes nowDoc = Write(d.p), nowClip = Write(k.p);  // both still usable
      if (code == KV_OK) {
        EXPECT_EQ(nowDoc, expectedDoc) << c.what;
        EXPECT_EQ(nowClip, expectedClip) << c.what;
      } else if (c.whole) {
        EXPECT_EQ(nowDoc, doc.bytes) << c.what << ", allocation " << failures + 1;
      }
    }
    EXPECT_GT(failures, 1) << c.what;
  }
}
#endif

}  // namespace

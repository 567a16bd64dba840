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
#include <optional>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"
#include "support/shared_paths.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::PathText;
using kavtest::PathTextOf;
using kavtest::Table;
using kavtest::TableOf;

// Copies the value out with memcpy instead of casting the pointer, because a byte buffer gives no
// promise of alignment for T and a cast would also break the aliasing rules. The offset counts
// bytes from the start of the record, and nothing checks it against the record's end.
template <class T>
T Field(const unsigned char* record, int at) {
  T value;
  std::memcpy(&value, record + at, sizeof value);
  return value;
}

::testing::AssertionResult Holds(KVPATH path, const Table& expected) {
  // The path is written out as a table and compared byte for byte, so page, order, flags and
  // coordinates all have to match. Coordinates therefore need exact arithmetic in the
  // expectations; there is no tolerance.
  const Bytes actual = TableOf(path);
  if (actual == expected.bytes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\n   holds " << PathTextOf(actual) << "\nexpected " << PathTextOf(expected.bytes);
}

// The knot records of a table, each as its bytes, sorted.
std::vector<Bytes> KnotRecords(const Bytes& table) {
  std::vector<Bytes> knots;
  // Records are 56 bytes each and start with a 32-bit kind, where 1 marks a knot. The bound at +
  // 56 <= size keeps the copy inside the buffer and makes an empty table give an empty list.
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56)
    if (Field<std::int32_t>(&table[at], 0) == 1) knots.emplace_back(&table[at], &table[at] + 56);
  // Sorting drops the order of the knots but keeps duplicates, so two lists can be compared as
  // multisets even after a command has cut a curve and joined its ends in another order.
  std::sort(knots.begin(), knots.end());
  return knots;
}

// Each call passes just one null argument, once for every handle and out parameter, so a code that
// comes back can only be about that argument. Both paths start from the same table, which lets one
// expectation serve for source and destination.
TEST(PathOpsExports, NullHandlesAndOutParametersGiveNullPointerAndChangeNothing) {
  Table t = PathText(
      "page 0 0 600 400 / curve selected / corner 1 1 / corner 5 5 / group selected / end");
  PathHandle path(t), other(t);
  const KVPATH p = path.p, o = other.p, none = nullptr;
  // The odd starting values of the answer and the rectangle show up any write made before the null
  // handle was noticed.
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
  // Both paths are compared after every call and not just at the end, so the printed index names
  // the call that changed something.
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

// The three answers follow from the selected top-level items: grouping needs at least two,
// ungrouping at least one selected sub-group, copying at least one item. A selected curve beside a
// selected sub-group gives 1, 1, 1, while a lone selected sub-group gives 0, 1, 1.
TEST(PathOpsExports, QuestionsCountTopLevelFlagsOnly) {
  const auto page = [](const std::string& items) {
    return PathText("page 0 0 600 400 / " + items);
  };
  const struct {
    const char* what;
    Table table;
    int canGroup, canUngroup, canCopy;
  } cases[] = {
      {"nothing selected", page("curve / corner 1 1 smooth / group / end"), 0, 0, 0},
      {"one curve", page("curve selected / corner 1 1 / curve / corner 2 2"), 0, 0, 1},
      {"a curve and a sub-group", page("curve selected / corner 1 1 / group selected / end"), 1, 1,
       1},
      {"three curves, answered as 1",
       page("curve selected / corner 1 1 / curve selected / corner 2 2 / curve selected closed / "
            "corner 3 3"),
       1, 0, 1},
      {"one sub-group", page("group selected / end / group / end"), 0, 1, 1},
      {"selected things inside an unselected sub-group",
       page("group / curve selected / corner 1 1 / curve selected / corner 2 2 / group selected / "
            "end / end"),
       0, 0, 0},
  };
  for (const auto& c : cases) {
    PathHandle path(c.table);
    // Starting at 7, which is neither answer, catches a call that returns success without writing,
    // and one that returns a count where 0 or 1 is expected.
    int group = 7, ungroup = 7, copy = 7;
    ASSERT_EQ(KVPath_CanGroup(path.p, &group), KV_OK);
    ASSERT_EQ(KVPath_CanUngroup(path.p, &ungroup), KV_OK);
    ASSERT_EQ(KVPath_CanCopy(path.p, &copy), KV_OK);
    EXPECT_EQ(group, c.canGroup) << c.what;
    EXPECT_EQ(ungroup, c.canUngroup) << c.what;
    EXPECT_EQ(copy, c.canCopy) << c.what;
    // Asking must not alter the path, not even its selection flags.
    EXPECT_TRUE(Holds(path.p, c.table)) << c.what;
  }
}

// Selecting and deselecting are not opposites. Selecting sets the flags of top-level curves and
// sub-groups and leaves the knots alone; deselecting clears those flags and, depending on the
// configuration, the Selected bit of the top-level curves' knots too. What lies inside a sub-group
// stays as it was in both directions.
TEST(PathOpsExports, SelectAllSetsTheTopLevelFlags) {
  // Knot bits: 2 Smooth only, 3 Selected and Smooth, 1 Selected.
  Table source = PathText(
      "page 0 0 600 400 / curve / corner 1 1 smooth / corner 2 2 / curve selected closed / corner "
      "3 3 / corner 4 4 selected / group / curve selected / corner 5 5 / end / group selected / "
      "group / end / end");
  // no knot gains a bit; the inner sub-group keeps its flag
  Table selected = PathText(
      "page 0 0 600 400 / curve selected / corner 1 1 smooth / corner 2 2 / curve selected closed "
      "/ corner 3 3 / corner 4 4 selected / group selected / curve selected / corner 5 5 / end / "
      "group selected / group / end / end");
  // Builds the deselected result for both settings of the configuration. With the knots included,
  // corner (2, 2) goes from 3 to 2 and corner (4, 4) from 1 to 0; without them they stay 3 and 1.
  // The Smooth bit is kept either way.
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
  // Any non-zero flag means select. INT_MIN and 2 would go wrong in code that tests for 1 or for a
  // positive value.
  for (int flag : {1, 2, -1, INT_MIN}) {
    PathHandle path(source);
    ASSERT_EQ(KVPath_SelectAll(path.p, flag), KV_OK);
    EXPECT_TRUE(Holds(path.p, selected)) << flag;
  }
  // This half relies on configuration flag 0 being set, which is why the test puts it back to 1
  // further down.
  PathHandle path(source);
  ASSERT_EQ(KVPath_SelectAll(path.p, 0), KV_OK);
  EXPECT_TRUE(Holds(path.p, deselected(true)));
  // With configuration flag 0 clear, deselected curves keep their knots' bits.
  ASSERT_EQ(KVConfig_SetBool(0, 0), KV_OK);
  PathHandle keeping(source);
  // The code is kept and asserted only after the configuration is restored. A failing ASSERT
  // leaves the function at once, and asserting here would leave flag 0 cleared for the tests that
  // run later in the same process.
  const int code = KVPath_SelectAll(keeping.p, 0);
  ASSERT_EQ(KVConfig_SetBool(0, 1), KV_OK);
  ASSERT_EQ(code, KV_OK);
  EXPECT_TRUE(Holds(keeping.p, deselected(false)));
}

// A table before the command and the exact table it must leave, shared by the grouping and the
// ungrouping test.
struct EditCase {
  const char* what;
  Table before;
  Table after;
};

// The selected top-level items move into one new sub-group, which is itself selected and goes
// after the sub-groups that remain. Inside it the curves come first and then the sub-groups, each
// kind in its former order. Curves 0, 1, 2 with 0 and 2 selected become curve 1 followed by a
// sub-group of 0 and 2.
TEST(PathOpsExports, PutInGroupGathersTheSelectionInOrder) {
  const auto page = [](const std::string& items) {
    return PathText("page 0 0 600 400 / " + items);
  };
  const EditCase cases[] = {
      {"curves 0 and 2 of three",
       page("curve selected / corner 0 0 / curve / corner 1 1 smooth / curve selected closed / "
            "corner 2 2 / corner 3 3 smooth"),
       page("curve / corner 1 1 smooth / group selected / curve selected / corner 0 0 / curve "
            "selected closed / corner 2 2 / corner 3 3 smooth / end")},
      {"sub-groups after curves; unselected ones stay; flags kept",
       page("curve selected / corner 1 1 / group selected / curve / corner 9 9 smooth / end / "
            "group / curve selected / corner 8 8 / end / group selected / group / end / end"),
       page("group / curve selected / corner 8 8 / end / group selected / curve selected / corner "
            "1 1 / group selected / curve / corner 9 9 smooth / end / group selected / group / end "
            "/ end / end")},
      {"one selected item: nothing",
       page("curve selected / corner 1 1 / curve / corner 2 2 / group / end"),
       page("curve selected / corner 1 1 / curve / corner 2 2 / group / end")},
      {"a lone selected sub-group: nothing",
       page("group selected / curve selected / corner 1 1 / end"),
       page("group selected / curve selected / corner 1 1 / end")},
  };
  for (const auto& c : cases) {
    PathHandle path(c.before);
    // With fewer than two selected items the command still returns success and leaves the path as
    // it was, so a host can't tell from the code whether a group was made; KVPath_CanGroup answers
    // that.
    ASSERT_EQ(KVPath_PutInGroup(path.p), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
  }
}

// Two things happen: the curves already at the top level lose their selection, knots included, and
// the contents of each selected sub-group are released with their own flags. In the second case
// the curves end as 1, 2, 3, 6, while the sub-groups end as the unselected one holding 5, then the
// released one holding 4, then the released empty one.
TEST(PathOpsExports, UngroupReleasesTheContentsAtTheEnds) {
  const auto page = [](const std::string& items) {
    return PathText("page 0 0 600 400 / " + items);
  };
  const EditCase cases[] = {
      {"no sub-group selected: the curves are deselected all the same",
       page("curve selected / corner 1 1 / corner 2 2 selected / group / curve selected / corner 3 "
            "3 / end"),
       page("curve / corner 1 1 smooth / corner 2 2 none / group / curve selected / corner 3 3 / "
            "end")},
      {"curves after the curves, sub-groups after the sub-groups, own flags kept",
       page("curve selected / corner 1 1 / group selected / curve selected / corner 2 2 / curve / "
            "corner 3 3 smooth / group / curve selected / corner 4 4 / end / end / group / curve "
            "selected / corner 5 5 / end / group selected / curve closed / corner 6 6 none / group "
            "selected / end / end"),
       page("curve / corner 1 1 smooth / curve selected / corner 2 2 / curve / corner 3 3 smooth / "
            "curve closed / corner 6 6 none / group / curve selected / corner 5 5 / end / group / "
            "curve selected / corner 4 4 / end / group selected / end")},
  };
  for (const auto& c : cases) {
    PathHandle path(c.before);
    ASSERT_EQ(KVPath_Ungroup(path.p), KV_OK) << c.what;
    EXPECT_TRUE(Holds(path.p, c.after)) << c.what;
  }
}

// The round trip keeps the curves but not their places. Curve 0 was not selected, so it stays at
// the top level while the others are in the sub-group; these come back behind it, still selected,
// because ungrouping deselects only what was at the top level before.
TEST(PathOpsExports, GroupingThenUngroupingGivesTheCurvesBackAtTheEnd) {
  Table before = PathText(
      "page 0 0 600 400 / curve selected / corner 1 1 / curve / corner 0 0 smooth / curve selected "
      "closed / corner 2 2 / corner 3 3 selected");
  Table after = PathText(
      "page 0 0 600 400 / curve / corner 0 0 smooth / curve selected / corner 1 1 / curve selected "
      "closed / corner 2 2 / corner 3 3 selected");
  PathHandle path(before);
  ASSERT_EQ(KVPath_PutInGroup(path.p), KV_OK);
  // The answer must be 1 without a new selection, since the sub-group that grouping makes is
  // selected.
  int can = 0;
  ASSERT_EQ(KVPath_CanUngroup(path.p, &can), KV_OK);
  EXPECT_EQ(can, 1);
  ASSERT_EQ(KVPath_Ungroup(path.p), KV_OK);
  EXPECT_TRUE(Holds(path.p, after));
}

// Copy into a clipboard, then cut with the document as destination and
// source: the clipboard gets the one part, the document keeps the other.
TEST(PathOpsExports, CopyAndCutSplitTheSourceInTwo) {
  // Source, copied part and kept part are all written with the same page, so the clipboard has to
  // end up with the source's page as well as its items.
  const auto page = [](const std::string& items) {
    return PathText("page -5 0 600 400 / " + items);
  };
  // byKnots is an int because the export takes one, and the cases pass 2 and -1 to show that any
  // non-zero value counts as true. In an open curve with knots 0 and 2 selected there is no
  // wrapping, so the copy holds two curves of one knot each.
  const struct {
    const char* what;
    Table source;
    int byKnots;
    Table copied, kept;
  } cases[] = {
      // The run starts after the one unselected knot and wraps round.
      {"closed curve with three consecutive knots selected",
       page("curve selected closed / corner 0 0 / corner 10 0 / corner 10 10 smooth / corner 0 10"),
       1, page("curve selected / corner 0 10 / corner 0 0 / corner 10 0"),
       page("curve selected / corner 10 10 smooth")},
      {"the same by whole curves",
       page("curve selected closed / corner 0 0 / corner 10 0 / corner 10 10 smooth / corner 0 10"),
       0,
       page("curve selected closed / corner 0 0 / corner 10 0 / corner 10 10 smooth / corner 0 10"),
       page("")},
      {"2 is true", page("curve selected / corner 0 0 / corner 1 1 smooth / corner 2 2"), 2,
       page("curve selected / corner 0 0 / curve selected / corner 2 2"),
       page("curve selected / corner 1 1 smooth")},
      {"-1 is true", page("curve selected / corner 0 0 / corner 1 1 smooth / corner 2 2"), -1,
       page("curve selected / corner 0 0 / curve selected / corner 2 2"),
       page("curve selected / corner 1 1 smooth")},
      // The unselected curve's knot bits do not count: no knot is selected.
      {"by knots with no knot selected takes whole curves",
       page("curve selected / corner 0 0 smooth / corner 1 1 smooth / curve closed / corner 5 5 / "
            "corner 6 6 / group selected / curve / corner 7 7 none / end / group / curve selected "
            "/ corner 8 8 / end"),
       1,
       page("curve selected / corner 0 0 smooth / corner 1 1 smooth / group selected / curve / "
            "corner 7 7 none / end"),
       page("curve closed / corner 5 5 / corner 6 6 / group / curve selected / corner 8 8 / end")},
      {"by knots an unselected curve stays whole and closed",
       page(
           "curve selected / corner 0 0 / corner 1 1 smooth / curve closed / corner 5 5 / corner 6 "
           "6 / corner 7 7 smooth / group selected / curve / corner 8 8 none / end / group / end"),
       1, page("curve selected / corner 0 0 / group selected / curve / corner 8 8 none / end"),
       page("curve selected / corner 1 1 smooth / curve closed / corner 5 5 / corner 6 6 / corner "
            "7 7 smooth / group / end")},
  };
  for (const auto& c : cases) {
    PathHandle doc(c.source), clip, cutInto;
    // The destination comes first and the source second, in Copy and in Cut alike.
    ASSERT_EQ(KVPath_Copy(clip.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(clip.p, c.copied)) << c.what;
    EXPECT_TRUE(Holds(doc.p, c.source)) << c.what;
    // Cut puts into its destination what remains of the source, not what was taken out. With a
    // separate destination the source has to stay whole: in the first case a second cut of the
    // kept part would find no selected knot, take the whole curve and leave nothing, so the cut in
    // place below would fail.
    ASSERT_EQ(KVPath_Cut(cutInto.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(cutInto.p, c.kept)) << c.what;
    ASSERT_EQ(KVPath_Cut(doc.p, doc.p, c.byKnots), KV_OK) << c.what;
    EXPECT_TRUE(Holds(doc.p, c.kept)) << c.what;
    // Every knot of the source lands in exactly one of the two.
    std::vector<Bytes> both = KnotRecords(c.copied.bytes);
    const std::vector<Bytes> kept = KnotRecords(c.kept.bytes);
    both.insert(both.end(), kept.begin(), kept.end());
    // Appending the kept knots breaks the sorted order, so the joined list is sorted again before
    // it is compared. A lost knot, a doubled one or one whose flag bits changed would make the
    // lists differ.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, KnotRecords(c.source.bytes)) << c.what;
  }
}

// Copying parts must give the same path as writing the source to a table under those flags and
// reading that table back. The expectation comes from the table writer, so a change to how flags
// are read there has to be matched here.
TEST(PathOpsExports, CopyPartsHoldsTheTableOfTheSourceUnderTheFlags) {
  const Table varied = kavtest::VariedTable();
  Table other = PathText("page 1 2 3 4 / curve selected / corner 50 50 / group selected / end");
  for (int flags : {0x7f, 0x5f | 0x80, 0x5f | 0x100, 0x20 | 0x80, 0x40 | 0x100, 0x1f, 0}) {
    PathHandle source(varied), destination(other);
    // Taken before any copying, because the last step of the loop copies the source onto itself
    // and the full table can't be had from it afterwards.
    const Bytes expected = TableOf(source.p, flags);
    ASSERT_EQ(KVPath_CopyParts(destination.p, source.p, flags), KV_OK) << flags;
    EXPECT_EQ(PathTextOf(TableOf(destination.p)), PathTextOf(expected)) << flags;
    // This check has to come before the copy onto itself, which is meant to change the source.
    EXPECT_EQ(TableOf(source.p), varied.bytes) << flags;
    // With the same path on both sides, the command must not clear the destination before it has
    // finished reading the source.
    ASSERT_EQ(KVPath_CopyParts(source.p, source.p, flags), KV_OK) << flags;
    EXPECT_EQ(PathTextOf(TableOf(source.p)), PathTextOf(expected)) << flags;
  }
}

TEST(PathOpsExports, CopyAllCopiesExactlyOrClearsForAnEmptyPage) {
  const Table varied = kavtest::VariedTable();
  Table other = PathText("page 1 2 3 4 / curve selected / corner 50 50");
  PathHandle source(varied), destination(other);
  ASSERT_EQ(KVPath_CopyAll(destination.p, source.p), KV_OK);
  EXPECT_TRUE(Holds(destination.p, varied));
  // Copying a path onto itself must leave it whole instead of emptying it first.
  ASSERT_EQ(KVPath_CopyAll(source.p, source.p), KV_OK);
  EXPECT_TRUE(Holds(source.p, varied));

  Table zeroWidth = PathText("page 7 0 7 400 / curve selected / corner 1 1");
  PathHandle empty(zeroWidth);
  // This error does change the destination: its items are gone although the call failed. The page
  // it keeps is the one it took over in the first copy above, not the page 1 2 3 4 it was created
  // with.
  EXPECT_EQ(KVPath_CopyAll(destination.p, empty.p), KV_ERROR_EMPTY_RECT);
  // emptied, with its own page
  Table cleared = PathText("page -5 0 600 400");
  EXPECT_TRUE(Holds(destination.p, cleared));
  EXPECT_TRUE(Holds(empty.p, zeroWidth));
}

// Pasting deselects the document and then adds the clipboard's curves behind its curves and the
// clipboard's sub-groups behind its sub-groups. Only when the drawing lies wholly outside the view
// is it shifted, so that its top left corner lands on (0, 0).
TEST(PathOpsExports, PasteBringsAWhollyHiddenDrawingIntoView) {
  // the document's own selection, with a selected knot
  Table doc = PathText(
      "page 0 0 600 400 / curve selected / corner 1 1 / corner 2 2 selected / group selected / "
      "end");
  // The start of each expected table: the document's curve with its flag and its knots' Selected
  // bits cleared, 3 becoming 2 and 1 becoming 0. It has no end record and leaves out the
  // document's sub-group, because pasted curves have to come between the curve and the sub-group.
  const auto docDeselected = [] {
    Table t;
    t.Begin(0, 0, 600, 400).Curve(false, false).Corner(1, 1, 2).Corner(2, 2, 0);
    return t;
  };
  // The clipboard's page is not empty, so the paste is accepted, and it differs from the
  // document's page, which must be the one that stays.
  const auto clip = [] {
    Table t;
    t.Begin(0, 0, 1000, 1000);
    return t;
  };
  // Width and height are those of the view and not of the page. In the first case the corner (500,
  // 500) lies beyond 400 x 300, so the offset is (-500, -500) and (600, 600) becomes (100, 100).
  // In the second, (350, 250) is inside the view and nothing moves.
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
    // The offset applies to the pasted copy only; the clipboard keeps its coordinates, so it can
    // be pasted again.
    EXPECT_TRUE(Holds(clipboard.p, c.clipboard)) << c.what;
  }
}

// A clipboard with an empty page is refused before the document is touched, so even its selection
// stays. KVPath_CopyAll differs here: it empties its destination on the same error.
TEST(PathOpsExports, PasteFromAnEmptyPageFailsAndIntoItselfDoubles) {
  Table doc = PathText("page 0 0 600 400 / curve selected / corner 1 1 / corner 9 9");
  Table noPage = PathText("page 0 0 0 0 / curve selected / corner 1 1");
  PathHandle path(doc), clipboard(noPage);
  EXPECT_EQ(KVPath_Paste(path.p, clipboard.p, 600, 400), KV_ERROR_EMPTY_RECT);
  EXPECT_TRUE(Holds(path.p, doc));

  // Source and destination are one path, so the contents must be read before the selection is
  // cleared, or the copy would come out deselected too. The drawing from (1, 1) to (9, 9) is in
  // view, so the copy lies exactly over the original.
  ASSERT_EQ(KVPath_Paste(path.p, path.p, 600, 400), KV_OK);
  // the original deselected, its copy as it was
  Table doubled = PathText(
      "page 0 0 600 400 / curve / corner 1 1 smooth / corner 9 9 smooth / curve selected / corner "
      "1 1 / corner 9 9");
  EXPECT_TRUE(Holds(path.p, doubled));
}

// Knots with direction points, an unselected curve, and sub-groups nested
// and unselected.
Table Drawing(int l, int t, int r, int b) {
  // The page is a parameter because mirroring depends on it and moving does not. In the flag
  // numbers 1 is selected, 2 smooth, 4 forward and 8 backward, so 0xe is a knot that has
  // everything but the selection.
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

// Each operation must reach all three points of a knot, in unselected items and in nested
// sub-groups too. Mirroring uses the right or bottom edge alone: with the page from 10 to 110, x =
// 1 becomes 109, where the width would give 99 and a reflection about the page's centre 119.
TEST(PathOpsExports, MoveAndMirrorsReachEveryPoint) {
  // by (0.5, -2); the page stays
  Table moved = PathText(
      "page 0 0 600 400 / curve closed / knot 1.5 0 3.5 2 5.5 4 selected smooth forward backward / "
      "knot 10.5 18 30.5 38 50.5 58 forward / group / curve selected / corner 100.5 198 / group "
      "selected / curve / knot -0.5 -4 0.5 -2 1.5 0 smooth forward backward / end / end");
  // x → 110 − x: the page's right edge, not its width
  Table hReversed = PathText(
      "page 10 20 110 220 / curve closed / knot 109 2 107 4 105 6 selected smooth forward backward "
      "/ knot 100 20 80 40 60 60 forward / group / curve selected / corner 10 200 / group selected "
      "/ curve / knot 111 -2 110 0 109 2 smooth forward backward / end / end");
  // y → 220 − y; backward stays backward
  Table vReversed = PathText(
      "page 10 20 110 220 / curve closed / knot 1 218 3 216 5 214 selected smooth forward backward "
      "/ knot 10 200 30 180 50 160 forward / group / curve selected / corner 100 20 / group "
      "selected / curve / knot -1 222 0 220 1 218 smooth forward backward / end / end");
  // Every operation is also run backwards from its own result. The byte comparison holds because
  // all the coordinates are whole or half numbers, which a double adds and subtracts exactly at
  // this size.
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
  // Moving a path with nothing in it is a success, not an error, and must not make it count as
  // non-empty.
  EXPECT_EQ(KVPath_Move(empty.p, 3, 4), KV_OK);
  int isEmpty = 0;
  ASSERT_EQ(KVPath_IsEmpty(empty.p, &isEmpty), KV_OK);
  EXPECT_EQ(isEmpty, 1);
}

// Left and top round down, right and bottom round up, so the rectangle covers the whole drawing: a
// box from (10.2, 3.7) to (11.2, 4.7) gives 10, 3, 12, 5. Whole numbers aren't widened, as (5, 5)
// to (9, 9) shows.
TEST(PathOpsExports, OuterRectangleRoundsOutward) {
  const auto page = [](const std::string& items) {
    return PathText("page 0 0 600 400 / " + items);
  };
  // A resolution that is not a number needs its own case, because every ordered comparison with it
  // is false: a test for resolution <= 0 would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A selection that holds nothing is a success with an all-zero rectangle, while a bad resolution
  // is an error that leaves the rectangle alone. For 3e9 the edges must be limited before the
  // conversion, since turning a double outside the int range into an int is undefined behaviour.
  const struct {
    const char* what;
    Table table;
    int flags;
    double resolution;
    int code;
    RECT rect;
  } cases[] = {
      // The knot box (10.2, 3.7)-(11.2, 4.7).
      {"a knot's box", page("curve selected / corner 10.2 3.7"), 0x1f, 1.0, KV_OK, {10, 3, 12, 5}},
      {"a segment",
       page("curve selected / corner 0.5 0.5 / corner 10.5 20.25"),
       0x60,
       1.0,
       KV_OK,
       {0, 0, 11, 21}},
      {"nothing chosen", page("curve / corner 10.2 3.7"), 0x1f | 0x80, 1.0, KV_OK, {0, 0, 0, 0}},
      {"a sub-group only with its bit",
       page("group selected / curve selected / corner 5 5 / corner 9 9 / end"),
       0x20,
       1.0,
       KV_OK,
       {0, 0, 0, 0}},
      {"a sub-group",
       page("group selected / curve selected / corner 5 5 / corner 9 9 / end"),
       0x60,
       1.0,
       KV_OK,
       {5, 5, 9, 9}},
      // Beyond the int range the edges stop at its ends.
      {"beyond the int range",
       page("curve selected / corner 3e9 -3e9"),
       0x1f,
       1.0,
       KV_OK,
       {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},
      {"resolution 0",
       page("curve selected / corner 1 1"),
       0x1f,
       0.0,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
      {"negative resolution",
       page("curve selected / corner 1 1"),
       0x1f,
       -1.0,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
      {"resolution not a number",
       page("curve selected / corner 1 1"),
       0x1f,
       nan,
       KV_ERROR_RESOLUTION,
       {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    PathHandle path(c.table);
    // Starting at -1 tells a rectangle that was set to zero from one that was not written.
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
  // The number of curves in the finished tree. The document starts with one curve, so the loop
  // runs from 1 and makes 19999 sub-groups.
  constexpr int kDepth = 20000;
  Table one = PathText("page 0 0 600 400 / curve selected / corner 1 2 / corner 3 4");
  PathHandle doc(one), item(one);
  for (int i = 1; i < kDepth; ++i) {
    // Each round needs all three steps. The paste deselects what the document had and adds one
    // selected curve; with that single selected item grouping would do nothing, so everything is
    // selected before the two items go into a new sub-group.
    ASSERT_EQ(KVPath_Paste(doc.p, item.p, 600, 400), KV_OK);
    ASSERT_EQ(KVPath_SelectAll(doc.p, 1), KV_OK);
    ASSERT_EQ(KVPath_PutInGroup(doc.p), KV_OK);
  }
  const Bytes deep = TableOf(doc.p);
  // The page and its end, the innermost sub-group of two curves, and a
  // sub-group of one curve round it at every further level.
  EXPECT_EQ(deep.size(), std::size_t(56) * 5 * kDepth);

  PathHandle clip, copy;
  // The whole tree hangs on one selected sub-group at the top level, so copying the selection must
  // give everything.
  ASSERT_EQ(KVPath_Copy(clip.p, doc.p, 0), KV_OK);
  EXPECT_EQ(TableOf(clip.p), deep);
  ASSERT_EQ(KVPath_CopyAll(copy.p, doc.p), KV_OK);
  EXPECT_EQ(TableOf(copy.p), deep);
  // From here on the copy holds two deep trees, the old one deselected and the pasted one
  // selected, and both must be moved and mirrored for the rectangle below to come out right.
  ASSERT_EQ(KVPath_Paste(copy.p, doc.p, 600, 400), KV_OK);
  ASSERT_EQ(KVPath_Move(copy.p, 1, 1), KV_OK);
  ASSERT_EQ(KVPath_HReverse(copy.p), KV_OK);
  RECT r = {};
  ASSERT_EQ(KVPath_GetOuterRect(copy.p, &r, 0x7f, 1.0), KV_OK);
  EXPECT_EQ(r.left, 600 - 4);  // (1, 2)-(3, 4) moved by (1, 1), then mirrored
  // Mirroring left to right leaves y alone, so only the move counts: 2 and 4 become 3 and 5.
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 600 - 2);
  EXPECT_EQ(r.bottom, 5);
  // Without this the tree that the paste deselected would survive the cut, and the path would not
  // be empty.
  ASSERT_EQ(KVPath_SelectAll(copy.p, 1), KV_OK);
  ASSERT_EQ(KVPath_Cut(copy.p, copy.p, 0), KV_OK);
  int empty = 0;
  ASSERT_EQ(KVPath_IsEmpty(copy.p, &empty), KV_OK);
  EXPECT_EQ(empty, 1);

  // Ungrouping takes one level off: the outer curve comes out selected, as
  // it went in, beside the next sub-group; grouping them again gives the
  // same tree.
  ASSERT_EQ(KVPath_Ungroup(doc.p), KV_OK);
  // Both released items are still selected, so they can be grouped again without a new selection.
  int can = 0;
  ASSERT_EQ(KVPath_CanGroup(doc.p, &can), KV_OK);
  EXPECT_EQ(can, 1);
  ASSERT_EQ(KVPath_PutInGroup(doc.p), KV_OK);
  EXPECT_EQ(TableOf(doc.p), deep);
}

#if KAVTEST_SHARED_ALLOCATOR
// Every allocation of every command that allocates is made to fail in turn:
// the answer is KV_ERROR_NO_MEMORY or success, both paths stay usable, and the commands that
// change their path all at once leave it as it was.
TEST(PathOpsExports, RunningOutOfMemoryGivesNoMemoryAndLeavesBothPathsUsable) {
  // Every attempt and the undisturbed run start from these two tables, which is what makes their
  // results comparable.
  const Table doc = kavtest::CrowdedDocument(), clip = kavtest::ClipboardBeyondView();
  // The op gets the document first and the clipboard second. Where the command writes to the
  // clipboard, whole only says that the document, its source, is untouched; the clipboard's
  // contents after a failure are not compared with anything.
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
         // The rectangle is thrown away: this case is about the code and about a measuring command
         // leaving the document alone.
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
      // One run with no failing allocation gives the expected results. Its paths live in a block
      // of their own and are gone before the sweep begins.
      PathHandle d(doc), k(clip);
      ASSERT_EQ(c.op(d.p, k.p), KV_OK) << c.what;
      expectedDoc = TableOf(d.p);
      expectedClip = TableOf(k.p);
    }
    // Optional, so that each attempt can replace both paths in place; emplace destroys the old
    // path before it builds the new one, and no attempt sees what an earlier one left.
    std::optional<PathHandle> d, k;
    int code = KV_OK;
    const long failures = kavtest::ForEachFailingAllocation(
        [&] {
          d.emplace(doc);
          k.emplace(clip);
        },
        [&] { code = c.op(d->p, k->p); },
        [&](long attempt, bool reached) {
          // When the chosen allocation was not reached, nothing failed, so the command has no
          // excuse for an error.
          if (!reached) {
            EXPECT_EQ(code, KV_OK) << c.what;
          } else {
            // Success is allowed even after a failed allocation, since a command may manage
            // without it, but then the result is held to the full expectation below. A failing
            // ASSERT here leaves only this callback, not the whole test.
            ASSERT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY) << c.what << ": " << code;
          }
          // Writing both tables is itself part of the test: a path left half changed has to be
          // readable still, even for the commands that may change it in part.
          const Bytes nowDoc = TableOf(d->p), nowClip = TableOf(k->p);  // both still usable
          if (code == KV_OK) {
            EXPECT_EQ(nowDoc, expectedDoc) << c.what;
            EXPECT_EQ(nowClip, expectedClip) << c.what;
          } else if (c.whole) {
            EXPECT_EQ(nowDoc, doc.bytes) << c.what << ", allocation " << attempt;
          }
        });
    // A sweep with no failures would pass every check above without having tested anything.
    EXPECT_GT(failures, 0) << c.what;
  }
}
#endif

}  // namespace

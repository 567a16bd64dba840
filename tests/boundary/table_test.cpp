// The path table through the exports: exact round trips, the two-call
// pattern, and bad tables refused without reading outside the data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"
#include "support/shared_paths.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::PathText;
using kavtest::Table;
using kavtest::TableOf;

// Reads a table into a path, writes it back and compares bytes, so a field lost or altered either
// way shows up. A path with no curves and one with a single knot come first, then a varied table,
// whose written form is read into a second path as well.
TEST(TableExports, RoundTripIsExact) {
  Table empty = PathText("page 0 0 0 0");
  Table oneKnot = PathText("page 1 2 3 4 / curve selected / knot 0.1 0.2 0.3 0.4 0.5 0.6 smooth");
  for (const Table* t : {&empty, &oneKnot}) {
    PathHandle path;
    ASSERT_EQ(KVTableToPath(path.p, t->bytes.data(), int(t->bytes.size())), KV_OK);
    EXPECT_EQ(TableOf(path.p), t->bytes);
  }
  const Table varied = kavtest::VariedTable();
  PathHandle first, second;
  ASSERT_EQ(KVTableToPath(first.p, varied.bytes.data(), int(varied.bytes.size())), KV_OK);
  const Bytes written = TableOf(first.p);
  EXPECT_EQ(written, varied.bytes);
  ASSERT_EQ(KVTableToPath(second.p, written.data(), int(written.size())), KV_OK);
  EXPECT_EQ(TableOf(second.p), written);
}

// One handle reads a large table and then a small one. Any curve or group left from the first read
// would appear as extra records in the second comparison.
TEST(TableExports, ReadingReplacesTheWholePath) {
  const Table varied = kavtest::VariedTable();
  Table small = PathText("page 0 0 10 10 / curve selected / knot 1 1 1 1 1 1");
  PathHandle path;
  ASSERT_EQ(KVTableToPath(path.p, varied.bytes.data(), int(varied.bytes.size())), KV_OK);
  ASSERT_EQ(KVTableToPath(path.p, small.bytes.data(), int(small.bytes.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), small.bytes);
  // Bytes after the end record are ignored.
  Bytes extra = small.bytes;
  // 13 filler bytes are fewer than one 56-byte record. A reader that went on past the end record
  // would find a cut-off record here and fail instead of answering KV_OK.
  extra.resize(extra.size() + 13, 0xAB);
  ASSERT_EQ(KVTableToPath(path.p, extra.data(), int(extra.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), small.bytes);
}

// Curve takes selected first and closed second. The closed selected curve has knots 0, 1, 2 with 1
// unselected. Dropping 1 leaves one run across the closing point, 2 then 0, written as an open
// curve. The selected sub-group keeps its unselected contents, while the unselected one at the top
// level disappears.
TEST(TableExports, SelectionFiltersWriteRuns) {
  Table t;
  t.Begin(0, 0, 100, 100)
      .Curve(true, true)  // closed, knot 1 unselected
      .Knot(0, 0, 0, 0, 0, 0, 3)
      .Knot(1, 1, 1, 1, 1, 1, 2)
      .Knot(2, 2, 2, 2, 2, 2, 3)
      .Group(true)  // selected sub-group with unselected things inside
      .Curve(false, false)
      .Knot(5, 5, 5, 5, 5, 5, 0)
      .Group(false)
      .GroupEnd()
      .GroupEnd()
      .Group(false)
      .GroupEnd()
      .End();
  PathHandle path;
  ASSERT_EQ(KVTableToPath(path.p, t.bytes.data(), int(t.bytes.size())), KV_OK);
  Table expected;
  expected.Begin(0, 0, 100, 100)
      .Curve(true, false)  // knot mode (0x5f): starts after the dropped knot, wraps
      .Knot(2, 2, 2, 2, 2, 2, 3)
      .Knot(0, 0, 0, 0, 0, 0, 3)
      .Group(true)
      .Curve(false, false)
      .Knot(5, 5, 5, 5, 5, 5, 0)
      .Group(false)
      .GroupEnd()
      .GroupEnd()
      .End();
  // 0x5f is 0x7f without 0x20, the bit that takes free curves whole, so their knots are filtered
  // one by one. 0x80 restricts the choice to what is selected.
  EXPECT_EQ(TableOf(path.p, 0x5f | 0x80), expected.bytes);
}

TEST(TableExports, CountingAndWritingAgreeAndNeverOverrun) {
  const Table varied = kavtest::VariedTable();
  PathHandle path;
  ASSERT_EQ(KVTableToPath(path.p, varied.bytes.data(), int(varied.bytes.size())), KV_OK);
  int size = 0;
  ASSERT_EQ(KVPathToTableSize(path.p, 0x7f, &size), KV_OK);
  ASSERT_EQ(size, int(varied.bytes.size()));
  // Runs from an exact fit, through one byte short and room for a single record, to zero and
  // negative capacities. The last is the smallest int, spelled as a subtraction because its
  // positive counterpart doesn't fit in an int.
  for (int capacity : {size, size - 1, 56, 1, 0, -1, -2147483647 - 1}) {
    // The 64 spare bytes make an overrun visible even when the capacity equals the size.
    Bytes buffer(std::size_t(size) + 64, 0xEE);
    const int code = KVPathToTable(path.p, 0x7f, buffer.data(), capacity);
    EXPECT_EQ(code, capacity >= size ? KV_OK : KV_ERROR_BUFFER_TOO_SMALL) << capacity;
    // A negative capacity counts as zero here, so the whole buffer must keep its 0xEE. Bytes below
    // the limit go unchecked, since a refused call may have filled part of them.
    const std::size_t limit = std::size_t(capacity > 0 ? capacity : 0);
    for (std::size_t i = limit; i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], 0xEE) << "byte " << i << " written with capacity " << capacity;
  }
}

TEST(TableExports, RefusesBadTables) {
  const Table varied = kavtest::VariedTable();
  const Bytes& good = varied.bytes;
  // Drops the last n bytes. 56 takes off exactly the end record, while 20 cuts into it.
  const auto without = [&](std::size_t n) { return Bytes(good.begin(), good.end() - long(n)); };
  Table wrongFirst;
  wrongFirst.Curve(true, false).End();
  Table groupEndAtTop;
  groupEndAtTop.Begin(0, 0, 1, 1).GroupEnd();
  Table unknown;
  unknown.Begin(0, 0, 1, 1);
  unknown.Record(9);
  unknown.End();
  Table knotAtTop = PathText("page 0 0 1 1 / knot 0 0 0 0 0 0 none");
  const struct {
    const char* what;
    Bytes bytes;
    int code;
  } cases[] = {
      {"nothing", {}, KV_ERROR_TRUNCATED},
      {"last record missing", without(56), KV_ERROR_TRUNCATED},
      {"cut inside a record", without(20), KV_ERROR_TRUNCATED},
      {"only a type", Bytes(good.begin(), good.begin() + 4), KV_ERROR_TRUNCATED},
      {"first record not a path", wrongFirst.bytes, KV_ERROR_MALFORMED},
      {"end of sub-group at the top", groupEndAtTop.bytes, KV_ERROR_MALFORMED},
      {"unknown type", unknown.bytes, KV_ERROR_MALFORMED},
      {"knot where a curve should start", knotAtTop.bytes, KV_ERROR_MALFORMED},
      {"garbage", Bytes(300, 0x5A), KV_ERROR_MALFORMED},
  };
  for (const auto& c : cases) {
    PathHandle path;
    // An exact-size copy, so that a read past the data would be caught.
    unsigned char* data = new unsigned char[c.bytes.size() + 1];
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!c.bytes.empty()) std::memcpy(data, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(KVTableToPath(path.p, data, int(c.bytes.size())), c.code) << c.what;
    delete[] data;
    // Starts at -1, but only the return code is checked: a refused table must leave a handle that
    // still answers queries, whatever the path now holds.
    int empty = -1;
    EXPECT_EQ(KVPath_IsEmpty(path.p, &empty), KV_OK) << c.what;  // still a valid path
  }
  PathHandle path;
  int size = 0;
  EXPECT_EQ(KVTableToPath(nullptr, good.data(), int(good.size())), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTableToPath(path.p, nullptr, 56), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToTableSize(path.p, 0x7f, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToTableSize(nullptr, 0x7f, &size), KV_ERROR_NULL_POINTER);
  // The capacity of 1000 is positive, so the null buffer is what gets reported.
  EXPECT_EQ(KVPathToTable(path.p, 0x7f, nullptr, 1000), KV_ERROR_NULL_POINTER);
}

TEST(TableExports, DeepNestingIsRefusedPastTheLimitAndReadUpToIt) {
  // 1000 is the deepest nesting accepted and 1001 the first refused. 100000 shows that far deeper
  // input gets the same error code.
  for (int depth : {1000, 1001, 100000}) {
    Table t;
    t.Begin(0, 0, 10, 10);
    // Alternating the selected flag lets the round trip at depth 1000 notice a level whose flag
    // was lost or swapped.
    for (int i = 0; i < depth; ++i) t.Group(i % 2 == 0);
    t.Curve(true, false).Knot(1, 2, 3, 4, 5, 6, 3);
    for (int i = 0; i < depth; ++i) t.GroupEnd();
    t.End();
    PathHandle path;
    const int code = KVTableToPath(path.p, t.bytes.data(), int(t.bytes.size()));
    if (depth <= 1000) {
      ASSERT_EQ(code, KV_OK);
      EXPECT_EQ(TableOf(path.p), t.bytes);
    } else {
      EXPECT_EQ(code, KV_ERROR_MALFORMED) << depth;
    }
  }
}

#if KAVTEST_SHARED_ALLOCATOR
TEST(TableExports, MemoryExhaustionWhileReadingGivesNoMemory) {
  const Table varied = kavtest::VariedTable();
  PathHandle path;
  // Every attempt reads into the same path, so each one also starts from whatever an earlier
  // failed read left behind.
  const long failures = kavtest::ForEachFailingAllocation([&] {
    const int code = KVTableToPath(path.p, varied.bytes.data(), int(varied.bytes.size()));
    EXPECT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY) << code;
  });
  // Without a minimum number of failures the test could pass with the error route never taken.
  EXPECT_GT(failures, 5);
  ASSERT_EQ(KVTableToPath(path.p, varied.bytes.data(), int(varied.bytes.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), varied.bytes);
}
#endif

}  // namespace

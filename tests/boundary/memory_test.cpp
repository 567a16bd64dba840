// Memory exhausted at every allocation in turn through the shared library:
// each call that fails says 2 and leaves its objects whole, and what it
// promises to keep is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"
#include "support/path_table.h"

#ifdef KAVTEST_SHARED_ALLOCATOR
namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;
using kavtest::TableOf;

Bytes Before() {
  return Table()
      .Begin(0, 0, 200, 200)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Knot(30, 10, 40, 20, 50, 30, 0xF)
      .Corner(90, 20, 2)
      .Group(true)
      .Curve(false, true)
      .Corner(60, 60, 2)
      .Corner(80, 60, 2)
      .GroupEnd()
      .End()
      .bytes;
}

Bytes After() {
  return Table()
      .Begin(0, 0, 200, 200)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Corner(90, 20, 2)
      .Curve(false, false)
      .Corner(150, 150, 2)
      .End()
      .bytes;
}

std::vector<unsigned char> DifferenceOf(KVPATH before, KVPATH after) {
  int size = 0, written = 0;
  EXPECT_EQ(KVDifferenceSize(before, after, &size), KV_OK);
  std::vector<unsigned char> d(static_cast<std::size_t>(size));
  EXPECT_EQ(KVCreateDifference(before, after, d.data(), size, &written), KV_OK);
  d.resize(static_cast<std::size_t>(written));
  return d;
}

// The editor's undo and redo: target and source are one path.
TEST(MemoryExhausted, AnUndoOrRedoInPlaceLeavesTheDocumentAsItWas) {
  PathHandle before(Before()), after(After());
  const std::vector<unsigned char> d = DifferenceOf(before.p, after.p);
  for (const bool undo : {true, false}) {
    const Bytes from = undo ? After() : Before(), to = undo ? Before() : After();
    PathHandle document(from);
    const long failures = kavtest::ForEachFailingAllocation([&] {
      const int code = KVUndoRedoPath(undo, document.p, document.p, d.data(), int(d.size()));
      if (code == KV_OK) return;
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(TableOf(document.p), from) << "a failed step changed the document";
    });
    EXPECT_GT(failures, 2) << undo;
    // The sweep ends with the step done; it is the same step every time.
    EXPECT_EQ(TableOf(document.p), to) << undo;
  }
}

}  // namespace
#endif

// The fill family as a host sees it: codes, order of calls, and what a row
// of an empty path writes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_table.h"

namespace {

// Drives the fill exports in the order a host has to keep: create a filler, add paths, set the
// sub-scanlines and the fill rule, then scan rows into an array of doubles. The first row that
// succeeds ends the configuring, after which further changes give KV_ERROR_ORDER while scanning
// goes on. This struct owns one path and one filler for the length of a test. Squares supplies
// tables with edges on whole coordinates, so the expected pixels are exactly 0 or 1.
struct Handles {
  KVPATH path = nullptr;
  KVFILL fill = nullptr;
  // ASSERT macros cannot be used in a constructor, so a failed create is recorded here and the
  // test runs on.
  Handles() {
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVFill_Create(&fill), KV_OK);
  }
  // The filler goes before the path that may have been added to it, so the order holds whether or
  // not the filler still refers to that path.
  ~Handles() {
    KVFill_Destroy(fill);
    KVPath_Destroy(path);
  }
};

// Closed, selected squares of corners on a 30 × 30 page, each from (a, a)
// to (b, b) and all drawn the same way round.
kavtest::Bytes Squares(std::initializer_list<std::pair<double, double>> squares) {
  kavtest::Table t;
  t.Begin(0, 0, 30, 30);
  for (const auto& [a, b] : squares)
    t.Curve(true, true).Corner(a, a, 0).Corner(b, a, 0).Corner(b, b, 0).Corner(a, b, 0);
  return t.End().bytes;
}

TEST(FillExports, FillsAPathReadFromATable) {
  // The closed square from (10, 10) to (20, 20) with one sub-scanline.
  const kavtest::Bytes table = Squares({{10, 20}});
  Handles h;
  ASSERT_EQ(KVTableToPath(h.path, table.data(), int(table.size())), KV_OK);
  ASSERT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_OK);
  ASSERT_EQ(KVFill_SetAntiAliasing(h.fill, 1), KV_OK);
  // The -1 is neither of the expected values, so a pixel the scan leaves unwritten fails the
  // comparison.
  std::vector<double> row(30, -1.0);
  ASSERT_EQ(KVFill_ScanLine(h.fill, 0, 15, row.data(), int(row.size())), KV_OK);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(row[std::size_t(x)], x >= 10 && x < 20 ? 1.0 : 0.0) << x;
}

TEST(FillExports, TheOptionChoosesTheFillRule) {
  // Two nested squares drawn the same way round: a hole under even-odd,
  // none under non-zero winding.
  const kavtest::Bytes table = Squares({{0, 30}, {10, 20}});
  // Row 15 crosses both squares. Pixels 10 to 19 lie inside two outlines of the same direction:
  // two is even, so option 0 leaves them at 0, while a winding of two is not zero and fills them.
  // The outer square covers the other pixels under either rule.
  for (int option : {0, int(KV_FILL_NON_ZERO)}) {
    SCOPED_TRACE(option);
    Handles h;
    ASSERT_EQ(KVTableToPath(h.path, table.data(), int(table.size())), KV_OK);
    ASSERT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_OK);
    ASSERT_EQ(KVFill_SetOption(h.fill, option), KV_OK);
    std::vector<double> row(30, -1.0);
    ASSERT_EQ(KVFill_ScanLine(h.fill, 0, 15, row.data(), int(row.size())), KV_OK);
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(row[std::size_t(x)], option == 0 && x >= 10 && x < 20 ? 0.0 : 1.0) << x;
  }
}

TEST(FillExports, NullPointersGiveNullPointer) {
  Handles h;
  // Passed along with a null filler below; it must still be 5 afterwards, which shows that the
  // refused call wrote nothing.
  double value = 5;
  EXPECT_EQ(KVFill_Create(nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_AddPath(nullptr, h.path, 127), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_AddPath(h.fill, nullptr, 127), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_SetAntiAliasing(nullptr, 4), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_SetOption(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_ScanLine(nullptr, 0, 0, &value, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVFill_ScanLine(h.fill, 0, 0, nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(value, 5);
  // A null values array does not start the scan.
  EXPECT_EQ(KVFill_SetOption(h.fill, 1), KV_OK);
  KVFill_Destroy(nullptr);  // harmless
}

TEST(FillExports, ConfiguringEndsWithTheFirstRow) {
  Handles h;
  // Valid counts run from 1 to 1024. A refused count does not end the configuring, as the accepted
  // calls after it show.
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 0), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, -3), KV_ERROR_ANTI_ALIASING);
  // A row's work grows with its sub-scanlines; so many are refused up front.
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 1025), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 1 << 20), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 1024), KV_OK);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 16), KV_OK);
  EXPECT_EQ(KVFill_SetOption(h.fill, 1), KV_OK);
  EXPECT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_OK);

  // The scan gets the five middle places, for x from -2 to 2 on row 3. An empty path must write 0
  // to them, even left of the page, and the nines at both ends show that nothing outside the given
  // count is touched.
  std::vector<double> buffer(7, 9.0);
  EXPECT_EQ(KVFill_ScanLine(h.fill, -2, 3, buffer.data() + 1, 5), KV_OK);
  EXPECT_EQ(buffer, (std::vector<double>{9, 0, 0, 0, 0, 0, 9}));

  EXPECT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_ERROR_ORDER);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 4), KV_ERROR_ORDER);
  EXPECT_EQ(KVFill_SetOption(h.fill, 0), KV_ERROR_ORDER);
  // Only configuring is closed: another row, with another start and length, can still be scanned.
  EXPECT_EQ(KVFill_ScanLine(h.fill, 0, 4, buffer.data(), 7), KV_OK);
}

#ifdef KAVTEST_SHARED_ALLOCATOR
TEST(FillExports, AFirstRowThatRunsOutOfMemoryLeavesTheFillerToBeConfigured) {
  const kavtest::Bytes table = Squares({{10, 20}});
  Handles h;
  // The path is read before the rounds begin, so the failures fall only on the filler's own calls.
  ASSERT_EQ(KVTableToPath(h.path, table.data(), int(table.size())), KV_OK);
  double row[30];
  const long failures = kavtest::ForEachFailingAllocation([&] {
    KVFILL fill = nullptr;
    if (KVFill_Create(&fill) != KV_OK) return;
    // A round whose failure hits KVFill_AddPath has nothing to scan and goes straight to the
    // destroy.
    if (KVFill_AddPath(fill, h.path, 127) == KV_OK) {
      const int code = KVFill_ScanLine(fill, 0, 15, row, 30);
      // The failed row must not count as the first one, so both settings are still accepted and a
      // repeated scan succeeds. In the other branch the row did succeed, and setting the option is
      // then out of order.
      if (code == KV_ERROR_NO_MEMORY) {
        EXPECT_EQ(KVFill_SetAntiAliasing(fill, 1), KV_OK);
        EXPECT_EQ(KVFill_SetOption(fill, KV_FILL_NON_ZERO), KV_OK);
        EXPECT_EQ(KVFill_ScanLine(fill, 0, 15, row, 30), KV_OK);
      } else {
        EXPECT_EQ(code, KV_OK);
        EXPECT_EQ(KVFill_SetOption(fill, 0), KV_ERROR_ORDER);
      }
      // Pixel 15 lies within the square's 10 to 20 and is covered under both fill rules, so the
      // check holds for either branch.
      EXPECT_EQ(row[15], 1.0);
    }
    KVFill_Destroy(fill);
  });
  EXPECT_GT(failures, 2);
}

TEST(FillExports, CreateOutOfMemoryGivesNoMemoryAndNull) {
  const long failures = kavtest::ForEachFailingAllocation([] {
    // Starts as some address other than null, never followed, so that a null after a failure must
    // have been written by KVFill_Create.
    KVFILL fill = reinterpret_cast<KVFILL>(&fill);
    const int code = KVFill_Create(&fill);
    if (code == KV_OK) {
      EXPECT_NE(fill, nullptr);
      KVFill_Destroy(fill);
    } else {
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(fill, nullptr);
    }
  });
  EXPECT_GE(failures, 2);  // the filler and its parts
}
#endif

}  // namespace

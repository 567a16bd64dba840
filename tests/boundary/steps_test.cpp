// The steps family as a host sees it: codes, and the end of a walk.
#include <gtest/gtest.h>

#include <cmath>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_table.h"

namespace {

// The tests walk a path at a fixed interval through the exported stepper and check the points, the
// codes and what is left in the output variables. A Handles object owns one path and one stepper
// for a test and releases the stepper first. A walk needs an interval before NextPoint will
// answer; a path is then added, and NextPoint is called until it gives KV_NO_FURTHER_POINT.
// Failing calls must leave the caller's x and y as they were.
struct Handles {
  KVPATH path = nullptr;
  KVSTEPS steps = nullptr;
  Handles() {
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVSteps_Create(&steps), KV_OK);
  }
  ~Handles() {
    KVSteps_Destroy(steps);
    KVPath_Destroy(path);
  }
};

TEST(StepsExports, WalksAPathReadFromATable) {
  // A closed curve of two corners: each knot ends a fitted run of
  // ceil(10 / 3) = 4 steps of 2.5.
  const kavtest::Bytes table = kavtest::Table()
                                   .Begin(0, 0, 10, 10)
                                   .Curve(true, true)
                                   .Corner(0, 0, 0)
                                   .Corner(10, 0, 0)
                                   .End()
                                   .bytes;
  Handles h;
  ASSERT_EQ(KVTableToPath(h.path, table.data(), int(table.size())), KV_OK);
  ASSERT_EQ(KVSteps_AddPath(h.steps, h.path, 127), KV_OK);
  ASSERT_EQ(KVSteps_SetInterval(h.steps, 3.0), KV_OK);
  // The curve is closed, so the walk goes from 0 to 10 and back along the closing segment. Each
  // run gives both its ends, 4 steps making 5 points, which is why 10 appears twice and the total
  // is ten points.
  const double expected[] = {0, 2.5, 5, 7.5, 10, 10, 7.5, 5, 2.5, 0};
  for (double x : expected) {
    // Reset for each point, so a call that returned KV_OK without writing would be caught instead
    // of passing on the previous values.
    double px = -1, py = -1;
    ASSERT_EQ(KVSteps_NextPoint(h.steps, &px, &py), KV_OK);
    EXPECT_NEAR(px, x, 1e-12);
    EXPECT_EQ(py, 0.0);
  }
  double px = 0, py = 0;
  EXPECT_EQ(KVSteps_NextPoint(h.steps, &px, &py), KV_NO_FURTHER_POINT);
}

TEST(StepsExports, NullPointersGiveNullPointerAndWriteNothing) {
  Handles h;
  double x = 1, y = 2;
  EXPECT_EQ(KVSteps_Create(nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_AddPath(nullptr, h.path, 127), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_AddPath(h.steps, nullptr, 127), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_SetResolution(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_SetOption(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_SetInterval(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_NextPoint(nullptr, &x, &y), KV_ERROR_NULL_POINTER);
  // Without an interval NextPoint answers KV_ERROR_ORDER, so one is set first to make the null
  // pointer the only thing wrong.
  EXPECT_EQ(KVSteps_SetInterval(h.steps, 1), KV_OK);
  EXPECT_EQ(KVSteps_NextPoint(h.steps, nullptr, &y), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSteps_NextPoint(h.steps, &x, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  KVSteps_Destroy(nullptr);  // harmless
}

TEST(StepsExports, SettingsAreCheckedAndAFinishedWalkKeepsAnsweringNoFurtherPoint) {
  Handles h;
  double x = 1, y = 2;
  EXPECT_EQ(KVSteps_NextPoint(h.steps, &x, &y), KV_ERROR_ORDER);  // no interval yet
  // NaN is tried because it compares false with everything: a check written as "value <= 0" would
  // let it through.
  for (double bad : {0.0, -1.0, double(NAN)}) {
    EXPECT_EQ(KVSteps_SetInterval(h.steps, bad), KV_ERROR_STEP_INTERVAL) << bad;
    EXPECT_EQ(KVSteps_SetResolution(h.steps, bad), KV_ERROR_STEP_RESOLUTION) << bad;
  }
  EXPECT_EQ(KVSteps_NextPoint(h.steps, &x, &y), KV_ERROR_ORDER);  // still none
  EXPECT_EQ(KVSteps_SetResolution(h.steps, 0.5), KV_OK);
  EXPECT_EQ(KVSteps_SetOption(h.steps, 0xf), KV_OK);
  EXPECT_EQ(KVSteps_SetInterval(h.steps, 15), KV_OK);
  EXPECT_EQ(KVSteps_AddPath(h.steps, h.path, 127), KV_OK);
  // The path is new and has no points, so the walk is over at the first call. Repeating it shows
  // that the end is a lasting state, and x and y keep their starting values.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KVSteps_NextPoint(h.steps, &x, &y), KV_NO_FURTHER_POINT);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(KVSteps_AddPath(h.steps, h.path, 127), KV_OK);  // also after the end
}

#ifdef KAVTEST_SHARED_ALLOCATOR
TEST(StepsExports, CreateOutOfMemoryGivesNoMemoryAndNull) {
  const long failures = kavtest::ForEachFailingAllocation([] {
    // Starts as a non-null value, its own address, so the null check after a failure proves that
    // Create wrote null itself.
    KVSTEPS steps = reinterpret_cast<KVSTEPS>(&steps);
    const int code = KVSteps_Create(&steps);
    if (code == KV_OK) {
      EXPECT_NE(steps, nullptr);
      KVSteps_Destroy(steps);
    } else {
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(steps, nullptr);
    }
  });
  EXPECT_GE(failures, 2);  // the stepper and its parts
}
#endif

}  // namespace

// The configuration family as a host sees it, through the shared library.
#include <gtest/gtest.h>

#include "kavrel.h"

namespace {

// These functions take no handle, so the tests share one configuration. This one holds in any
// order only because the others put back what they store.
TEST(ConfigExports, StartWithTheDefaults) {
  const int ints[16] = {27,      0x20000, 0x1005A, 0x10000, 0x10000, 0x10000, 0x10000, 0x20000,
                        0x10000, 0x30000, 'A',     'S',     'D',     'F',     's',     0};
  for (int i = 0; i < 16; ++i) {
    // Reset on each pass, so a call that returned KV_OK without writing would not pass on the
    // value before.
    int v = -1;
    ASSERT_EQ(KVConfig_GetInt(i, &v), KV_OK) << i;
    EXPECT_EQ(v, ints[i]) << i;
  }
  int b = -1;
  ASSERT_EQ(KVConfig_GetBool(0, &b), KV_OK);
  EXPECT_EQ(b, 1);
  double d = -1;
  ASSERT_EQ(KVConfig_GetDouble(0, &d), KV_OK);
  // Compared exactly, since the stored double is expected back without any arithmetic.
  EXPECT_EQ(d, 0.5522847498307935);
  ASSERT_EQ(KVConfig_GetDouble(1, &d), KV_OK);
  EXPECT_EQ(d, 0.0);
}

TEST(ConfigExports, BadIndexGives20AndTouchesNothing) {
  int v = 1234;
  double d = 12.5;
  // -2147483647 - 1 is the smallest int, spelled so that no literal exceeds the range.
  for (int index : {-1, 16, 1000, -2147483647 - 1}) {
    EXPECT_EQ(KVConfig_GetInt(index, &v), KV_ERROR_INDEX);
    EXPECT_EQ(KVConfig_SetInt(index, 5), KV_ERROR_INDEX);
  }
  // v also serves as the output here, so the check of 1234 below covers both families.
  for (int index : {-1, 1}) {
    EXPECT_EQ(KVConfig_GetBool(index, &v), KV_ERROR_INDEX);
    EXPECT_EQ(KVConfig_SetBool(index, 0), KV_ERROR_INDEX);
  }
  for (int index : {-1, 2}) {
    EXPECT_EQ(KVConfig_GetDouble(index, &d), KV_ERROR_INDEX);
    EXPECT_EQ(KVConfig_SetDouble(index, 3.0), KV_ERROR_INDEX);
  }
  EXPECT_EQ(v, 1234);
  EXPECT_EQ(d, 12.5);
  // A refused store changed no entry either.
  ASSERT_EQ(KVConfig_GetInt(14, &v), KV_OK);
  // 115 is 's', the default at index 14, so none of the stores of 5 reached it.
  EXPECT_EQ(v, 115);
}

TEST(ConfigExports, NullOutPointerIsTestedBeforeTheIndex) {
  EXPECT_EQ(KVConfig_GetInt(0, nullptr), KV_ERROR_NULL_POINTER);
  // Both arguments are bad here, and the code returned shows which is tested first.
  EXPECT_EQ(KVConfig_GetInt(99, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVConfig_GetBool(99, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVConfig_GetDouble(99, nullptr), KV_ERROR_NULL_POINTER);
}

TEST(ConfigExports, StoresAndReadsBack) {
  int v = 0;
  ASSERT_EQ(KVConfig_SetInt(14, 102), KV_OK);
  ASSERT_EQ(KVConfig_GetInt(14, &v), KV_OK);
  EXPECT_EQ(v, 102);
  ASSERT_EQ(KVConfig_SetInt(14, -7), KV_OK);  // values are not validated
  ASSERT_EQ(KVConfig_GetInt(14, &v), KV_OK);
  EXPECT_EQ(v, -7);
  // Puts the default back for the tests that expect it.
  ASSERT_EQ(KVConfig_SetInt(14, 115), KV_OK);

  // Any value but 0 reads back as 1. 256 would turn into 0 if only its low byte were kept. The
  // entry is cleared before each store, or the 1 of the last round would hide a store that did
  // nothing, and the loop ends on the default, 1.
  for (int flag : {2, -1, 256}) {
    ASSERT_EQ(KVConfig_SetBool(0, 0), KV_OK);
    ASSERT_EQ(KVConfig_GetBool(0, &v), KV_OK);
    EXPECT_EQ(v, 0);
    ASSERT_EQ(KVConfig_SetBool(0, flag), KV_OK);
    ASSERT_EQ(KVConfig_GetBool(0, &v), KV_OK);
    EXPECT_EQ(v, 1) << flag;
  }

  double d = 0;
  ASSERT_EQ(KVConfig_SetDouble(1, 2.5), KV_OK);
  ASSERT_EQ(KVConfig_GetDouble(1, &d), KV_OK);
  EXPECT_EQ(d, 2.5);
  ASSERT_EQ(KVConfig_SetDouble(1, 0.0), KV_OK);
}

}  // namespace

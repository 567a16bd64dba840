// The path family as a host sees it: creating, asking and destroying.
#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/alloc_failure.h"

namespace {

TEST(PathExports, CreateGivesAnEmptyPath) {
  KVPATH path = reinterpret_cast<KVPATH>(&path);
  ASSERT_EQ(KVPath_Create(&path), KV_OK);
  ASSERT_NE(path, nullptr);
  int empty = 7;
  ASSERT_EQ(KVPath_IsEmpty(path, &empty), KV_OK);
  EXPECT_EQ(empty, 1);
  KVPath_Destroy(path);
}

TEST(PathExports, NullPointersGiveNullPointerAndWriteNothing) {
  EXPECT_EQ(KVPath_Create(nullptr), KV_ERROR_NULL_POINTER);
  int empty = 7;
  EXPECT_EQ(KVPath_IsEmpty(nullptr, &empty), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(empty, 7);
  KVPATH path = nullptr;
  ASSERT_EQ(KVPath_Create(&path), KV_OK);
  EXPECT_EQ(KVPath_IsEmpty(path, nullptr), KV_ERROR_NULL_POINTER);
  KVPath_Destroy(path);
  KVPath_Destroy(nullptr);  // harmless
}

#ifdef KAVTEST_SHARED_ALLOCATOR
// Natively the library's allocations reach this program's operator new, so
// each one of KVPath_Create's can be made to fail.
TEST(PathExports, CreateOutOfMemoryGivesNoMemoryAndNull) {
  const long failures = kavtest::ForEachFailingAllocation([] {
    KVPATH path = reinterpret_cast<KVPATH>(&path);
    const int code = KVPath_Create(&path);
    if (code == KV_OK) {
      EXPECT_NE(path, nullptr);
      KVPath_Destroy(path);
    } else {
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(path, nullptr);
    }
  });
  EXPECT_GE(failures, 2);  // the path and its contents
}
#endif

}  // namespace

// The fill family as a host sees it: codes, order of calls, and what a row
// of an empty path writes.
#include <gtest/gtest.h>

#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"

namespace {

struct Handles {
  KVPATH path = nullptr;
  KVFILL fill = nullptr;
  Handles() {
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVFill_Create(&fill), KV_OK);
  }
  ~Handles() {
    KVFill_Destroy(fill);
    KVPath_Destroy(path);
  }
};

TEST(FillExports, NullPointersGive11) {
  Handles h;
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
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 0), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, -3), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 16), KV_OK);
  EXPECT_EQ(KVFill_SetOption(h.fill, 1), KV_OK);
  EXPECT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_OK);

  std::vector<double> buffer(7, 9.0);
  EXPECT_EQ(KVFill_ScanLine(h.fill, -2, 3, buffer.data() + 1, 5), KV_OK);
  EXPECT_EQ(buffer, (std::vector<double>{9, 0, 0, 0, 0, 0, 9}));

  EXPECT_EQ(KVFill_AddPath(h.fill, h.path, 127), KV_ERROR_ORDER);
  EXPECT_EQ(KVFill_SetAntiAliasing(h.fill, 4), KV_ERROR_ORDER);
  EXPECT_EQ(KVFill_SetOption(h.fill, 0), KV_ERROR_ORDER);
  EXPECT_EQ(KVFill_ScanLine(h.fill, 0, 4, buffer.data(), 7), KV_OK);
}

#ifdef KAVTEST_SHARED_ALLOCATOR
TEST(FillExports, CreateOutOfMemoryGives2AndNull) {
  const long failures = kavtest::ForEachFailingAllocation([] {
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

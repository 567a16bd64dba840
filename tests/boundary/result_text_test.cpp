// The texts of the result codes, as a host reads them from the library.
#include <gtest/gtest.h>

#include "kavrel.h"

namespace {

TEST(ResultText, NamesCodesAndCallsTheRestUnknown) {
  EXPECT_STREQ(KVResultText(KV_OK), "success");
  EXPECT_STREQ(KVResultText(KV_ERROR_NULL_POINTER), "null pointer");
  EXPECT_STREQ(KVResultText(KV_ERROR_INDEX), "index out of range");
  EXPECT_STREQ(KVResultText(KV_NO_FURTHER_POINT), "no further point");
  EXPECT_STREQ(KVResultText(8), "unknown result");
  EXPECT_STREQ(KVResultText(-2147483647 - 1), "unknown result");
}

}  // namespace

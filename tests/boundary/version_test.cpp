// The version a host compiles against and the one it loads.
#include <gtest/gtest.h>

#include <string>

#include "kavrel.h"

namespace {

// The macros are fixed when the test is compiled, the answer comes from the library at run time,
// so a mismatched pair fails here.
TEST(VersionExports, TheLibraryAnswersTheVersionOfItsHeader) {
  int major = -1, minor = -1, patch = -1;
  ASSERT_EQ(KVGetVersion(&major, &minor, &patch), KV_OK);
  EXPECT_EQ(major, KAVREL_VERSION_MAJOR);
  EXPECT_EQ(minor, KAVREL_VERSION_MINOR);
  EXPECT_EQ(patch, KAVREL_VERSION_PATCH);
  EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch),
            KAVREL_VERSION_STRING);
}

// Each position is null in turn. The distinct starting values stay put only if all three pointers
// are checked before the first write.
TEST(VersionExports, AnyNullOutParameterGives11AndWritesNothing) {
  int a = -1, b = -2, c = -3;
  EXPECT_EQ(KVGetVersion(nullptr, &b, &c), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGetVersion(&a, nullptr, &c), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGetVersion(&a, &b, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, -3);
}

}  // namespace

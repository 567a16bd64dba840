// Illustrator text through the exports: the codes of the three calls, the
// prologue switch, and a failed read that leaves a path the host can still
// write and read.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;
using kavtest::TableOf;

// Writes the path as text in two steps, asking for the size and then filling a buffer of exactly
// that size. Both calls must use the same flags, and the prologue switch must not change between
// them, or the size would not fit the text. If the size call fails, size stays -1 and the buffer
// is empty instead of getting a huge length from the cast.
std::string TextOf(KVPATH path) {
  int size = -1;
  EXPECT_EQ(KVPathToAISize(path, 0x7f, &size), KV_OK);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  EXPECT_EQ(KVPathToAI(path, 0x7f, &text[0], size), KV_OK);
  return text;
}

// The drawing the tests write and read: a closed curve with one smooth knot, whose direction
// points lie 9 and 18 units either side of its anchor (10, 20), and an open curve inside a
// sub-group. So closing, curved segments and nesting all have to survive the round trip.
Table Drawing() {
  Table t;
  t.Begin(0, 0, 600, 400)
      .Curve(false, true)
      .Knot(1, 2, 10, 20, 19, 38, 0xe)
      .Corner(100, 20, 0)
      .Corner(100, 80, 2)
      .Group(false)
      .Curve(false, false)
      .Corner(5, 5, 0)
      .Corner(50, 5, 0)
      .GroupEnd()
      .End();
  return t;
}

TEST(IllustratorExports, RefuseNullsAndSmallBuffersAndBoundsBeyondAnInt) {
  PathHandle path(Drawing());
  int size = -1;
  char byte = 'x';
  EXPECT_EQ(KVPathToAISize(nullptr, 0x7f, &size), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToAISize(path.p, 0x7f, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToAI(nullptr, 0x7f, &byte, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToAI(path.p, 0x7f, nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVAIToPath(nullptr, &byte, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVAIToPath(path.p, nullptr, 1), KV_ERROR_NULL_POINTER);
  const std::string text = TextOf(path.p);
  // One byte short of what the text needs, the tightest buffer that must still be refused.
  std::string small(text.size() - 1, 'x');
  EXPECT_EQ(KVPathToAI(path.p, 0x7f, &small[0], int(small.size())), KV_ERROR_BUFFER_TOO_SMALL);

  // A box wider than an int could not be read back: nothing is written.
  Table wide;
  // The width is INT_MAX - INT_MIN = 4294967295, about twice what an int holds, though each edge
  // fits by itself.
  wide.Begin(INT_MIN, 0, INT_MAX, 400).Curve(false, false).Corner(0, 0).End();
  PathHandle widePath(wide);
  std::string buffer(4096, 'x');
  EXPECT_EQ(KVPathToAISize(widePath.p, 0x7f, &size), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(KVPathToAI(widePath.p, 0x7f, &buffer[0], int(buffer.size())), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(buffer, std::string(4096, 'x'));
}

TEST(IllustratorExports, ReadBackWhatTheyWriteWithOrWithoutThePrologue) {
  PathHandle path(Drawing());
  const std::string plain = TextOf(path.p);
  // The switch belongs to the library, not to a path, so it must be set back before the test ends
  // or later tests would write the prologue too. Between the two settings there is only TextOf,
  // whose checks do not leave this test early.
  ASSERT_EQ(KVConfig_SetInt(KV_CONFIG_AI_PROLOGUE, 1), KV_OK);
  const std::string defined = TextOf(path.p);
  ASSERT_EQ(KVConfig_SetInt(KV_CONFIG_AI_PROLOGUE, 0), KV_OK);
  EXPECT_EQ(defined.find("%!PS-Adobe-3.0 EPSF-3.0\r"), 0u);
  EXPECT_NE(defined.find("/m {moveto} bind def\r"), std::string::npos);
  EXPECT_EQ(TextOf(path.p), plain);
  for (const std::string* text : {&plain, &defined}) {
    PathHandle read;
    ASSERT_EQ(KVAIToPath(read.p, text->data(), int(text->size())), KV_OK);
    // Compares tables rather than texts: with or without the prologue, the text must give the same
    // path.
    EXPECT_EQ(TableOf(read.p), TableOf(path.p));
  }
}

// A read that fails part-way leaves a path whose curves and sub-groups are
// whole: it writes and reads back.
TEST(IllustratorExports, AFailedReadLeavesAWholePath) {
  // Three ways to fail after one good curve: a c operator with two numbers instead of six inside a
  // sub-group, a sub-group that the text ends without closing, and an L with no m before it.
  // Either error code is accepted for each.
  const char* const texts[] = {
      "%%BoundingBox: 0 0 600 400\r10 390 m\r20 390 L\rS\ru\r5 5 m\r6 6 c\rS\rU\r%%Trailer\r",
      "%%BoundingBox: 0 0 600 400\r10 390 m\r20 390 L\rS\ru\r5 5 m\r6 6 L\rS\r",
      "%%BoundingBox: 0 0 600 400\r10 390 m\r20 390 L\rS\r7 7 L\r%%Trailer\r",
  };
  for (const char* text : texts) {
    PathHandle path(Drawing());
    const int code = KVAIToPath(path.p, text, int(std::string(text).size()));
    EXPECT_TRUE(code == KV_ERROR_TRUNCATED || code == KV_ERROR_MALFORMED) << text;
    // What the failed read left is not fixed here, but it must be consistent: its table reads into
    // a new path that gives the same table, and its text reads back without an error.
    const Bytes table = TableOf(path.p);
    PathHandle copy(table);
    EXPECT_EQ(TableOf(copy.p), table) << text;
    const std::string written = TextOf(path.p);
    PathHandle again;
    EXPECT_EQ(KVAIToPath(again.p, written.data(), int(written.size())), KV_OK) << text;
  }
}

#if KAVTEST_SHARED_ALLOCATOR
TEST(IllustratorExports, MemoryExhaustionWhileReadingGives2) {
  PathHandle source(Drawing());
  const std::string text = TextOf(source.p);
  // The same path takes every attempt, so the last read also shows that earlier failures left it
  // usable and added nothing to the result.
  PathHandle path;
  const long failures = kavtest::ForEachFailingAllocation([&] {
    const int code = KVAIToPath(path.p, text.data(), int(text.size()));
    EXPECT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY) << code;
  });
  EXPECT_GT(failures, 5);
  ASSERT_EQ(KVAIToPath(path.p, text.data(), int(text.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), TableOf(source.p));
}
#endif

}  // namespace

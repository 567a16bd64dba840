// SVG through the exports: the two-call pattern, a round trip through
// another path, and bad input of every size refused with the path left as
// it was.
#include <gtest/gtest.h>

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

// The tests write a path as SVG, read SVG back into another path, and feed the reader damaged or
// huge documents. Drawing supplies the common source: closed and open curves, smooth and corner
// knots, and a group of two closed curves, with nothing selected. SVGOf wraps the pair of calls
// that first ask for the size and then fill the buffer. Documents are compared as text, while the
// path after a refused read is compared through its table.
Table Drawing() {
  Table t;
  t.Begin(0, 0, 600, 400)
      .Curve(false, true)
      .Knot(10, 20, 12.5, 20, 15, 20, 0xe)
      .Corner(100, 30, 0)
      .Knot(90, 90, 100, 100, 110, 110, 0xe)
      .Curve(false, false)
      .Corner(5, 5, 0)
      .Corner(50, 5, 0)
      .Group(false)
      .Curve(false, true)
      .Corner(0, 0, 0)
      .Corner(90, 0, 0)
      .Corner(90, 90, 0)
      .Curve(false, true)
      .Corner(30, 30, 0)
      .Corner(30, 60, 0)
      .Corner(60, 60, 0)
      .GroupEnd()
      .End();
  return t;
}

// If the size call fails, size may still be -1, and converting that to size_t would ask for an
// enormous string; the guard makes it an empty one.
std::string SVGOf(KVPATH path, int flags = 0x7f) {
  int size = -1;
  EXPECT_EQ(KVPathToSVGSize(path, flags, &size), KV_OK);
  std::string out(size_t(size > 0 ? size : 0), '\0');
  EXPECT_EQ(KVPathToSVG(path, flags, &out[0], size), KV_OK);
  return out;
}

TEST(SVGExports, NullPointersAndTheTwoCalls) {
  PathHandle path(Drawing());
  int size = 0;
  char byte = 0;
  EXPECT_EQ(KVPathToSVGSize(nullptr, 0x7f, &size), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToSVGSize(path.p, 0x7f, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToSVG(nullptr, 0x7f, &byte, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVPathToSVG(path.p, 0x7f, nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSVGToPath(nullptr, &byte, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVSVGToPath(path.p, nullptr, 1), KV_ERROR_NULL_POINTER);

  ASSERT_EQ(KVPathToSVGSize(path.p, 0x7f, &size), KV_OK);
  // One byte more than the document needs, filled with '#', so that a write beyond size shows up
  // at index size.
  std::vector<char> buffer(size_t(size) + 1, '#');
  // One byte too few must be refused outright; the call below then succeeds with the exact size.
  EXPECT_EQ(KVPathToSVG(path.p, 0x7f, buffer.data(), size - 1), KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(KVPathToSVG(path.p, 0x7f, buffer.data(), size), KV_OK);
  EXPECT_EQ(buffer[size_t(size)], '#') << "nothing past the size";
  EXPECT_EQ(std::string(buffer.data(), size_t(size)), SVGOf(path.p));

  PathHandle empty;  // a new path's page has no size
  EXPECT_EQ(KVPathToSVGSize(empty.p, 0x7f, &size), KV_ERROR_EMPTY_RECT);
}

TEST(SVGExports, ReadThenWriteGivesTheSameDocument) {
  // The second path starts out new, so whatever it writes afterwards can only have come from the
  // text.
  PathHandle first(Drawing()), second;
  const std::string text = SVGOf(first.p);
  ASSERT_EQ(KVSVGToPath(second.p, text.data(), int(text.size())), KV_OK);
  EXPECT_EQ(SVGOf(second.p), text);
  // Only the selected parts when the flags say so: nothing is selected.
  EXPECT_EQ(SVGOf(second.p, 0x7f | 0x80).find("<path"), std::string::npos);
}

// Reserves the full length first, so the largest input, 20,000,000 pieces of 5 bytes, is built
// without repeated reallocation.
std::string Repeated(const std::string& piece, size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(SVGExports, BadInputOfEverySizeLeavesThePathAsItWas) {
  // The svg element is left open here; each case closes it after its own content, except the
  // unclosed one.
  const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>";
  // 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue. The entities multiply to 1000
  // * 100 * 100 * 100 = 1,000,000,000 characters from a short text. The nested groups would
  // exhaust the stack of a reader that recurses without a limit. The last case is well formed and
  // is refused for its size alone.
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty data", ""},
      {"bytes that are not UTF-8", head + "<title>\xC3\x28</title></svg>"},
      {"an unclosed element", head + "<g><path d='M0 0L1 1'/>"},
      {"a trailing error in path data", head + "<path d='M0 0L1 1L2 2 x'/></svg>"},
      {"an entity expansion bomb",
       "<!DOCTYPE svg [<!ENTITY a '" + std::string(1000, 'a') + "'><!ENTITY b '" +
           Repeated("&a;", 100) + "'><!ENTITY c '" + Repeated("&b;", 100) + "'><!ENTITY d '" +
           Repeated("&c;", 100) + "'>]>" + head + "<title>&d;</title></svg>"},
      {"a million nested groups",
       head + Repeated("<g>", 1000000) + Repeated("</g>", 1000000) + "</svg>"},
      {"a path attribute of 100 MB",
       head + "<path d='M0 0" + Repeated(" L1 1", 20000000) + "'/></svg>"},
  };
  const Bytes before = TableOf(PathHandle(Drawing()).p);
  for (const auto& t : cases) {
    // A fresh path with contents for each case: damage cannot carry over to the next, and a reader
    // that cleared the path before failing would be noticed.
    PathHandle path(Drawing());
    EXPECT_EQ(KVSVGToPath(path.p, t.data.data(), int(t.data.size())), KV_ERROR_MALFORMED) << t.name;
    EXPECT_EQ(TableOf(path.p), before) << t.name;
  }
}

#if KAVTEST_SHARED_ALLOCATOR
TEST(SVGExports, MemoryExhaustionWhileReadingGives2) {
  PathHandle source(Drawing());
  const std::string text = SVGOf(source.p);
  PathHandle path;
  // Both outcomes are accepted in the lambda. The same path is used throughout, so the read after
  // it also shows that the failures left it usable.
  const long failures = kavtest::ForEachFailingAllocation([&] {
    const int code = KVSVGToPath(path.p, text.data(), int(text.size()));
    EXPECT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY) << code;
  });
  EXPECT_GT(failures, 5);
  ASSERT_EQ(KVSVGToPath(path.p, text.data(), int(text.size())), KV_OK);
  EXPECT_EQ(SVGOf(path.p), text);
}
#endif

}  // namespace

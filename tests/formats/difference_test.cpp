// Differences on raw table bytes: what is kept, and that either state comes
// back byte for byte from the other.
#include "formats/difference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/exception.h"
#include "kavrel.h"
#include "support/code_of.h"

namespace {

using kavtest::CodeOf;

// The difference of two byte strings, as the library lays it out.
std::vector<char> Diff(const std::string& before, const std::string& after) {
  // The library works in place: room for the header comes first, then both strings whole, before
  // directly followed by after. For "abcdef" and "abXdef" that is 16 + 6 + 6 = 28 bytes.
  std::vector<char> buffer(kav::DifferenceHeaderSize + before.size() + after.size());
  std::memcpy(buffer.data() + 16, before.data(), before.size());
  std::memcpy(buffer.data() + 16 + before.size(), after.data(), after.size());
  // The returned length is what the compacted form takes, 18 in that example: the header and "cX".
  // Equal strings give 0, so the vector comes back empty, without even a header.
  buffer.resize(
      std::size_t(kav::CompactDifference(buffer.data(), int(before.size()), int(after.size()))));
  return buffer;
}

std::string Apply(const std::vector<char>& diff, bool undo, const std::string& source) {
  const kav::Difference d = kav::ReadDifference(diff.data(), int(diff.size()));
  // The splice happens inside one table, which must hold the longer of the two states: undoing
  // "abcdef" → "ef" starts with 2 bytes and ends with 6.
  std::vector<char> table(std::max<std::size_t>(source.size(), std::size_t(d.TargetLength(undo))));
  std::memcpy(table.data(), source.data(), source.size());
  kav::SpliceDifference(d, undo, table.data(), int(source.size()));
  return std::string(table.data(), std::size_t(d.TargetLength(undo)));
}

// Copies the four ints P, S, B and A; the caller must know that diff holds at least 16 bytes.
std::vector<int> Header(const std::vector<char>& diff) {
  std::vector<int> h(4);
  std::memcpy(h.data(), diff.data(), 16);
  return h;
}

TEST(Difference, KeepsOnlyTheMiddles) {
  // The middles are B − P − S and A − P − S bytes long. For "aaaa" → "aaaaaa" the prefix takes 4,
  // which leaves nothing of the shorter string for a suffix, so 6 − 4 = 2 bytes are kept.
  const struct {
    const char *before, *after;
    std::vector<int> header;  // P, S, B, A: by counting the shared ends
    const char* middles;
  } cases[] = {
      {"abcdef", "abXdef", {2, 3, 6, 6}, "cX"},
      {"abcdef", "abcdefgh", {6, 0, 6, 8}, "gh"},
      {"abcdef", "ef", {0, 2, 6, 2}, "abcd"},
      {"aaaa", "aaaaaa", {4, 0, 4, 6}, "aa"},  // the suffix never overlaps the prefix
      {"", "xyz", {0, 0, 0, 3}, "xyz"},
      {"abc", "", {0, 0, 3, 0}, "abc"},
      {"abc", "xyz", {0, 0, 3, 3}, "abcxyz"},
  };
  for (const auto& c : cases) {
    const std::vector<char> d = Diff(c.before, c.after);
    // Fatal, because Header copies 16 bytes whatever the vector's size.
    ASSERT_GE(d.size(), 16u) << c.before << " → " << c.after;
    EXPECT_EQ(Header(d), c.header) << c.before << " → " << c.after;
    EXPECT_EQ(std::string(d.begin() + 16, d.end()), c.middles);
    EXPECT_EQ(Apply(d, true, c.after), c.before);
    EXPECT_EQ(Apply(d, false, c.before), c.after);
  }
  EXPECT_TRUE(Diff("same", "same").empty());
  EXPECT_TRUE(Diff("", "").empty());
}

TEST(Difference, RoundTripsRandomEdits) {
  std::mt19937 random(7);
  std::string state(3000, 0);
  for (char& c : state) c = char(random() % 4);  // few symbols: long accidental matches
  for (int step = 0; step < 300; ++step) {
    std::string next = state;
    // The position may equal the size: insert then appends and erase removes nothing, while one
    // further would throw std::out_of_range.
    const std::size_t at = random() % (next.size() + 1);
    switch (random() % 3) {
      case 0:
        next.insert(at, std::string(1 + random() % 200, char(random() % 4)));
        break;
      case 1:
        // Up to 199 bytes, cut off at the end of the string. A count of 0 leaves the state
        // unchanged, which the comparison below has to allow for.
        next.erase(at, random() % 200);
        break;
      default:
        for (std::size_t i = at; i < std::min(next.size(), at + 56); ++i)
          next[i] = char(random() % 4);
    }
    const std::vector<char> d = Diff(state, next);
    if (state == next) {
      EXPECT_TRUE(d.empty());
      continue;
    }
    ASSERT_EQ(Apply(d, true, next), state) << step;
    ASSERT_EQ(Apply(d, false, state), next) << step;
    state = next;
  }
}

TEST(Difference, RefusesDamagedHeadersBeforeTouchingAnything) {
  // 16 + 1 + 2 = 19 bytes, the middles being "c" and "XY". Of the damaged headers, {4, 3, 6, 7}
  // shares 7 bytes where the shorter table has 6, and {0, 0, 6, 7} asks for 13 bytes of middles
  // where 3 are present.
  const std::vector<char> good = Diff("abcdef", "abXYdef");  // P 2, S 3, B 6, A 7
  const struct {
    const char* what;
    std::vector<int> header;
    int size;
    int code;
  } cases[] = {
      {"shorter than the header", {2, 3, 6, 7}, 15, KV_ERROR_TRUNCATED},
      {"negative prefix", {-1, 3, 6, 7}, int(good.size()), KV_ERROR_MALFORMED},
      {"negative length", {2, 3, -6, 7}, int(good.size()), KV_ERROR_MALFORMED},
      {"prefix and suffix past the shorter table",
       {4, 3, 6, 7},
       int(good.size()),
       KV_ERROR_MALFORMED},
      {"middles past the data", {0, 0, 6, 7}, int(good.size()), KV_ERROR_MALFORMED},
      {"huge lengths", {0, 0, 2147483647, 2147483647}, int(good.size()), KV_ERROR_MALFORMED},
      {"huge prefix and suffix",
       {2147483647, 2147483647, 6, 7},
       int(good.size()),
       KV_ERROR_MALFORMED},
  };
  for (const auto& c : cases) {
    std::vector<char> d = good;
    std::memcpy(d.data(), c.header.data(), 16);
    EXPECT_EQ(CodeOf([&] { kav::ReadDifference(d.data(), c.size); }), c.code) << c.what;
  }

  // A source of the wrong length is refused and left as it was.
  const kav::Difference d = kav::ReadDifference(good.data(), int(good.size()));
  char table[16] = "abcdef";
  // Undo starts from the 7 bytes of A and redo from the 6 of B, so each call is given the other
  // state's length.
  EXPECT_EQ(CodeOf([&] { kav::SpliceDifference(d, true, table, 6); }), KV_ERROR_MALFORMED);
  EXPECT_EQ(CodeOf([&] { kav::SpliceDifference(d, false, table, 7); }), KV_ERROR_MALFORMED);
  EXPECT_STREQ(table, "abcdef");
}

}  // namespace

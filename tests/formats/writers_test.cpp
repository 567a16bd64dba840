// What every writer shares: the counting pass measures the writing pass, an
// exactly sized buffer takes it, and no capacity lets a byte land outside.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "formats/illustrator.h"
#include "formats/table.h"
#include "formats/tagged.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

const Events Script = {PathStart(-50, 20, 650, 470),
                       Curve(true, true),
                       Knot({1, 2}, {3, 4}, {5, 6}, Smooth | ForwardOut | BackwardOut),
                       Knot({-1e300, 0.1}, {7, 8}, {7, 8}, BackwardOut),
                       Corner(1e300, -2.5),
                       CurveEnd(),
                       Group(true),
                       Group(false),
                       Curve(false, false),
                       Corner(2, 2),
                       CurveEnd(),
                       GroupEnd(),
                       GroupEnd(),
                       PathEnd()};

// A writer with no buffer plays the script first and yields the length n. Each case then plays the
// same script into a fresh writer, so no position or error carries over from one capacity to the
// next.
template <class Writer>
void ExpectCapacityKept() {
  Writer counter;
  Play(Script, counter);
  const int n = counter.GetLength();
  const struct {
    int capacity;
    int code;
  } cases[] = {
      {n, 0},
      {INT_MAX, 0},
      {n - 1, KV_ERROR_BUFFER_TOO_SMALL},
      {n / 2, KV_ERROR_BUFFER_TOO_SMALL},
      {1, KV_ERROR_BUFFER_TOO_SMALL},
      {0, KV_ERROR_BUFFER_TOO_SMALL},
      {-1, KV_ERROR_BUFFER_TOO_SMALL},
      {INT_MIN, KV_ERROR_BUFFER_TOO_SMALL},
  };
  for (const auto& c : cases) {
    // The 64 bytes past n are room in which a stray write shows. INT_MAX promises more than the
    // string holds, so that case relies on the writer stopping at n.
    std::string bytes(size_t(n) + 64, '\x5A');
    Writer w;
    w.SetBuffer(&bytes[0], c.capacity);
    EXPECT_EQ(CodeOf([&] { Play(Script, w); }), c.code) << c.capacity;
    // First byte that must still be 0x5A: with n = 100, capacity 50 gives 50, INT_MAX gives 100
    // and -1 gives 0. Bytes before it may hold partial output after a failure.
    const size_t kept = c.capacity < 0 ? 0 : c.capacity > n ? size_t(n) : size_t(c.capacity);
    EXPECT_EQ(bytes.find_first_not_of('\x5A', kept), std::string::npos)
        << "capacity " << c.capacity << ": a byte beyond it changed";
    if (c.code == 0) {
      EXPECT_EQ(w.GetLength(), n) << c.capacity;
    }
  }
}

TEST(Writers, KeepToTheCapacityTheyAreGiven) {
  ExpectCapacityKept<kav::TableWriter>();
  ExpectCapacityKept<kav::TagWriter>();
  ExpectCapacityKept<kav::AIWriter>();
}

}  // namespace

/*
 * Drives the ring-buffer queue beside a std::deque and compares the two as they fill and drain,
 * then checks swapping, clearing and a refused reservation. Both containers get the same points in
 * the same order, so a mismatch at an index shows a misplaced element.
 */
#include "geometry/point_que.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>

namespace {

using kav::FPoint;
using kav::PointQue;

// Pushes and pops in bursts, so the ring wraps round and grows while
// wrapped; std::deque is the reference.
TEST(PointQue, KeepsOrderThroughWrappingAndGrowth) {
  PointQue q;
  std::deque<FPoint> reference;
  int next = 0;
  // The bursts leave 3, 5, 30, 13, 23, 10 and 0 points. No burst may pop more than is held, as
  // front() on an empty deque is undefined.
  const int bursts[][2] = {{10, 7}, {12, 10}, {30, 5}, {3, 20}, {100, 90}, {0, 13}, {5, 15}};
  for (const auto& burst : bursts) {
    for (int i = 0; i < burst[0]; ++i, ++next) {
      q.PushBack(FPoint(next, -next));
      reference.push_back(FPoint(next, -next));
    }
    ASSERT_EQ(q.Count(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(q[i], reference[i]) << i;
    for (int i = 0; i < burst[1]; ++i) {
      ASSERT_EQ(q.Front(), reference.front());
      EXPECT_EQ(q.PopFront(), reference.front());
      reference.pop_front();
    }
  }
  EXPECT_TRUE(q.IsEmpty());

  PointQue other;
  other.PushBack(FPoint(1, 2));
  q.Swap(other);
  EXPECT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Front(), FPoint(1, 2));
  EXPECT_TRUE(other.IsEmpty());
  q.Clear();
  EXPECT_TRUE(q.IsEmpty());
}

TEST(PointQue, GrowingPastItsLimitFailsAndKeepsThePoints) {
  PointQue q;
  q.PushBack(FPoint(3, 4));
  EXPECT_THROW(q.Reserve(PointQue::kMaxCount + 1), std::bad_alloc);
  ASSERT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Front(), FPoint(3, 4));
}

}  // namespace

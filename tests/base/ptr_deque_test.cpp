/*
 * Checks the owning pointer deque through its public calls: the order after edits, the passing of
 * elements between deques, who deletes an element, and what remains when an allocation fails. The
 * tests fill deques with numbered items, apply an operation and compare the numbers read back by
 * index. Items given a log write their number to it when destroyed, which tells a move from a
 * deletion. Failing allocations are confined to small blocks, and the contents are compared after
 * them. The last test covers the resolving of special positions and needs no deque.
 */
#include "base/ptr_deque.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "support/alloc_failure.h"

namespace {

using kav::PtrDeque;

// Notes its own deletion, so a test sees who deleted what.
struct Item {
  Item(int v, std::vector<int>* log) : value(v), deleted(log) {}
  ~Item() {
    if (deleted) deleted->push_back(value);
  }
  int value;
  // Not owned, and null when the deletion need not be noted. The vector must be declared before
  // the deques and pointers whose items write to it, because locals are destroyed in reverse
  // order.
  std::vector<int>* deleted;
};

using Deque = PtrDeque<Item>;

std::unique_ptr<Item> Make(int v, std::vector<int>* log = nullptr) {
  return std::unique_ptr<Item>(new Item(v, log));
}

// Reads by position from the front, so the result does not depend on where in the ring the first
// element lies.
std::vector<int> Values(const Deque& d) {
  std::vector<int> v;
  for (int i = 0; i < d.Count(); ++i) v.push_back(d[i].value);
  return v;
}

// 0 … n−1, built so that the ring has wrapped: the front half is prepended.
void Fill(Deque& d, int n) {
  // For n = 6 this appends 3, 4, 5 and then prepends 2, 1, 0. The second loop counts down because
  // each prepended item goes before the last one.
  for (int i = n / 2; i < n; ++i) d.Append(Make(i));
  for (int i = n / 2 - 1; i >= 0; --i) d.Prepend(Make(i));
}

// Each edit starts from 0 to 5. Inserting and removing are tried near both ends, so that a shift
// of the elements on either side is covered.
TEST(PtrDeque, EditsKeepTheOrder) {
  const struct {
    const char* name;
    std::function<void(Deque&)> edit;
    std::vector<int> expected;
  } cases[] = {
      {"insert near the front", [](Deque& d) { d.InsertAt(1, Make(9)); }, {0, 9, 1, 2, 3, 4, 5}},
      {"insert near the back", [](Deque& d) { d.InsertAt(5, Make(9)); }, {0, 1, 2, 3, 4, 9, 5}},
      {"insert at the end", [](Deque& d) { d.InsertAt(6, Make(9)); }, {0, 1, 2, 3, 4, 5, 9}},
      {"remove near the front", [](Deque& d) { d.Remove(1); }, {0, 2, 3, 4, 5}},
      {"remove near the back", [](Deque& d) { d.Remove(4); }, {0, 1, 2, 3, 5}},
      {"remove the first", [](Deque& d) { d.Remove(0); }, {1, 2, 3, 4, 5}},
      {"remove the last", [](Deque& d) { d.Remove(5); }, {0, 1, 2, 3, 4}},
      {"rotate", [](Deque& d) { d.Rotate(4); }, {4, 5, 0, 1, 2, 3}},
      {"rotate by nothing", [](Deque& d) { d.Rotate(0); }, {0, 1, 2, 3, 4, 5}},
      {"rotate a full ring",
       [](Deque& d) {
         // Two more items make eight, the full ring of the case's name, so the rotation has no
         // free slot to use. Position 3 comes to the front, and 0, 1, 2 follow after 7.
         d.Append(Make(6));
         d.Append(Make(7));
         d.Rotate(3);
       },
       {3, 4, 5, 6, 7, 0, 1, 2}},
      {"reverse", [](Deque& d) { d.Reverse(); }, {5, 4, 3, 2, 1, 0}},
      {"grow past the ring",
       [](Deque& d) {
         // Each item goes before the one added last, so 19 ends up first and the original six stay
         // at the end, in order.
         for (int i = 6; i < 20; ++i) d.Prepend(Make(i));
       },
       {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    Deque d;
    Fill(d, 6);
    c.edit(d);
    EXPECT_EQ(Values(d), c.expected) << c.name;
  }
}

// The MoveAll calls are made on the deque that receives, MoveTailTo on the one that gives. From
// 100 to 103, MoveTailTo(1, a) leaves 100 and appends the other three to a; an index equal to the
// count moves nothing.
TEST(PtrDeque, MovesElementsBetweenDequesWithoutCopies) {
  const struct {
    const char* name;
    int here, there;  // sizes before
    std::function<void(Deque&, Deque&)> move;
    std::vector<int> expected;  // this deque afterwards (there: 100 + i)
    std::vector<int> left;      // the other deque afterwards
  } cases[] = {
      {"to the front",
       3,
       2,
       [](Deque& a, Deque& b) { a.MoveAllToFront(b); },
       {100, 101, 0, 1, 2},
       {}},
      {"to the end", 3, 2, [](Deque& a, Deque& b) { a.MoveAllToEnd(b); }, {0, 1, 2, 100, 101}, {}},
      {"into an empty deque",
       0,
       3,
       [](Deque& a, Deque& b) { a.MoveAllToEnd(b); },
       {100, 101, 102},
       {}},
      {"from an empty deque", 2, 0, [](Deque& a, Deque& b) { a.MoveAllToFront(b); }, {0, 1}, {}},
      {"the tail",
       2,
       4,
       [](Deque& a, Deque& b) { b.MoveTailTo(1, a); },
       {0, 1, 101, 102, 103},
       {100}},
      {"the whole as tail",
       1,
       2,
       [](Deque& a, Deque& b) { b.MoveTailTo(0, a); },
       {0, 100, 101},
       {}},
      {"no tail", 1, 2, [](Deque& a, Deque& b) { b.MoveTailTo(2, a); }, {0}, {100, 101}},
  };
  for (const auto& c : cases) {
    std::vector<int> deleted;
    Deque a, b;
    for (int i = 0; i < c.here; ++i) a.Append(Make(i, &deleted));
    for (int i = 0; i < c.there; ++i) b.Append(Make(100 + i, &deleted));
    // Noted before the move, to compare the objects themselves and not just their values.
    std::vector<const Item*> addresses;
    for (int i = 0; i < c.there; ++i) addresses.push_back(b.At(i));
    c.move(a, b);
    EXPECT_EQ(Values(a), c.expected) << c.name;
    std::vector<int> left;
    for (int i = 0; i < b.Count(); ++i) left.push_back(b[i].value);
    EXPECT_EQ(left, c.left) << c.name;
    // Checked while both deques still live, since their own destruction fills the log.
    EXPECT_TRUE(deleted.empty()) << c.name;
    // The very objects moved: find each moved address in a.
    for (const Item* p : addresses) {
      // Both deques are searched because a tail move leaves some items behind: in "the tail", 100
      // stays in b.
      bool found = false;
      for (int i = 0; i < a.Count(); ++i) found = found || a.At(i) == p;
      for (int i = 0; i < b.Count(); ++i) found = found || b.At(i) == p;
      EXPECT_TRUE(found) << c.name;
    }
  }
}

TEST(PtrDeque, RemovingDeletesAndReleasingHandsOver) {
  std::vector<int> deleted;
  // Declared after the log and outside the block, so the item outlives the deque and can still
  // write to the log at the end.
  std::unique_ptr<Item> kept;
  {
    // The end of this block destroys the deque, which deletes from the back: 4, 2, 0 are logged
    // after the 3 that Remove deleted.
    Deque d;
    for (int i = 0; i < 5; ++i) d.Append(Make(i, &deleted));
    d.Remove(3);
    EXPECT_EQ(deleted, std::vector<int>{3});
    // After Remove(3) the deque holds 0, 1, 2, 4, so position 1 is item 1. Release takes it out
    // without deleting it, and the log stays as it was.
    kept = d.Release(1);
    EXPECT_EQ(kept->value, 1);
    EXPECT_EQ(Values(d), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(deleted, std::vector<int>{3});
  }
  // The destructor deleted the rest, not the one handed over.
  EXPECT_EQ(deleted, (std::vector<int>{3, 4, 2, 0}));
  EXPECT_EQ(kept->value, 1);
}

TEST(PtrDeque, GrowingThatFailsChangesNothing) {
  std::vector<int> deleted;
  Deque d;
  for (int i = 0; i < 4; ++i) d.Append(Make(i, &deleted));  // a full ring of 4
  {
    // Made before the failure is armed, so that the allocation that fails is the deque's own and
    // not the item's.
    std::unique_ptr<Item> extra = Make(9, &deleted);
    kavtest::FailingAllocation failing(1);
    EXPECT_THROW(d.InsertAt(2, std::move(extra)), std::bad_alloc);
  }
  EXPECT_EQ(deleted, std::vector<int>{9});  // the element that found no room
  EXPECT_EQ(Values(d), (std::vector<int>{0, 1, 2, 3}));

  Deque other;
  other.Append(Make(7, &deleted));
  {
    kavtest::FailingAllocation failing(1);
    // Five items do not fit the ring of 4, so it has to grow. Both deques must be unchanged after
    // the throw, which means that the room is found before any element moves.
    EXPECT_THROW(d.MoveAllToFront(other), std::bad_alloc);
  }
  EXPECT_EQ(Values(d), (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other[0].value, 7);
  {
    kavtest::FailingAllocation failing(1);
    EXPECT_THROW(other.MoveTailTo(0, d), std::bad_alloc);
  }
  EXPECT_EQ(Values(d), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(other.Count(), 1);

  // With room reserved, nothing more allocates.
  d.Reserve(5);
  {
    kavtest::FailingAllocation failing(1);
    d.MoveAllToEnd(other);
    // Shows that no allocation was even tried: the four items and the one moved in fit the five
    // reserved places.
    EXPECT_FALSE(failing.Reached());
  }
  EXPECT_EQ(Values(d), (std::vector<int>{0, 1, 2, 3, 7}));
}

// Turns a position into a plain index of an existing element, or IndexNone if there is none. An
// index equal to the count is therefore refused, though InsertAt accepts it. IndexSecondLast gives
// 2 for a count of 4, and IndexNone for a count of 1.
TEST(PtrDeque, ResolvesSpecialPositions) {
  using kav::ResolveIndex;
  const struct {
    int index, count, expected;
  } cases[] = {
      {0, 3, 0},
      {2, 3, 2},
      {3, 3, kav::IndexNone},
      {0, 0, kav::IndexNone},
      {kav::IndexLast, 3, 2},
      {kav::IndexLast, 0, kav::IndexNone},
      {kav::IndexSecond, 3, 1},
      {kav::IndexSecond, 1, kav::IndexNone},
      {kav::IndexSecondLast, 4, 2},
      {kav::IndexSecondLast, 1, kav::IndexNone},
      {kav::IndexOnly, 1, 0},
      {kav::IndexOnly, 0, kav::IndexNone},
      {kav::IndexAppend, 3, kav::IndexNone},  // positions for inserting only
      {kav::IndexPrepend, 3, kav::IndexNone},
      {kav::IndexNone, 3, kav::IndexNone},
      {-1, 3, kav::IndexNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;
}

}  // namespace

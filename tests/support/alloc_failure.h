// Makes one chosen allocation fail, so that tests can prove that memory
// exhaustion anywhere in an operation is reported and leaves every object
// valid and destroyable. The test program replaces the global operator new;
// natively that also serves libkavrel.so, whose allocations resolve to it.
#pragma once

#include <gtest/gtest.h>

#include <new>

namespace kavtest {

// While alive, the k-th allocation (k ≥ 1) from now throws std::bad_alloc
// (nothrow forms return null); the allocations after it succeed again.
class FailingAllocation {
 public:
  explicit FailingAllocation(long k);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // The failing allocation happened.
  bool Reached() const;
};

// A sweep whose every attempt needs state made afresh outside the failure
// and a look at what the attempt left: prepare() runs before each attempt
// and check(k, reached) after it, both with no allocation armed to fail,
// while attempt() runs with its k-th allocation failing. Ends after the
// first attempt that did not reach its failing allocation (that one is
// checked too), or at a fatal failure in prepare() or check(). Returns how
// many attempts had an allocation fail.
template <class Prepare, class Attempt, class Check>
long ForEachFailingAllocation(Prepare prepare, Attempt attempt, Check check) {
  for (long k = 1;; ++k) {
    prepare();
    if (::testing::Test::HasFatalFailure()) return k - 1;
    bool reached;
    {
      FailingAllocation failing(k);
      attempt();
      reached = failing.Reached();
    }
    check(k, reached);
    if (!reached || ::testing::Test::HasFatalFailure()) return reached ? k : k - 1;
  }
}

// Calls attempt() once with the first allocation inside it failing, once
// with the second, and so on, until an attempt completes without reaching
// its failing allocation. Returns how many attempts had an allocation fail.
template <class Attempt>
long ForEachFailingAllocation(Attempt attempt) {
  return ForEachFailingAllocation([] {}, attempt, [](long, bool) {});
}

// Whether body() ran out of memory (threw std::bad_alloc).
template <class Body>
bool ThrowsBadAlloc(Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    return true;
  }
  return false;
}

}  // namespace kavtest

// Makes one chosen allocation fail, so that tests can prove that memory
// exhaustion anywhere in an operation is reported and leaves every object
// valid and destroyable. The test program replaces the global operator new;
// natively that also serves libkavrel.so, whose allocations resolve to it.
#pragma once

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

// Calls attempt() once with the first allocation inside it failing, once
// with the second, and so on, until an attempt completes without reaching
// its failing allocation. Returns how many attempts had an allocation fail.
template <class Attempt>
long ForEachFailingAllocation(Attempt attempt) {
  for (long k = 1;; ++k) {
    bool reached;
    {
      FailingAllocation failing(k);
      attempt();
      reached = failing.Reached();
    }
    if (!reached) return k - 1;
  }
}

}  // namespace kavtest

/*
 * Replaces global operator new and delete with malloc and free, counting allocations while a
 * FailingAllocation is armed. Throwing and nothrow forms share one counter, so the chosen
 * allocation may be of either kind.
 */
#include "support/alloc_failure.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = 0;  // 0: disarmed
bool reached = false;

bool ShouldFail() {
  if (countdown == 0) return false;
  // Reaching 0 also disarms: from 3, two calls pass, the third fails and later ones succeed.
  if (--countdown != 0) return false;
  reached = true;
  return true;
}

void* Allocate(std::size_t size) {
  if (ShouldFail()) throw std::bad_alloc();
  // malloc(0) may return null, which would look like exhaustion, so zero bytes become one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
  if (ShouldFail()) return nullptr;
  return std::malloc(size ? size : 1);
}

}  // namespace

namespace kavtest {

FailingAllocation::FailingAllocation(long k) {
  reached = false;
  countdown = k;
}
// Disarms a countdown that never ran out, which would otherwise fail an allocation after this
// scope.
FailingAllocation::~FailingAllocation() { countdown = 0; }
bool FailingAllocation::Reached() const { return reached; }

}  // namespace kavtest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// A queue of small values: a ring of slots whose capacity is a power of
// two, so it grows in amortised constant time, drops from the front in
// constant time, and indexing is a mask. The filler keeps its sorted
// crossing records in one, the stepper its points still to hand out.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "geometry/point.h"

namespace kav {

template <class T>
class RingQue {
 public:
  // The most points one queue holds; growing past it fails as memory
  // exhaustion does. It keeps a runaway producer (a step far below the
  // coordinates' precision, a huge outline) from taking all memory first.
  static constexpr std::size_t kMaxCount =
      sizeof(void*) >= 8 ? std::size_t(1) << 26 : std::size_t(1) << 24;

  RingQue() noexcept = default;
  RingQue(const RingQue&) = delete;
  RingQue& operator=(const RingQue&) = delete;

  std::size_t Count() const noexcept { return count_; }
  bool IsEmpty() const noexcept { return count_ == 0; }

  // i must be 0 … count−1.
  const T& operator[](std::size_t i) const noexcept { return slots_[(head_ + i) & mask_]; }
  const T& Front() const noexcept { return slots_[head_]; }

  // Room for n points in all; a failure leaves the queue as it was.
  void Reserve(std::size_t n) {
    if (n <= Capacity()) return;
    if (n > kMaxCount) throw std::bad_alloc();
    std::size_t capacity = Capacity() ? Capacity() : kMinCapacity;
    while (capacity < n) capacity *= 2;
    std::unique_ptr<T[]> slots(new T[capacity]);
    for (std::size_t i = 0; i < count_; ++i) slots[i] = (*this)[i];
    slots_ = std::move(slots);
    mask_ = capacity - 1;
    head_ = 0;
  }

  void PushBack(const T& p) {
    if (count_ == Capacity()) Reserve(count_ + 1);
    slots_[(head_ + count_) & mask_] = p;
    ++count_;
  }

  // The queue must not be empty.
  T PopFront() noexcept {
    const T p = slots_[head_];
    head_ = (head_ + 1) & mask_;
    --count_;
    return p;
  }
  void Clear() noexcept {
    count_ = 0;
    head_ = 0;
  }

  void Swap(RingQue& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(mask_, other.mask_);
    std::swap(head_, other.head_);
    std::swap(count_, other.count_);
  }

 private:
  static constexpr std::size_t kMinCapacity = 16;

  std::size_t Capacity() const noexcept { return slots_ ? mask_ + 1 : 0; }

  std::unique_ptr<T[]> slots_;
  std::size_t mask_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

using PointQue = RingQue<FPoint>;

}  // namespace kav

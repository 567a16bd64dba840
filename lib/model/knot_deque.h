// The knots of one curve, held by value in one block the curve owns: knots
// are many and small, and a block of values is read in order without a
// pointer chase per knot or an allocation per knot.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "base/ptr_deque.h"
#include "model/knot.h"

namespace kav {

// The operations of the owning deque that curves use, on values: elements
// lie contiguously in [first, first + count) of the block, with room kept
// at both ends so that prepending and appending stay amortised constant
// time. Growth (Reserve, and inserting into a full block) is the one thing
// that can throw; every other operation is noexcept, so callers that
// reserve first can finish a multi-step edit without a failure half-way.
// A pointer or reference to a knot stays valid until the deque changes.
class KnotDeque {
 public:
  KnotDeque() noexcept = default;
  KnotDeque(const KnotDeque&) = delete;
  KnotDeque& operator=(const KnotDeque&) = delete;
  ~KnotDeque() = default;

  int Count() const noexcept { return count_; }
  bool IsEmpty() const noexcept { return count_ == 0; }

  // i must be 0 … count−1.
  Knot& operator[](int i) const noexcept { return Data()[i]; }
  Knot* At(int i) const noexcept { return Data() + i; }
  // The knots in order, count of them.
  Knot* Data() const noexcept { return block_.get() + first_; }

  // Room for n knots in all; a failure leaves the deque as it was.
  void Reserve(int n) {
    if (n <= capacity_ - first_) return;
    if (n <= capacity_) return Recentre(0);
    Grow(n, false);
  }

  // Makes element position (0 … count) a copy of knot (which may be an
  // element of this deque); the elements on the shorter side move aside.
  // If growing fails, the deque is unchanged.
  void InsertAt(int position, const Knot& knot) {
    unsigned char held[sizeof(Knot)];
    std::memcpy(held, static_cast<const void*>(&knot), sizeof(Knot));
    const bool front = position < count_ - position;
    if (count_ == capacity_) Grow(count_ + 1, front);
    const bool roomFront = first_ > 0;
    const bool roomBack = first_ + count_ < capacity_;
    // Recentring costs one move of every knot and buys room for half the
    // free slots on the side that ran out, so runs of prepends stay cheap.
    if (!(front ? roomFront : roomBack) && capacity_ - count_ >= 2) Recentre();
    if (first_ > 0 && (front || first_ + count_ == capacity_)) {
      --first_;
      Move(0, 1, position);
    } else {
      Move(position + 1, position, count_ - position);
    }
    ++count_;
    std::memcpy(static_cast<void*>(Data() + position), held, sizeof(Knot));
  }
  // Readers append knot after knot: room at the back takes one copy.
  void Append(const Knot& knot) {
    if (first_ + count_ == capacity_) return InsertAt(count_, knot);
    std::memcpy(static_cast<void*>(Data() + count_), static_cast<const void*>(&knot), sizeof(Knot));
    ++count_;
  }
  void Prepend(const Knot& knot) { InsertAt(0, knot); }

  // Takes element position out.
  void Remove(int position) noexcept {
    if (position < count_ - 1 - position) {
      Move(1, 0, position);
      ++first_;
    } else {
      Move(position, position + 1, count_ - 1 - position);
    }
    --count_;
    if (count_ == 0) first_ = 0;
  }

  // Moves every element of other, in order, before the first or after the
  // last element here; other is left empty. Without room reserved this may
  // throw, and then both deques are unchanged.
  void MoveAllToFront(KnotDeque& other) {
    if (&other == this || other.count_ == 0) return;
    if (count_ == 0) return Swap(other);
    if (first_ < other.count_) {
      KnotDeque merged;
      merged.Grow(count_ + other.count_, false);
      Copy(merged.Data(), other.Data(), other.count_);
      Copy(merged.Data() + other.count_, Data(), count_);
      merged.count_ = count_ + other.count_;
      Swap(merged);
    } else {
      first_ -= other.count_;
      Copy(Data(), other.Data(), other.count_);
      count_ += other.count_;
    }
    other.Forget();
  }
  void MoveAllToEnd(KnotDeque& other) {
    if (&other == this || other.count_ == 0) return;
    if (count_ == 0) return Swap(other);
    Reserve(count_ + other.count_);
    Copy(Data() + count_, other.Data(), other.count_);
    count_ += other.count_;
    other.Forget();
  }

  // Moves the elements from position from on, in order, after the last
  // element of other. Without room reserved there this may throw, and then
  // both deques are unchanged.
  void MoveTailTo(int from, KnotDeque& other) {
    if (&other == this || from >= count_) return;
    other.Reserve(other.count_ + count_ - from);
    Copy(other.Data() + other.count_, Data() + from, count_ - from);
    other.count_ += count_ - from;
    count_ = from;
    if (count_ == 0) first_ = 0;
  }

  // Element firstElement (0 … count−1) becomes element 0, the order kept
  // round the curve: reversing the two runs and then the whole rotates in
  // place.
  void Rotate(int firstElement) noexcept {
    ReverseRange(0, firstElement);
    ReverseRange(firstElement, count_);
    ReverseRange(0, count_);
  }

  void Reverse() noexcept { ReverseRange(0, count_); }

  void Clear() noexcept { Forget(); }

  void Swap(KnotDeque& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(capacity_, other.capacity_);
    std::swap(first_, other.first_);
    std::swap(count_, other.count_);
  }

 private:
  // Knots are moved as bytes: they own nothing.
  static_assert(std::is_trivially_copyable<Knot>::value, "knots move as bytes");
  static_assert(std::is_trivially_destructible<Knot>::value, "knots move as bytes");

  static constexpr int kMinCapacity = 4;
  // Far beyond any real curve, and small enough that the block's size in
  // bytes stays below 2^32, so neither the doubling nor new can overflow.
  static constexpr int kMaxCapacity = 1 << 25;
  static_assert(std::uint64_t(kMaxCapacity) * sizeof(Knot) < std::uint64_t(1) << 32,
                "the largest block's size fits a 32-bit size_t");

  static void Copy(Knot* to, const Knot* from, int n) noexcept {
    if (n > 0) std::memcpy(static_cast<void*>(to), from, std::size_t(n) * sizeof(Knot));
  }
  // n elements from index from to index to; the ranges may overlap.
  void Move(int to, int from, int n) noexcept {
    if (n > 0)
      std::memmove(static_cast<void*>(Data() + to), Data() + from, std::size_t(n) * sizeof(Knot));
  }

  // A new block with room for n from its start, or, for growth at the
  // front, with as much room before the elements as after them.
  void Grow(int n, bool atFront) {
    if (n > kMaxCapacity) throw std::bad_alloc();
    int capacity = capacity_ ? capacity_ : kMinCapacity;
    while (capacity < n) capacity *= 2;
    Block block(static_cast<Knot*>(::operator new(std::size_t(capacity) * sizeof(Knot))));
    const int first = atFront ? (capacity - count_) / 2 : 0;
    Copy(block.get() + first, Data(), count_);
    block_.swap(block);
    capacity_ = capacity;
    first_ = first;
  }

  // The elements start at slot first, or with the free slots shared evenly
  // before and after them.
  void Recentre(int first = -1) noexcept {
    if (first < 0) first = (capacity_ - count_) / 2;
    if (count_ > 0)
      std::memmove(static_cast<void*>(block_.get() + first), Data(),
                   std::size_t(count_) * sizeof(Knot));
    first_ = first;
  }

  void ReverseRange(int from, int to) noexcept {
    Knot* knots = Data();
    for (--to; from < to; ++from, --to) {
      unsigned char held[sizeof(Knot)];
      std::memcpy(held, static_cast<const void*>(knots + from), sizeof(Knot));
      std::memcpy(static_cast<void*>(knots + from), knots + to, sizeof(Knot));
      std::memcpy(static_cast<void*>(knots + to), held, sizeof(Knot));
    }
  }

  void Forget() noexcept {
    count_ = 0;
    first_ = 0;
  }

  // Raw storage: Knot is trivially destructible, so the block is freed
  // without running destructors.
  struct Free {
    void operator()(Knot* p) const noexcept { ::operator delete(p); }
  };
  using Block = std::unique_ptr<Knot, Free>;
  Block block_;
  int capacity_ = 0;
  int first_ = 0;  // slot of element 0
  int count_ = 0;
};

}  // namespace kav

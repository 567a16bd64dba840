// The owning double-ended queue of pointers that holds every knot, curve and
// sub-group, and the special positions by which callers name its elements.
#pragma once

#include <climits>
#include <memory>
#include <new>
#include <utility>

namespace kav {

// Special positions. Ordinary indices are 0 … count−1; as an insertion
// position an ordinary index i means after element i.
enum SpecialIndex : int {
  IndexLast = -1000,        // element count−1; inserting: after the last
  IndexAppend = -2000,      // inserting: after the last
  IndexPrepend = -3000,     // inserting: before the first
  IndexNone = -4000,        // no element; every search that finds nothing
  IndexSecond = -5000,      // element 1; inserting: after element 1
  IndexSecondLast = -6000,  // element count−2; inserting: after it
  IndexOnly = -7000,        // element 0 when it is the only one; inserting: after it
};

// The element that index names in a container of count, or IndexNone.
constexpr int ResolveIndex(int index, int count) noexcept {
  if (index >= 0) return index < count ? index : IndexNone;
  switch (index) {
    case IndexLast:
      return count >= 1 ? count - 1 : IndexNone;
    case IndexSecond:
      return count >= 2 ? 1 : IndexNone;
    case IndexSecondLast:
      return count >= 2 ? count - 2 : IndexNone;
    case IndexOnly:
      return count >= 1 ? 0 : IndexNone;
    default:
      return IndexNone;
  }
}

// Room for n elements, n counted wide, as Reserve takes it: a sum past the
// int range cannot be had, and Reserve says so with bad_alloc.
constexpr int Room(long long n) noexcept { return n < INT_MAX ? int(n) : INT_MAX; }

// An owning deque of pointers: a ring of slots, so indexing is constant time
// and both ends grow in amortised constant time. Elements never move in
// memory; only their pointers do, and moving between deques copies none.
// Growth (Reserve, and inserting into a full ring) is the one thing that can
// throw; every other operation is noexcept, so callers that reserve first can
// finish a multi-step edit without a failure half-way.
template <class T>
class PtrDeque {
 public:
  PtrDeque() noexcept = default;
  PtrDeque(const PtrDeque&) = delete;
  PtrDeque& operator=(const PtrDeque&) = delete;
  virtual ~PtrDeque() { Clear(); }

  int Count() const noexcept { return count_; }
  bool IsEmpty() const noexcept { return count_ == 0; }

  // i must be 0 … count−1.
  T& operator[](int i) const noexcept { return *Slot(i); }
  T* At(int i) const noexcept { return Slot(i).get(); }

  // Room for n elements in all; a failure leaves the deque as it was.
  void Reserve(int n) {
    if (n <= capacity_) return;
    if (n > kMaxCapacity) throw std::bad_alloc();
    int capacity = capacity_ ? capacity_ : kMinCapacity;
    while (capacity < n) capacity *= 2;
    std::unique_ptr<std::unique_ptr<T>[]> slots(new std::unique_ptr<T>[capacity]);
    for (int i = 0; i < count_; ++i) slots[i] = std::move(Slot(i));
    slots_ = std::move(slots);
    capacity_ = capacity;
    head_ = 0;
  }

  // Makes element position (0 … count); the elements from there on move up.
  // If growing fails, the element is deleted and the deque is unchanged.
  void InsertAt(int position, std::unique_ptr<T> element) {
    if (count_ == capacity_) Reserve(count_ + 1);
    if (position < count_ - position) {
      head_ = (head_ + capacity_ - 1) & (capacity_ - 1);
      for (int i = 0; i < position; ++i) Slot(i) = std::move(Slot(i + 1));
    } else {
      for (int i = count_; i > position; --i) Slot(i) = std::move(Slot(i - 1));
    }
    ++count_;
    Slot(position) = std::move(element);
  }
  void Append(std::unique_ptr<T> element) { InsertAt(count_, std::move(element)); }
  void Prepend(std::unique_ptr<T> element) { InsertAt(0, std::move(element)); }

  // Takes element position out and hands it to the caller.
  std::unique_ptr<T> Release(int position) noexcept {
    std::unique_ptr<T> element = std::move(Slot(position));
    if (position < count_ - 1 - position) {
      for (int i = position; i > 0; --i) Slot(i) = std::move(Slot(i - 1));
      head_ = (head_ + 1) & (capacity_ - 1);
    } else {
      for (int i = position; i < count_ - 1; ++i) Slot(i) = std::move(Slot(i + 1));
    }
    --count_;
    return element;
  }
  void Remove(int position) noexcept { Release(position); }

  // Moves every element of other, in order, before the first or after the
  // last element here; other is left empty. Without room reserved this may
  // throw, and then both deques are unchanged.
  void MoveAllToFront(PtrDeque& other) {
    if (&other == this || other.count_ == 0) return;
    if (count_ == 0) return Swap(other);
    Reserve(count_ + other.count_);
    for (int i = other.count_ - 1; i >= 0; --i) {
      head_ = (head_ + capacity_ - 1) & (capacity_ - 1);
      ++count_;
      Slot(0) = std::move(other.Slot(i));
    }
    other.Forget();
  }
  void MoveAllToEnd(PtrDeque& other) {
    if (&other == this || other.count_ == 0) return;
    if (count_ == 0) return Swap(other);
    Reserve(count_ + other.count_);
    for (int i = 0; i < other.count_; ++i) {
      ++count_;
      Slot(count_ - 1) = std::move(other.Slot(i));
    }
    other.Forget();
  }

  // Moves the elements from position from on, in order, after the last
  // element of other. Without room reserved there this may throw, and then
  // both deques are unchanged.
  void MoveTailTo(int from, PtrDeque& other) {
    if (&other == this || from >= count_) return;
    other.Reserve(other.count_ + count_ - from);
    for (int i = from; i < count_; ++i) {
      ++other.count_;
      other.Slot(other.count_ - 1) = std::move(Slot(i));
    }
    count_ = from;
    if (count_ == 0) head_ = 0;
  }

  // Element first (0 … count−1) becomes element 0, the order kept round the
  // ring: reversing the two runs and then the whole rotates in place.
  void Rotate(int first) noexcept {
    ReverseRange(0, first);
    ReverseRange(first, count_);
    ReverseRange(0, count_);
  }

  void Reverse() noexcept { ReverseRange(0, count_); }

  // Deletes every element, last first.
  void Clear() noexcept {
    while (count_ > 0) Slot(--count_).reset();
    head_ = 0;
  }

  void Swap(PtrDeque& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(capacity_, other.capacity_);
    std::swap(head_, other.head_);
    std::swap(count_, other.count_);
  }

 private:
  static constexpr int kMinCapacity = 4;
  // A power of two far beyond any real path whose slot array's size still
  // fits a 32-bit size_t, so neither the doubling nor new[] can overflow.
  static constexpr int kMaxCapacity = 1 << 28;

  std::unique_ptr<T>& Slot(int i) const noexcept { return slots_[(head_ + i) & (capacity_ - 1)]; }

  void ReverseRange(int from, int to) noexcept {
    for (--to; from < to; ++from, --to) std::swap(Slot(from), Slot(to));
  }

  // After every slot has been moved out.
  void Forget() noexcept {
    count_ = 0;
    head_ = 0;
  }

  std::unique_ptr<std::unique_ptr<T>[]> slots_;
  int capacity_ = 0;  // 0 or a power of two
  int head_ = 0;      // slot of element 0
  int count_ = 0;
};

}  // namespace kav

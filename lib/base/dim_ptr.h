// A temporary array that is deleted when it goes out of scope.
#pragma once

#include <cstddef>
#include <memory>

namespace kav {

template <class T>
class DimPtr {
 public:
  DimPtr() noexcept = default;
  // Allocates count value-initialised elements (zeros for bytes).
  explicit DimPtr(std::size_t count) : array_(new T[count]()) {}

  T* get() const noexcept { return array_.get(); }
  T& operator[](std::size_t i) const noexcept { return array_[i]; }
  explicit operator bool() const noexcept { return array_ != nullptr; }
  // Hands the array to the caller, who deletes it with delete[].
  T* release() noexcept { return array_.release(); }

 private:
  std::unique_ptr<T[]> array_;
};

}  // namespace kav

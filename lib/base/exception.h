// The one way the library reports a failure: kav::Fail throws a kav::Exception
// carrying a result code of kavrel.h. Only the exported wrappers catch it.
#pragma once

namespace kav {

class Exception {
 public:
  explicit Exception(int code) noexcept : code_(code) {}
  Exception(const Exception&) noexcept = default;
  Exception& operator=(const Exception&) noexcept = default;
  virtual ~Exception() = default;

  int code() const noexcept { return code_; }

 private:
  int code_;
};

// Every failure passes through here, so one breakpoint catches them all.
[[noreturn]] void Fail(int code);

}  // namespace kav

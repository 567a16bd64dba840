// The frame of every exported function: pointer checks before anything else,
// then the body inside one try block that turns every exception into a code.
#pragma once

#include "base/result.h"
#include "kavrel.h"

namespace kav {

// Runs body() and returns its outcome as a result code. Each pointer in
// required is tested for null first, before the body can touch anything.
// Bodies write their out-parameters last, so a failed call writes none.
template <class Body, class... Pointers>
int Guard(Body&& body, const Pointers*... required) noexcept {
  if ((... || !required)) return KV_ERROR_NULL_POINTER;
  return RunForCode(body);
}

// Flag parameters: any non-zero value is true.
inline bool Flag(int value) noexcept { return value != 0; }

// Boolean answers cross the boundary as exactly 0 or 1.
inline int Answer(bool value) noexcept { return value ? 1 : 0; }

// A handle is the address of the library object it names.
template <class Object, class Handle>
Object* Unwrap(Handle handle) noexcept {
  return reinterpret_cast<Object*>(handle);
}

// Create functions: *out is null unless the new object is stored there.
template <class Object, class Handle>
int Create(Handle* out) noexcept {
  if (out == nullptr) return KV_ERROR_NULL_POINTER;
  *out = nullptr;
  return Guard([&] { *out = reinterpret_cast<Handle>(new Object()); });
}

// Destroy functions: a null handle does nothing, and nothing is reported.
template <class Object, class Handle>
void Destroy(Handle handle) noexcept {
  delete Unwrap<Object>(handle);
}

}  // namespace kav

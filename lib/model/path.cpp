/*
 * Keeps a page rectangle beside a group's contents: checked when set or copied, exchanged with the
 * contents in a swap, and passes marquees on to the group normalized.
 */
#include "model/path.h"

#include <utility>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

void Path::SetBounds(const Rect& rect) {
  if (rect.IsEmpty()) Fail(KV_ERROR_EMPTY_RECT);
  bounds = rect;
}

void Path::GetBounds(Rect* out) const {
  if (out == nullptr) Fail(KV_ERROR_NULL_POINTER);
  *out = bounds;
}

void Path::CopyAll(const Path& source) {
  // Clear below would destroy the source if it were this same path.
  if (&source == this) {
    // Already its own copy; only the rule for an empty page still applies.
    if (bounds.IsEmpty()) {
      Clear();
      Fail(KV_ERROR_EMPTY_RECT);
    }
    return;
  }
  Clear();
  SetBounds(source.bounds);
  CopyFrom(source);
}

void Path::Swap(Path& other) noexcept {
  SwapContents(other);
  std::swap(bounds, other.bounds);
}

void Path::SelectInRect(int command, const FRect& rect) {
  FRect r = rect;
  r.Normalize();
  Group::SelectInRect(command, r);
}

}  // namespace kav

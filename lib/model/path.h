// The path: the document of the library, a group with a page rectangle. It is
// the object behind a path handle of the exported interface.
#pragma once

#include "geometry/rect.h"
#include "model/group.h"

namespace kav {

class Path : public Group {
 public:
  // Empty, with the page rectangle (0, 0, 0, 0): such a path cannot be the
  // source of CopyAll until its rectangle is set, read or copied.
  Path() = default;

  // KV_ERROR_EMPTY_RECT, keeping the old rectangle, when rect has zero width
  // or height.
  void SetBounds(const Rect& rect);
  // KV_ERROR_NULL_POINTER for a null out.
  void GetBounds(Rect* out) const;
  using Group::GetBounds;

  // An exact copy of source, every flag included. The contents are cleared
  // first; a source rectangle of zero width or height then fails with
  // KV_ERROR_EMPTY_RECT, leaving this path empty with its old rectangle.
  void CopyAll(const Path& source);

  // The path between BeginPath (its page rectangle) and EndPath.
  void Write(PathTo& writer, FindFlags flags) const;
  // Takes the page rectangle the data carries as it is (an empty one too),
  // then the contents. A reader that fails part-way leaves the path as far
  // as it got.
  void Read(ToPath& reader);

  // Exchanges contents and page rectangle with other; nothing can fail, so
  // a result built aside replaces a path whole.
  void Swap(Path& other) noexcept;

  // The marquee of the select tools: rect in either orientation.
  void SelectInRect(int command, const FRect& rect);

 private:
  Rect bounds;  // the page, in path units
};

}  // namespace kav

// The two sides through which a path meets an exchange format. The path's
// write walk calls a PathTo once per item in document order; its read walk
// asks a ToPath what comes next and pulls the items. A format knows its bytes
// and nothing of groups or curves.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

namespace kav {

// The knot flag bits as the walks carry them.
namespace knot_bits {
constexpr unsigned int Selected = 0x1;
constexpr unsigned int Smooth = 0x2;
constexpr unsigned int ForwardOut = 0x4;
constexpr unsigned int BackwardOut = 0x8;
}  // namespace knot_bits

// The sink of the write walk. Every operation does nothing by default; the
// virtual operations are declared in the order the interface fixes.
class PathTo {
 public:
  PathTo() = default;
  PathTo(const PathTo&) = delete;
  PathTo& operator=(const PathTo&) = delete;
  virtual ~PathTo() = default;

  virtual void BeginPath(const Rect& pathBounds) { (void)pathBounds; }
  virtual void EndPath() {}
  virtual void BeginCurve(bool selected, bool closed) {
    (void)selected;
    (void)closed;
  }
  virtual void EndCurve() {}
  virtual void BeginSubGroup(bool selected) { (void)selected; }
  virtual void EndSubGroup() {}
  // The points always come in the order backward, anchor, forward.
  virtual void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                         unsigned int flags) {
    (void)backward;
    (void)anchor;
    (void)forward;
    (void)flags;
  }

  // Writers that scale points by the path's bounds keep them here.
  Rect bounds;
};

// The source of the read walk. The walk asks AtCurve before AtSubGroup, and
// AtKnot inside a curve; the item operations trust those answers.
//
// Nesting: every reader's BeginSubGroup calls EnterSubGroup and its
// EndSubGroup LeaveSubGroup. The read walk keeps its own stack, so depth
// costs no call stack; still, outside data nested deeper than MaxNesting is
// refused with KV_ERROR_MALFORMED. A table the library wrote itself (a copy,
// an undo step) nests as deep as grouping went, and its reader lifts the
// limit.
class ToPath {
 public:
  // Deep enough for any drawing.
  static constexpr int MaxNesting = 1000;

  ToPath() = default;
  ToPath(const ToPath&) = delete;
  ToPath& operator=(const ToPath&) = delete;
  virtual ~ToPath() = default;

  virtual void BeginPath(Rect& pathBounds) { (void)pathBounds; }
  virtual void EndPath() {}
  virtual void BeginSubGroup() {}
  virtual void EndSubGroup(bool& selected) { (void)selected; }
  virtual void BeginCurve() {}
  virtual void EndCurve(bool& selected, bool& closed, bool& joinEnds) {
    (void)selected;
    (void)closed;
    (void)joinEnds;
  }
  virtual void ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
    (void)backward;
    (void)anchor;
    (void)forward;
    (void)flags;
  }
  virtual bool AtSubGroup() { return false; }
  virtual bool AtCurve() { return false; }
  virtual bool AtKnot() { return false; }

  // The sub-groups open now.
  int Nesting() const noexcept { return nesting_; }
  // For data of the library's own writing: any depth is accepted.
  void LiftNestingLimit() noexcept { nestingLimit_ = 2147483647; }

  // Readers that keep bounds from the data keep them here.
  Rect bounds;

 protected:
  void EnterSubGroup();
  void LeaveSubGroup();

 private:
  int nesting_ = 0;
  int nestingLimit_ = MaxNesting;
};

}  // namespace kav

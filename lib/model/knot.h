// A knot: an anchor through which a curve passes and the two direction points
// that shape the segments on either side of it.
#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/find_flags.h"
#include "model/parts.h"

namespace kav {

class Graph;
struct FindResult;
class FindSizes;

// The affine map (x, y) → (a·x + b·y + c, d·x + e·y + f).
struct Matrix {
  double a, b, c, d, e, f;

  FPoint Apply(const FPoint& p) const noexcept {
    return {a * p.x + b * p.y + c, d * p.x + e * p.y + f};
  }
};

// Selection commands, for one knot, a curve's knots and a marquee.
enum SelectCommand : int {
  SelectOnly = 0,
  SelectAdd = 1,
  SelectToggle = 2,
  SelectRemove = 3,
  SelectEvery = 4,
  SelectNothing = 5,
};

// Held inside its knot: knots are many and small, and a curve keeps them by
// value in one block (model/knot_deque.h).
struct KnotMember {
  FPoint anchor;
  FPoint forward;   // second control point of the segment starting here
  FPoint backward;  // third control point of the segment ending here
};

// Every operation leaves both lengths equal to the distances of the direction
// points from the anchor, and a direction point whose Out bit is clear on the
// anchor; only SetPoint leaves the bits to its caller.
class Knot {
 public:
  enum Flag : std::uint32_t {
    Selected = 0x1,
    Smooth = 0x2,       // the direction lines stay in one line
    ForwardOut = 0x4,   // forward has been pulled out of the anchor
    BackwardOut = 0x8,  // backward likewise
  };

  // Selected and smooth, every point at (0, 0).
  Knot() noexcept = default;
  // The three points and the flags word as a reader delivers them; the
  // lengths are computed once.
  Knot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
       std::uint32_t flags) noexcept;
  ~Knot() = default;

  std::uint32_t GetFlags() const noexcept { return flags; }
  // For readers, which deliver a whole flags word.
  void SetFlags(std::uint32_t f) noexcept { flags = f; }
  double GetForwardLength() const noexcept { return forwardLength; }
  double GetBackwardLength() const noexcept { return backwardLength; }

  const FPoint& GetAnchor() const noexcept { return member.anchor; }
  const FPoint& GetForward() const noexcept { return member.forward; }
  const FPoint& GetBackward() const noexcept { return member.backward; }

  // PartKnot, PartForward or PartBackward; the anchor for any other code.
  FPoint GetPoint(int part) const noexcept;
  // Overwrites one of the three points and no flag; other codes only
  // recompute the lengths.
  void SetPoint(const FPoint& point, int part) noexcept;
  // PartKnot or PartAll: the whole knot moves so that its anchor lands on
  // point. PartForward or PartBackward: that direction point goes to point
  // by the smooth rule and is marked out. Other codes do nothing.
  void MoveTo(const FPoint& point, int part) noexcept;
  void Offset(const FPoint& delta) noexcept;
  // The pen's drag: one direction point at point, the other mirrored through
  // the anchor; the knot becomes smooth with both points out.
  void PullOut(const FPoint& point, bool forwardSide) noexcept;
  // On marks the direction points of part as out without moving them; off
  // retracts them onto the anchor.
  void SetOut(bool on, int part) noexcept;
  bool HasOut(int part) const noexcept;

  bool IsSelected() const noexcept { return (flags & Selected) != 0; }
  void SetSelected(bool on) noexcept { SetBit(Selected, on); }
  bool IsSmooth() const noexcept { return (flags & Smooth) != 0; }
  void SetSmooth(bool on) noexcept { SetBit(Smooth, on); }

  // The marquee command, when the anchor lies in rect: SelectOnly and
  // SelectAdd select, SelectToggle toggles, SelectRemove deselects.
  void SelectInRect(int command, const FRect& rect) noexcept;

  // Forward and backward change roles with their Out bits.
  void Reverse() noexcept;
  void CopyFrom(const Knot& other) noexcept;
  void Transform(const Matrix& m) noexcept;

  // The box of the three points, one unit wider and taller so that it covers
  // the last pixel column and row; resolution instead where adding 1 is lost
  // in a very large coordinate.
  FRect GetBounds(double resolution) const noexcept;

  // Whether result.point lies on the anchor (when mask has an anchor bit and
  // the knot passes its filters) or on a direction point that is shown: the
  // forward one while this knot or the next is selected, the backward one
  // while this knot or the previous is. On a hit the kind bits of
  // result.flags become kind for the anchor (FindForward or FindBackward
  // for a direction point) and the knot's state bits are set.
  bool Find(FindResult& result, const FindSizes& sizes, FindFlags mask, FindFlags kind,
            bool previousSelected, bool nextSelected) const;

  // Its pulled-out direction points, each shown when this knot or the knot
  // at the other end of its segment is selected (render/draw_model.cpp).
  void DrawDirections(Graph& graph, bool previousSelected, bool nextSelected) const;

 private:
  void SetBit(std::uint32_t bit, bool on) noexcept { flags = on ? flags | bit : flags & ~bit; }
  void MoveDirection(FPoint& moved, double& movedLength, FPoint& other, double& otherLength,
                     const FPoint& point) noexcept;
  void Retract(FPoint& point, double& length, std::uint32_t outBit) noexcept;
  void UpdateLengths() noexcept;

  // Copies are explicit (CopyFrom); the curve's block moves knots as bytes.
  Knot(const Knot&) = default;
  Knot& operator=(const Knot&) = default;

  KnotMember member;
  std::uint32_t flags = Selected | Smooth;
  double forwardLength = 0.0;
  double backwardLength = 0.0;
};

}  // namespace kav

// One cubic Bézier segment, walked by adaptive subdivision: the current piece
// is split in two by de Casteljau's construction, the first half stays
// current and the second is pushed on a private stack, to be popped back when
// the first is done. Every client stops on its own test of the control
// rectangle of the current piece; none evaluates the polynomial.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "geometry/point.h"
#include "geometry/rect.h"

namespace kav {

class Knot;

// A piece still to visit. Its start point is the end point of the piece that
// is current when it is popped, so it is not stored.
struct StackData {
  FPoint control1;
  FPoint control2;
  FPoint end;
  double endParam;
};

// Pending pieces, last in first out, in blocks: a stored piece never moves,
// and a block once allocated is kept until the stack is destroyed, so a walk
// allocates only when it first reaches a new depth. The first block lives in
// the stack itself.
class PieceStack {
 public:
  static constexpr std::size_t kBlockSize = 16;

  PieceStack() noexcept : top_(&first_) {}
  ~PieceStack() {
    // One block at a time: a chain left to its owners would free itself
    // recursively, one call per block.
    for (std::unique_ptr<Block> block = std::move(first_.next); block;)
      block = std::move(block->next);
  }
  PieceStack(const PieceStack&) = delete;
  PieceStack& operator=(const PieceStack&) = delete;

  bool empty() const noexcept { return size_ == 0; }
  // Drops every pending piece; the blocks stay for the next walk.
  void clear() noexcept {
    size_ = 0;
    top_ = &first_;
  }
  std::size_t size() const noexcept { return size_; }

  void push_back(const StackData& piece) {
    const std::size_t slot = size_ % kBlockSize;
    if (slot == 0 && size_ != 0) {
      if (!top_->next) {
        top_->next.reset(new Block);
        top_->next->previous = top_;
      }
      top_ = top_->next.get();
    }
    top_->items[slot] = piece;
    ++size_;
  }

  // Precondition: not empty.
  StackData pop_back() noexcept {
    --size_;
    const StackData piece = top_->items[size_ % kBlockSize];
    if (size_ % kBlockSize == 0 && top_->previous) top_ = top_->previous;
    return piece;
  }

 private:
  struct Block {
    StackData items[kBlockSize];
    std::unique_ptr<Block> next;
    Block* previous = nullptr;
  };
  Block first_;
  Block* top_;
  std::size_t size_ = 0;
};

struct BezierMember {
  PieceStack stack;
  FPoint P0, P1, P2, P3;  // the current piece: start, start control, end control, end
};

class Bezier {
 public:
  // The deepest division of the segment algorithms below: a piece then spans
  // 2^-53 of the segment, and halving it further would no longer give
  // distinct parameters near the segment's end. It bounds the stack too.
  static constexpr int kMaxDepth = 53;

  Bezier(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3);
  // The segment from knot a to the next knot b: a's anchor and forward
  // direction point, b's backward direction point and anchor. Only reads them.
  // Defined in model/knot.cpp, beside the knot.
  Bezier(const Knot& a, const Knot& b);
  ~Bezier();
  Bezier(const Bezier&) = delete;
  Bezier& operator=(const Bezier&) = delete;

  FPoint GetStartPoint() const noexcept { return member->P0; }
  FPoint GetStartControl() const noexcept { return member->P1; }
  FPoint GetEndControl() const noexcept { return member->P2; }
  FPoint GetEndPoint() const noexcept { return member->P3; }

  // Splits the current piece at t: the first part becomes current, the
  // second is pushed.
  void Divide(double t);
  // Makes the most recently pushed piece current; false when none is left.
  bool Next() noexcept;
  // Pieces still to visit after the current one.
  std::size_t GetPendingCount() const noexcept { return member->stack.size(); }
  // Whether the current piece spans more than 2^-kMaxDepth of the segment,
  // so that the algorithms below may still halve it.
  bool IsDivisible() const noexcept;

  // The control rectangle: the extent of the four control points.
  double GetMinX() const noexcept;
  double GetMaxX() const noexcept;
  double GetMinY() const noexcept;
  double GetMaxY() const noexcept;
  double GetWidth() const noexcept { return GetMaxX() - GetMinX(); }
  double GetHeight() const noexcept { return GetMaxY() - GetMinY(); }
  FRect GetControlRect() const noexcept;

  // Both extents strictly below size.
  bool IsSmallerThan(const FPoint& size) const noexcept;
  // point lies in the control rectangle grown by half of size on every side.
  bool IsNear(const FPoint& point, const FPoint& size) const noexcept;
  // The control rectangle and rect (either orientation) share no point;
  // rectangles that touch at an edge or a corner are not apart.
  bool IsApartFrom(const FRect& rect) const noexcept;
  // The control rectangle and rect share an area (all four tests strict).
  bool Overlaps(const FRect& rect) const noexcept;
  // The control rectangle spans at most two adjacent rows of height 1/scale.
  bool IsWithinOneRow(double scale) const noexcept;
  bool CoversY(double y) const noexcept;
  // P0 == P1 and P2 == P3, exactly.
  bool IsStraight() const noexcept;

  // The distance of point from the end point, per axis in units of size.
  double GetEndDistance(const FPoint& point, const FPoint& size) const noexcept;

  double startParam = 0.0;  // where the current piece starts within the segment
  double endParam = 1.0;    // and where it ends

 private:
  std::unique_ptr<BezierMember> member;
};

// The segment algorithms of the curve layer. Each walks a freshly built
// segment to its end (or until it has its answer).

// Whether point lies within two hit sizes (per axis) of the end point of a
// small piece of the segment, one whose extents are below size and whose
// control rectangle, grown by half of size, holds the point.
// On a hit, param receives the end parameter of the nearest such piece, in
// (0, 1]; otherwise param is left alone. No hit without a positive size on
// both axes.
bool HitSegment(Bezier& segment, const FPoint& point, const FPoint& size, double& param);

// Whether the control rectangle of the first half of some piece along the
// walk overlaps rect with positive area. A test by control rectangles: a
// rectangle inside one but off the curve touches too.
bool SegmentTouchesRect(Bezier& segment, const FRect& rect);

// The box of the segment's end points, extended by on-curve split points and
// by the control points of pieces whose control points lie within the box
// grown by the whole part of tolerance (> 0). The walk of a Bezier halving
// at 0.5, kept on a fixed stack of its own: it allocates nothing.
FRect SegmentBounds(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3,
                    double tolerance);

}  // namespace kav

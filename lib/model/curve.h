// A curve: an ordered sequence of knots joined by cubic Bézier segments.
// Segment i runs from knot i to the next knot; a closed curve of two or more
// knots has one more, from the last knot back to the first.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ptr_deque.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/find_flags.h"
#include "model/knot.h"
#include "model/knot_deque.h"

namespace kav {

class Graph;
struct FindResult;
class FindSizes;
class PathTo;
class ToPath;

struct CurveMember {
  KnotDeque knots;
};

// Indices may be ordinary or special (model/ptr_deque.h). Operations that
// need a knot or a segment fail with KV_ERROR_INDEX, changing nothing, when
// the index names none. An operation that runs out of memory throws
// std::bad_alloc and leaves the curve as it was.
class Curve {
 public:
  // Selected and open, without knots.
  Curve();
  ~Curve();
  Curve(const Curve&) = delete;
  Curve& operator=(const Curve&) = delete;

  int GetKnotCount() const noexcept { return member->knots.Count(); }
  // Null when index names no knot. Inline: every redraw walks every knot.
  Knot* GetKnot(int index) const noexcept {
    const int i = Resolve(index);
    return i == IndexNone ? nullptr : member->knots.At(i);
  }
  Knot* GetNextKnot(int index) const noexcept { return GetKnot(NextIndex(index)); }
  Knot* GetPrevKnot(int index) const noexcept { return GetKnot(PrevIndex(index)); }
  // The ordinary index after index; past the last knot 0 when closed, else
  // IndexNone.
  int NextIndex(int index) const noexcept;
  // The ordinary index before index; before the first knot IndexLast when
  // closed, else IndexNone.
  int PrevIndex(int index) const noexcept;
  // The form hit tests store, so that the ends are recognised by value: 0 and
  // IndexLast (IndexOnly for a single knot), IndexSecond and IndexSecondLast
  // beside them, and IndexNone for an index past the end.
  int Canonical(int index) const noexcept;

  // The knots themselves, for the walks of groups, readers and writers.
  KnotDeque& Knots() noexcept { return member->knots; }
  const KnotDeque& Knots() const noexcept { return member->knots; }

  bool IsSelected() const noexcept { return selected; }
  // Deselecting also deselects every knot while configuration flag 0 says so.
  void SetSelected(bool on);
  bool IsClosed() const noexcept { return closed; }
  void SetClosed(bool on) noexcept { closed = on; }

  // The curve is selected and so is the knot.
  bool IsKnotSelected(int index) const noexcept;
  // Knots whose own bit is set, whatever the curve's flag.
  int CountSelectedKnots() const noexcept;

  // A new knot with all three points at point, placed next to index: before
  // the first knot for 0, otherwise after the knot that index names
  // (IndexLast, IndexOnly and IndexAppend append, IndexPrepend prepends).
  // Returns its position.
  int AddKnot(const FPoint& point, int index);
  // A new knot on the segment that starts at knot index, at parameter t.
  // A curved segment keeps its drawn shape; a straight one stays straight,
  // with direction points along it when mode is 1. Returns its position.
  int InsertKnot(int mode, double t, int index);
  // A curve left with one knot becomes open.
  void DeleteKnot(int index);

  // The curve becomes selected, then command applies to the knot at index;
  // SelectEvery and SelectNothing to all knots. With no knot at index,
  // SelectOnly still deselects every knot and the others do nothing more.
  void SelectKnot(int command, int index);
  void SelectAllKnots(bool on) noexcept;
  // Marquee: a curve that rect touches becomes selected, and a selected
  // curve applies command to its knots whose anchors lie in rect.
  void SelectInRect(int command, const FRect& rect);
  // Some segment touches rect.
  bool Touches(const FRect& rect) const;

  void Offset(const FPoint& delta) noexcept;
  // The selected knots of a selected curve.
  void OffsetSelected(const FPoint& delta) noexcept;
  // The knot at index and the next one.
  void OffsetSegment(const FPoint& delta, int index);

  // The order of travel turns round; the drawn curve stays.
  void Reverse() noexcept;

  // Joins an end of other to the end of this curve at index (the last knot
  // when atEnd, else the first), or closes this curve when other is this
  // one. Merge makes the two end knots one. Ends are passed in canonical
  // form. A different other is left empty. Returns the index of the knot
  // that came from other's joining end, or of the merged knot.
  int Join(int index, int otherIndex, bool atEnd, Curve& other, bool merge);

  // Takes other's flags and appends copies of its knots.
  void CopyFrom(const Curve& other);
  void Transform(const Matrix& m) noexcept;

  // With any knot bit of flags, the boxes of the knots that pass the
  // selection filters; else with FindCurve the bounds of every segment within
  // resolution. Empty pieces add nothing.
  FRect GetBounds(std::uint32_t flags, double resolution) const;

  // Cutting at parameter t of the segment that starts at knot index, or
  // across the segment after knot index. OpenAt and OpenAfter take a closed
  // curve, SplitAt and SplitAfter an open one and an empty newCurve, which
  // receives the knots after the cut.
  void OpenAt(double t, int index);
  void SplitAt(double t, int index, Curve& newCurve);
  void OpenAfter(int index);
  void SplitAfter(int index, Curve& newCurve);

  // Writes the knots that flags keeps, as one or more runs (each between
  // BeginCurve and EndCurve). With FindCurve the curve is kept or left out
  // whole by its own flag; without it knots are judged one by one and the
  // curve splits at each dropped knot.
  void Write(PathTo& writer, FindFlags flags) const;
  // Appends the knots the reader delivers and takes the curve's flags from
  // it; joins a repeated first anchor back into the first knot when the
  // reader asks. Flags are taken as delivered, not through SetSelected.
  void Read(ToPath& reader);

  // Segments: n−1 for an open curve of n knots, n for a closed one of two
  // or more.
  int GetSegmentCount() const noexcept;
  // Whether q lies on the segment that starts at knot index, within the hit
  // size per axis; if so param is where, else it is left alone.
  bool HitSegment(int index, const FPoint& q, const FPoint& size, double& param) const;
  bool SegmentTouches(int index, const FRect& rect) const;
  FRect GetSegmentBounds(int index, double resolution) const;

  // The search of model/find_result.h within this curve, which is curve
  // curveIndex of its group: its knots first, then its segments.
  bool Find(FindResult& result, const FindSizes& sizes, int curveIndex, FindFlags mask) const;
  // The knots from the last to the first, so that of two knots at one place
  // the later is found; of an unselected curve only the end anchors.
  // curveIndex is compared with result.skipCurve as given.
  bool FindKnot(FindResult& result, const FindSizes& sizes, int curveIndex, FindFlags mask) const;
  // The first segment in index order within the hit size, not the nearest.
  bool FindSegment(FindResult& result, const FindSizes& sizes, FindFlags mask) const;

  // Drawing into the graph's open layer (render/draw_model.cpp): a free
  // curve with its marks, and its segments alone.
  void Draw(Graph& graph) const;
  void DrawSegments(Graph& graph) const;

 private:
  int Resolve(int index) const noexcept { return ResolveIndex(index, GetKnotCount()); }
  // The knot at index, or KV_ERROR_INDEX.
  int Require(int index) const;
  // The segment that starts at knot index: its first knot's position.
  int RequireSegment(int index) const;

  std::unique_ptr<CurveMember> member;
  bool selected = true;
  bool closed = false;
};

using CurveDeque = PtrDeque<Curve>;

}  // namespace kav

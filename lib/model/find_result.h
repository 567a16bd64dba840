// The record of one search for the item under a point, and the sizes the
// search measures with. A caller builds a FindResult on its stack, sets the
// point (and, for a dragged end knot, the knot to pass over), and asks
// Path::Find; the record then says what was found and where.
#pragma once

#include <cstdint>

#include "base/ptr_deque.h"
#include "geometry/point.h"
#include "model/find_flags.h"

namespace kav {

class Graph;

struct FindResult {
  FPoint point;  // where to search, in path units (input)
  // Find flags of the item found: its kind bits and state bits. Bits that a
  // search does not touch keep their value; a failed search clears the
  // kind bits.
  FindFlags flags = 0;
  // Indices count within the group the search started on (for the tools the
  // path's top level).
  int groupIndex = IndexNone;
  int curveIndex = IndexNone;
  // An anchor or a direction point: the knot's index in canonical form
  // (Curve::Canonical), so that the ends of a curve are known by value.
  // A segment: the ordinary index of the knot at which it starts.
  int knotIndex = IndexNone;
  double param = 0.0;          // a segment: the parameter of its nearest point
  bool curveSelected = false;  // an anchor or direction point: its curve's flag
  // One knot that end-anchor searches pass over (input). Knot indices are
  // compared by position, so IndexLast and the ordinary last index name one
  // knot; skipCurve is resolved against the curves of the searched group.
  int skipCurve = IndexNone;
  int skipKnot = IndexNone;
};

// The sizes of one search, read from the graph once: the squares of anchors
// and direction points, taken in path units as the graph reports them, and
// the segment tolerance, PartSizeSegmentHit turned into path units per axis. Every
// search function takes a graph in its place.
class FindSizes {
 public:
  FindSizes(const Graph& graph);  // not explicit: a graph stands for its sizes
  FindSizes(int anchorSize, int directionSize, const FPoint& hitSize) noexcept
      : anchor(anchorSize), direction(directionSize), hit(hitSize) {}

  int anchor;     // PartSizeKnotHit
  int direction;  // PartSizeArrowHit while the graph shows arrows, else PartSizeDirectionHit
  FPoint hit;     // Graph::GetHitSize
};

}  // namespace kav

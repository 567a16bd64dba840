// SVG: paths as standalone SVG documents, and the curves of SVG documents
// that other programs write. Lengths of path units are points (1/72 inch),
// y points down as in SVG itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/buffers.h"

namespace kav {

// A standalone document whose viewBox is the path's bounds and whose width
// and height are the bounds' size in pt, so that a user unit is a path
// unit. A sub-group of two or more curves (each of two or more knots) and
// nothing else is one path element with a subpath per curve, so that holes
// made by winding survive; every other sub-group is a g, every other curve a
// path element of its own. Numbers carry at most four decimals, in the C
// locale. Fails with code 14 for bounds of zero width or height and with
// code 6 for a point that is not a finite number.
class SVGWriter : public PathToBuffer {
 public:
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  void EndCurve() override;
  void BeginSubGroup(bool selected) override;
  void EndSubGroup() override;
  void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                 unsigned int flags) override;

 private:
  // A sub-group not written yet: it may still turn out to hold only curves.
  struct Pending {
    std::string data;               // the curves' path data, one after another
    std::vector<size_t> curveEnds;  // where each curve's data ends
    bool allLong = true;            // every curve has two knots or more
    bool written = false;           // its g is out: it held a sub-group
  };
  void WriteOut(Pending& level);
  void Text(std::string_view s) { Write(s.data(), int(s.size())); }

  // Where knot i's segment starts in curve_, and the knot before it, so
  // that knots the reader would fold into the first can be taken back.
  struct Written {
    size_t segmentAt;
    FPoint anchor, forward;  // of the knot before
    FPoint backward;         // of this knot
  };

  std::vector<Pending> open_;
  std::string curve_;
  std::vector<Written> knotsWritten_;
  bool closed_ = false;
  int knots_ = 0;
  FPoint firstAnchor_, firstBackward_, previousAnchor_, previousForward_;
};

// One item of a document read: what the read walk takes, in its order.
struct SVGItem {
  enum Kind : unsigned char { BeginGroup, EndGroup, BeginCurve, Knot };
  Kind kind;
  bool closed;
  unsigned int flags;
  FPoint backward, anchor, forward;
};

// Reads the whole document in BeginPath, before the path changes: bad XML,
// bad path data or point lists, nesting past the limit and documents past
// MaxItems fail with code 6 and leave the path as it was. Every subpath is a
// curve, an element of several subpaths a sub-group of them, every g, a,
// switch and nested svg a sub-group. Everything read is unselected.
class SVGReader : public BufferToPath {
 public:
  // Knots, curves and groups a document may give, and elements it may
  // visit (use can repeat a piece many times over): several million, far
  // beyond any drawing, and memory stays in hundreds of megabytes.
  static constexpr size_t MaxItems = size_t(1) << 21;

  void BeginPath(Rect& pathBounds) override;
  void BeginSubGroup() override;
  void EndSubGroup(bool& selected) override;
  void BeginCurve() override;
  void EndCurve(bool& selected, bool& closed, bool& joinEnds) override;
  void ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) override;
  bool AtSubGroup() override;
  bool AtCurve() override;
  bool AtKnot() override;

 private:
  bool At(SVGItem::Kind kind) const noexcept {
    return next_ < items_.size() && items_[next_].kind == kind;
  }

  std::vector<SVGItem> items_;
  size_t next_ = 0;
  bool closed_ = false;
};

}  // namespace kav

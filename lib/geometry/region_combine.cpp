#include "geometry/region_combine.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace kav {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Cross(const FPoint& a, const FPoint& b) noexcept { return a.x * b.y - a.y * b.x; }
double Dot(const FPoint& a, const FPoint& b) noexcept { return a.x * b.x + a.y * b.y; }
// In the unit square the plain formula neither overflows nor underflows.
double Length(double x, double y) noexcept { return std::sqrt(x * x + y * y); }
double Dist(const FPoint& a, const FPoint& b) noexcept { return Length(a.x - b.x, a.y - b.y); }

struct Box {
  double x0, y0, x1, y1;

  bool Overlaps(const Box& b, double slack) const noexcept {
    return x0 <= b.x1 + slack && b.x0 <= x1 + slack && y0 <= b.y1 + slack && b.y0 <= y1 + slack;
  }
  double Extent() const noexcept { return std::max(x1 - x0, y1 - y0); }
};

// A stretch that runs monotonically in x and in y, so its box is the box of
// its ends and it cannot cross itself.
Box EndBox(const Cubic& c) noexcept {
  return {std::min(c.p0.x, c.p3.x), std::min(c.p0.y, c.p3.y), std::max(c.p0.x, c.p3.x),
          std::max(c.p0.y, c.p3.y)};
}

// The roots in (0, 1) of the derivative of the cubic with values a, b, c, d:
// p(1−t)² + 2q·t(1−t) + r·t² with p = b − a, q = c − b, r = d − c.
int DerivativeRoots(double a, double b, double c, double d, double roots[2]) noexcept {
  const double p = b - a, q = c - b, r = d - c;
  const double A = p - 2 * q + r, B = 2 * (q - p), C = p;
  int n = 0;
  auto take = [&](double t) {
    if (t > 1e-12 && t < 1 - 1e-12) roots[n++] = t;
  };
  const double scale = std::max({std::fabs(A), std::fabs(B), std::fabs(C)});
  if (scale == 0) return 0;
  if (std::fabs(A) <= 1e-12 * scale) {
    if (B != 0) take(-C / B);
    return n;
  }
  const double disc = B * B - 4 * A * C;
  if (disc < 0) return 0;
  // The root of larger magnitude first, the other from the product: no
  // cancellation.
  const double s = std::sqrt(disc);
  const double k = -0.5 * (B + (B >= 0 ? s : -s));
  if (k != 0) {
    take(k / A);
    take(C / k);
  } else {
    take(0);
  }
  return n;
}

struct Piece {
  Cubic c;
  Box box;
  int contour, segment;
  double t0, t1;  // the stretch of the input segment
  int operand;
  double up;  // +1 when y grows along it, −1 when it falls, 0 when level
};

// A stretch of a piece between two cuts, the unit of the result.
struct Fragment {
  Cubic c;  // in the input's direction
  int contour, segment;
  double u0, u1;
  bool reversed = false;
  int from = -1, to = -1;  // vertices, in the result's direction
};

struct Task {
  Cubic a, b;
  double a0, a1, b0, b1;
  int depth;
};
// Each step of a pair's search takes one task and leaves at most two, one
// level deeper, so the stack never holds more than two per level.
constexpr int kMaxDepth = 80;

class Combiner {
 public:
  Combiner(const std::vector<OperandContour>& contours, int operands, RegionOperation op,
           bool evenOdd)
      : original_(contours), operands_(operands), op_(op), evenOdd_(evenOdd) {}

  std::vector<Contour> Run() {
    if (!Measure()) return {};
    MakePieces();
    FindCuts();
    MakeFragments();
    DropDuplicates();
    Classify();
    return Trace();
  }

 private:
  const Cubic& Input(int contour, int segment) const {
    return contours_[std::size_t(contour)].segments[std::size_t(segment)];
  }

  // The search runs on a copy moved and scaled into the unit square, where
  // every distance is of order one and squares cannot overflow; the result
  // is cut from the original segments.
  bool Measure() {
    bool any = false;
    Box all{0, 0, 0, 0};
    for (const OperandContour& k : original_)
      for (const Cubic& c : k.segments)
        for (const FPoint& p : {c.p0, c.p1, c.p2, c.p3}) {
          if (!any) all = {p.x, p.y, p.x, p.y};
          any = true;
          all = {std::min(all.x0, p.x), std::min(all.y0, p.y), std::max(all.x1, p.x),
                 std::max(all.y1, p.y)};
        }
    scale_ = any ? all.Extent() : 0;
    if (!(scale_ > 0) || !std::isfinite(scale_)) return false;
    origin_ = FPoint(all.x0, all.y0);
    auto unit = [&](const FPoint& p) { return (p - origin_) / scale_; };
    for (const OperandContour& k : original_) {
      OperandContour copy{{}, k.operand};
      for (const Cubic& c : k.segments)
        copy.segments.push_back({unit(c.p0), unit(c.p1), unit(c.p2), unit(c.p3)});
      contours_.push_back(std::move(copy));
    }
    return true;
  }

  // Each input segment cut where x or y turns back.
  void MakePieces() {
    for (int k = 0; k < int(contours_.size()); ++k) {
      const OperandContour& contour = contours_[std::size_t(k)];
      for (int s = 0; s < int(contour.segments.size()); ++s) {
        const Cubic& c = contour.segments[std::size_t(s)];
        double t[6] = {0};
        int n = 1;
        n += DerivativeRoots(c.p0.x, c.p1.x, c.p2.x, c.p3.x, t + n);
        n += DerivativeRoots(c.p0.y, c.p1.y, c.p2.y, c.p3.y, t + n);
        t[n++] = 1;
        for (int i = 1; i < n; ++i)  // at most six values
          for (int j = i; j > 0 && t[j - 1] > t[j]; --j) std::swap(t[j - 1], t[j]);
        for (int i = 0; i + 1 < n; ++i) {
          if (t[i + 1] - t[i] < 1e-12) continue;
          Piece p;
          p.c = c.Part(t[i], t[i + 1]);
          p.box = EndBox(p.c);
          p.contour = k;
          p.segment = s;
          p.t0 = t[i];
          p.t1 = t[i + 1];
          p.operand = contour.operand;
          p.up = p.c.p3.y > p.c.p0.y ? 1 : p.c.p3.y < p.c.p0.y ? -1 : 0;
          pieces_.push_back(p);
        }
      }
    }
    cuts_.assign(pieces_.size(), {});
  }

  bool IsFlat(const Cubic& c) const noexcept {
    const FPoint d = c.p3 - c.p0;
    const double len = Length(d.x, d.y);
    if (len <= flat_) return Dist(c.p1, c.p0) <= flat_ && Dist(c.p2, c.p0) <= flat_;
    return std::fabs(Cross(d, c.p1 - c.p0)) <= flat_ * len &&
           std::fabs(Cross(d, c.p2 - c.p0)) <= flat_ * len;
  }

  // Where two pieces cross: both are halved, the larger first, until they
  // are flat, and the chords are met. Chords along one line are passed over:
  // such overlaps end at an end of one of the two, which EndsOn finds.
  void Cross2(int ia, int ib) {
    const Piece& A = pieces_[std::size_t(ia)];
    const Piece& B = pieces_[std::size_t(ib)];
    Task* stack = stack_.data();
    int top = 0;
    stack[top++] = {A.c, B.c, A.t0, A.t1, B.t0, B.t1, 0};
    for (int steps = 0; top > 0 && steps < kMaxPairSteps; ++steps) {
      const Task t = stack[--top];
      if (!EndBox(t.a).Overlaps(EndBox(t.b), flat_) || Apart(t.a, t.b) || Apart(t.b, t.a)) continue;
      const bool flatA = IsFlat(t.a), flatB = IsFlat(t.b);
      if ((flatA && flatB) || t.depth >= kMaxDepth) {
        Meet(t.a, t.b, t.a0, t.a1, t.b0, t.b1, ia, ib);
        continue;
      }
      const bool splitA = !flatA && (flatB || EndBox(t.a).Extent() >= EndBox(t.b).Extent());
      Cubic l, r;
      if (splitA) {
        t.a.Split(0.5, l, r);
        const double m = 0.5 * (t.a0 + t.a1);
        stack[top++] = {r, t.b, m, t.a1, t.b0, t.b1, t.depth + 1};
        stack[top++] = {l, t.b, t.a0, m, t.b0, t.b1, t.depth + 1};
      } else {
        t.b.Split(0.5, l, r);
        const double m = 0.5 * (t.b0 + t.b1);
        stack[top++] = {t.a, r, t.a0, t.a1, m, t.b1, t.depth + 1};
        stack[top++] = {t.a, l, t.a0, t.a1, t.b0, m, t.depth + 1};
      }
    }
  }

  // b lies wholly beside the band around a's chord that holds a: no point
  // in common. Boxes alone cannot part a long straight segment from a curve
  // along its diagonal.
  bool Apart(const Cubic& a, const Cubic& b) const noexcept {
    const FPoint d = a.p3 - a.p0;
    const double len = Length(d.x, d.y);
    if (len == 0) return false;
    const double a1 = Cross(d, a.p1 - a.p0) / len, a2 = Cross(d, a.p2 - a.p0) / len;
    const double lo = std::min({0.0, a1, a2}) - flat_, hi = std::max({0.0, a1, a2}) + flat_;
    double bLo = INFINITY, bHi = -INFINITY;
    for (const FPoint& p : {b.p0, b.p1, b.p2, b.p3}) {
      const double v = Cross(d, p - a.p0) / len;
      bLo = std::min(bLo, v);
      bHi = std::max(bHi, v);
    }
    return bHi < lo || bLo > hi;
  }

  void Meet(const Cubic& a, const Cubic& b, double a0, double a1, double b0, double b1, int ia,
            int ib) {
    const FPoint d1 = a.p3 - a.p0, d2 = b.p3 - b.p0, w = b.p0 - a.p0;
    const double den = Cross(d1, d2);
    const double l1 = Length(d1.x, d1.y), l2 = Length(d2.x, d2.y);
    if (std::fabs(den) <= 1e-9 * l1 * l2) return;  // parallel: an overlap or a touch
    const double s = Cross(w, d2) / den, u = Cross(w, d1) / den;
    constexpr double kSlack = 1e-6;
    if (s < -kSlack || s > 1 + kSlack || u < -kSlack || u > 1 + kSlack) return;
    double ta = a0 + std::clamp(s, 0.0, 1.0) * (a1 - a0);
    double tb = b0 + std::clamp(u, 0.0, 1.0) * (b1 - b0);
    Refine(pieces_[std::size_t(ia)], pieces_[std::size_t(ib)], ta, tb);
    AddCut(ia, ta);
    AddCut(ib, tb);
  }

  // The chords meet where the segments nearly do, but a segment's parameter
  // does not run evenly along its chord (a straight segment slows towards
  // ends whose direction points sit on them): Newton's method on
  // A(ta) = B(tb) finds where they really meet.
  void Refine(const Piece& A, const Piece& B, double& ta, double& tb) const {
    const Cubic& a = Input(A.contour, A.segment);
    const Cubic& b = Input(B.contour, B.segment);
    double s = ta, u = tb;
    for (int i = 0; i < 12; ++i) {
      const FPoint f = a.At(s) - b.At(u), da = a.Tangent(s), db = b.Tangent(u);
      const double det = Cross(db, da);  // of the matrix (da, −db)
      if (det == 0 || !std::isfinite(det)) break;
      const double ds = Cross(db, f) / det, du = Cross(da, f) / det;
      const double ns = std::clamp(s - ds, A.t0, A.t1), nu = std::clamp(u - du, B.t0, B.t1);
      if (ns == s && nu == u) break;
      s = ns;
      u = nu;
    }
    if (Dist(a.At(s), b.At(u)) <= Dist(a.At(ta), b.At(tb))) {
      ta = s;
      tb = u;
    }
  }

  void AddCut(int piece, double t) {
    const Piece& p = pieces_[std::size_t(piece)];
    if (t > p.t0 && t < p.t1) cuts_[std::size_t(piece)].push_back(t);
  }

  // The parameter (on the input segment) of the point of piece p nearest to
  // q, when that point is within the snapping distance.
  bool Locate(const Piece& p, const FPoint& q, double& where) const {
    if (!p.box.Overlaps({q.x, q.y, q.x, q.y}, snap_)) return false;
    const Cubic& c = p.c;
    double best = 0, bestD = Dist(c.p0, q);
    for (int i = 1; i <= 16; ++i) {
      const double t = i / 16.0;
      const double d = Dist(c.At(t), q);
      if (d < bestD) bestD = d, best = t;
    }
    for (int i = 0; i < 30; ++i) {  // Newton on (c(t) − q)·c′(t) = 0
      const FPoint e = c.At(best) - q, d1 = c.Tangent(best);
      const double h = 1e-7;
      const FPoint d2 = (c.Tangent(std::min(1.0, best + h)) - c.Tangent(std::max(0.0, best - h))) /
                        (std::min(1.0, best + h) - std::max(0.0, best - h));
      const double f = Dot(e, d1), df = Dot(d1, d1) + Dot(e, d2);
      if (df == 0) break;
      const double next = std::clamp(best - f / df, 0.0, 1.0);
      if (std::fabs(next - best) < 1e-15) break;
      best = next;
    }
    if (Dist(c.At(best), q) > snap_) return false;
    where = p.t0 + best * (p.t1 - p.t0);
    return true;
  }

  // An end of one piece that lies on the other cuts the other there: the
  // ends of overlapping stretches, and touches at an end.
  void EndsOn(int ia, int ib) {
    for (int k = 0; k < 2; ++k) {
      const Piece& from = pieces_[std::size_t(k == 0 ? ia : ib)];
      const int onto = k == 0 ? ib : ia;
      for (const FPoint& e : {from.c.p0, from.c.p3}) {
        double t;
        if (Locate(pieces_[std::size_t(onto)], e, t)) AddCut(onto, t);
      }
    }
  }

  void FindCuts() {
    std::vector<int> order(pieces_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return pieces_[std::size_t(a)].box.x0 < pieces_[std::size_t(b)].box.x0;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Piece& a = pieces_[std::size_t(order[i])];
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        const Piece& b = pieces_[std::size_t(order[j])];
        if (b.box.x0 > a.box.x1 + snap_) break;
        if (!a.box.Overlaps(b.box, snap_)) continue;
        Cross2(order[i], order[j]);
        EndsOn(order[i], order[j]);
      }
    }
  }

  void MakeFragments() {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece& p = pieces_[i];
      std::vector<double>& cuts = cuts_[i];
      std::sort(cuts.begin(), cuts.end());
      const Cubic& input = Input(p.contour, p.segment);
      double start = p.t0;
      FPoint startPoint = p.c.p0;
      auto emit = [&](double end) {
        Fragment f;
        f.c = input.Part(start, end);
        f.contour = p.contour;
        f.segment = p.segment;
        f.u0 = start;
        f.u1 = end;
        fragments_.push_back(f);
      };
      for (double t : cuts) {
        const FPoint q = input.At(t);
        // Cuts closer than the snapping distance to the last one or to the
        // piece's end are one point with it.
        if (Dist(q, startPoint) <= snap_ || Dist(q, p.c.p3) <= snap_) continue;
        emit(t);
        start = t;
        startPoint = q;
      }
      emit(p.t1);
    }
  }

  static double PolygonLength(const Cubic& c) noexcept {
    return Dist(c.p0, c.p1) + Dist(c.p1, c.p2) + Dist(c.p2, c.p3);
  }

  // Stretches that trace the same points (an edge two contours share) count
  // once; the first contour's copy stays.
  void DropDuplicates() {
    std::vector<int> order(fragments_.size());
    std::iota(order.begin(), order.end(), 0);
    auto left = [&](int i) {
      const Cubic& c = fragments_[std::size_t(i)].c;
      return std::min(c.p0.x, c.p3.x);
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return left(a) < left(b); });
    dropped_.assign(fragments_.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int a = order[i];
      const Cubic& ca = fragments_[std::size_t(a)].c;
      if (PolygonLength(ca) < 0.5 * snap_) {
        dropped_[std::size_t(a)] = true;
        continue;
      }
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        const int b = order[j];
        if (left(b) > left(a) + snap_) break;
        if (dropped_[std::size_t(b)]) continue;
        const Cubic& cb = fragments_[std::size_t(b)].c;
        const bool same = Dist(ca.p0, cb.p0) <= snap_ && Dist(ca.p3, cb.p3) <= snap_;
        const bool turned = Dist(ca.p0, cb.p3) <= snap_ && Dist(ca.p3, cb.p0) <= snap_;
        if (!same && !turned) continue;
        const FPoint m = ca.At(0.5);
        double t;
        Piece probe;
        probe.c = cb;
        probe.box = {std::min({cb.p0.x, cb.p1.x, cb.p2.x, cb.p3.x}),
                     std::min({cb.p0.y, cb.p1.y, cb.p2.y, cb.p3.y}),
                     std::max({cb.p0.x, cb.p1.x, cb.p2.x, cb.p3.x}),
                     std::max({cb.p0.y, cb.p1.y, cb.p2.y, cb.p3.y})};
        probe.t0 = 0;
        probe.t1 = 1;
        if (!Locate(probe, m, t)) continue;
        const bool keepA = std::make_pair(fragments_[std::size_t(a)].contour, a) <
                           std::make_pair(fragments_[std::size_t(b)].contour, b);
        dropped_[std::size_t(keepA ? b : a)] = true;
        if (!keepA) break;
      }
    }
  }

  // Rows of the drawing, each listing the pieces whose y-range meets it, so
  // a winding number looks only at pieces beside its point.
  void IndexRows() {
    rows_ = std::max<std::size_t>(1, std::size_t(std::sqrt(double(pieces_.size()))));
    rowOf_.assign(rows_ + 1, {});
    top_ = INFINITY;
    double bottom = -INFINITY;
    for (const Piece& p : pieces_) {
      top_ = std::min(top_, p.box.y0);
      bottom = std::max(bottom, p.box.y1);
    }
    rowHeight_ = (bottom - top_) / double(rows_);
    if (!(rowHeight_ > 0)) rowHeight_ = 1;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece& p = pieces_[i];
      if (p.up == 0) continue;
      for (std::size_t r = Row(p.box.y0); r <= Row(p.box.y1); ++r) rowOf_[r].push_back(int(i));
    }
  }
  std::size_t Row(double y) const noexcept {
    const double r = std::floor((y - top_) / rowHeight_);
    return r <= 0 ? 0 : r >= double(rows_) ? rows_ : std::size_t(r);
  }

  // The winding number of each operand's contours around q.
  void Windings(const FPoint& q, std::vector<int>& w) const {
    std::fill(w.begin(), w.end(), 0);
    for (int index : rowOf_[Row(q.y)]) {
      const Piece& p = pieces_[std::size_t(index)];
      if (p.up == 0 || q.x > p.box.x1) continue;
      const double y0 = p.c.p0.y, y3 = p.c.p3.y;
      // Half-open in y, so a ray through a shared end counts it once.
      if (p.up > 0 ? !(q.y >= y0 && q.y < y3) : !(q.y >= y3 && q.y < y0)) continue;
      bool right = q.x < p.box.x0;
      if (!right) {
        double lo = 0, hi = 1;
        for (int i = 0; i < 60 && hi - lo > 1e-15; ++i) {
          const double mid = 0.5 * (lo + hi);
          ((p.c.At(mid).y < q.y) == (p.up > 0) ? lo : hi) = mid;
        }
        right = p.c.At(0.5 * (lo + hi)).x > q.x;
      }
      if (right) w[std::size_t(p.operand)] += int(p.up);
    }
  }

  bool Inside(int w) const noexcept { return evenOdd_ ? (w & 1) != 0 : w != 0; }

  bool InResult(const std::vector<int>& w) const {
    const int last = operands_ - 1;
    int count = 0;
    bool back = false;
    for (int k = 0; k < operands_; ++k) {
      const bool in = Inside(w[std::size_t(k)]);
      count += in;
      if (k < last) back = back || in;
    }
    const bool front = operands_ > 0 && Inside(w[std::size_t(last)]);
    switch (op_) {
      case RegionOperation::Unite:
        return count > 0;
      case RegionOperation::Intersect:
        return count == operands_;
      case RegionOperation::FrontMinusBack:
        return front && !back;
      case RegionOperation::BackMinusFront:
        return back && !front;
      case RegionOperation::Exclude:
        return (count & 1) != 0;
    }
    return false;
  }

  // A fragment bounds the result where the result lies on one side of it
  // only; it is turned so that the result is on its left.
  void Classify() {
    IndexRows();
    std::vector<int> w(std::size_t(std::max(operands_, 1)));
    kept_.assign(fragments_.size(), false);
    for (std::size_t i = 0; i < fragments_.size(); ++i) {
      if (dropped_[i]) continue;
      Fragment& f = fragments_[i];
      FPoint d = f.c.Tangent(0.5);
      double len = Length(d.x, d.y);
      if (len == 0) {
        d = f.c.p3 - f.c.p0;
        len = Length(d.x, d.y);
      }
      if (len == 0) continue;
      const FPoint normal(-d.y / len, d.x / len);
      const double eps = std::clamp(0.05 * Dist(f.c.p0, f.c.p3), 1e-12, 1e-7);
      const FPoint m = f.c.At(0.5);
      Windings(m + normal * eps, w);
      const bool onLeft = InResult(w);
      Windings(m - normal * eps, w);
      const bool onRight = InResult(w);
      if (onLeft == onRight) continue;
      kept_[i] = true;
      f.reversed = onRight;
    }
  }

  FPoint Start(const Fragment& f) const noexcept { return f.reversed ? f.c.p3 : f.c.p0; }
  FPoint End(const Fragment& f) const noexcept { return f.reversed ? f.c.p0 : f.c.p3; }
  Cubic Oriented(const Fragment& f) const noexcept { return f.reversed ? f.c.Reversed() : f.c; }

  // Ends within the snapping distance become one vertex.
  void MakeVertices(const std::vector<int>& kept) {
    std::vector<FPoint> ends;
    for (int i : kept) {
      ends.push_back(Start(fragments_[std::size_t(i)]));
      ends.push_back(End(fragments_[std::size_t(i)]));
    }
    std::vector<int> parent(ends.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
      while (parent[std::size_t(x)] != x)
        x = parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
      return x;
    };
    std::vector<int> order(ends.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return ends[std::size_t(a)].x < ends[std::size_t(b)].x; });
    for (std::size_t i = 0; i < order.size(); ++i)
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        const FPoint& a = ends[std::size_t(order[i])];
        const FPoint& b = ends[std::size_t(order[j])];
        if (b.x - a.x > snap_) break;
        if (Dist(a, b) <= snap_) parent[std::size_t(find(order[i]))] = find(order[j]);
      }
    std::vector<int> index(ends.size(), -1);
    std::vector<int> members;
    vertices_.clear();
    for (std::size_t e = 0; e < ends.size(); ++e) {
      const int root = find(int(e));
      if (index[std::size_t(root)] < 0) {
        index[std::size_t(root)] = int(vertices_.size());
        vertices_.push_back(FPoint(0, 0));
        members.push_back(0);
      }
      const int v = index[std::size_t(root)];
      vertices_[std::size_t(v)] += ends[e];
      ++members[std::size_t(v)];
      Fragment& f = fragments_[std::size_t(kept[e / 2])];
      (e % 2 == 0 ? f.from : f.to) = v;
    }
    for (std::size_t v = 0; v < vertices_.size(); ++v) vertices_[v] = vertices_[v] / members[v];
  }

  static FPoint Direction(const FPoint& from, const FPoint& a, const FPoint& b, const FPoint& c) {
    if (a != from) return a - from;
    if (b != from) return b - from;
    return c - from;
  }

  std::vector<Contour> Trace() {
    std::vector<int> kept;
    for (std::size_t i = 0; i < fragments_.size(); ++i)
      if (kept_[i]) kept.push_back(int(i));
    MakeVertices(kept);
    std::vector<std::vector<int>> out(vertices_.size());
    for (int i : kept) {
      const Fragment& f = fragments_[std::size_t(i)];
      if (f.from == f.to && PolygonLength(f.c) < 2 * snap_) continue;
      out[std::size_t(f.from)].push_back(i);
    }
    std::vector<bool> used(fragments_.size(), false);
    std::vector<Contour> result;
    for (int first : kept) {
      const Fragment& f0 = fragments_[std::size_t(first)];
      if (used[std::size_t(first)] || (f0.from == f0.to && PolygonLength(f0.c) < 2 * snap_))
        continue;
      std::vector<int> loop{first};
      used[std::size_t(first)] = true;
      bool closed = true;
      while (fragments_[std::size_t(loop.back())].to != f0.from) {
        const Cubic in = Oriented(fragments_[std::size_t(loop.back())]);
        const FPoint back = Direction(in.p3, in.p2, in.p1, in.p0);
        int best = -1;
        double bestAngle = 0;
        for (int next : out[std::size_t(fragments_[std::size_t(loop.back())].to)]) {
          if (used[std::size_t(next)]) continue;
          const Cubic c = Oriented(fragments_[std::size_t(next)]);
          const FPoint d = Direction(c.p0, c.p1, c.p2, c.p3);
          // Turning counter-clockwise from where we came: the sharpest turn
          // to the right comes first, so touching loops stay apart.
          double angle = std::atan2(Cross(back, d), Dot(back, d));
          if (angle <= 0) angle += kTwoPi;
          if (best < 0 || angle < bestAngle) best = next, bestAngle = angle;
        }
        if (best < 0) {
          closed = false;
          break;
        }
        used[std::size_t(best)] = true;
        loop.push_back(best);
      }
      if (closed) result.push_back(Emit(loop));
    }
    return result;
  }

  // The loop's stretches, neighbours cut from one input segment made whole
  // again, ends moved onto their vertices.
  Contour Emit(const std::vector<int>& loop) {
    struct Run {
      int contour, segment;
      double u0, u1;
      bool reversed;
      int from, to;
    };
    std::vector<Run> runs;
    auto joins = [](const Run& r, const Fragment& f) {
      return r.contour == f.contour && r.segment == f.segment && r.reversed == f.reversed &&
             (r.reversed ? r.u0 == f.u1 : r.u1 == f.u0);
    };
    for (int i : loop) {
      const Fragment& f = fragments_[std::size_t(i)];
      if (!runs.empty() && joins(runs.back(), f)) {
        Run& r = runs.back();
        (r.reversed ? r.u0 : r.u1) = r.reversed ? f.u0 : f.u1;
        r.to = f.to;
      } else {
        runs.push_back({f.contour, f.segment, f.u0, f.u1, f.reversed, f.from, f.to});
      }
    }
    if (runs.size() > 1) {
      Run& last = runs.back();
      const Run& head = runs.front();
      Fragment probe;
      probe.contour = head.contour;
      probe.segment = head.segment;
      probe.u0 = head.u0;
      probe.u1 = head.u1;
      probe.reversed = head.reversed;
      if (joins(last, probe)) {
        (last.reversed ? last.u0 : last.u1) = last.reversed ? head.u0 : head.u1;
        last.to = head.to;
        runs.erase(runs.begin());
      }
    }
    Contour contour;
    for (const Run& r : runs) {
      const Cubic& input = original_[std::size_t(r.contour)].segments[std::size_t(r.segment)];
      Cubic c = input.Part(r.u0, r.u1);
      if (r.reversed) c = c.Reversed();
      const FPoint a = origin_ + vertices_[std::size_t(r.from)] * scale_;
      const FPoint b = origin_ + vertices_[std::size_t(r.to)] * scale_;
      c.p1 += a - c.p0;
      c.p2 += b - c.p3;
      c.p0 = a;
      c.p3 = b;
      contour.push_back(c);
    }
    // A loop of one segment (a curl of a segment that crosses itself) goes
    // out as its two halves: a closed curve needs two knots to have a segment.
    if (contour.size() == 1) {
      Cubic left, right;
      contour[0].Split(0.5, left, right);
      contour = {left, right};
    }
    return contour;
  }

  const std::vector<OperandContour>& original_;
  std::vector<OperandContour> contours_;  // in the unit square
  const int operands_;
  const RegionOperation op_;
  const bool evenOdd_;
  FPoint origin_;
  double scale_ = 0;
  // In the unit square: a piece this close to its chord is flat, and ends
  // this close are one point.
  static constexpr double flat_ = 1e-10, snap_ = 1e-8;
  std::vector<Piece> pieces_;
  std::vector<std::vector<double>> cuts_;
  std::vector<Fragment> fragments_;
  std::vector<bool> dropped_, kept_;
  std::vector<FPoint> vertices_;
  std::vector<Task> stack_ = std::vector<Task>(2 * kMaxDepth + 2);
  std::vector<std::vector<int>> rowOf_;
  std::size_t rows_ = 1;
  double top_ = 0, rowHeight_ = 1;
};

}  // namespace

std::vector<Contour> CombineRegions(const std::vector<OperandContour>& contours, int operands,
                                    RegionOperation op, bool evenOdd) {
  return Combiner(contours, operands, op, evenOdd).Run();
}

}  // namespace kav

// Lines, rectangles, ellipses, Bezier curves and polygon regions of the
// software GDI, drawn by the rules real GDI follows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/native/gdi_pixels.h"

namespace gdi {
namespace {

// Dotted pens: three pixels on, three off; dashed: 18 on, 6 off. The gaps
// take the background colour in OPAQUE mode.
bool PatternInks(int style, long phase) {
  if (style == PS_DOT) return phase % 6 < 3;
  if (style == PS_DASH) return phase % 24 < 18;
  return true;
}

// The DC's pen for one primitive: its colour and, for a dotted or dashed
// pen in OPAQUE mode, the background colour its gaps take.
struct Stroke {
  explicit Stroke(const Dc& dc)
      : style(dc.pen->style),
        opaque(dc.bkMode == OPAQUE),
        ink(dc, dc.pen->color, dc.rop2),
        gap(Patterned() && opaque ? Painter(dc, dc.bkColor, dc.rop2) : Painter()) {}
  bool Patterned() const { return style == PS_DOT || style == PS_DASH; }
  // The painter of the pixel at phase along the pattern; null in a gap
  // that stays transparent.
  const Painter* At(long phase) const {
    if (PatternInks(style, phase)) return &ink;
    return opaque ? &gap : nullptr;
  }
  void Pixel(int x, int y, long phase) const {
    if (const Painter* p = At(phase)) p->Pixel(x, y);
  }
  void PixelInside(int x, int y, long phase) const {
    if (const Painter* p = At(phase)) p->PixelInside(x, y);
  }

  int style;
  bool opaque;
  Painter ink, gap;
};

long long FloorDiv(long long n, long long d) {  // d > 0
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

long long CeilDiv(long long n, long long d) {  // d > 0
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

// The steps of a line that can paint, first to last, and how to walk them
// by address: every step moves one pixel along the major axis, and the
// error term e, which falls by rise each step, moves it one along the
// minor axis when it goes below zero.
struct LineWalk {
  long long first, last;
  std::ptrdiff_t at;            // the address of step first
  std::ptrdiff_t major, minor;  // address steps
  long long e, rise, run;
  long phase;  // where the pattern stands at step first; it repeats every 24 steps
};

template <int Depth, bool Patterned>
void Walk(const Stroke& pen, LineWalk w) {
  for (long long t = w.first;; ++t) {
    if (!Patterned) {
      pen.ink.MixAt<Depth>(w.at);
    } else if (const Painter* p = pen.At(w.phase)) {
      p->MixAt<Depth>(w.at);
    }
    if (t == w.last) return;
    if (++w.phase == 24) w.phase = 0;
    w.at += w.major;
    w.e -= w.rise;
    if (w.e < 0) w.e += w.run, w.at += w.minor;
  }
}

// A solid line on a layer: the pixels that share a byte are mixed in one
// go. A line meets no pixel twice, so that does what a bit at a time does.
template <>
void Walk<1, false>(const Stroke& pen, LineWalk w) {
  std::ptrdiff_t byte = w.at >> 3;
  std::uint8_t bits = 0;
  for (long long t = w.first;; ++t) {
    if (w.at >> 3 != byte) {
      pen.ink.MixByteAt(byte << 3, bits);
      byte = w.at >> 3, bits = 0;
    }
    bits = std::uint8_t(bits | 0x80 >> (w.at & 7));
    if (t == w.last) return pen.ink.MixByteAt(byte << 3, bits);
    w.at += w.major;
    w.e -= w.rise;
    if (w.e < 0) w.e += w.run, w.at += w.minor;
  }
}

template <bool Patterned>
void Walk(const Stroke& pen, const LineWalk& w) {
  switch (pen.ink.Depth()) {
    case 1:
      return Walk<1, Patterned>(pen, w);
    case 24:
      return Walk<24, Patterned>(pen, w);
    default:
      return Walk<32, Patterned>(pen, w);
  }
}

// A line of device pixels from (x0, y0) towards (x1, y1), the last pixel
// left out. Along the longer axis every step is a pixel; the other axis is
// rounded to nearest, a tie going to the smaller coordinate: at step t the
// minor coordinate is minor0 + ceil((2 delta t - n) / 2n). The steps that
// land outside the bounds are cut off before the walk, on both axes.
void DeviceLine(Dc& dc, const Stroke& pen, int x0, int y0, int x1, int y1) {
  const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  const long phase = dc.dotPhase;
  dc.dotPhase = (int)((dc.dotPhase + n) % 24);
  if (n == 0 || pen.style == PS_NULL) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const long long step = (xMajor ? dx : dy) > 0 ? 1 : -1, delta = xMajor ? dy : dx;
  const RECT& b = pen.ink.Bounds();
  const long long lo = xMajor ? b.left : b.top, hi = (xMajor ? b.right : b.bottom) - 1;
  long long first = 0, last = n - 1;
  if (step > 0) {
    first = std::max(first, lo - major0);
    last = std::min(last, hi - major0);
  } else {
    first = std::max(first, major0 - hi);
    last = std::min(last, major0 - lo);
  }
  // The minor coordinate runs monotonically from minor0 towards minor0 +
  // delta, so the steps inside the bounds are one range; offsets far out
  // are held just beyond the line's reach so that products stay in range.
  const long long minorLo = xMajor ? b.top : b.left, minorHi = (xMajor ? b.bottom : b.right) - 1;
  const long long minor1 = minor0 + delta;
  if (std::min(minor0, minor1) < minorLo || std::max(minor0, minor1) > minorHi) {
    const auto held = [&](long long v) { return std::min(std::max(v, -n - 1), n + 1); };
    const long long k = held(minorLo - minor0), K = held(minorHi - minor0);
    // minor(t) <= minor0 + K  <=>  2 delta t <= 2nK + n
    // minor(t) >= minor0 + k  <=>  2 delta t >  2nk - n
    if (delta > 0) {
      last = std::min(last, FloorDiv(2 * n * K + n, 2 * delta));
      first = std::max(first, FloorDiv(2 * n * k - n, 2 * delta) + 1);
    } else if (delta < 0) {
      first = std::max(first, CeilDiv(-(2 * n * K + n), -2 * delta));
      last = std::min(last, CeilDiv(-(2 * n * k - n), -2 * delta) - 1);
    } else if (k > 0 || K < 0) {
      return;
    }
  }
  if (first > last) return;
  // The rounding at step first: minor offset q and remainder r = 2nq - (2 delta t - n);
  // at step 0 these are 0 and n.
  const long long run = 2 * n, numerator = 2 * delta * first - n;
  const long long q = first == 0 ? 0 : CeilDiv(numerator, run), r = q * run - numerator;
  const long long major = major0 + step * first, minor = minor0 + q;
  const int x = (int)(xMajor ? major : minor), y = (int)(xMajor ? minor : major);
  const std::ptrdiff_t majorStep = xMajor ? pen.ink.ColumnStep() : pen.ink.RowStep();
  const std::ptrdiff_t minorStep = xMajor ? pen.ink.RowStep() : pen.ink.ColumnStep();
  LineWalk w;
  w.first = first;
  w.last = last;
  w.at = pen.ink.Address(x, y);
  w.major = step * majorStep;
  // Falling below zero moves towards delta's sign; for a negative delta the
  // remainder counts from the other end, so the same test serves both.
  w.minor = delta < 0 ? -minorStep : minorStep;
  w.rise = 2 * std::llabs(delta);
  w.run = run;
  w.e = delta >= 0 ? r : run - 1 - r;
  w.phase = (phase + (long)(first % 24)) % 24;
  if (pen.Patterned())
    Walk<true>(pen, w);
  else
    Walk<false>(pen, w);
}

RECT Normalised(const Dc& dc, int left, int top, int right, int bottom) {
  left = dc.ToDeviceX(left), right = dc.ToDeviceX(right);
  top = dc.ToDeviceY(top), bottom = dc.ToDeviceY(bottom);
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

// Ellipses. GDI walks one quadrant of the ellipse whose axes end at the
// centres of the box's outermost pixels, in doubled coordinates from the
// centre (so that the centre and the semi-axes a = w - 1, b = h - 1 are
// whole numbers, and every pixel centre has the parity of a and of b).
// The walk starts at the end of the horizontal axis, (a, b & 1), and steps
// up, left or diagonally, as the integer ellipse algorithm of Bresenham
// does: it looks at F = x^2 b^2 + y^2 a^2 - a^2 b^2 at the diagonal
// neighbour; when that lies inside the ellipse it takes the upper
// neighbour instead if its |F| is strictly smaller, when outside the left
// neighbour likewise. The walk ends at the first step that would cross the
// vertical axis, which need not be the top: tall narrow boxes leave their
// top and bottom rows empty, as GDI does. The brush fills, in each row the
// quadrant reaches, everything between the walk's outermost points; the pen
// runs once round the mirrored quadrants, a closed path of 8-connected
// pixels from the right end of the horizontal axis, upwards first.
// This is the rule GDI's pictures show: it matches them pixel for pixel in
// every box up to 64 x 64 and in boxes of hundreds and thousands of pixels,
// where the midpoint rule with the same axes misses by a pixel near the
// ends of the axes of flat and narrow ellipses (tests/gdi_compare).

// Larger boxes fail: a^2 b^2 would not fit in 64 bits.
constexpr int MaxEllipse = 1 << 15;

struct QuadrantPoint {
  int x, y;  // doubled offsets from the centre, x >= 0 falling, y >= 0 rising
};

// One quadrant's walk, kept as its ends and the moves between them, two
// bits a move (1 left, 2 up, 3 both), so that the pen can run it either
// way and the largest box fits a fixed buffer: a move takes x down or y up
// by 2, so there are fewer than MaxEllipse of them.
class Quadrant {
 public:
  enum Move { Left = 1, Up = 2 };
  // Walks the quadrant of a w x h box, handing each point to row.
  template <class Row>
  Quadrant(int w, int h, Row row);
  int Points() const { return moves_ + 1; }
  QuadrantPoint Start() const { return start_; }
  QuadrantPoint End() const { return end_; }
  int MoveAt(int i) const { return (bits_[i >> 2] >> ((i & 3) * 2)) & 3; }

 private:
  QuadrantPoint start_, end_;
  int moves_ = 0;
  std::uint8_t bits_[MaxEllipse / 4];
};

template <class Row>
Quadrant::Quadrant(int w, int h, Row row) {
  const long long a = w - 1, b = h - 1;
  const auto f = [&](long long x, long long y) {
    return x * x * b * b + y * y * a * a - a * a * b * b;
  };
  long long x = a, y = b & 1;
  start_ = {(int)x, (int)y};
  row(start_, true);
  for (;;) {
    long long nx = x - 2, ny = y + 2;  // the diagonal step
    const long long d = f(nx, ny);
    if (d < 0 && f(x, ny) + d < 0)
      nx = x;
    else if (d > 0 && f(nx, y) + d > 0)
      ny = y;
    if (nx < 0) break;
    const int move = (nx != x ? Left : 0) | (ny != y ? Up : 0);
    const int shift = (moves_ & 3) * 2;
    if (shift == 0) bits_[moves_ >> 2] = 0;
    bits_[moves_ >> 2] = std::uint8_t(bits_[moves_ >> 2] | (move << shift));
    ++moves_;
    x = nx, y = ny;
    row({(int)x, (int)y}, (move & Up) != 0);  // a new row when y moved
  }
  end_ = {(int)x, (int)y};
}

// The pixel a quadrant's move takes p to: with sign -1 the move itself,
// left and up; with sign 1 the move undone.
POINT Stepped(POINT p, int move, int sign) {
  if (move & Quadrant::Left) p.x += sign;
  if (move & Quadrant::Up) p.y += sign;
  return p;
}

// Round the four mirror images of the quadrant to plot(x, y), from start,
// the first point's pixel, to end, the last one's: quadrants anticlockwise,
// every other one backwards, a pixel met twice in a row plotted once. A
// move left or up is a pixel left or up, and the mirror images are the
// box's mirror of the first quadrant's pixels.
template <class Plot>
void RoundQuadrants(const Quadrant& quadrant, const RECT& box, POINT start, POINT end, Plot plot) {
  const int n = quadrant.Points();
  const int mirrorX = box.left + box.right - 1, mirrorY = box.top + box.bottom - 1;
  POINT last = start;
  plot(start.x, start.y);
  for (int q = 0; q < 4; ++q) {
    const bool backwards = q % 2 != 0, left = q == 1 || q == 2, below = q >= 2;
    POINT p = backwards ? end : start;
    for (int j = q == 0 ? 1 : 0; j < n; ++j) {
      // Forwards the move into this point, backwards undoing the one out of it.
      if (j > 0) p = Stepped(p, quadrant.MoveAt(backwards ? n - 1 - j : j - 1), backwards ? 1 : -1);
      const int x = left ? mirrorX - p.x : p.x, y = below ? mirrorY - p.y : p.y;
      const bool closing = q == 3 && j == n - 1;
      if ((x == last.x && y == last.y) || (closing && x == start.x && y == start.y)) continue;
      plot(x, y);
      last = {x, y};
    }
  }
}

// Walks the ellipse of box (at least 3 x 3, at most MaxEllipse): the
// brush's run of each row to fill(y, left, right) as the quadrant's walk
// goes, the first point of each row its outermost, the axis row once; then
// the pen's pixels to plot(x, y).
template <class Fill, class Plot>
void WalkEllipse(const RECT& box, bool filled, bool outlined, Fill fill, Plot plot) {
  const int w = box.right - box.left, h = box.bottom - box.top;
  // Pixel centres from doubled offsets, which never reach past the semi-axes.
  const auto column = [&](int x2) { return box.left + int(unsigned(w - 1 + x2) / 2); };
  const auto row = [&](int y2) { return box.top + int(unsigned(h - 1 - y2) / 2); };
  const Quadrant quadrant(w, h, [&](QuadrantPoint p, bool newRow) {
    if (!filled || !newRow) return;
    fill(row(p.y), column(-p.x), column(p.x) + 1);
    if (p.y > 0) fill(row(-p.y), column(-p.x), column(p.x) + 1);
  });
  if (!outlined) return;
  const POINT start = {column(quadrant.Start().x), row(quadrant.Start().y)};
  const POINT end = {column(quadrant.End().x), row(quadrant.End().y)};
  RoundQuadrants(quadrant, box, start, end, plot);
}

// A mark-sized ellipse on a layer, walked once for its size, as marks are
// drawn at one size call after call: each row's brush run and pen pixels
// as bits from the box's left edge (the top bit first), the pen's both
// those met at all and those met an odd number of times. A solid pen's mix
// does to a pixel met twice what it does once, except inverting, which
// undoes itself; pixels mixed in another order end the same.
class EllipseStamp {
 public:
  // A row of the box and the box's offset in its first byte fit 64 bits.
  static constexpr int MaxSide = 56;
  static bool Fits(const RECT& box) {
    return box.right - box.left <= MaxSide && box.bottom - box.top <= MaxSide;
  }
  // The stamp of box's size, the last one kept.
  static const EllipseStamp& For(const RECT& box) {
    static EllipseStamp last;
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (last.w_ != w || last.h_ != h) last.Make(w, h);
    return last;
  }
  // At box, which lies inside both painters' bounds; a null painter draws
  // nothing. Byte by byte, the brush before the pen.
  void Draw(const RECT& box, const Painter* fill, const Painter* pen) const {
    if (!fill && !pen) return;
    const bool inverts = pen && pen->Inverts();
    const int offset = box.left & 7;
    for (int y = 0; y < h_; ++y) {
      const Row& r = rows_[y];
      const std::uint64_t run = fill ? r.run >> offset : 0;
      const std::uint64_t ink = pen ? (inverts ? r.odd : r.met) >> offset : 0;
      const std::ptrdiff_t at = (fill ? fill : pen)->Address(box.left - offset, box.top + y);
      for (int k = 0; k < 8 && (run | ink) << 8 * k; ++k) {  // while any are left
        if (const std::uint8_t byte = std::uint8_t(run >> (56 - 8 * k)))
          fill->MixByteAt(at + static_cast<std::ptrdiff_t>(8 * k), byte);
        if (const std::uint8_t byte = std::uint8_t(ink >> (56 - 8 * k)))
          pen->MixByteAt(at + static_cast<std::ptrdiff_t>(8 * k), byte);
      }
    }
  }

 private:
  void Make(int w, int h) {
    w_ = w, h_ = h;
    for (int y = 0; y < h; ++y) rows_[y] = Row();
    WalkEllipse(
        {0, 0, w, h}, true, true,
        [&](int y, int left, int right) {
          rows_[y].run = ~std::uint64_t(0) >> left & ~(~std::uint64_t(0) >> right);
        },
        [&](int x, int y) {
          const std::uint64_t bit = std::uint64_t(1) << (63 - x);
          rows_[y].met |= bit;
          rows_[y].odd ^= bit;
        });
  }

  struct Row {
    std::uint64_t run = 0, met = 0, odd = 0;  // the brush's, the pen's
  };
  int w_ = 0, h_ = 0;
  Row rows_[MaxSide];
};

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT old) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->position;
  dc->position = {x, y};
  dc->dotPhase = 0;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  dc->dotPhase = 0;  // each line starts its own pattern
  DeviceLine(*dc, Stroke(*dc), dc->ToDeviceX(dc->position.x), dc->ToDeviceY(dc->position.y),
             dc->ToDeviceX(x), dc->ToDeviceY(y));
  dc->position = {x, y};
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT box = Normalised(*dc, left, top, right, bottom);
  const int w = box.right - box.left, h = box.bottom - box.top;
  const Brush& brush = *dc->brush;
  const Painter fill(*dc, brush.color, dc->rop2);
  if (dc->pen->style == PS_NULL) {
    if (!brush.hollow) fill.Fill({box.left, box.top, box.right - 1, box.bottom - 1});
    return TRUE;
  }
  if (w == 0 || h == 0 || (w == 1 && h == 1)) return TRUE;  // GDI draws no single pixel
  if (!brush.hollow) fill.Fill({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
  // The frame as one closed polyline, so a dotted pen runs round it.
  const Stroke pen(*dc);
  const int r = box.right - 1, b = box.bottom - 1;
  dc->dotPhase = 0;
  if (w == 1 || h == 1) {
    DeviceLine(*dc, pen, box.left, box.top, r, b);
    pen.Pixel(r, b, (long)(dc->dotPhase));
    return TRUE;
  }
  DeviceLine(*dc, pen, box.left, box.top, r, box.top);
  DeviceLine(*dc, pen, r, box.top, r, b);
  DeviceLine(*dc, pen, r, b, box.left, b);
  DeviceLine(*dc, pen, box.left, b, box.left, box.top);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT box = Normalised(*dc, left, top, right, bottom);
  const Brush& brush = *dc->brush;
  const bool outlined = dc->pen->style != PS_NULL;
  const long long wide = (long long)box.right - box.left, tall = (long long)box.bottom - box.top;
  if (wide <= 0 || tall <= 0) return TRUE;
  dc->dotPhase = 0;
  const Painter fill(*dc, brush.color, dc->rop2);
  const Stroke pen(*dc);
  if (wide <= 2 || tall <= 2) {  // no room for a curve: GDI draws the box's frame
    const int r = box.right - 1, b = box.bottom - 1;
    if (outlined) {  // the frame has no inside
      DeviceLine(*dc, pen, r, box.top, box.left, box.top);
      DeviceLine(*dc, pen, box.left, box.top, box.left, b);
      DeviceLine(*dc, pen, box.left, b, r, b);
      DeviceLine(*dc, pen, r, b, r, box.top);
    } else if (!brush.hollow) {  // as Rectangle without a pen, one pixel smaller
      fill.Fill({box.left, box.top, r, b});
    }
    return TRUE;
  }
  if (wide > MaxEllipse || tall > MaxEllipse) return FALSE;
  const RECT& bounds = pen.ink.Bounds();
  const bool inside = box.left >= bounds.left && box.right <= bounds.right &&
                      box.top >= bounds.top && box.bottom <= bounds.bottom;
  if (inside && fill.Depth() == 1 && !pen.Patterned() && EllipseStamp::Fits(box)) {
    EllipseStamp::For(box).Draw(box, brush.hollow ? nullptr : &fill, outlined ? &pen.ink : nullptr);
    return TRUE;
  }
  long phase = 0;
  WalkEllipse(
      box, !brush.hollow, outlined, [&](int y, int l, int r) { fill.Span(y, l, r); },
      [&](int x, int y) {
        if (inside)
          pen.PixelInside(x, y, phase++);
        else
          pen.Pixel(x, y, phase++);
      });
  return TRUE;
}

namespace {

struct FPt {
  double x, y;
};

// Whether p lies within one pixel of the chord from a to b (len2 its
// squared length, not 0): measured from the nearer end where p lies beyond
// one, so that a control point out past an end on the chord's own line
// still counts. cross^2 <= len2 decides exactly as cross^2 / len2 <= 1
// would: above len2 the quotient exceeds 1 by more than half an ulp.
bool NearChord(FPt p, FPt a, FPt b, double len2) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double along = (p.x - a.x) * dx + (p.y - a.y) * dy;
  if (along < 0) return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y) <= 1;
  if (along > len2) return (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y) <= 1;
  const double cross = (p.x - b.x) * dy - (p.y - b.y) * dx;
  return cross * cross <= len2;
}

struct Cubic {
  FPt p0, p1, p2, p3;
  int depth;
};

// Flattens one cubic by halving until both control points lie within one
// pixel of the chord, the flatness at which GDI's curves agree best with
// ours, handing each piece's end to point, first to last. Depth 16 ends
// the halving far below pixel size for any curve on a 32-bit canvas, and
// bounds the halves still to do: one per level.
template <class Point>
void Flatten(const Cubic& whole, Point point) {
  constexpr int MaxDepth = 16;
  Cubic pending[MaxDepth + 1];
  int count = 0;
  Cubic c = whole;
  for (;;) {
    const double dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y;
    const double len2 = dx * dx + dy * dy;
    bool flat =
        len2 >= 1e-12 && NearChord(c.p1, c.p0, c.p3, len2) && NearChord(c.p2, c.p0, c.p3, len2);
    if (len2 < 1e-12)
      flat = std::hypot(c.p1.x - c.p0.x, c.p1.y - c.p0.y) <= 1 &&
             std::hypot(c.p2.x - c.p0.x, c.p2.y - c.p0.y) <= 1;
    if (flat || c.depth >= MaxDepth) {
      point(c.p3);
      if (count == 0) return;
      c = pending[--count];
      continue;
    }
    const FPt a = {(c.p0.x + c.p1.x) / 2, (c.p0.y + c.p1.y) / 2},
              b = {(c.p1.x + c.p2.x) / 2, (c.p1.y + c.p2.y) / 2},
              d = {(c.p2.x + c.p3.x) / 2, (c.p2.y + c.p3.y) / 2};
    const FPt ab = {(a.x + b.x) / 2, (a.y + b.y) / 2}, bd = {(b.x + d.x) / 2, (b.y + d.y) / 2};
    const FPt mid = {(ab.x + bd.x) / 2, (ab.y + bd.y) / 2};
    pending[count++] = {mid, bd, d, c.p3, c.depth + 1};
    c = {c.p0, a, ab, mid, c.depth + 1};
  }
}

// floor(v + 0.5) for the ends of a curve's pieces, which lie among its
// device points, far inside the int range: the truncation, one less where
// it went up.
int Round(double v) {
  const double s = v + 0.5;
  const int i = (int)s;
  return s < i ? i - 1 : i;
}

}  // namespace

BOOL PolyBezier(HDC handle, const POINT* points, DWORD count) {
  Dc* dc = ToDc(handle);
  if (!dc || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
  dc->dotPhase = 0;
  const Stroke pen(*dc);
  const auto device = [&](const POINT& p) {
    return FPt{(double)dc->ToDeviceX(p.x), (double)dc->ToDeviceY(p.y)};
  };
  // Each piece's end rounded, and a line to it from the last one.
  FPt from = device(points[0]);
  int x = Round(from.x), y = Round(from.y);
  for (DWORD i = 1; i + 2 < count; i += 3) {
    const FPt to = device(points[i + 2]);
    Flatten({from, device(points[i]), device(points[i + 1]), to, 0}, [&](FPt p) {
      const int nx = Round(p.x), ny = Round(p.y);
      if (nx == x && ny == y) return;
      DeviceLine(*dc, pen, x, y, nx, ny);
      x = nx, y = ny;
    });
    from = to;  // the end is exact
  }
  return TRUE;
}

namespace {

// Taller polygons fail, as a region of spans that tall would not fit memory.
constexpr long long MaxPolygonRows = 1 << 20;

// Spans of the pixels whose top-left corners lie inside the polygon
// (even-odd), a corner on a left or top edge inside, on a right or bottom
// edge outside.
bool PolygonSpans(const std::vector<POINT>& p, std::vector<Region::Span>& spans) {
  int top = p[0].y, bottom = p[0].y;
  for (const POINT& q : p) top = std::min(top, (int)q.y), bottom = std::max(bottom, (int)q.y);
  if ((long long)bottom - top > MaxPolygonRows) return false;
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    const double yc = y;
    xs.clear();
    for (size_t i = 0; i < p.size(); ++i) {
      const POINT a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      if (yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y)) continue;
      // Differences in doubles: the corners may lie at both ends of the int range.
      xs.push_back(a.x + (yc - a.y) * ((double)b.x - a.x) / ((double)b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int from = (int)std::ceil(xs[i]), to = (int)std::ceil(xs[i + 1]);
      if (from < to) spans.push_back({y, from, to});
    }
  }
  return true;
}

}  // namespace

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  std::unique_ptr<Region> region(new (std::nothrow) Region);
  if (!region) return nullptr;
  try {
    if (!PolygonSpans(std::vector<POINT>(points, points + count), region->spans)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!region->spans.empty()) {
    RECT box = {region->spans[0].left, region->spans[0].y, region->spans[0].right,
                region->spans[0].y + 1};
    for (const Region::Span& s : region->spans) {
      box.left = std::min(box.left, s.left);
      box.right = std::max(box.right, s.right);
      box.bottom = s.y + 1;
    }
    region->box = box;
  }
  return reinterpret_cast<HRGN>(RegisterRegion(std::move(region)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  std::unique_ptr<Region> region(new (std::nothrow) Region);
  if (!region) return nullptr;
  const int l = std::min(left, right), r = std::max(left, right);
  const int t = std::min(top, bottom), b = std::max(top, bottom);
  region->rectangular = true;
  if (l < r && t < b) region->box = {l, t, r, b};
  return reinterpret_cast<HRGN>(RegisterRegion(std::move(region)));
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
  Dc* dc = ToDc(handle);
  Region* region = static_cast<Region*>(ToObject(regionHandle, OBJ_REGION));
  Brush* brush = static_cast<Brush*>(ToObject(brushHandle, OBJ_BRUSH));
  if (!dc || !region || !brush) return FALSE;
  if (brush->hollow) return TRUE;
  // Regions are in logical units here.
  const Painter painter(*dc, brush->color, R2_COPYPEN);
  const auto paint = [&](long long y, long long left, long long right) {
    painter.Span(dc->ToDeviceY(y), dc->ToDeviceX(left), dc->ToDeviceX(right));
  };
  if (region->rectangular) {  // only its visible rows
    const RECT& r = region->box;
    const RECT& b = painter.Bounds();
    const long long offset = (long long)dc->viewportOrg.y - dc->windowOrg.y;
    const long long end = std::min<long long>(r.bottom, b.bottom - offset);
    for (long long y = std::max<long long>(r.top, b.top - offset); y < end; ++y)
      paint(y, r.left, r.right);
  }
  for (const Region::Span& s : region->spans) paint(s.y, s.left, s.right);
  return TRUE;
}

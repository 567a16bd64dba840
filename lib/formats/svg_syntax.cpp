/*
 * Turns the text of SVG attributes into numbers, affine maps, points and outline segments. A pair
 * of pointers walks the text, and the shared scanners move the first one forward past what they
 * accept. Numbers go through ScanNumber, which reports failure by returning null; path data and
 * point lists turn that into Fail, while transforms, lengths and number lists return false. Path
 * data is the one language with state between its items, so it has a parser class that sends
 * segments to an Outline as it reads them. Arcs are first converted to centre form and then cut
 * into cubic pieces by AppendArc.
 */
#include "formats/svg_syntax.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace svg {
namespace {

constexpr double Pi = 3.14159265358979323846;

bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

void SkipSpace(const char*& p, const char* end) noexcept {
  while (p < end && IsSpace(*p)) ++p;
}

// Between two parameters: white space with at most one comma in it.
void SkipSeparator(const char*& p, const char* end) noexcept {
  SkipSpace(p, end);
  // The separator may be empty, so "10-5" reads as 10 and -5. In "1,,2" the second comma stays
  // where it is, and the number scan that follows fails on it.
  if (p < end && *p == ',') {
    ++p;
    SkipSpace(p, end);
  }
}

// Powers of ten that a double holds exactly.
constexpr double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double Number(const char*& p, const char* end) {
  double v;
  const char* next = ScanNumber(p, end, v);
  // Relies on Fail not returning, since p would otherwise become null and the caller would go on
  // reading from it.
  if (next == nullptr) Fail(KV_ERROR_MALFORMED);
  p = next;
  return v;
}

// Takes exactly one character, because arc flags may be written without separators. In "0110,5"
// the flags are 0 and 1 and the x coordinate is 10; a number scan would swallow all of 0110.
bool Flag(const char*& p, const char* end) {
  if (p == end || (*p != '0' && *p != '1')) Fail(KV_ERROR_MALFORMED);
  return *p++ == '1';
}

// The error of one cubic piece of a unit circle over angle a, bounded from
// above: 4/27 · sin⁶(a/4) / cos²(a/4) (about 5.4e-4 for a quarter turn,
// twice the true figure).
double PieceError(double a) noexcept {
  // The bound is for radius 1, so callers multiply it by the larger radius. It falls with about
  // the sixth power of the angle.
  const double s = std::sin(a / 4), c = std::cos(a / 4);
  return 4.0 / 27.0 * s * s * s * s * s * s / (c * c);
}

// Reads path data in one pass. Run finds the command letters and Segment reads the parameters of
// one segment, which the drawing methods pass to the outline while updating the current point. The
// state they leave behind decides how the next segment starts: where relative coordinates count
// from, whether a smooth curve has a control point to mirror, and whether a closed subpath must be
// reopened.
class PathParser {
 public:
  PathParser(std::string_view text, Outline& out)
      : p_(text.data()), end_(text.data() + text.size()), out_(out) {}

  void Run() {
    SkipSpace(p_, end_);
    if (p_ == end_) return;
    if (*p_ != 'M' && *p_ != 'm') Fail(KV_ERROR_MALFORMED);
    char command = 0;
    for (;;) {
      SkipSpace(p_, end_);
      if (p_ == end_) return;
      // A comma may stand between two parameter sets of the same command, as in "L1 1,2 2". Before
      // a command letter or at the end of the text it is an error, which is why it has to be
      // remembered here.
      bool comma = false;
      if (*p_ == ',') {
        ++p_;
        SkipSpace(p_, end_);
        comma = true;
      }
      if (p_ == end_) Fail(KV_ERROR_MALFORMED);
      const char c = *p_;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        if (comma) Fail(KV_ERROR_MALFORMED);
        command = c;
        ++p_;
        if (command == 'Z' || command == 'z') {
          Close();
          continue;
        }
        SkipSpace(p_, end_);
      } else {
        // More parameters: the command repeats, a moveto as a lineto.
        if (command == 0 || command == 'Z' || command == 'z') Fail(KV_ERROR_MALFORMED);
        // "M0 0 10 10" is a moveto to (0, 0) and then a lineto to (10, 10). Case is kept, so a
        // relative moveto goes on with relative linetos.
        if (command == 'M') command = 'L';
        if (command == 'm') command = 'l';
      }
      Segment(command);
    }
  }

 private:
  FPoint Point(bool relative) {
    const double x = Number(p_, end_);
    SkipSeparator(p_, end_);
    const double y = Number(p_, end_);
    // Relative points count from the current point before the segment. It changes only after all
    // points of the segment are read, so both control points and the end of a "c" share one
    // origin.
    return relative ? FPoint(current_.x + x, current_.y + y) : FPoint(x, y);
  }
  void Next() { SkipSeparator(p_, end_); }

  // After a close, drawing goes on from the subpath's start in a new one.
  void Begin() {
    // The reopening waits until something is drawn, so a close at the end of the data or before a
    // moveto adds no empty subpath. "M1 1 L5 1 Z L5 5" gives a second MoveTo to (1, 1) before the
    // last line.
    if (closed_) {
      out_.MoveTo(start_);
      closed_ = false;
    }
  }

  void Close() {
    // A second close in a row sends nothing, as no subpath is open by then.
    if (!closed_) out_.Close();
    closed_ = true;
    current_ = start_;
    last_ = 0;
  }

  void Segment(char command) {
    // In ASCII the lower-case letters come after the upper-case ones, and lower case means
    // relative.
    const bool rel = command >= 'a';
    switch (command) {
      case 'M':
      case 'm': {
        const FPoint to = Point(rel);
        out_.MoveTo(to);
        closed_ = false;
        current_ = start_ = to;
        last_ = 0;
        return;
      }
      case 'L':
      case 'l': {
        const FPoint to = Point(rel);
        Line(to);
        return;
      }
      case 'H':
      case 'h': {
        const double x = Number(p_, end_);
        Line({rel ? current_.x + x : x, current_.y});
        return;
      }
      case 'V':
      case 'v': {
        const double y = Number(p_, end_);
        Line({current_.x, rel ? current_.y + y : y});
        return;
      }
      case 'C':
      case 'c': {
        const FPoint c1 = Point(rel);
        Next();
        const FPoint c2 = Point(rel);
        Next();
        Cubic(c1, c2, Point(rel));
        return;
      }
      case 'S':
      case 's': {
        // The previous control point is mirrored only after a cubic. After any other segment the
        // first control point falls on the current point.
        const FPoint c1 = last_ == 'C' ? Reflect(control_, current_) : current_;
        const FPoint c2 = Point(rel);
        Next();
        Cubic(c1, c2, Point(rel));
        return;
      }
      case 'Q':
      case 'q': {
        const FPoint q = Point(rel);
        Next();
        Quadratic(q, Point(rel));
        return;
      }
      case 'T':
      case 't': {
        // Without a quadratic before it, the control point is the current point. Quadratic then
        // stores that point and marks the segment, so a further T mirrors it in turn.
        const FPoint q = last_ == 'Q' ? Reflect(control_, current_) : current_;
        Quadratic(q, Point(rel));
        return;
      }
      case 'A':
      case 'a': {
        const double rx = Number(p_, end_);
        Next();
        const double ry = Number(p_, end_);
        Next();
        const double angle = Number(p_, end_);
        Next();
        const bool large = Flag(p_, end_);
        Next();
        const bool sweep = Flag(p_, end_);
        Next();
        Arc(rx, ry, angle, large, sweep, Point(rel));
        return;
      }
      default:
        Fail(KV_ERROR_MALFORMED);
    }
  }

  void Line(const FPoint& to) {
    Begin();
    out_.LineTo(to);
    current_ = to;
    last_ = 0;
  }
  void Cubic(const FPoint& c1, const FPoint& c2, const FPoint& to) {
    Begin();
    out_.CurveTo(c1, c2, to);
    control_ = c2;
    current_ = to;
    last_ = 'C';
  }
  // The cubic with control points two thirds of the way to q is the same
  // curve as the quadratic.
  void Quadratic(const FPoint& q, const FPoint& to) {
    Begin();
    // Must run before current_ changes, as it is still the start of the curve here. From (0, 0)
    // with q (3, 3) to (6, 0), the control points are (2, 2) and (4, 2).
    out_.CurveTo(current_ + (q - current_) * (2.0 / 3.0), to + (q - to) * (2.0 / 3.0), to);
    control_ = q;
    current_ = to;
    last_ = 'Q';
  }

  // Endpoint to centre parameters as SVG's implementation notes give them,
  // radii scaled up when they cannot reach.
  void Arc(double rx, double ry, double degrees, bool large, bool sweep, const FPoint& to) {
    const FPoint from = current_;
    if (from == to) {  // an arc to its own start draws nothing
      last_ = 0;
      return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
      Line(to);
      return;
    }
    Begin();
    // Whole turns are dropped first, so a large angle loses no further precision in the conversion
    // to radians.
    const double phi = std::fmod(degrees, 360.0) * Pi / 180.0;
    const double cs = std::cos(phi), sn = std::sin(phi);
    const double hx = (from.x - to.x) / 2, hy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes. In this frame the chord's midpoint is
    // the origin, the start is (x1, y1) and the end is (-x1, -y1).
    const double x1 = cs * hx + sn * hy, y1 = -sn * hx + cs * hy;
    // Above 1 the ellipse is too small to touch both ends. From (0, 0) to (10, 0) with radii 3,
    // lambda is 25/9, and scaling by its root 5/3 makes the radii 5, just enough.
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double den = rx2 * y1 * y1 + ry2 * x1 * x1;
    // Radii that just reach make the difference zero, and rounding can push it slightly below. The
    // clamp keeps the square root from giving NaN.
    double k = den > 0 ? std::sqrt(std::fmax(0.0, (rx2 * ry2 - den) / den)) : 0.0;
    // Two ellipses of this size pass through both ends, with centres on opposite sides of the
    // chord. The sign of k picks the one that suits the two flags.
    if (large == sweep) k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const FPoint center(cs * cx1 - sn * cy1 + (from.x + to.x) / 2,
                        sn * cx1 + cs * cy1 + (from.y + to.y) / 2);
    const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const double start = std::atan2(uy, ux);
    // The signed angle from the start to the end, within half a turn either way. The next two
    // lines go round the other way when its sign disagrees with the sweep flag: a quarter turn
    // forward becomes three quarters backward.
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    if (!sweep && delta > 0) delta -= 2 * Pi;
    if (sweep && delta < 0) delta += 2 * Pi;
    // The last piece ends exactly where the data says, not where the
    // trigonometry lands.
    EndAt end(out_, to);
    AppendArc(end, center, rx, ry, phi, start, delta);
    current_ = to;
    last_ = 0;
  }

  // Passes everything on, the end of the last segment replaced.
  class EndAt : public Outline {
   public:
    EndAt(Outline& out, const FPoint& to) : out_(out), to_(to) {}
    ~EndAt() override {
      if (pending_) out_.CurveTo(c1_, c2_, to_);
    }
    void MoveTo(const FPoint& p) override { out_.MoveTo(p); }
    void LineTo(const FPoint& p) override { out_.LineTo(p); }
    void CurveTo(const FPoint& c1, const FPoint& c2, const FPoint& p) override {
      // Each cubic is held until the next one arrives, so the last is still here when the
      // destructor gives it the exact end. Of three pieces, two go out here and the third when Arc
      // is left.
      if (pending_) out_.CurveTo(c1_, c2_, p_);
      c1_ = c1, c2_ = c2, p_ = p;
      pending_ = true;
    }
    void Close() override { out_.Close(); }

   private:
    Outline& out_;
    FPoint to_, c1_, c2_, p_;
    bool pending_ = false;
  };

  const char* p_;
  const char* end_;
  Outline& out_;
  // control_ means something only while last_ is 'C' or 'Q': the second control point of the
  // cubic, or the single one of the quadratic.
  FPoint current_, start_, control_;
  char last_ = 0;  // 'C' after a cubic, 'Q' after a quadratic segment
  bool closed_ = false;
};

}  // namespace

const char* ScanNumber(const char* p, const char* end, double& value) noexcept {
  bool negative = false;
  // The sign is taken off here because std::from_chars, used further down, accepts no leading
  // plus.
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* digits = p;
  // The digits are gathered as an integer with a power of ten beside it: "12.50" gives 1250 and
  // -2. Nineteen digits always fit in 64 bits; leading zeros do not count towards them.
  std::uint64_t mantissa = 0;
  int significant = 0, exponent = 0;
  bool exact = true, any = false;
  for (; p < end && IsDigit(*p); ++p) {
    any = true;
    if (mantissa == 0 && *p == '0') continue;
    if (significant < 19) {
      mantissa = mantissa * 10 + std::uint64_t(*p - '0');
      ++significant;
    } else {
      // A whole digit that no longer fits still makes the number ten times larger, so the exponent
      // keeps the magnitude right. Dropped digits after the point need no such step.
      ++exponent;
      exact = false;
    }
  }
  if (p < end && *p == '.') {
    ++p;
    for (; p < end && IsDigit(*p); ++p) {
      any = true;
      if (mantissa == 0 && *p == '0') {
        --exponent;
        continue;
      }
      if (significant < 19) {
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
        ++significant;
        --exponent;
      } else {
        exact = false;
      }
    }
  }
  if (!any) return nullptr;
  // An exponent counts only with a digit: "1em" is the number 1 and a unit.
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool down = false;
    if (q < end && (*q == '+' || *q == '-')) down = *q++ == '-';
    if (q < end && IsDigit(*q)) {
      int e = 0;
      for (; q < end && IsDigit(*q); ++q)
        if (e < 100000) e = e * 10 + (*q - '0');
      exponent += down ? -e : e;
      p = q;
    }
  }
  double v;
  if (mantissa == 0) {
    v = 0;
  } else if (exact && mantissa < (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
    // Both operands exact, so the one rounding is the correct one.
    v = exponent >= 0 ? double(mantissa) * ExactPowers[exponent]
                      : double(mantissa) / ExactPowers[-exponent];
  } else {
    // Ends at p, so a unit behind the number is not looked at.
    const auto r = std::from_chars(digits, p, v);
    if (r.ec == std::errc::result_out_of_range) {
      // Out of range covers both directions, and the decimal magnitude tells them apart: "1e400"
      // gives 401 and fails, "1e-400" gives -399 and reads as 0.
      if (exponent + significant > 0) return nullptr;  // beyond a double
      v = 0;
    } else if (r.ec != std::errc() || r.ptr != p) {
      return nullptr;
    }
  }
  value = negative ? -v : v;
  return p;
}

void ParsePathData(std::string_view text, Outline& out) { PathParser(text, out).Run(); }

void AppendArc(Outline& out, const FPoint& center, double rx, double ry, double phi, double start,
               double sweep) {
  const double r = std::fmax(rx, ry);
  // The small subtraction keeps rounding from adding a piece to an exact multiple of a quarter
  // turn: a half turn takes 2 pieces, not 3.
  int pieces = int(std::ceil(std::fabs(sweep) / (Pi / 2) - 1e-9));
  if (pieces < 1) pieces = 1;
  // Halving the angle of the pieces cuts their error some sixty-fold, so
  // the count stays small even for huge radii.
  while (r * PieceError(std::fabs(sweep) / pieces) > ArcTolerance && pieces < 1 << 16) pieces *= 2;
  const double cs = std::cos(phi), sn = std::sin(phi);
  const auto at = [&](double t) {
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    return FPoint(center.x + cs * x - sn * y, center.y + sn * x + cs * y);
  };
  const auto tangent = [&](double t) {
    const double x = -rx * std::sin(t), y = ry * std::cos(t);
    return FPoint(cs * x - sn * y, sn * x + cs * y);
  };
  const double step = sweep / pieces;
  // Length of the control arms relative to the tangent, about 0.5523 for a quarter turn. It takes
  // the sign of the sweep, so the arms also point the right way when the arc runs backward.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double t = start;
  FPoint p = at(t);
  for (int i = 0; i < pieces; ++i) {
    // Computed from the start each time, so rounding does not build up over many pieces.
    const double u = start + step * (i + 1);
    const FPoint q = at(u);
    out.CurveTo(p + tangent(t) * k, q - tangent(u) * k, q);
    t = u;
    p = q;
  }
}

bool ParseTransform(std::string_view text, Affine& out) noexcept {
  const char* p = text.data();
  const char* end = p + text.size();
  Affine m;
  SkipSpace(p, end);
  while (p < end) {
    const char* name = p;
    while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) ++p;
    const std::string_view kind(name, size_t(p - name));
    SkipSpace(p, end);
    if (p == end || *p != '(') return false;
    ++p;
    SkipSpace(p, end);
    double v[6];
    int n = 0;
    while (p < end && *p != ')') {
      // Checked before the scan, since v has room for six numbers.
      if (n == 6) return false;
      if (n > 0) SkipSeparator(p, end);
      p = ScanNumber(p, end, v[n]);
      if (p == nullptr) return false;
      ++n;
      SkipSpace(p, end);
    }
    if (p == end) return false;
    ++p;
    Affine t;
    if (kind == "matrix" && n == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (kind == "translate" && (n == 1 || n == 2)) {
      t = Affine::Translate(v[0], n == 2 ? v[1] : 0);
    } else if (kind == "scale" && (n == 1 || n == 2)) {
      // A single factor applies to both axes, whereas a single translate value leaves y alone.
      t = Affine::Scale(v[0], n == 2 ? v[1] : v[0]);
    } else if (kind == "rotate" && (n == 1 || n == 3)) {
      const double a = v[0] * Pi / 180;
      const Affine r{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
      // With a centre given, the rightmost map moves it to the origin, then comes the turn, then
      // the move back.
      t = n == 3 ? Affine::Translate(v[1], v[2]) * r * Affine::Translate(-v[1], -v[2]) : r;
    } else if (kind == "skewX" && n == 1) {
      t.c = std::tan(v[0] * Pi / 180);
    } else if (kind == "skewY" && n == 1) {
      t.b = std::tan(v[0] * Pi / 180);
    } else {
      return false;
    }
    // Later transforms act on a point first. "translate(10,0) scale(2)" takes (1, 0) to (2, 0) and
    // then to (12, 0).
    m = m * t;
    SkipSeparator(p, end);
  }
  out = m;
  return true;
}

void ParsePoints(std::string_view text, std::vector<FPoint>& points) {
  const char* p = text.data();
  const char* end = p + text.size();
  SkipSpace(p, end);
  while (p < end) {
    const double x = Number(p, end);
    SkipSeparator(p, end);
    const double y = Number(p, end);
    // Pairs are appended to what the vector holds, and those read before an error stay in it.
    points.push_back({x, y});
    SkipSeparator(p, end);
  }
}

bool ParseLength(std::string_view text, double percentBase, double& value) noexcept {
  const char* p = text.data();
  const char* end = p + text.size();
  SkipSpace(p, end);
  double v;
  p = ScanNumber(p, end, v);
  if (p == nullptr) return false;
  const char* unit = p;
  while (p < end && !IsSpace(*p)) ++p;
  const char* after = p;
  SkipSpace(p, end);
  // The unit has to touch the number: in "10 px" it comes out empty and the leftover text is
  // refused here.
  if (p != end) return false;
  const std::string_view u(unit, size_t(after - unit));
  const auto is = [&](std::string_view name) {
    if (u.size() != name.size()) return false;
    for (size_t i = 0; i < u.size(); ++i)
      if (char(u[i] | 0x20) != name[i]) return false;
    return true;
  };
  // Multiplying before dividing keeps whole points whole: 600pt is 800px.
  double perInch;
  if (u.empty() || is("px")) {
    // Each unit is given as how many of it make an inch of 96 px. An em of 16 px is therefore 6,
    // and an ex, taken as half an em, is 12.
    perInch = 96;
  } else if (u == "%") {
    value = v * percentBase / 100;
    return true;
  } else if (is("pt")) {
    perInch = 72;
  } else if (is("pc")) {
    perInch = 6;
  } else if (is("mm")) {
    perInch = 25.4;
  } else if (is("cm")) {
    perInch = 2.54;
  } else if (is("in")) {
    perInch = 1;
  } else if (is("em")) {  // of the initial font size, 16 px: no styles are read
    perInch = 6;
  } else if (is("ex")) {
    perInch = 12;
  } else {
    return false;
  }
  value = v * 96 / perInch;
  return true;
}

bool ParseNumbers(std::string_view text, double* values, int count) noexcept {
  const char* p = text.data();
  const char* end = p + text.size();
  SkipSpace(p, end);
  for (int i = 0; i < count; ++i) {
    if (i > 0) SkipSeparator(p, end);
    // Writes straight into the caller's array, which must hold count numbers. After a failure the
    // earlier entries are already overwritten.
    p = ScanNumber(p, end, values[i]);
    if (p == nullptr) return false;
  }
  SkipSpace(p, end);
  // Text left over means too many numbers or stray characters, and either is refused.
  return p == end;
}

}  // namespace svg
}  // namespace kav

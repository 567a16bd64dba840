// Writing SVG: a standalone document in the shortest exact path data.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/exception.h"
#include "formats/svg.h"
#include "formats/svg_syntax.h"
#include "kavrel.h"

namespace kav {
namespace {

// A number with at most four decimals and no trailing zeros, in the C
// locale: within 5e-5 of the value, which reads back within 1e-4. Before it
// a space, unless a minus sign or a command letter already separates it.
void Number(std::string& out, double v) {
  if (!std::isfinite(v)) Fail(KV_ERROR_MALFORMED);
  const char last = out.empty() ? ' ' : out.back();
  const bool separated = !(last >= '0' && last <= '9') && last != '.';
  const double scaled = std::round(v * 10000);
  char text[400];
  char* p = text;
  if (std::fabs(scaled) < 9e15) {
    std::int64_t n = std::int64_t(scaled);
    if (n < 0) {
      *p++ = '-';
      n = -n;
    }
    const std::int64_t whole = n / 10000;
    int fraction = int(n % 10000);
    p = std::to_chars(p, text + sizeof text, whole).ptr;
    if (fraction != 0) {
      char digits[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10),
                        char('0' + fraction / 10 % 10), char('0' + fraction % 10), 0};
      int count = 4;
      while (digits[count - 1] == '0') --count;
      *p++ = '.';
      for (int i = 0; i < count; ++i) *p++ = digits[i];
    }
  } else {
    p = std::to_chars(p, text + sizeof text, v, std::chars_format::fixed, 4).ptr;
    while (p[-1] == '0') --p;
    if (p[-1] == '.') --p;
  }
  if (!separated && text[0] != '-') out += ' ';
  out.append(text, size_t(p - text));
}

void Pair(std::string& out, const FPoint& p) {
  Number(out, p.x);
  Number(out, p.y);
}

// The two points print alike: a direction point that close to its anchor
// reads back on it, so it is written as on it, and a second write of what
// was read gives the same text.
bool PrintsAs(double a, double b) {
  const double x = std::round(a * 10000), y = std::round(b * 10000);
  if (std::fabs(x) < 9e15 && std::fabs(y) < 9e15) return x == y;
  std::string s, t;
  Number(s, a);
  Number(t, b);
  return s == t;
}

bool PrintsAs(const FPoint& a, const FPoint& b) {
  return a == b || (PrintsAs(a.x, b.x) && PrintsAs(a.y, b.y));
}

// The point as the reader takes it back from what Pair prints.
FPoint AsRead(const FPoint& p) {
  auto read = [](double v) {
    const double scaled = std::round(v * 10000);
    return std::fabs(scaled) < 9e15 ? scaled / 10000 : v;
  };
  return {read(p.x), read(p.y)};
}

void Integer(std::string& out, std::int64_t v) {
  char text[24];
  out.append(text, size_t(std::to_chars(text, text + sizeof text, v).ptr - text));
}

}  // namespace

void SVGWriter::BeginPath(const Rect& pathBounds) {
  bounds = pathBounds;
  const std::int64_t left = std::min<std::int64_t>(bounds.left, bounds.right);
  const std::int64_t top = std::min<std::int64_t>(bounds.top, bounds.bottom);
  const std::int64_t width = std::llabs(std::int64_t(bounds.right) - bounds.left);
  const std::int64_t height = std::llabs(std::int64_t(bounds.bottom) - bounds.top);
  if (width == 0 || height == 0) Fail(KV_ERROR_EMPTY_RECT);
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  Integer(s, width);
  s += "pt\" height=\"";
  Integer(s, height);
  s += "pt\" viewBox=\"";
  Integer(s, left);
  s += ' ';
  Integer(s, top);
  s += ' ';
  Integer(s, width);
  s += ' ';
  Integer(s, height);
  s += "\">\n";
  Text(s);
}

void SVGWriter::EndPath() { Text("</svg>\n"); }

void SVGWriter::WriteOut(Pending& level) {
  Text("<g>\n");
  size_t from = 0;
  for (const size_t end : level.curveEnds) {
    Text("<path d=\"");
    Write(level.data.data() + from, int(end - from));
    Text("\"/>\n");
    from = end;
  }
  level.data.clear();
  level.curveEnds.clear();
  level.written = true;
}

void SVGWriter::BeginSubGroup(bool) {
  // The group around this one holds more than curves: it is a g.
  if (!open_.empty() && !open_.back().written) WriteOut(open_.back());
  open_.emplace_back();
}

void SVGWriter::EndSubGroup() {
  Pending& level = open_.back();
  if (level.written) {
    Text("</g>\n");
  } else if (level.curveEnds.size() >= 2 && level.allLong) {
    Text("<path d=\"");
    Write(level.data.data(), int(level.data.size()));
    Text("\"/>\n");
  } else {
    WriteOut(level);
    Text("</g>\n");
  }
  open_.pop_back();
}

void SVGWriter::BeginCurve(bool, bool closed) {
  closed_ = closed;
  knots_ = 0;
  curve_.clear();
  knotsWritten_.clear();
}

void SVGWriter::WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                          unsigned int) {
  if (knots_ == 0) {
    curve_ += 'M';
    Pair(curve_, anchor);
    firstAnchor_ = anchor;
    firstBackward_ = backward;
  } else {
    knotsWritten_.push_back({curve_.size(), previousAnchor_, previousForward_, backward});
    if (PrintsAs(previousForward_, previousAnchor_) && PrintsAs(backward, anchor)) {
      curve_ += 'L';
      Pair(curve_, anchor);
    } else {
      curve_ += 'C';
      Pair(curve_, previousForward_);
      Pair(curve_, backward);
      Pair(curve_, anchor);
    }
  }
  ++knots_;
  previousAnchor_ = anchor;
  previousForward_ = forward;
}

void SVGWriter::EndCurve() {
  // A closed curve whose closing segment is straight and whose last knot
  // prints on the first anchor reads back with that knot folded into the
  // first: it is written so already.
  while (closed_ && !knotsWritten_.empty() && PrintsAs(previousForward_, previousAnchor_) &&
         PrintsAs(firstBackward_, firstAnchor_) &&
         svg::IsNear(AsRead(previousAnchor_), AsRead(firstAnchor_))) {
    const Written& last = knotsWritten_.back();
    curve_.resize(last.segmentAt);
    firstBackward_ = last.backward;
    previousAnchor_ = last.anchor;
    previousForward_ = last.forward;
    knotsWritten_.pop_back();
    --knots_;
  }
  if (closed_) {
    // A curved closing segment ends on the first anchor, which the reader
    // folds back into the first knot; a straight one is the Z alone.
    if (!PrintsAs(previousForward_, previousAnchor_) || !PrintsAs(firstBackward_, firstAnchor_)) {
      curve_ += 'C';
      Pair(curve_, previousForward_);
      Pair(curve_, firstBackward_);
      Pair(curve_, firstAnchor_);
    }
    curve_ += 'Z';
  }
  if (!open_.empty() && !open_.back().written) {
    Pending& level = open_.back();
    level.data += curve_;
    level.curveEnds.push_back(level.data.size());
    if (knots_ < 2) level.allLong = false;
    return;
  }
  Text("<path d=\"");
  Text(curve_);
  Text("\"/>\n");
}

}  // namespace kav

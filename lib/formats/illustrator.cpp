#include "formats/illustrator.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

using namespace knot_bits;

// One line of text. A knot line carries at most three points, and "%.4f" of
// a double is at most 315 characters (sign, 309 digits, point, 4 decimals),
// so every line the writer makes fits.
class Line {
 public:
  void Text(const char* s) {
    const size_t n = std::strlen(s);
    Room(n);
    std::memcpy(text_ + used_, s, n);
    used_ += n;
  }
  void Char(char c) {
    Room(1);
    text_[used_++] = c;
  }
  void Integer(std::int64_t v) { Converted(std::to_chars(text_ + used_, text_ + Size, v)); }
  // "%.4f " in the C locale.
  void Number(double v) {
    Converted(std::to_chars(text_ + used_, text_ + Size, v, std::chars_format::fixed, 4));
    Char(' ');
  }
  void End(PathToBuffer& out) {
    Char('\r');
    out.Write(text_, int(used_));
    used_ = 0;
  }

 private:
  static constexpr size_t Size = 3 * 2 * 320 + 16;

  void Room(size_t n) {
    if (n > Size - used_) Fail(KV_ERROR_UNEXPECTED);  // never, by the bound above
  }
  void Converted(std::to_chars_result r) {
    if (r.ec != std::errc()) Fail(KV_ERROR_UNEXPECTED);
    used_ = size_t(r.ptr - text_);
  }

  char text_[Size];
  size_t used_ = 0;
};

void WriteLine(PathToBuffer& out, const char* text) {
  out.Write(text, int(std::strlen(text)));
  out.Write("\r", 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n' || c == 0; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsOneOf(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

constexpr const char* Operators = "BCFLNSUVYbcflmnsuvy";
constexpr const char* KnotOperators = "CLVYclmvy";

// One number as "%lf" reads it in the C locale: optional white space, then
// the longest prefix of [p, end) that strtod takes. Returns the end of the
// number, or null when there is none.
const char* ParseNumber(const char* p, const char* end, double& value) {
  while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes neither a plus sign nor a "0x" prefix, and no second sign.
  if (p == end || *p == '+' || *p == '-') return nullptr;
  std::chars_format format = std::chars_format::general;
  const char* digits = p;
  if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      (IsHexDigit(static_cast<unsigned char>(p[2])) || p[2] == '.')) {
    format = std::chars_format::hex;
    digits = p + 2;
  }
  double magnitude = 0;
  const auto r = std::from_chars(digits, end, magnitude, format);
  if (r.ec == std::errc::invalid_argument) {
    // "0x" alone reads as the number 0, as strtod reads it.
    if (format != std::chars_format::hex) return nullptr;
    value = negative ? -0.0 : 0.0;
    return p + 1;
  }
  if (r.ec == std::errc::result_out_of_range) {
    // Too small reads as zero, too large as infinity, as with strtod.
    const char* e = digits;
    while (e < r.ptr && *e != 'e' && *e != 'E' && *e != 'p' && *e != 'P') ++e;
    const bool tiny = e + 1 < r.ptr && e[1] == '-';
    magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  value = negative ? -magnitude : magnitude;
  return r.ptr;
}

// The numbers at the start of a line, as " %lf %lf ..." counts them.
int ParseNumbers(const char* p, const char* end, double* values, int most) {
  int count = 0;
  while (count < most) {
    const char* next = ParseNumber(p, end, values[count]);
    if (next == nullptr) break;
    p = next;
    ++count;
  }
  return count;
}

// One integer of the bounding box: optional sign and decimal digits, ending
// at white space or the line's end.
const char* ParseBoxInteger(const char* p, const char* end, int& value) {
  while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::int64_t v = 0;
  const char* digits = p;
  while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
    v = v * 10 + (*p++ - '0');
    if (v > std::int64_t(INT_MAX) + 1) Fail(KV_ERROR_MALFORMED);
  }
  if (p == digits) Fail(KV_ERROR_MALFORMED);
  if (p < end && !IsSpace(static_cast<unsigned char>(*p))) Fail(KV_ERROR_MALFORMED);
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) Fail(KV_ERROR_MALFORMED);
  value = int(v);
  return p;
}

}  // namespace

// ---- writing

void AIWriter::BeginPath(const Rect& pathBounds) {
  bounds = pathBounds;
  WriteLine(*this, "%!PS-Adobe-3.0");
  WriteLine(*this, "%%Creator: Kavrel Library");
  Line box;
  box.Text("%%BoundingBox: 0 0 ");
  box.Integer(std::llabs(std::int64_t(bounds.right) - bounds.left));
  box.Char(' ');
  box.Integer(std::llabs(std::int64_t(bounds.bottom) - bounds.top));
  box.End(*this);
  WriteLine(*this, "%%EndComments");
  WriteLine(*this, "%%BeginProlog");
  WriteLine(*this, "%%EndProlog");
  WriteLine(*this, "%%BeginSetup");
  WriteLine(*this, "%%EndSetup");
  WriteLine(*this, "0 0 0 0 k");
  WriteLine(*this, "1 1 1 0 K");
}

void AIWriter::EndPath() {
  WriteLine(*this, "%%Trailer");
  WriteLine(*this, "%%EOF");
}

void AIWriter::BeginSubGroup(bool) { WriteLine(*this, "u"); }
void AIWriter::EndSubGroup() { WriteLine(*this, "U"); }

void AIWriter::BeginCurve(bool, bool closed) {
  firstPending = true;
  closedRun = closed;
}

void AIWriter::WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                         unsigned int flags) {
  Line line;
  const auto point = [&](const FPoint& p) {
    line.Number(p.x - bounds.left);
    line.Number(bounds.bottom - p.y);
  };
  char letter;
  if (firstPending) {
    point(anchor);
    letter = 'm';
    firstPending = false;
    if (closedRun) {
      firstAnchor = anchor;
      firstBackward = backward;
      firstFlags = flags;
    }
  } else {
    const bool out = (previousFlags & ForwardOut) != 0;
    const bool in = (flags & BackwardOut) != 0;
    const bool smooth = (flags & Smooth) != 0;
    if (out) point(previousForward);
    if (in) point(backward);
    point(anchor);
    if (out && in) {
      letter = smooth ? 'c' : 'C';
    } else if (out) {
      letter = 'Y';
    } else if (in) {
      letter = smooth ? 'v' : 'V';
    } else {
      letter = 'l';
    }
  }
  line.Char(letter);
  line.End(*this);
  previousFlags = flags;
  previousForward = forward;
}

void AIWriter::EndCurve() {
  const char letter = static_cast<char>(GetConfigInt(ConfigPaintOperator));
  // A run that never got a knot has no first anchor to return to.
  if (closedRun && !firstPending) WriteKnot(firstBackward, firstAnchor, FPoint(), firstFlags);
  const char paint[3] = {closedRun ? Lower(letter) : Upper(letter), '\r', 0};
  Write(paint, 2);
}

// ---- reading

void AIReader::SkipSpace() noexcept {
  while (position < size && IsSpace(data[position])) ++position;
}

int AIReader::LineEnd() const noexcept {
  int end = position;
  while (end < size && !IsLineEnd(data[end])) ++end;
  return end;
}

void AIReader::NextLine() noexcept {
  const int end = LineEnd();
  position = end < size ? end + 1 : size;
}

void AIReader::SkipUntil(const char* text) {
  const int n = int(std::strlen(text));
  for (;;) {
    SkipSpace();
    if (size - position < n) Fail(KV_ERROR_TRUNCATED);
    if (std::memcmp(data + position, text, size_t(n)) == 0) return;
    NextLine();
  }
}

char AIReader::SkipToOperator() {
  static const char Trailer[] = "%%Trailer";
  for (;;) {
    SkipSpace();
    if (position >= size) Fail(KV_ERROR_TRUNCATED);
    if (position == operatorAt_) return operatorLetter_;
    const int end = LineEnd();
    if (data[position] == '%') {
      const int n = int(sizeof Trailer - 1);
      if (end - position >= n && std::memcmp(data + position, Trailer, size_t(n)) == 0) {
        operatorAt_ = position;
        operatorLetter_ = 0;
        return 0;
      }
    } else {
      int i = end;
      while (i > position && !IsLetter(data[i - 1])) --i;
      if (i > position && IsOneOf(char(data[i - 1]), Operators)) {
        operatorAt_ = position;
        operatorLetter_ = char(data[i - 1]);
        return operatorLetter_;
      }
    }
    position = end < size ? end + 1 : size;
  }
}

FPoint AIReader::Map(double x, double y) const noexcept { return {x, bounds.bottom - y}; }

void AIReader::BeginPath(Rect& pathBounds) {
  static const char Box[] = "%%BoundingBox:";
  SkipUntil(Box);
  const char* p = reinterpret_cast<const char*>(data + position) + (sizeof Box - 1);
  const char* end = reinterpret_cast<const char*>(data + LineEnd());
  int box[4];
  for (int& v : box) p = ParseBoxInteger(p, end, v);
  while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
  if (p != end) Fail(KV_ERROR_MALFORMED);
  bounds = Rect(box[0], box[1], box[2], box[3]);
  NextLine();
  SkipUntil("%%EndComments");
  NextLine();
  SkipUntil("%%EndProlog");
  NextLine();
  pathBounds = bounds;
  SkipUntil("%%BeginSetup");
  NextLine();
  SkipUntil("%%EndSetup");
  NextLine();
}

bool AIReader::AtSubGroup() { return SkipToOperator() == 'u'; }
bool AIReader::AtCurve() { return SkipToOperator() == 'm'; }
bool AIReader::AtKnot() { return IsOneOf(SkipToOperator(), KnotOperators); }

void AIReader::BeginSubGroup() {
  EnterSubGroup();
  SkipToOperator();
  NextLine();
}

void AIReader::EndSubGroup(bool& selected) {
  selected = false;
  if (SkipToOperator() != 'U') Fail(KV_ERROR_MALFORMED);
  NextLine();
  LeaveSubGroup();
}

void AIReader::EndCurve(bool& selected, bool& closed, bool& joinEnds) {
  selected = false;
  joinEnds = true;
  const char letter = SkipToOperator();
  if (IsOneOf(letter, "BFNS")) closed = false;
  if (IsOneOf(letter, "bfns")) closed = true;
  NextLine();
}

void AIReader::ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
  const char letter = SkipToOperator();
  if (!IsOneOf(letter, KnotOperators)) Fail(KV_ERROR_MALFORMED);
  const char* text = reinterpret_cast<const char*>(data);
  double v[6];
  const int count = ParseNumbers(text + position, text + LineEnd(), v, 6);
  // Which pairs are the backward point and the anchor; a first pair that
  // is neither belongs to the previous knot, which took it as its forward.
  unsigned int bits;
  int expected, backwardPair = -1, anchorPair;
  switch (letter) {
    case 'C':
    case 'c':
      bits = letter == 'c' ? BackwardOut | Smooth : BackwardOut;
      expected = 6, backwardPair = 1, anchorPair = 2;
      break;
    case 'V':
    case 'v':
      bits = letter == 'v' ? BackwardOut | Smooth : BackwardOut;
      expected = 4, backwardPair = 0, anchorPair = 1;
      break;
    case 'Y':
    case 'y':
      bits = letter == 'y' ? Smooth : 0;
      expected = 4, anchorPair = 1;
      break;
    default:  // l, L, m
      bits = letter == 'L' ? 0 : Smooth;
      expected = 2, anchorPair = 0;
      break;
  }
  if (count != expected) Fail(KV_ERROR_MALFORMED);
  const FPoint a = Map(v[2 * anchorPair], v[2 * anchorPair + 1]);
  FPoint b = backwardPair < 0 ? a : Map(v[2 * backwardPair], v[2 * backwardPair + 1]);
  NextLine();

  // The forward point is the first pair of the next segment, if it has one.
  const char next = SkipToOperator();
  FPoint f;
  if (IsOneOf(next, "cCyY")) {
    double pair[2];
    if (ParseNumbers(text + position, text + LineEnd(), pair, 2) != 2) Fail(KV_ERROR_MALFORMED);
    f = Map(pair[0], pair[1]);
    bits |= ForwardOut;
  } else if (IsOneOf(next, "lLvV")) {
    f = a;
    bits &= ~Smooth;
  } else {
    f = Reflect(b, a);
    if (bits & BackwardOut) bits |= ForwardOut;
  }
  if (letter == 'm') {
    b = Reflect(f, a);
    if (bits & ForwardOut) bits |= BackwardOut;
  }
  // The model's invariant, whatever the lines said: a direction point whose
  // Out bit is clear lies on its anchor. (A line without a backward point
  // starts it on the anchor, so the reflections above already keep it.)
  if (!(bits & ForwardOut)) f = a;
  if (!(bits & BackwardOut)) b = a;
  backward = b;
  anchor = a;
  forward = f;
  flags = bits;
}

}  // namespace kav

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
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The reader's operator codes: an operator's own letter, 'u' and 'U' also
// for the compound-path brackets "*u" and "*U", '*' for the operator that
// ends a guide, Trailer for the "%%Trailer" line, NoOperator for a line
// without an operator.
constexpr char Trailer = '%';
constexpr char NoOperator = 0;

// What each operator letter is, as bits of a table: the reader asks for every
// line it reads.
enum LetterClass : unsigned {
  OperatorLetter = 1,  // B C F L N S U V Y b c f l m n s u v y *
  KnotLetter = 2,      // a moveto or a segment: C L V Y c l m v y
  PaintingLetter = 4,  // B F N S b f n s
  ClosingLetter = 8,   // b f n s: closepath first
  CurveLetter = 16,    // c C: both direction points on the line
  VLetter = 32,        // v V: only the backward one
  YLetter = 64,        // y Y: only the forward one of the previous knot
  LineLetter = 128,    // l L: neither
  SmoothLetter = 256,  // c v l y: the segment ends on a smooth knot
};
struct LetterTable {
  unsigned bits[256];
  constexpr void Mark(const char* letters, unsigned b) {
    for (; *letters != 0; ++letters) bits[static_cast<unsigned char>(*letters)] |= b;
  }
  constexpr LetterTable() : bits() {
    Mark("BCFLNSUVYbcflmnsuvy*", OperatorLetter);
    Mark("CLVYclmvy", KnotLetter);
    Mark("BFNSbfns", PaintingLetter);
    Mark("bfns", ClosingLetter);
    Mark("cC", CurveLetter);
    Mark("vV", VLetter);
    Mark("yY", YLetter);
    Mark("lL", LineLetter);
    Mark("cvly", SmoothLetter);
  }
};
constexpr LetterTable Letters;
bool Is(char letter, unsigned classes) {
  return (Letters.bits[static_cast<unsigned char>(letter)] & classes) != 0;
}

// Characters that neither separate PostScript tokens nor start one of their
// own, as a table: the scan asks for every byte of the text.
struct RegularTable {
  bool regular[256];
  constexpr RegularTable() : regular() {
    for (int c = 0; c < 256; ++c) regular[c] = true;
    for (unsigned char c : {' ', '\t', '\r', '\n', '\v', '\f', '\0', '(', ')', '<', '>', '[', ']',
                            '{', '}', '/', '%'})
      regular[c] = false;
  }
};
constexpr RegularTable Regular;
bool IsRegular(unsigned char c) { return Regular.regular[c]; }

bool StartsWith(const unsigned char* p, int length, const char* text) {
  const size_t n = std::strlen(text);
  return size_t(length) >= n && std::memcmp(p, text, n) == 0;
}

// DSC sections that hold definitions or foreign data, never the drawing:
// each is passed over whole, from its first line to its last.
struct Section {
  const char* begin;
  const char* end;
};
constexpr Section Sections[] = {
    {"%%BeginProlog", "%%EndProlog"},       {"%%BeginSetup", "%%EndSetup"},
    {"%%BeginPageSetup", "%%EndPageSetup"}, {"%%BeginProcSet", "%%EndProcSet"},
    {"%%BeginResource", "%%EndResource"},   {"%%BeginFont", "%%EndFont"},
    {"%%BeginFile", "%%EndFile"},           {"%%BeginDocument", "%%EndDocument"},
    {"%%BeginData", "%%EndData"},           {"%%BeginBinary", "%%EndBinary"},
};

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

namespace {

// Where strtod's number of digits ends: digits with at most one point, at
// least one digit in all, then an exponent only where a digit follows its
// mark and sign ("1e+" is the number 1 followed by "e+").
const char* DigitsEnd(const char* p, const char* end, bool hex) {
  auto digit = [hex](char c) {
    const auto u = static_cast<unsigned char>(c);
    return hex ? IsHexDigit(u) : IsDigit(u);
  };
  const char* q = p;
  bool any = false;
  for (; q < end && digit(*q); ++q) any = true;
  if (q < end && *q == '.')
    for (++q; q < end && digit(*q); ++q) any = true;
  if (!any) return p;
  const char mark = hex ? 'p' : 'e';
  if (q < end && (*q == mark || *q == mark - 'a' + 'A')) {
    const char* e = q + 1;
    if (e < end && (*e == '+' || *e == '-')) ++e;
    if (e < end && IsDigit(static_cast<unsigned char>(*e))) {
      while (e < end && IsDigit(static_cast<unsigned char>(*e))) ++e;
      return e;
    }
  }
  return q;
}

}  // namespace

const char* ParseNumber(const char* p, const char* end, double& value) {
  while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes neither a plus sign nor a "0x" prefix, and no second sign.
  if (p == end || *p == '+' || *p == '-') return nullptr;
  const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
                   (IsHexDigit(static_cast<unsigned char>(p[2])) || p[2] == '.');
  const char* digits = hex ? p + 2 : p;
  // The span is found here, so that from_chars never judges an exponent
  // strtod would leave out; what starts with no digit (inf, nan) is its own.
  const char* stop = DigitsEnd(digits, end, hex);
  if (stop == digits) {
    // "0x" alone reads as the number 0, as strtod reads it.
    if (hex) {
      value = negative ? -0.0 : 0.0;
      return p + 1;
    }
    stop = end;
  }
  double magnitude = 0;
  const auto r = std::from_chars(digits, stop, magnitude,
                                 hex ? std::chars_format::hex : std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return nullptr;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small reads as zero, too large as infinity, as with strtod. In hex
    // 'e' is a digit; the exponent follows 'p'.
    const char mark = hex ? 'p' : 'e';
    const char* e = digits;
    while (e < r.ptr && *e != mark && *e != mark - 'a' + 'A') ++e;
    const bool tiny = e + 1 < r.ptr && e[1] == '-';
    magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  value = negative ? -magnitude : magnitude;
  return r.ptr;
}

const char* const AIPrologue =
    "/_fc [0 0 0 0] def /_sc [0 0 0 1] def\r"
    "/k {4 array astore /_fc exch def} bind def\r"
    "/K {4 array astore /_sc exch def} bind def\r"
    "/_F {gsave _fc aload pop setcmykcolor eofill grestore} bind def\r"
    "/_S {gsave _sc aload pop setcmykcolor stroke grestore} bind def\r"
    "/m {moveto} bind def\r"
    "/l {lineto} bind def /L /l load def\r"
    "/c {curveto} bind def /C /c load def\r"
    "/v {currentpoint 6 2 roll curveto} bind def /V /v load def\r"
    "/y {2 copy curveto} bind def /Y /y load def\r"
    "/N {newpath} bind def /n {closepath N} bind def\r"
    "/F {_F N} bind def /f {closepath F} bind def\r"
    "/S {_S N} bind def /s {closepath S} bind def\r"
    "/B {_F _S N} bind def /b {closepath B} bind def\r"
    "/u {} def /U {} def\r";

// ---- writing

void AIWriter::BeginPath(const Rect& pathBounds) {
  const std::int64_t width = std::llabs(std::int64_t(pathBounds.right) - pathBounds.left);
  const std::int64_t height = std::llabs(std::int64_t(pathBounds.bottom) - pathBounds.top);
  if (width > INT_MAX || height > INT_MAX) Fail(KV_ERROR_EMPTY_RECT);
  bounds = pathBounds;
  prologue = GetConfigInt(ConfigAIPrologue) != 0;
  WriteLine(*this, prologue ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0");
  WriteLine(*this, "%%Creator: Kavrel Library");
  Line box;
  box.Text("%%BoundingBox: 0 0 ");
  box.Integer(width);
  box.Char(' ');
  box.Integer(height);
  box.End(*this);
  WriteLine(*this, "%%EndComments");
  WriteLine(*this, "%%BeginProlog");
  if (prologue) Write(AIPrologue, int(std::strlen(AIPrologue)));
  WriteLine(*this, "%%EndProlog");
  WriteLine(*this, "%%BeginSetup");
  WriteLine(*this, "%%EndSetup");
  WriteLine(*this, "0 0 0 0 k");
  WriteLine(*this, "1 1 1 0 K");
}

void AIWriter::EndPath() {
  if (prologue) WriteLine(*this, "showpage");
  WriteLine(*this, "%%Trailer");
  WriteLine(*this, "%%EOF");
}

void AIWriter::BeginSubGroup(bool) { WriteLine(*this, "u"); }
void AIWriter::EndSubGroup() { WriteLine(*this, "U"); }

void AIWriter::BeginCurve(bool, bool closed) {
  firstPending = true;
  closedRun = closed;
  runKnots = 0;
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
    if (out) point(previousForward);
    if (in) point(backward);
    point(anchor);
    letter = out ? (in ? 'c' : 'y') : (in ? 'v' : 'l');
    if (!(flags & Smooth)) letter = Upper(letter);
  }
  line.Char(letter);
  line.End(*this);
  ++runKnots;
  previousFlags = flags;
  previousForward = forward;
}

void AIWriter::EndCurve() {
  const char letter = static_cast<char>(GetConfigInt(ConfigPaintOperator));
  // A closed curve of one knot has no segment in the model; a closing line
  // would draw a loop that is not there, and reads back open anyway.
  if (runKnots < 2) closedRun = false;
  if (closedRun) WriteKnot(firstBackward, firstAnchor, FPoint(), firstFlags);
  const char paint[3] = {closedRun ? Lower(letter) : Upper(letter), '\r', 0};
  Write(paint, 2);
}

// ---- reading

const FPoint& AIReader::KnotLine::Anchor() const noexcept {
  // The anchor is the last pair of every knot line.
  return pair[Is(letter, CurveLetter) ? 2 : Is(letter, VLetter | YLetter) ? 1 : 0];
}

void AIReader::SkipSpace() noexcept {
  while (position < size && IsSpace(data[position])) ++position;
}

int AIReader::LineEnd() const noexcept {
  int end = position;
  while (end < size && !IsLineEnd(data[end])) ++end;
  return end;
}

void AIReader::SkipUntil(const char* text) {
  const int n = int(std::strlen(text));
  for (;;) {
    SkipSpace();
    if (size - position < n) Fail(KV_ERROR_TRUNCATED);
    if (std::memcmp(data + position, text, size_t(n)) == 0) return;
    position = After(LineEnd());
  }
}

// From the line after a section's first line to the line after its last;
// sections of the same kind may nest (a document inside a document).
void AIReader::SkipSection(const char* begin, const char* end) {
  int depth = 1;
  while (depth > 0) {
    SkipSpace();
    if (position >= size) Fail(KV_ERROR_TRUNCATED);
    const int lineEnd = LineEnd();
    if (StartsWith(data + position, lineEnd - position, end)) {
      --depth;
    } else if (StartsWith(data + position, lineEnd - position, begin)) {
      ++depth;
    }
    position = After(lineEnd);
  }
}

// Passes over [from, end) as PostScript tokens, keeping nest up to date, and
// returns the operator the line ends in: its last token, if that stands
// outside procedures, strings and text objects and is one the reader knows.
char AIReader::ScanLine(int from, int end, Nest& nest) const noexcept {
  const unsigned char* d = data;
  int token = -1, tokenEnd = -1;  // the last token that may be an operator
  int i = from;
  while (i < end) {
    const unsigned char c = d[i];
    if (nest.parentheses > 0) {
      if (c == '\\') {
        i += 2;  // an escaped character; past end only when the line ends in "\"
        continue;
      }
      if (c == '(') ++nest.parentheses;
      if (c == ')') --nest.parentheses;
      ++i;
      continue;
    }
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    token = -1;
    switch (c) {
      case '%':  // a comment runs to the end of the line
        i = end;
        continue;
      case '(':
        nest.parentheses = 1;
        ++i;
        continue;
      case '{':
        if (nest.procedures < INT_MAX) ++nest.procedures;
        ++i;
        continue;
      case '}':
        if (nest.procedures > 0) --nest.procedures;
        ++i;
        continue;
      case '/':  // a literal name is never an operator
        ++i;
        while (i < end && IsRegular(d[i])) ++i;
        continue;
      default:
        if (!IsRegular(c)) {  // ) < > [ ]
          ++i;
          continue;
        }
    }
    const int start = i;
    while (i < end && IsRegular(d[i])) ++i;
    if (nest.procedures > 0) continue;
    const bool two = i - start == 2 && d[start] == 'T';
    if (two && d[start + 1] == 'o') {
      if (nest.texts < INT_MAX) ++nest.texts;
    } else if (two && d[start + 1] == 'O') {
      if (nest.texts > 0) --nest.texts;
    } else if (nest.texts == 0) {
      token = start;
      tokenEnd = i;
    }
  }
  if (token < 0) return NoOperator;
  if (tokenEnd - token == 1 && Is(char(d[token]), OperatorLetter)) return char(d[token]);
  if (tokenEnd - token == 2 && d[token] == '*' && (d[token + 1] == 'u' || d[token + 1] == 'U'))
    return char(d[token + 1]);
  return NoOperator;
}

char AIReader::PeekOperator() {
  static const char TrailerLine[] = "%%Trailer";
  for (;;) {
    SkipSpace();
    if (position == operatorAt_) return operatorLetter_;
    if (position >= size) Fail(KV_ERROR_TRUNCATED);
    const int end = LineEnd();
    if (nest_.parentheses == 0 && data[position] == '%') {
      const unsigned char* line = data + position;
      if (StartsWith(line, end - position, TrailerLine)) {
        operatorAt_ = position;
        operatorEnd_ = end;
        operatorLetter_ = Trailer;
        operatorNest_ = nest_;
        return Trailer;
      }
      const Section* section = nullptr;
      if (end - position > 1 && line[1] == '%')
        for (const Section& s : Sections)
          if (StartsWith(line, end - position, s.begin)) section = &s;
      position = After(end);
      if (section != nullptr) SkipSection(section->begin, section->end);
      continue;
    }
    Nest after = nest_;
    const char letter = ScanLine(position, end, after);
    if (letter != NoOperator) {
      operatorAt_ = position;
      operatorEnd_ = end;
      operatorLetter_ = letter;
      operatorNest_ = after;
      return letter;
    }
    nest_ = after;
    position = After(end);
  }
}

void AIReader::PassOperator() noexcept {
  position = After(operatorEnd_);
  nest_ = operatorNest_;
  operatorAt_ = -1;
}

FPoint AIReader::Map(double x, double y) const noexcept {
  // Flipped within the box, so that the drawing stays on the bounds read.
  return {x, (double(bounds.top) + double(bounds.bottom)) - y};
}

AIReader::KnotLine AIReader::ParseKnotLine(char letter) const {
  const char* text = reinterpret_cast<const char*>(data);
  double v[6];
  const int count = ParseNumbers(text + position, text + operatorEnd_, v, 6);
  const int expected = Is(letter, CurveLetter) ? 6 : Is(letter, VLetter | YLetter) ? 4 : 2;
  if (count != expected) Fail(KV_ERROR_MALFORMED);
  KnotLine line{letter, {}};
  for (int i = 0; i < expected / 2; ++i) line.pair[i] = Map(v[2 * i], v[2 * i + 1]);
  return line;
}

// A path runs from a moveto to the operator that paints it. Each moveto
// starts a subpath; each subpath becomes a curve.
void AIReader::ReadPath() {
  lines_.clear();
  subpaths_.clear();
  nextSubpath_ = 0;
  char letter;
  while (Is(letter = PeekOperator(), KnotLetter)) {
    if (letter == 'm') subpaths_.push_back(lines_.size());
    lines_.push_back(ParseKnotLine(letter));
    PassOperator();
  }
  // The data ends inside the path: the trailer comes before its painting.
  if (letter == Trailer) Fail(KV_ERROR_TRUNCATED);
  pathEnd_ = letter;
  // A group bracket ends the path unpainted and stays for the walk.
  if (Is(letter, PaintingLetter) || letter == '*') PassOperator();
  // A guide helps drawing and is no part of the drawing.
  if (letter == '*') subpaths_.clear();
}

char AIReader::NextItem() {
  if (nextSubpath_ < subpaths_.size()) return 'm';
  for (;;) {
    const char letter = PeekOperator();
    if (letter == 'm') {
      ReadPath();
      if (nextSubpath_ < subpaths_.size()) return 'm';
    } else if (Is(letter, PaintingLetter) || letter == '*' || (letter == 'U' && Nesting() == 0)) {
      PassOperator();  // nothing to paint, or nothing to close
    } else {
      return letter;
    }
  }
}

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
  position = After(LineEnd());
  pathBounds = bounds;
  // What follows the box is read as it comes: files of the first versions
  // have no setup, and some have no end of comments.
  nest_ = Nest();
  operatorAt_ = -1;
  subpaths_.clear();
  nextSubpath_ = 0;
  inCurve_ = false;
}

void AIReader::EndPath() {
  if (Nesting() == 0 && NextItem() != Trailer) Fail(KV_ERROR_MALFORMED);
}

bool AIReader::AtSubGroup() { return NextItem() == 'u'; }

bool AIReader::AtCurve() {
  if (NextItem() != 'm') return false;
  if (!inCurve_) StartCurve();
  return true;
}

bool AIReader::AtKnot() { return inCurve_ && delivered_ < knotCount_; }

void AIReader::BeginSubGroup() {
  EnterSubGroup();
  NextItem();
  PassOperator();
}

void AIReader::EndSubGroup(bool& selected) {
  selected = false;
  if (NextItem() != 'U') Fail(KV_ERROR_MALFORMED);
  PassOperator();
  LeaveSubGroup();
}

void AIReader::StartCurve() {
  first_ = subpaths_[nextSubpath_];
  const bool last = nextSubpath_ + 1 == subpaths_.size();
  lineCount_ = (last ? lines_.size() : subpaths_[nextSubpath_ + 1]) - first_;
  // closepath closes the current subpath only.
  closed_ = last && Is(pathEnd_, ClosingLetter);
  // A closing segment drawn out to the first anchor is the first knot's
  // backward side; the knot it would make is the first knot again.
  repeated_ = closed_ && lineCount_ >= 2 &&
              lines_[first_ + lineCount_ - 1].Anchor() == lines_[first_].Anchor();
  knotCount_ = repeated_ ? lineCount_ - 1 : lineCount_;
  delivered_ = 0;
  inCurve_ = true;
}

void AIReader::EndCurve(bool& selected, bool& closed, bool& joinEnds) {
  selected = false;
  joinEnds = false;
  if (!inCurve_) return;
  // As in the model, a curve of one knot is never closed.
  closed = closed_ && knotCount_ >= 2;
  inCurve_ = false;
  ++nextSubpath_;
}

void AIReader::ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
  if (!AtKnot()) Fail(KV_ERROR_MALFORMED);
  const std::size_t i = delivered_++;
  const KnotLine& own = lines_[first_ + i];
  const FPoint a = own.Anchor();
  FPoint b = a, f = a;
  unsigned int bits = 0;

  // The backward side and the kind come from the knot's own segment; for
  // the first knot of a closed curve, from the closing segment.
  const bool opening = i == 0 && !repeated_;
  if (!opening) {
    const KnotLine& in = i == 0 ? lines_[first_ + lineCount_ - 1] : own;
    if (Is(in.letter, CurveLetter)) b = in.pair[1];
    if (Is(in.letter, VLetter)) b = in.pair[0];
    if (Is(in.letter, CurveLetter | VLetter)) bits |= BackwardOut;
    if (Is(in.letter, SmoothLetter)) bits |= Smooth;
  }

  // The forward side is the first pair of the next segment, if it has one.
  // An open curve's last knot continues its backward side; a closepath
  // segment is straight.
  if (i + 1 < lineCount_) {
    const KnotLine& next = lines_[first_ + i + 1];
    if (Is(next.letter, CurveLetter | YLetter)) {
      f = next.pair[0];
      bits |= ForwardOut;
    }
  } else if (!closed_) {
    f = Reflect(b, a);
    if (bits & BackwardOut) bits |= ForwardOut;
  }

  // A moveto carries neither a backward point nor a kind. Opening an open
  // curve, the knot continues its forward side and is smooth unless a
  // straight segment leaves it; opening a closed one, a straight closing
  // segment meets it at a corner.
  if (opening && (!closed_ || knotCount_ < 2)) {
    b = Reflect(f, a);
    if (bits & ForwardOut) bits |= BackwardOut;
    const bool straight = i + 1 < lineCount_ && Is(lines_[first_ + 1].letter, LineLetter | VLetter);
    if (!straight) bits |= Smooth;
  }

  // The model's invariant, whatever the lines said: a direction point whose
  // Out bit is clear lies on its anchor.
  if (!(bits & ForwardOut)) f = a;
  if (!(bits & BackwardOut)) b = a;
  backward = b;
  anchor = a;
  forward = f;
  flags = bits;
}

}  // namespace kav

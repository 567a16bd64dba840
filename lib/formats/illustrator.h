// Adobe Illustrator text: the PostScript-based dialect of path operators,
// one line per operator, carriage returns between lines. Numbers are
// written as "%.4f" writes them in the C locale and read as "%lf" reads them
// there, whatever locale the host has set.
#pragma once

#include <cstddef>
#include <vector>

#include "formats/buffers.h"

namespace kav {

// PostScript definitions of every operator the writer uses, so that a
// PostScript interpreter can draw its text. The writer puts them in the
// prologue when the configuration asks for it (ConfigAIPrologue).
extern const char* const AIPrologue;

// One number as "%lf" reads it in the C locale: optional white space, then
// the longest prefix of [p, end) that strtod takes. Returns the end of the
// number, or null when there is none.
const char* ParseNumber(const char* p, const char* end, double& value);

// Points go out relative to the bottom-left corner of the bounds, y up. A
// knot's letter carries its kind: lower case for smooth, upper case for a
// corner.
class AIWriter : public PathToBuffer {
 public:
  // Code 14 when the bounds are wider or taller than an int can say: the
  // bounding box line could not be read back.
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  // A closed run ends by repeating its first anchor as one more knot line;
  // a run of one knot is written open.
  void EndCurve() override;
  void BeginSubGroup(bool selected) override;
  void EndSubGroup() override;
  void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                 unsigned int flags) override;

 private:
  bool firstPending = true;
  bool closedRun = false;
  unsigned int previousFlags = 0;
  FPoint previousForward;
  FPoint firstAnchor;
  FPoint firstBackward;
  unsigned int firstFlags = 0;
  int runKnots = 0;
  // Read once per pass, so that both passes of one call agree.
  bool prologue = false;
};

// Reads line by line from position. A line ends at CR, LF, NUL or the end of
// the data; white space before a line is passed over. A line's operator is
// its last token, and only the operators of paths, painting and groups
// count, and only outside PostScript procedures, strings and text objects;
// every other line is passed over, and so are the prologue, the setup and
// the other DSC sections that hold definitions or foreign data. Reading
// stops at the "%%Trailer" line. A point is read at (x, lly + ury − y) of
// the box (llx, lly, urx, ury), so that the drawing lies on the bounds it
// came with; a knot's kind is its own letter's case.
class AIReader : public BufferToPath {
 public:
  // Finds the bounding box, which must carry exactly four integers after
  // its colon; reading goes on from the line after it.
  void BeginPath(Rect& pathBounds) override;
  // Code 6 unless the drawing ended at the trailer: a segment without a
  // current point is no drawing PostScript would accept.
  void EndPath() override;
  void BeginSubGroup() override;
  void EndSubGroup(bool& selected) override;
  // Closed when the painting operator closes the path and this curve is its
  // last subpath. The reader folds a closing knot line itself, so it never
  // asks for the walk's end join.
  void EndCurve(bool& selected, bool& closed, bool& joinEnds) override;
  // Points and flags from the knot's own line and its neighbours. A
  // direction point whose Out bit is clear is put on its anchor.
  void ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) override;
  bool AtSubGroup() override;
  bool AtCurve() override;
  bool AtKnot() override;

 private:
  // What the text at position stands inside, carried from line to line.
  struct Nest {
    int procedures = 0;   // open "{"
    int parentheses = 0;  // open "(" of a string; > 0 inside one
    int texts = 0;        // open "To" text objects
  };
  // One knot line as read: its letter and its pairs, y already mapped.
  struct KnotLine {
    char letter;
    FPoint pair[3];
    const FPoint& Anchor() const noexcept;
  };

  void SkipSpace() noexcept;
  int LineEnd() const noexcept;
  int After(int lineEnd) const noexcept { return lineEnd < size ? lineEnd + 1 : size; }
  void SkipUntil(const char* text);
  void SkipSection(const char* begin, const char* end);
  char ScanLine(int from, int end, Nest& nest) const noexcept;
  // The operator of the next line that has one, leaving position at that
  // line; '%' at the "%%Trailer" line. Code 5 at the data's end.
  char PeekOperator();
  void PassOperator() noexcept;
  // The next operator that starts or ends an item, reading a whole path when
  // it is a moveto. Painting with no path, guides, and a "U" at the top
  // level are passed over.
  char NextItem();
  void ReadPath();
  KnotLine ParseKnotLine(char letter) const;
  void StartCurve();
  FPoint Map(double x, double y) const noexcept;

  Nest nest_;
  // The operator line PeekOperator stopped at, so that the questions the
  // walk asks in turn scan a line once.
  int operatorAt_ = -1;
  int operatorEnd_ = 0;
  char operatorLetter_ = 0;
  Nest operatorNest_;

  // The path read last: its knot lines, where each subpath starts, and the
  // operator that ended it.
  std::vector<KnotLine> lines_;
  std::vector<std::size_t> subpaths_;
  std::size_t nextSubpath_ = 0;
  char pathEnd_ = 0;
  // The curve being delivered: its lines, its knots, and how it closes.
  bool inCurve_ = false;
  std::size_t first_ = 0, lineCount_ = 0, knotCount_ = 0, delivered_ = 0;
  bool closed_ = false, repeated_ = false;
};

}  // namespace kav

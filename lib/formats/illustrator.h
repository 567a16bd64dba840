// Adobe Illustrator text: the PostScript-based dialect of path operators,
// one line per operator, carriage returns between lines. Numbers are
// written as "%.4f" writes them in the C locale and read as "%lf" reads them
// there, whatever locale the host has set.
#pragma once

#include "formats/buffers.h"

namespace kav {

// Points go out relative to the bottom-left corner of the bounds, y up.
class AIWriter : public PathToBuffer {
 public:
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  // A closed run ends by repeating its first anchor as one more knot line.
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
};

// Reads line by line from position. A line ends at CR, LF, NUL or the end of
// the data; white space before a line is passed over. A line's operator is
// its last letter, and only the letters of paths, painting and groups count;
// every other line is passed over. Reading stops at the "%%Trailer" line.
class AIReader : public BufferToPath {
 public:
  // Finds the bounding box, which must carry exactly four integers after
  // its colon, and passes over the comments, prologue and setup.
  void BeginPath(Rect& pathBounds) override;
  void BeginSubGroup() override;
  void EndSubGroup(bool& selected) override;
  // Closes by the painting letter's case; a line of any other letter leaves
  // closed as the caller had it. Asks for the end join: our writer closes a
  // run by repeating its first anchor.
  void EndCurve(bool& selected, bool& closed, bool& joinEnds) override;
  // Takes the forward point from the next operator line. A direction point
  // whose Out bit is clear is put on its anchor.
  void ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) override;
  bool AtSubGroup() override;
  bool AtCurve() override;
  bool AtKnot() override;

 private:
  void SkipSpace() noexcept;
  int LineEnd() const noexcept;
  void NextLine() noexcept;
  void SkipUntil(const char* text);
  // Passes to the next operator line, leaving position at its start, and
  // returns its letter; 0 at the "%%Trailer" line. Code 5 at the data's end.
  char SkipToOperator();
  FPoint Map(double x, double y) const noexcept;

  // The letter of the operator line that starts at operatorAt_, so that the
  // questions the walk asks in turn scan a line once.
  int operatorAt_ = -1;
  char operatorLetter_ = 0;
};

}  // namespace kav

// The scan-line filler: one pixel row at a time, how much of each pixel lies
// inside the outline of a set of curves, under the even-odd rule or (by an
// option) the non-zero winding rule. Path units are pixels: row y covers
// path y from y to y + 1, and each row is sampled on n sub-scanlines, each
// along its middle. The filler points at the curves it is given; they must
// stay alive and unchanged until the last row has been scanned.
#pragma once

#include <memory>
#include <vector>

namespace kav {

class CurvePointers;
struct FillMember;

// Pixels x … x + length − 1 of a row, all covered by coverage (0 < coverage ≤ 1).
struct CoverageSpan {
  int x;
  int length;
  double coverage;
};

class Fill {
 public:
  enum Option : int {
    FillClosedOnly = 0x1,  // open curves contribute nothing, instead of being closed by a line
    FillNonZero = 0x2,     // inside where the curves wind round a point, not where they cross oddly
  };

  // The most sub-scanlines per row: a row costs work in proportion to them,
  // and 1024 already resolve coverage four times finer than 8-bit pixels.
  static constexpr int kMaxAntiAliasing = 1024;

  Fill();
  ~Fill();
  Fill(const Fill&) = delete;
  Fill& operator=(const Fill&) = delete;

  // Configuration, until the first ScanLine; afterwards each fails with
  // KV_ERROR_ORDER and changes nothing.
  // Appends the curves of list, in order, to those still to be reached.
  void AddCurves(const CurvePointers& list);
  // n sub-scanlines per row; below 1 or above kMaxAntiAliasing fails with
  // KV_ERROR_ANTI_ALIASING.
  void SetAntiAliasing(int n);
  void SetOption(int option);

  // Back to the state of a new filler (no curves, n = 4, no option, to be
  // configured), keeping the room its rows took: a host filling path after
  // path with one filler allocates only where a fill needs more.
  void Reset() noexcept;

  int GetAntiAliasing() const noexcept { return antiAliasing; }
  int GetOption() const noexcept { return option; }
  bool IsStarted() const noexcept { return started; }

  // values[0 … count−1] receive the coverage, 0 to 1, of pixels x0 … x0 +
  // count − 1 of row y; nothing outside is written. Rows are meant to come in
  // increasing order: crossings already used or passed do not come back for a
  // row asked again or one above. A null values fails with
  // KV_ERROR_NULL_POINTER before anything else. When memory runs out the
  // values are zeros and the filler is as it was before the call.
  void ScanLine(int x0, int y, double* values, int count);

  // The same row as ScanLine gives it, as runs of equal coverage from left
  // to right within x0 … x0 + count − 1; pixels of coverage 0 are left out,
  // so a host blends an inside run with one colour and skips the rest. spans
  // is replaced. When memory runs out spans is empty and the filler is as it
  // was before the call.
  void ScanSpans(int x0, int y, int count, std::vector<CoverageSpan>& spans);

 private:
  void Scan(int x0, int y, int count);

  std::unique_ptr<FillMember> member;
  int antiAliasing = 4;
  int option = 0;
  bool started = false;
};

}  // namespace kav

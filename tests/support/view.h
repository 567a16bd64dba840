// A host's window for drawing tests: 32-bit pixels that a test paints and
// reads, and a device context over them for a graph to draw on. Through
// the system's GDI (or the native one), or through the native shared
// library's host family.
#pragma once

#include <string>
#include <vector>

#include "kavrel.h"

namespace kavtest {

class View {
 public:
  View(int width, int height, COLORREF paper);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Fill(int left, int top, int right, int bottom, COLORREF colour);
  COLORREF At(int x, int y) const;
  std::vector<COLORREF> Pixels() const;
  // Rows of '#' where the pixel differs from paper, '.' elsewhere.
  std::vector<std::string> Ink(COLORREF paper) const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  struct Parts;
  Parts* parts_;
};

}  // namespace kavtest

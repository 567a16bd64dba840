// The drawings that platform/gdi must draw exactly as real GDI does. Each is
// a plain function of Win32 calls on a fresh canvas, so the same source runs
// against our GDI and, in the Windows build, against the system's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32api.h"

namespace gdicompare {

// A drawing target: a memory DC over a 32-bit, 24-bit or monochrome bitmap.
struct Canvas {
  HDC dc = nullptr;
  int width = 0, height = 0;
  bool monochrome = false;  // grey brushes dither there, which nothing here needs
};

struct Drawing {
  const char* name;
  int width, height;
  int bitsPerPixel;  // 1, 24 or 32
  COLORREF background;
  void (*draw)(Canvas&);
  bool curves;  // PolyBezier: compared within one pixel, not exactly
  // Not yet drawn exactly as GDI draws it: compared and reported, but a
  // difference does not fail the run.
  bool pending = false;
};

const std::vector<Drawing>& Drawings();

// Draws one drawing and returns its pixels as COLORREFs, row by row.
std::vector<std::uint32_t> Render(const Drawing& drawing);

}  // namespace gdicompare

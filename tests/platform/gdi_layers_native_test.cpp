// Our GDI paints a monochrome layer through its own paths (runs a byte at a
// time, a line's pixels of one byte at once, mark-sized ellipses from a
// stamp per size), a colour bitmap pixel by pixel: the same white shapes on
// black must cover the same pixels on both, wherever they start in a byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32api.h"
#include "support/dib_section.h"

namespace {

constexpr int CellWidth = 72, CellHeight = 64, Columns = 62, Rows = 8;

// A shape in a cell whose corner lies at (x, y): sizes up to 64 x 62, the
// stamp's limit and a little past it.
struct Shape {
  const char* name;
  void (*draw)(HDC dc, int x, int y, int w, int h);
};

const Shape Shapes[] = {
    {"ellipse", [](HDC dc, int x, int y, int w, int h) { Ellipse(dc, x, y, x + w, y + h); }},
    {"rectangle", [](HDC dc, int x, int y, int w, int h) { Rectangle(dc, x, y, x + w, y + h); }},
    {"lines",
     [](HDC dc, int x, int y, int w, int h) {
       MoveToEx(dc, x, y, nullptr);
       LineTo(dc, x + w, y + h / 3);
       LineTo(dc, x + w / 4, y + h);
       LineTo(dc, x, y + 1);
     }},
    {"curve",
     [](HDC dc, int x, int y, int w, int h) {
       const POINT points[4] = {{x, y + h}, {x + w / 3, y - h / 2}, {x + w, y}, {x + w, y + h}};
       PolyBezier(dc, points, 4);
     }},
};

// Every width from 3 to 64 against a row of heights, each cell starting at
// another offset in its byte; the pixels' colours, a layer's read back
// through a copy onto colour (its 1 bits in the background colour, white).
std::vector<std::uint32_t> Draw(const Shape& shape, bool layer, int mode, bool filled) {
  const int width = Columns * CellWidth, height = Rows * CellHeight;
  HDC dc = CreateCompatibleDC(nullptr);
  std::uint32_t* pixels = nullptr;
  HBITMAP bitmap = layer ? CreateBitmap(width, height, 1, 1, nullptr)
                         : kavtest::ColourSection(dc, width, height, &pixels);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all = {0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
  HGDIOBJ brush = SelectObject(dc, GetStockObject(filled ? WHITE_BRUSH : NULL_BRUSH));
  SetROP2(dc, mode);
  // Rows of one height across the widths, and a row of marks of one size,
  // drawn call after call.
  const int heights[Rows] = {3, 4, 7, 31, 56, 57, 62, 6};
  int cell = 0;
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column, ++cell) {
      const bool marks = row == Rows - 1;
      shape.draw(dc, column * CellWidth + cell % 8, row * CellHeight, marks ? 6 : column + 3,
                 heights[row]);
    }
  HDC copy = nullptr;
  HBITMAP copyBitmap = nullptr;
  HGDIOBJ copyOld = nullptr;
  if (layer) {
    copy = CreateCompatibleDC(nullptr);
    copyBitmap = kavtest::ColourSection(copy, width, height, &pixels);
    copyOld = SelectObject(copy, copyBitmap);
    BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  }
  std::vector<std::uint32_t> colours(std::size_t(width) * height);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = pixels[i] & 0xFFFFFF;
  if (layer) {
    SelectObject(copy, copyOld);
    DeleteObject(copyBitmap);
    DeleteDC(copy);
  }
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return colours;
}

TEST(GdiLayers, ShapesCoverTheSamePixelsOnALayerAsInColour) {
  const int width = Columns * CellWidth;
  // Copied, inverted (where a pixel met twice flips back) and the pen's
  // colour ignored.
  const int modes[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
  for (const Shape& shape : Shapes)
    for (const int mode : modes)
      for (const bool filled : {false, true}) {
        const std::vector<std::uint32_t> layer = Draw(shape, true, mode, filled);
        const std::vector<std::uint32_t> colour = Draw(shape, false, mode, filled);
        long differing = 0, first = -1;
        for (std::size_t i = 0; i < layer.size(); ++i)
          if (layer[i] != colour[i] && differing++ == 0) first = long(i);
        EXPECT_EQ(differing, 0) << shape.name << ", mode " << mode << (filled ? ", filled" : "")
                                << ", first at (" << first % width << ", " << first / width << ")";
      }
}

}  // namespace

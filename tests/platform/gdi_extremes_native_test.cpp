// Our GDI's shapes at the ends of the int range, with window origins that
// push them further: each call returns, paints only inside the bitmap, and
// does no arithmetic that overflows (the sanitizers stop at any).
#include <gtest/gtest.h>

#include <climits>

#include "platform/win32api.h"

namespace {

TEST(GdiExtremes, ShapesAtTheEndsOfTheIntRangeStayDefined) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateBitmap(32, 32, 1, 1, nullptr);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
  HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  const int ends[] = {INT_MIN, INT_MIN + 1, -1, 0, 16, INT_MAX - 1, INT_MAX};
  for (const int origin : {0, INT_MIN, INT_MAX}) {
    SetWindowOrgEx(dc, origin, -origin / 2, nullptr);
    for (const int a : ends) {
      for (const int b : ends) {
        Rectangle(dc, a, b, b, a);
        Ellipse(dc, a, a, b, b);
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, b, a);
        const RECT r = {a, b, b, a};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const POINT curve[4] = {{a, a}, {b, a}, {a, b}, {b, b}};
        PolyBezier(dc, curve, 4);
        // Far apart across, few rows down: the spans are made row by row.
        const POINT corners[2][3] = {{{a, b}, {b, a}, {16, 16}}, {{a, 0}, {b, 10}, {16, 20}}};
        for (const auto& polygon : corners) {
          if (HRGN region = CreatePolygonRgn(polygon, 3, ALTERNATE)) {
            FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            DeleteObject(region);
          }
        }
      }
    }
  }
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

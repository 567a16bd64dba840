// What the drawing code relies on from GDI. The same tests run against our
// GDI natively and against the system's under Wine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32api.h"

namespace {

// Creates an uncompressed DIB section whose pixel memory is handed back through bits. The caller
// owns the bitmap, and the memory goes away with it, so bits must not be read after DeleteObject.
HBITMAP Dib(int width, int height, int bitsPerPixel, void** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height asks for bottom-up rows, and the test of the memory layout below depends on
  // it. A negative one would put the top row first.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = (WORD)bitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(Gdi, MemoryDCStartsWithItsDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // The box starts with values that differ from every expected one, so a GetClipBox that wrote
  // nothing would fail the checks.
  RECT box = {9, 9, 9, 9};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 1);  // the 1 x 1 monochrome bitmap
  EXPECT_EQ(box.bottom, 1);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(Gdi, StockObjectsHaveTheirKindsAndSurviveDeletion) {
  struct {
    int index;
    DWORD type;
  } stock[] = {{WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},
               {WHITE_PEN, OBJ_PEN},     {BLACK_PEN, OBJ_PEN},     {NULL_PEN, OBJ_PEN}};
  for (const auto& s : stock) {
    HGDIOBJ object = GetStockObject(s.index);
    ASSERT_NE(object, nullptr) << s.index;
    EXPECT_EQ(GetObjectType(object), s.type) << s.index;
    EXPECT_TRUE(DeleteObject(object)) << s.index;  // ignored
    EXPECT_EQ(GetObjectType(GetStockObject(s.index)), s.type) << s.index;
  }
}

TEST(Gdi, SelectObjectHandsBackWhatItReplaced) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  // Putting the old pen back also takes the new one out of the DC, so that it can be deleted at
  // the end.
  EXPECT_EQ(SelectObject(dc, oldPen), pen);
  const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  ASSERT_NE(oldBitmap, nullptr);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 4);
  // A bitmap lives in one DC at a time.
  HDC other = CreateCompatibleDC(nullptr);
  // The refused call must leave the bitmap where it is, which the next line shows by getting it
  // back from dc. Only then can other take it.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_EQ(SelectObject(dc, oldBitmap), bitmap);
  EXPECT_NE(SelectObject(other, bitmap), nullptr);
  // This DC still holds the bitmap, so it has to go before the bitmap is deleted; the last check
  // would fail on a bitmap that is still selected.
  DeleteDC(other);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Gdi, MonochromePixelsAreBlackOrWhite) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(8, 2, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));  // created without bits: all 0
  // The right and bottom edges are exclusive: columns 2, 3 and 4 turn white while 1 and 5 stay
  // black.
  RECT r = {2, 0, 5, 2};
  FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 4, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 8, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Every mix mode over runs of a monochrome row that start and end inside a
// byte, on a byte boundary, within one byte and across many: each pixel the
// run covers becomes the mode's function of pen and pixel (the table of the
// sixteen modes, written out here), every other pixel stays. Which pixels a
// rectangle covers is read from the same rectangle drawn in white on black.
TEST(Gdi, EveryMixModeOnMonochromeRunsFollowsItsTable) {
  // Here p is the pen or brush bit, d the bit already in the bitmap, and true means white.
  // R2_MASKPENNOT, for example, turns white over black to white (1 and not 0) and white over white
  // to black.
  const auto mix = [](int mode, bool p, bool d) {
    switch (mode) {
      case R2_BLACK:
        return false;
      case R2_NOTMERGEPEN:
        return !(p || d);
      case R2_MASKNOTPEN:
        return !p && d;
      case R2_NOTCOPYPEN:
        return !p;
      case R2_MASKPENNOT:
        return p && !d;
      case R2_NOT:
        return !d;
      case R2_XORPEN:
        return p != d;
      case R2_NOTMASKPEN:
        return !(p && d);
      case R2_MASKPEN:
        return p && d;
      case R2_NOTXORPEN:
        return p == d;
      case R2_NOP:
        return d;
      case R2_MERGENOTPEN:
        return !p || d;
      case R2_COPYPEN:
        return p;
      case R2_MERGEPENNOT:
        return p || !d;
      case R2_MERGEPEN:
        return p || d;
      default:
        return true;  // R2_WHITE
    }
  };
  constexpr int Width = 80;
  const int runs[][2] = {{0, 80}, {3, 6}, {5, 13}, {8, 16}, {1, 79}, {9, 70}, {16, 18}, {0, 2}};
  // The pattern repeats every five pixels, which does not divide the eight bits of a byte, so
  // neighbouring bytes hold different bits. Row 0 starts white, black, black, white, black.
  const auto pattern = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(Width, 2, 1, 1, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  // Without an outline the rectangle is brush alone, so each covered pixel is mixed once and the
  // brush colour plays the part of the pen in the table.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const auto fill = [&](bool (*pixel)(int, int)) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < Width; ++x) SetPixel(dc, x, y, pixel(x, y) ? RGB(255, 255, 255) : 0);
  };
  for (const auto& run : runs) {
    // The previous run ended in R2_WHITE. Coverage has to be measured in copy mode, or the
    // rectangle would not show its own colour.
    SetROP2(dc, R2_COPYPEN);
    fill([](int, int) { return false; });
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // The bottom edge of 3 lies past the two rows, so both are covered even though a rectangle
    // without a pen stops one pixel short at its right and bottom.
    Rectangle(dc, run[0], 0, run[1], 3);
    std::vector<bool> covered;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < Width; ++x) covered.push_back(GetPixel(dc, x, y) != 0);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
      for (const bool pen : {false, true}) {
        SetROP2(dc, R2_COPYPEN);
        // This formula must stay the same as the one in pattern, because the check below works out
        // each pixel's starting value from pattern instead of reading it back.
        fill([](int x, int y) { return (x * 7 + y * 3) % 5 < 2; });
        SetROP2(dc, mode);
        SelectObject(dc, GetStockObject(pen ? WHITE_BRUSH : BLACK_BRUSH));
        Rectangle(dc, run[0], 0, run[1], 3);
        int wrong = 0, first = -1;
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < Width; ++x) {
            const bool d = pattern(x, y);
            const bool expected = covered[std::size_t(y * Width + x)] ? mix(mode, pen, d) : d;
            // The counter moves only on a mismatch, so first keeps the column of the earliest one.
            // Each combination of run, mode and pen then reports once instead of once for each of
            // its 160 pixels.
            if ((GetPixel(dc, x, y) != 0) != expected && wrong++ == 0) first = x;
          }
        EXPECT_EQ(wrong, 0) << "mode " << mode << ", pen " << pen << ", run " << run[0] << "-"
                            << run[1] << ", first at x = " << first;
      }
    }
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Gdi, BottomUpDibKeepsItsLastRowFirstInMemory) {
  void* bits = nullptr;
  HBITMAP bitmap = Dib(2, 3, 32, &bits);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 1, 2, RGB(0x11, 0x22, 0x33));  // the bottom row
  const auto* words = static_cast<const std::uint32_t*>(bits);
  // The bottom row comes first in memory, so x = 1 of that row is word 1. A COLORREF keeps red in
  // its low byte, so this colour is 0x332211 as an argument but 0x112233 in the bitmap; the mask
  // drops the unused top byte.
  EXPECT_EQ(words[1] & 0xFFFFFF, 0x112233u);  // 0x00RRGGBB in memory
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Gdi, OriginsAndClippingMoveTheClipBox) {
  void* bits = nullptr;
  HBITMAP bitmap = Dib(40, 30, 32, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  POINT previous = {7, 7};
  EXPECT_TRUE(SetWindowOrgEx(dc, 10, 5, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_TRUE(SetViewportOrgEx(dc, 2, 3, nullptr));
  RECT box;
  GetClipBox(dc, &box);  // device (0, 0, 40, 30) seen from logical units
  // Logical is device minus viewport origin plus window origin: 0 - 2 + 10 = 8 across and 0 - 3 +
  // 5 = 2 down. The far corner follows as 40 + 8 = 48 and 30 + 2 = 32.
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 48);
  EXPECT_EQ(box.bottom, 32);
  EXPECT_TRUE(PtVisible(dc, 8, 2));
  EXPECT_FALSE(PtVisible(dc, 7, 2));
  // The rectangle is in logical units and can only narrow the clipping: its bottom of 60 is cut to
  // the bitmap's edge at 32.
  EXPECT_EQ(IntersectClipRect(dc, 20, 10, 30, 60), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.right, 30);
  EXPECT_EQ(box.bottom, 32);
  EXPECT_FALSE(PtVisible(dc, 19, 12));
  // A null region removes the clipping but keeps the origins, so the left edge is 8 again and not
  // 0.
  SelectClipRgn(dc, nullptr);
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 8);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Gdi, BadArgumentsFailAndChangeNothing) {
  HDC dc = CreateCompatibleDC(nullptr);
  const POINT three[] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_FALSE(PolyBezier(dc, three, 3));  // not 1 + 3n points
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  DeleteDC(dc);
}

TEST(Gdi, TheProcessRunsOutOfHandlesAndRecovers) {
  std::vector<HBRUSH> brushes;
  // The size is tested before the next brush is created, so the loop ends without a leaked handle
  // even where no limit is met. The assertion below then tells the two endings apart.
  for (HBRUSH b; brushes.size() < 200000 && (b = CreateSolidBrush(0)) != nullptr;)
    brushes.push_back(b);
  ASSERT_LT(brushes.size(), 200000u);
  // The limit is shared by all kinds of object: brushes alone leave no room for a bitmap, and
  // deleting one brush makes room for one.
  EXPECT_EQ(CreateBitmap(2, 2, 1, 1, nullptr), nullptr);
  EXPECT_TRUE(DeleteObject(brushes.back()));
  // The freed handle must leave the list, or the cleanup would delete it a second time, perhaps
  // after its value has been given to another object.
  brushes.pop_back();
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  EXPECT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
  // Later tests in the same process need these handles back.
  for (HBRUSH b : brushes) DeleteObject(b);
}

}  // namespace

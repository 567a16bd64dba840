// Device contexts over pixels that belong to someone else: windows of the
// native window system and the hosts of the shared library draw this way.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32api.h"

namespace {

TEST(SurfaceDC, DrawsIntoTheCallersPixelsWithTheirStride) {
  const int width = 5, height = 3, stride = 7 * 4;  // two spare words a row
  std::vector<std::uint32_t> pixels(7 * height, 0xABCDEF);
  HDC dc = CreateSurfaceDC(pixels.data(), width, height, stride);
  ASSERT_NE(dc, nullptr);
  RECT all = {0, 0, 100, 100};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));  // clipped to 5 x 3
  SetPixel(dc, 4, 2, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(pixels[2 * 7 + 4] & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(pixels[0], 0u);
  for (int y = 0; y < height; ++y) {
    EXPECT_EQ(pixels[y * 7 + 5], 0xABCDEFu) << y;  // beyond the width: untouched
    EXPECT_EQ(pixels[y * 7 + 6], 0xABCDEFu) << y;
  }
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, width);
  EXPECT_EQ(box.bottom, height);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(pixels[2 * 7 + 4] & 0xFFFFFF, 0x123456u);  // the pixels stay the caller's
}

TEST(SurfaceDC, KeepsItsPixelsAndTakesPensAndBrushes) {
  std::vector<std::uint32_t> pixels(4 * 4, 0xFFFFFF);
  HDC dc = CreateSurfaceDC(pixels.data(), 4, 4, 16);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP info = {};
  ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), (int)sizeof info);
  EXPECT_EQ(info.bmBitsPixel, 32);  // compatible bitmaps are colour
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_PEN)), nullptr);
  // A memory DC for double buffering, copied onto the surface.
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT r = {1, 1, 3, 3};
  FillRect(memory, &r, (HBRUSH)GetStockObject(GRAY_BRUSH));
  BitBlt(dc, 0, 0, 4, 4, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(pixels[5] & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(SurfaceDC, RefusesImpossibleBuffers) {
  std::uint32_t pixel = 0;
  struct {
    void* pixels;
    int width, height, stride;
  } cases[] = {{nullptr, 1, 1, 4}, {&pixel, 0, 1, 4},  {&pixel, 1, 0, 4},
               {&pixel, 2, 1, 7},  {&pixel, -1, 1, 4}, {&pixel, 1, -5, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(CreateSurfaceDC(c.pixels, c.width, c.height, c.stride), nullptr)
        << c.width << " x " << c.height << ", stride " << c.stride;
  HDC one = CreateSurfaceDC(&pixel, 1, 1, 4);
  EXPECT_NE(one, nullptr);
  DeleteDC(one);
}

TEST(SurfaceDC, ExtremeCoordinatesDrawOnlyWhatIsVisible) {
  const int big = 2147483647, small = -2147483647 - 1;
  std::vector<std::uint32_t> pixels(10 * 10, 0);
  HDC dc = CreateSurfaceDC(pixels.data(), 10, 10, 40);
  SetWindowOrgEx(dc, small, 0, nullptr);  // pushes every x towards +2^31
  RECT all = {small, 0, small + 5, 2};    // device 0..4
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  SetWindowOrgEx(dc, 0, 0, nullptr);
  MoveToEx(dc, small, 5, nullptr);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  LineTo(dc, big, 5);  // ten pixels inked, not four billion visited
  Rectangle(dc, small, 7, big, big);
  EXPECT_FALSE(Ellipse(dc, small, small, big, big));  // refused: its outline has no bound
  const POINT tall[] = {{0, small}, {5, big}, {9, 0}};
  EXPECT_EQ(CreatePolygonRgn(tall, 3, ALTERNATE), nullptr);
  HDC source = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(BitBlt(dc, 0, 0, small, 4, source, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, big, big, 5, 5, source, small, small, SRCCOPY));
  DeleteDC(source);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(pixels[0 * 10 + x], x < 5 ? 0xFFFFFFu : 0u) << x;
    EXPECT_EQ(pixels[5 * 10 + x], 0xFFFFFFu) << x;  // the line
    EXPECT_EQ(pixels[7 * 10 + x], 0xFFFFFFu) << x;  // the rectangle's top
    EXPECT_EQ(pixels[8 * 10 + x], 0xFFFFFFu) << x;  // its inside, white brush
  }
  DeleteDC(dc);
}

}  // namespace

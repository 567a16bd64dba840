// Painting in the headless window system: what needs painting, erasing
// with the class brush, device contexts over each window's pixels, and
// scrolling that moves them.
#include <gtest/gtest.h>

#include "platform/native/headless.h"
#include "platform/win32api.h"

namespace {

// The window procedure gets no argument from the tests, so they talk through these three: the
// colour goes in, the last update rectangle and the count come out. They outlive each test, so a
// test that changes the colour has to put it back.
COLORREF paintColour = RGB(255, 0, 0);
RECT lastPaint{0, 0, 0, 0};
int paints = 0;

LRESULT CALLBACK Painter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint takes the update area away from the window, and without it the window would go on
    // asking to be painted. The area is found afterwards only in rcPaint, hence the copy for the
    // tests.
    HDC dc = BeginPaint(hwnd, &paint);
    ++paints;
    lastPaint = paint.rcPaint;
    HBRUSH brush = CreateSolidBrush(paintColour);
    RECT all{0, 0, 10000, 10000};
    FillRect(dc, &all, brush);  // the update area clips it
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// More than one test calls this, so the class may be registered already; the result of
// RegisterClassA is not looked at. The window starts hidden, and callers show it before they
// expect a paint.
HWND MakePainter() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Painter;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = "Painter";
  RegisterClassA(&windowClass);
  // No frame: the client area is the window, 100 x 80.
  return CreateWindowExA(0, "Painter", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr,
                         nullptr);
}

// This reads what is on the window now and doesn't paint, so areas still waiting for an update
// keep their old colours.
COLORREF Pixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return colour;
}

TEST(Painting, UpdateWindowPaintsWhatWasInvalidated) {
  HWND hwnd = MakePainter();
  ShowWindow(hwnd, SW_SHOW);
  // The count is reset after ShowWindow, so it covers only what UpdateWindow causes.
  paints = 0;
  UpdateWindow(hwnd);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(Pixel(hwnd, 99, 79), RGB(255, 0, 0));
  UpdateWindow(hwnd);  // nothing left to paint
  EXPECT_EQ(paints, 1);

  paintColour = RGB(0, 0, 255);
  // The right and bottom sides are exclusive: (29, 39) is the last pixel repainted, and (30, 39)
  // keeps the red of the first paint.
  const RECT part{10, 20, 30, 40};
  InvalidateRect(hwnd, &part, FALSE);
  MSG message;
  // WM_PAINT is produced while a window has an update area, and PM_REMOVE doesn't clear that;
  // dispatching it to Painter does, so the later PeekMessageA finds nothing.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageA(&message);
  EXPECT_EQ(lastPaint.left, 10);
  EXPECT_EQ(lastPaint.bottom, 40);
  EXPECT_EQ(Pixel(hwnd, 10, 20), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(hwnd, 29, 39), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(hwnd, 30, 39), RGB(255, 0, 0));  // outside the update area
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  paintColour = RGB(255, 0, 0);
  DestroyWindow(hwnd);
}

TEST(Painting, DefaultPaintErasesWithTheClassBrush) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  // A system colour stands in for a brush as its index plus one, since index 0 would otherwise be
  // a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = "Plain";
  RegisterClassA(&windowClass);
  HWND hwnd = CreateWindowExA(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  // DefWindowProcA answers the paint message without drawing, so the colour can come only from the
  // erasing.
  UpdateWindow(hwnd);
  EXPECT_EQ(Pixel(hwnd, 25, 25), GetSysColor(COLOR_APPWORKSPACE));
  DestroyWindow(hwnd);
}

TEST(Painting, ScrollingMovesPixelsAndInvalidatesWhatItUncovers) {
  HWND hwnd = MakePainter();
  ShowWindow(hwnd, SW_SHOW);
  // The first paint empties the update area, so what is found there later comes from the scrolling
  // alone.
  UpdateWindow(hwnd);
  // A mark to follow.
  HDC dc = GetDC(hwnd);
  SetPixel(dc, 50, 50, RGB(0, 255, 0));
  ReleaseDC(hwnd, dc);

  RECT uncovered;
  // Moving up by 10 takes the mark from row 50 to 40 and uncovers rows 70 to 79 at full width.
  // SW_INVALIDATE adds that strip to the update area.
  EXPECT_EQ(ScrollWindowEx(hwnd, 0, -10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE),
            SIMPLEREGION);
  EXPECT_EQ(Pixel(hwnd, 50, 40), RGB(0, 255, 0));
  EXPECT_EQ(uncovered.top, 70);
  EXPECT_EQ(uncovered.bottom, 80);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(update.top, 70);
  EXPECT_EQ(update.bottom, 80);
  EXPECT_EQ(update.right, 100);

  // With no flags the pixels still move, here from column 50 to 55.
  ScrollWindowEx(hwnd, 5, 0, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Pixel(hwnd, 55, 40), RGB(0, 255, 0));
  DestroyWindow(hwnd);
}

}  // namespace

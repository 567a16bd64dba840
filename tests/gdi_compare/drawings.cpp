/*
 * Draws a fixed set of small pictures with plain GDI calls and reads them back as pixels, so that
 * two GDI implementations can be compared. Render makes a memory DC and a bitmap, paints the
 * background, runs one draw function, resets the origins and copies the pixels out. The table in
 * Drawings pairs draw functions with a size, depth and background. Coordinates are fitted to those
 * sizes, so a change to one needs a check of the other. Draw functions may leave origins and
 * colours changed, because each Render starts with a new DC.
 */
#include "drawings.h"

#include <cmath>

namespace gdicompare {
namespace {

HGDIOBJ Stock(int index) { return GetStockObject(index); }

// Pens and brushes made for one drawing, deleted with it.
struct Made {
  // Deleted at the end of the scope, and a pen or brush must not be deleted while a DC still has
  // it selected. That is why functions that select one of these put a stock object back as their
  // last step.
  std::vector<HGDIOBJ> objects;
  template <class H>
  H operator()(H handle) {
    objects.push_back(handle);
    return handle;
  }
  ~Made() {
    for (HGDIOBJ object : objects) DeleteObject(object);
  }
};

void FillStockBrushes(Canvas& c) {
  // Besides plain boxes, {30, 12, 22, 2} has both corners reversed, {2, 30, 12, 16} only top and
  // bottom, {5, 40, 5, 46} has no width, {50, 40, 40, 40} no height, and the last two cross the
  // left and right edges of the 64-pixel canvas.
  const RECT rects[] = {{2, 2, 20, 12}, {30, 12, 22, 2},  {2, 30, 12, 16}, {40, 2, 62, 20},
                        {5, 40, 5, 46}, {50, 40, 40, 40}, {-4, 44, 6, 60}, {58, 30, 70, 38}};
  const int brushes[] = {WHITE_BRUSH, BLACK_BRUSH, GRAY_BRUSH, LTGRAY_BRUSH, DKGRAY_BRUSH};
  int i = 0;
  for (const RECT& r : rects) FillRect(c.dc, &r, (HBRUSH)Stock(brushes[i++ % 5]));
  Made made;
  RECT solid = {20, 22, 36, 34};
  FillRect(c.dc, &solid, made(CreateSolidBrush(RGB(200, 30, 90))));
}

// Knot-mark sizes: each side 1 to 10 in a row, in four variants per row.
void Shapes(Canvas& c, BOOL(WINAPI* shape)(HDC, int, int, int, int), int variant) {
  Made made;
  switch (variant) {
    case 0:
      SelectObject(c.dc, Stock(WHITE_BRUSH));
      break;
    case 1:
      SelectObject(c.dc, Stock(NULL_BRUSH));
      break;
    case 2:
      SelectObject(c.dc, made(CreateSolidBrush(RGB(0, 128, 255))));
      break;
    case 3:
      SelectObject(c.dc, Stock(WHITE_BRUSH));
      SelectObject(c.dc, Stock(NULL_PEN));
      break;
  }
  if (variant != 3) SelectObject(c.dc, made(CreatePen(PS_SOLID, 1, RGB(255, 0, 0))));
  int x = 2;
  for (int s = 1; s <= 10; ++s) {
    shape(c.dc, x, 2, x + s, 2 + s);        // normal corners
    shape(c.dc, x + s, 14 + s, x, 14);      // reversed corners
    shape(c.dc, x, 26, x + s, 26 + s + 1);  // one taller
    shape(c.dc, x + s + 2, 40, x, 40 + s);  // wider, right and left swapped
    // The widest shape of a step ends at x + s + 2, so this leaves two free columns. The last
    // step, s = 10, starts at x = 83 and its box ends at 95, just inside the 96-pixel canvas.
    x += s + 4;
  }
  SelectObject(c.dc, Stock(BLACK_PEN));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
}

void Large(Canvas& c, BOOL(WINAPI* shape)(HDC, int, int, int, int)) {
  Made made;
  SelectObject(c.dc, made(CreatePen(PS_SOLID, 1, RGB(0, 0, 160))));
  SelectObject(c.dc, Stock(LTGRAY_BRUSH));
  shape(c.dc, 4, 4, 84, 44);
  shape(c.dc, 90, 4, 131, 45);
  shape(c.dc, 140, 60, 100, 50);
  shape(c.dc, 4, 50, 24, 130);
  SelectObject(c.dc, Stock(NULL_BRUSH));
  shape(c.dc, 30, 50, 96, 117);
  shape(c.dc, 100, 70, 155, 125);
  shape(c.dc, 40, 60, 86, 107);
  shape(c.dc, 150, 2, 158, 40);
  SelectObject(c.dc, Stock(BLACK_PEN));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
}

// Circles of every size up to 24, as direction points and round marks are:
// filled, outlined, and drawn with XOR twice over half of them.
void Circles(Canvas& c) {
  Made made;
  SelectObject(c.dc, made(CreatePen(PS_SOLID, 1, RGB(255, 0, 0))));
  int x = 1;
  for (int s = 1; s <= 24; ++s) {
    SelectObject(c.dc, Stock(WHITE_BRUSH));
    Ellipse(c.dc, x, 1, x + s, 1 + s);
    SelectObject(c.dc, Stock(NULL_BRUSH));
    Ellipse(c.dc, x + s, 27 + s, x, 27);
    SetROP2(c.dc, R2_XORPEN);
    Ellipse(c.dc, x, 53, x + s, 53 + s);
    // XOR with the same pen twice gives back what was there, so in this row odd sizes should leave
    // plain background and even sizes an outline. NULL_BRUSH is still selected, so the interior
    // stays out of it.
    if (s % 2) Ellipse(c.dc, x, 53, x + s, 53 + s);
    SetROP2(c.dc, R2_COPYPEN);
    x += s + 2;
  }
  SelectObject(c.dc, Stock(BLACK_PEN));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
}

// Ellipses in every box from 1 x 1 to 20 x 20, each w x h box in column w,
// row h, in one of four ways: pen and brush; both with XOR (which shows the
// brush under the pen and the pixels the pen meets twice); a dotted pen
// alone (which shows the order the pen runs round); the brush alone with
// the corners given right to left and bottom to top.
void EllipseSizes(Canvas& c, int variant) {
  Made made;
  SelectObject(c.dc, made(CreatePen(variant == 2 ? PS_DOT : PS_SOLID, 1, RGB(255, 0, 0))));
  SelectObject(c.dc, Stock(variant == 2 ? NULL_BRUSH : WHITE_BRUSH));
  if (variant == 3) SelectObject(c.dc, Stock(NULL_PEN));
  // Matters for the dotted pen: its dots are red and, in the default opaque mode, its gaps are
  // painted in this blue, so the outline shows where the pattern starts and which way it runs.
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetROP2(c.dc, variant == 1 ? R2_XORPEN : R2_COPYPEN);
  int y = 1;
  for (int h = 1; h <= 20; ++h) {
    int x = 1;
    for (int w = 1; w <= 20; ++w) {
      // Tall narrow boxes whose walk stops short of the top and bottom rows:
      // GDI leaves what it paints there to chance.
      const bool chance = (w == 3 && h >= 8) || (w == 4 && h >= 7) || (w == 6 && h >= 20);
      if (!chance && variant == 3)
        Ellipse(c.dc, x + w, y + h, x, y);
      else if (!chance)
        Ellipse(c.dc, x, y, x + w, y + h);
      // Skipped boxes advance x as well, so each width keeps its column. Column 20 starts at 1 +
      // 190 + 38 = 229 and its box ends at 249 of 252 pixels.
      x += w + 2;
    }
    y += h + 2;
  }
  SetROP2(c.dc, R2_COPYPEN);
  SetBkColor(c.dc, RGB(255, 255, 255));
  SelectObject(c.dc, Stock(BLACK_PEN));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
}

// Drawing::draw takes nothing but a Canvas, so each variant needs a function of its own to fix the
// number.
void EllipseSizesFilled(Canvas& c) { EllipseSizes(c, 0); }
void EllipseSizesXor(Canvas& c) { EllipseSizes(c, 1); }
void EllipseSizesDotted(Canvas& c) { EllipseSizes(c, 2); }
void EllipseSizesNoPen(Canvas& c) { EllipseSizes(c, 3); }

void RectangleFilled(Canvas& c) { Shapes(c, Rectangle, 0); }
void RectangleOutlined(Canvas& c) { Shapes(c, Rectangle, 1); }
void RectangleColoured(Canvas& c) { Shapes(c, Rectangle, 2); }
void RectangleNoPen(Canvas& c) { Shapes(c, Rectangle, 3); }
void RectangleLarge(Canvas& c) { Large(c, Rectangle); }
void EllipseFilled(Canvas& c) { Shapes(c, Ellipse, 0); }
void EllipseOutlined(Canvas& c) { Shapes(c, Ellipse, 1); }
void EllipseColoured(Canvas& c) { Shapes(c, Ellipse, 2); }
void EllipseLarge(Canvas& c) { Large(c, Ellipse); }

// Every short line from a cell's centre: all offsets -6..6 on both axes,
// which meets every tie of the line rule in every octant.
void LinesShort(Canvas& c) {
  Made made;
  SelectObject(c.dc, made(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))));
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      // Cells are 15 pixels wide with the centre at 7, so offsets of 6 reach from 1 to 13 and
      // neighbours do not touch; 13 cells make up the 195-pixel canvas. LineTo leaves out its end
      // pixel, so the cell for offset (0, 0) stays empty.
      const int cx = (dx + 6) * 15 + 7, cy = (dy + 6) * 15 + 7;
      MoveToEx(c.dc, cx, cy, nullptr);
      LineTo(c.dc, cx + dx, cy + dy);
    }
  SelectObject(c.dc, Stock(BLACK_PEN));
}

void LinesLong(Canvas& c) {
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < 40; ++i) {
    // Steps of 9 degrees, with 0.05 radians added to keep the lines off the exact axes and
    // diagonals. For i = 0 the end is (80 + 75, 80 + 4) = (155, 84).
    const double a = i * 2 * pi / 40 + 0.05;
    MoveToEx(c.dc, 80, 80, nullptr);
    LineTo(c.dc, 80 + (int)std::lround(75 * std::cos(a)), 80 + (int)std::lround(75 * std::sin(a)));
  }
  // A polyline: each LineTo continues from the last end.
  MoveToEx(c.dc, 5, 150, nullptr);
  const POINT path[] = {{40, 140}, {40, 158}, {70, 150}, {10, 152}, {5, 150}};
  for (const POINT& p : path) LineTo(c.dc, p.x, p.y);
  // Lines leaving the canvas.
  MoveToEx(c.dc, -30, 20, nullptr);
  LineTo(c.dc, 200, 60);
  MoveToEx(c.dc, 150, -10, nullptr);
  LineTo(c.dc, 100, 200);
}

// Arrow heads as the library builds them, at 32 angles, and other polygons.
void Polygons(Canvas& c) {
  const double pi = 3.14159265358979323846;
  // The cast cuts toward zero, so the half added or subtracted first rounds halves away from zero:
  // 2.5 gives 3 and -2.5 gives -3.
  const auto round = [](double v) { return (int)(v >= 0 ? v + 0.5 : v - 0.5); };
  for (int i = 0; i < 32; ++i) {
    const double t = i * 2 * pi / 32;
    // Four rows of eight heads, 24 pixels apart: i = 9 is centred on (36, 36). No corner lies more
    // than 6 from the centre, so the heads keep clear of each other.
    const int qx = 12 + (i % 8) * 24, qy = 12 + (i / 8) * 24;
    const double frame[3][2] = {{6, 0}, {-4, -4}, {-4, 4}};
    POINT points[3];
    for (int k = 0; k < 3; ++k) {
      const double x = frame[k][0], y = frame[k][1];
      // Turns the corner by t about the centre. For i = 8, a quarter turn, the tip (6, 0) goes to
      // (0, 6), which is below the centre because y grows downwards.
      points[k] = {qx + round(x * std::cos(t) - y * std::sin(t)),
                   qy + round(x * std::sin(t) + y * std::cos(t))};
    }
    HRGN region = CreatePolygonRgn(points, 3, ALTERNATE);
    FillRgn(c.dc, region, (HBRUSH)Stock(BLACK_BRUSH));
    DeleteObject(region);
  }
  const POINT star[] = {{40, 100}, {60, 160}, {10, 122}, {70, 122}, {20, 160}};
  const POINT square[] = {{90, 110}, {130, 100}, {140, 140}, {100, 150}};
  const POINT flat[] = {{150, 110}, {180, 110}, {165, 110}};
  const POINT thin[] = {{150, 120}, {190, 125}, {150, 121}};
  // Two outlines in one list. The link between (150, 130) and (160, 140) is walked out and back,
  // so it cancels, and the inner box, enclosed twice, stays empty under ALTERNATE.
  const POINT hole[] = {{150, 130}, {190, 130}, {190, 160}, {150, 160}, {150, 130},
                        {160, 140}, {180, 140}, {180, 150}, {160, 150}, {160, 140}};
  struct {
    const POINT* points;
    int count;
  } shapes[] = {{star, 5}, {square, 4}, {flat, 3}, {thin, 3}, {hole, 10}};
  for (const auto& s : shapes) {
    HRGN region = CreatePolygonRgn(s.points, s.count, ALTERNATE);
    FillRgn(c.dc, region, (HBRUSH)Stock(DKGRAY_BRUSH));
    DeleteObject(region);
  }
}

// Selects no pen, so the caller's choice applies: the black default of a new DC, or the white pen
// from CurvesOnLayer.
void Curves(Canvas& c) {
  const POINT curves[][4] = {
      {{5, 5}, {20, 5}, {40, 5}, {60, 5}},               // straight, horizontal
      {{5, 10}, {25, 30}, {40, 45}, {55, 60}},           // straight, diagonal
      {{70, 5}, {130, 5}, {70, 60}, {130, 60}},          // S
      {{140, 60}, {220, 0}, {140, 0}, {220, 60}},        // loop
      {{5, 70}, {60, 130}, {5, 130}, {60, 70}},          // cusp-like crossing
      {{70, 70}, {130, 130}, {70, 130}, {130, 70}},      // cusp
      {{150, 100}, {150, 100}, {150, 100}, {150, 100}},  // all points equal
      {{160, 80}, {160, 80}, {200, 130}, {200, 130}},    // controls on the ends
      {{5, 140}, {100, 200}, {200, 80}, {215, 150}},     // wide arc
      {{30, 150}, {31, 152}, {33, 151}, {34, 154}},      // tiny
  };
  for (const auto& bezier : curves) PolyBezier(c.dc, bezier, 4);
  // A chain of three segments in one call.
  const POINT chain[] = {{10, 200},  {40, 170},  {70, 230},  {100, 200}, {130, 170},
                         {160, 230}, {190, 200}, {200, 190}, {210, 215}, {215, 200}};
  // One start point plus three points per segment makes 10. Each segment begins where the last one
  // ended, and the controls on either side of (100, 200) and (190, 200) lie in line with it, so
  // the joins are smooth.
  PolyBezier(c.dc, chain, 10);
}

// Segments whose control points lie on their chord's own line but beyond
// an end: the curve runs out past that end and turns back.
void CurvesOvershooting(Canvas& c) {
  // In the first curve y is 85.5 at t = 0.25, already past the end at 90, before it turns back.
  const POINT curves[][4] = {
      {{3, 100}, {3, 60}, {3, 118}, {3, 90}},        // vertical, beyond both ends
      {{10, 20}, {10, 5}, {10, 30}, {10, 40}},       // vertical, beyond the start
      {{20, 10}, {60, 10}, {90, 10}, {40, 10}},      // horizontal, beyond the end
      {{20, 30}, {5, 30}, {100, 30}, {80, 30}},      // horizontal, beyond both ends
      {{30, 60}, {80, 110}, {10, 40}, {50, 80}},     // diagonal, beyond both ends
      {{60, 50}, {70, 50}, {110, 50}, {65, 50}},     // both controls past the end
      {{20, 110}, {20, 100}, {20, 105}, {20, 118}},  // both controls before the start
  };
  for (const auto& bezier : curves) PolyBezier(c.dc, bezier, 4);
}

void CurvesOnLayer(Canvas& c) {
  RECT all = {0, 0, c.width, c.height};
  // The comparison takes whatever differs from the table's background as ink, so this fill and the
  // background given for curves_layer must both be black, or the whole layer would count as ink.
  FillRect(c.dc, &all, (HBRUSH)Stock(BLACK_BRUSH));
  SelectObject(c.dc, Stock(WHITE_PEN));
  Curves(c);
  SelectObject(c.dc, Stock(BLACK_PEN));
}

// The marks of the library on a monochrome layer.
void Layer(Canvas& c) {
  RECT all = {0, 0, c.width, c.height};
  FillRect(c.dc, &all, (HBRUSH)Stock(BLACK_BRUSH));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
  SelectObject(c.dc, Stock(WHITE_PEN));
  for (int i = 0; i < 6; ++i) {
    const int x = 8 + i * 14;
    // A RECT excludes its right and bottom edges, so the mark is 7 x 7 with x in its middle
    // column. On odd i the black 5 x 5 box inside leaves a one-pixel frame.
    RECT knot = {x - 3, 5, x + 4, 12};
    FillRect(c.dc, &knot, (HBRUSH)Stock(WHITE_BRUSH));
    if (i % 2) {
      RECT inside = {x - 2, 6, x + 3, 11};
      FillRect(c.dc, &inside, (HBRUSH)Stock(BLACK_BRUSH));
    }
    Ellipse(c.dc, x - 3, 20, x + 3, 26);
    MoveToEx(c.dc, x, 8, nullptr);
    LineTo(c.dc, x + i * 3 - 5, 40);
  }
  SelectObject(c.dc, Stock(BLACK_PEN));
}

// 8 x 8 monochrome source: a checker of 2 x 2 cells with a frame.
HBITMAP MonoSource() {
  static const WORD rows[8] = {0xFF, 0x81, 0xB5, 0xA5, 0xB5, 0x81, 0x99, 0xFF};
  WORD bits[8];
  // CreateBitmap expects rows padded to 16 bits. The eight pixels sit in the low byte, which comes
  // first in memory on Windows.
  for (int i = 0; i < 8; ++i) bits[i] = rows[i];  // one byte used per 16-bit row
  return CreateBitmap(8, 8, 1, 1, bits);
}

void Blits(Canvas& c) {
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = MonoSource();
  HGDIOBJ old = SelectObject(source, bitmap);
  RECT band = {0, 20, c.width, 40};
  FillRect(c.dc, &band, (HBRUSH)Stock(c.monochrome ? BLACK_BRUSH : GRAY_BRUSH));
  // A monochrome source on a colour target takes the text colour for 0 bits and the background
  // colour for 1 bits, here red and green. On a monochrome target the bits go through as they are.
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 255, 0));
  BitBlt(c.dc, 2, 2, 8, 8, source, 0, 0, SRCCOPY);
  BitBlt(c.dc, 12, 2, 8, 8, source, 0, 0, SRCINVERT);
  BitBlt(c.dc, 2, 24, 8, 8, source, 0, 0, SRCCOPY);
  BitBlt(c.dc, 12, 24, 8, 8, source, 0, 0, SRCINVERT);
  BitBlt(c.dc, 22, 24, 6, 5, source, 2, 1, SRCINVERT);  // part of the source
  SetBkMode(c.dc, TRANSPARENT);                         // does not change what BitBlt does
  // With black as the text colour, SRCINVERT leaves the target alone under 0 bits; under 1 bits
  // white becomes RGB(0xED, 0xCB, 0xA9).
  SetTextColor(c.dc, RGB(0, 0, 0));
  SetBkColor(c.dc, RGB(0x12, 0x34, 0x56));
  BitBlt(c.dc, 32, 24, 8, 8, source, 0, 0, SRCINVERT);
  BitBlt(c.dc, 32, 2, 8, 8, source, 0, 0, SRCINVERT);
  BitBlt(c.dc, -3, 44, 8, 8, source, 0, 0, SRCCOPY);  // leaves the canvas
  BitBlt(c.dc, c.width - 5, 44, 8, 8, source, 0, 0, SRCINVERT);
  BitBlt(c.dc, 20, 44, 8, 8, source, 0, 0, SRCAND);
  BitBlt(c.dc, 30, 44, 8, 8, source, 0, 0, SRCPAINT);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(source, old);
  DeleteObject(bitmap);
  DeleteDC(source);
}

// Two monochrome layers combined as the graph combines them.
void BlitsMono(Canvas& c) {
  RECT all = {0, 0, c.width, c.height};
  FillRect(c.dc, &all, (HBRUSH)Stock(BLACK_BRUSH));
  RECT white = {4, 4, 20, 14};
  FillRect(c.dc, &white, (HBRUSH)Stock(WHITE_BRUSH));
  Blits(c);
}

void XorShapes(Canvas& c, int times, int style) {
  Made made;
  // The left half gets its own colour, so XOR is seen on two grounds: the white pen turns (30,
  // 120, 200) into (225, 135, 55) and grey 192 into 63.
  RECT band = {0, 0, c.width / 2, c.height};
  FillRect(c.dc, &band, made(CreateSolidBrush(RGB(30, 120, 200))));
  const int old = SetROP2(c.dc, R2_XORPEN);
  SelectObject(c.dc, Stock(NULL_BRUSH));
  SelectObject(c.dc, made(CreatePen(style, 1, RGB(255, 255, 255))));
  // A second identical pass flips the same pixels again, so with times = 2 only the two grounds
  // should remain. Anything left over means the passes touched different pixels.
  for (int k = 0; k < times; ++k) {
    Rectangle(c.dc, 5, 5, 60, 40);
    Rectangle(c.dc, 110, 50, 40, 20);
    Ellipse(c.dc, 5, 50, 70, 95);
    Ellipse(c.dc, 130, 100, 75, 55);
    Rectangle(c.dc, 80, 5, 84, 9);
    Ellipse(c.dc, 90, 5, 97, 12);
    MoveToEx(c.dc, 10, 98, nullptr);
    LineTo(c.dc, 120, 110);
    // Starts on (120, 110), the end pixel that the line before left out, so the joint is XORed
    // just once.
    LineTo(c.dc, 125, 60);
  }
  SetROP2(c.dc, old);
  SelectObject(c.dc, Stock(BLACK_PEN));
  SelectObject(c.dc, Stock(WHITE_BRUSH));
}

void XorSolidOnce(Canvas& c) { XorShapes(c, 1, PS_SOLID); }
void XorSolidTwice(Canvas& c) { XorShapes(c, 2, PS_SOLID); }
void XorDotOnce(Canvas& c) { XorShapes(c, 1, PS_DOT); }
void XorDotTwice(Canvas& c) { XorShapes(c, 2, PS_DOT); }

void DotLines(Canvas& c) {
  Made made;
  SelectObject(c.dc, made(CreatePen(PS_DOT, 1, RGB(0, 0, 0))));
  for (int i = 0; i < 12; ++i) {
    MoveToEx(c.dc, 2 + i, 2 + i * 6, nullptr);
    LineTo(c.dc, 60 + i * 3, 2 + i * 7);
  }
  MoveToEx(c.dc, 100, 5, nullptr);
  LineTo(c.dc, 100, 70);
  LineTo(c.dc, 80, 40);
  LineTo(c.dc, 70, 80);
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 5, 85, nullptr);
  LineTo(c.dc, 110, 85);
  SelectObject(c.dc, Stock(BLACK_PEN));
}

// Window and viewport origins move every drawing call alike.
void Origins(Canvas& c) {
  // A logical point lands at itself minus the window origin plus the viewport origin. Here (0, 0)
  // goes to (10, 5); once the viewport is at (7, 30) it goes to (17, 35); and with the window at
  // (5, 3), (30, 40) goes to (32, 67).
  SetWindowOrgEx(c.dc, -10, -5, nullptr);
  RECT r = {0, 0, 20, 10};
  FillRect(c.dc, &r, (HBRUSH)Stock(BLACK_BRUSH));
  Rectangle(c.dc, 25, 0, 40, 12);
  SetViewportOrgEx(c.dc, 7, 30, nullptr);
  Ellipse(c.dc, 0, 0, 20, 15);
  MoveToEx(c.dc, 25, 0, nullptr);
  LineTo(c.dc, 45, 12);
  SetWindowOrgEx(c.dc, 5, 3, nullptr);
  POINT tri[] = {{0, 40}, {20, 40}, {10, 55}};
  HRGN region = CreatePolygonRgn(tri, 3, ALTERNATE);
  FillRgn(c.dc, region, (HBRUSH)Stock(GRAY_BRUSH));
  DeleteObject(region);
  const POINT bezier[] = {{30, 40}, {40, 20}, {50, 70}, {60, 40}};
  PolyBezier(c.dc, bezier, 4);
}

// Answers of GetClipBox and PtVisible, written as pixels.
void Queries(Canvas& c) {
  std::vector<COLORREF> answers;
  // Gives twelve values a call: the region type, four sides and seven probes. Four calls make 48
  // pixels, three rows of the 16-pixel canvas.
  const auto ask = [&](HDC dc) {
    RECT box = {};
    answers.push_back((COLORREF)GetClipBox(dc, &box));
    answers.push_back((COLORREF)box.left);
    answers.push_back((COLORREF)box.top);
    answers.push_back((COLORREF)box.right);
    answers.push_back((COLORREF)box.bottom);
    const POINT probes[] = {{0, 0},       {-1, 0},       {c.width - 1, c.height - 1},
                            {c.width, 3}, {3, c.height}, {-20, -10},
                            {5, 5}};
    for (const POINT& p : probes) answers.push_back(PtVisible(dc, p.x, p.y) ? 1 : 0);
  };
  ask(c.dc);
  SetWindowOrgEx(c.dc, 20, 10, nullptr);
  ask(c.dc);
  SetViewportOrgEx(c.dc, -5, 7, nullptr);
  ask(c.dc);
  // SetPixel below takes logical coordinates too, so the origins must be back at zero before the
  // answers are written.
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  HDC empty = CreateCompatibleDC(nullptr);  // holds its 1 x 1 default bitmap
  ask(empty);
  DeleteDC(empty);
  // The mask keeps an answer within the 24 bits of a colour; a side of -1 would be written as
  // 0xFFFFFF.
  for (size_t i = 0; i < answers.size(); ++i)
    SetPixel(c.dc, (int)(i % c.width), (int)(i / c.width), answers[i] & 0xFFFFFF);
}

void Stretch(Canvas& c) {
  // DIB rows are padded to a multiple of 4 bytes: 20 pixels take 60 as they are, while 21 would
  // take 63 and need 64.
  const int w = 20, h = 15, stride = (w * 3 + 3) & ~3;
  std::vector<BYTE> pixels(stride * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = &pixels[y * stride + x * 3];
      p[0] = (BYTE)(x * 12);       // blue
      p[1] = (BYTE)(y * 16);       // green
      // x ^ y reaches 31 at (17, 14), and 31 * 9 = 279 keeps only its low byte, 23.
      p[2] = (BYTE)((x ^ y) * 9);  // red
    }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(c.dc, 2, 2, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(c.dc, 30, 2, 2 * w, 2 * h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS,
                SRCCOPY);
  StretchDIBits(c.dc, 2, 40, 35, 22, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(c.dc, 75, 40, 10, 7, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  // Part of the image: the source rectangle counts from the bottom row.
  StretchDIBits(c.dc, 50, 70, 8, 6, 3, 2, 8, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(c.dc, 60, 70, 5, 4, 3, 2, 8, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  // The target (2, 10) now lands at (-4, 70), so the four leftmost columns are cut off.
  SetViewportOrgEx(c.dc, -6, 60, nullptr);  // as the editor scrolls
  StretchDIBits(c.dc, 2, 10, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// The editor's zoom steps, 25 % to 400 %, of an image with odd sizes.
void StretchZoom(Canvas& c) {
  const int w = 24, h = 17, stride = (w * 3 + 3) & ~3;
  std::vector<BYTE> pixels(stride * h, 0);
  std::uint32_t seed = 12345;  // random bytes show which pixels were combined
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 3; ++x) {
      // Unsigned arithmetic wraps at 32 bits, so each build gets the same bytes from the fixed
      // seed. Another seed would make stored pictures useless for comparison.
      seed = seed * 1103515245u + 12345u;
      pixels[y * stride + x] = (BYTE)(seed >> 16);
    }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int percent[] = {25, 50, 75, 100, 200, 400};
  int x = 1;
  for (int zoom : percent) {
    const int dw = w * zoom / 100, dh = h * zoom / 100;
    // The 400 % image, 96 x 68, goes below the others, whose tallest ends at row 35. Those stand
    // side by side, the 200 % one starting at x = 69.
    const int at = zoom == 400 ? 1 : x, top = zoom == 400 ? 70 : 1;
    StretchDIBits(c.dc, at, top, dw, dh, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    x += dw + 2;
  }
}

}  // namespace

// Built on the first call and kept until the program ends, so references to entries stay valid.
// The curves flag loosens the test for a whole picture, which is why origins, with a single
// PolyBezier among its shapes, has it set too.
const std::vector<Drawing>& Drawings() {
  const COLORREF grey = RGB(192, 192, 192), white = RGB(255, 255, 255);
  static const std::vector<Drawing> drawings = {
      {"fill_stock_32", 64, 64, 32, RGB(90, 60, 30), FillStockBrushes, false},
      {"fill_stock_24", 64, 64, 24, RGB(90, 60, 30), FillStockBrushes, false},
      {"rectangle_filled", 96, 56, 32, grey, RectangleFilled, false},
      {"rectangle_outlined", 96, 56, 32, grey, RectangleOutlined, false},
      {"rectangle_coloured", 96, 56, 24, grey, RectangleColoured, false},
      {"rectangle_no_pen", 96, 56, 32, grey, RectangleNoPen, false},
      {"rectangle_large", 160, 136, 32, white, RectangleLarge, false},
      {"ellipse_circles", 350, 80, 32, grey, Circles, false},
      {"ellipse_filled", 96, 56, 32, grey, EllipseFilled, false},
      {"ellipse_outlined", 96, 56, 32, grey, EllipseOutlined, false},
      {"ellipse_coloured", 96, 56, 24, grey, EllipseColoured, false},
      {"ellipse_large", 160, 136, 32, white, EllipseLarge, false},
      {"ellipse_sizes_filled", 252, 252, 32, grey, EllipseSizesFilled, false},
      {"ellipse_sizes_xor", 252, 252, 32, grey, EllipseSizesXor, false},
      {"ellipse_sizes_dotted", 252, 252, 32, grey, EllipseSizesDotted, false},
      {"ellipse_sizes_no_pen", 252, 252, 32, grey, EllipseSizesNoPen, false},
      {"lines_short", 195, 195, 32, white, LinesShort, false},
      {"lines_long", 160, 162, 32, white, LinesLong, false},
      {"polygons", 200, 170, 32, white, Polygons, false},
      {"layer_marks", 96, 48, 1, white, Layer, false},
      {"curves", 220, 240, 32, white, Curves, true},
      {"curves_layer", 220, 240, 1, RGB(0, 0, 0), CurvesOnLayer, true},
      {"curves_overshooting", 120, 124, 32, white, CurvesOvershooting, true},
      {"blits_32", 48, 56, 32, white, Blits, false},
      {"blits_24", 48, 56, 24, white, Blits, false},
      {"blits_1", 48, 56, 1, white, BlitsMono, false},
      {"xor_solid_once", 140, 120, 32, grey, XorSolidOnce, false},
      {"xor_solid_twice", 140, 120, 32, grey, XorSolidTwice, false},
      {"xor_dot_once", 140, 120, 32, grey, XorDotOnce, false},
      {"xor_dot_twice", 140, 120, 32, grey, XorDotTwice, false},
      {"dot_lines", 120, 90, 32, white, DotLines, false},
      {"origins", 90, 100, 32, white, Origins, true},
      {"queries", 16, 8, 32, white, Queries, false},
      {"stretch", 90, 90, 32, white, Stretch, false},
      {"stretch_zoom", 200, 150, 24, white, StretchZoom, false},
  };
  return drawings;
}

std::vector<std::uint32_t> Render(const Drawing& drawing) {
  Canvas canvas;
  canvas.width = drawing.width;
  canvas.height = drawing.height;
  canvas.monochrome = drawing.bitsPerPixel == 1;
  canvas.dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  if (drawing.bitsPerPixel == 1) {
    // Created without initial bits, so its contents are undefined until the background fill below,
    // which must come before the drawing.
    bitmap = CreateBitmap(drawing.width, drawing.height, 1, 1, nullptr);
  } else {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = drawing.width;
    info.bmiHeader.biHeight = -drawing.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = (WORD)drawing.bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(canvas.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  }
  HGDIOBJ old = SelectObject(canvas.dc, bitmap);
  HBRUSH background = CreateSolidBrush(drawing.background);
  RECT all = {0, 0, drawing.width, drawing.height};
  FillRect(canvas.dc, &all, background);
  DeleteObject(background);
  drawing.draw(canvas);
  // Origins and Stretch return with shifted origins, and GetPixel takes logical coordinates.
  // Without this reset their pixels would be read from the wrong place or from outside the bitmap.
  SetWindowOrgEx(canvas.dc, 0, 0, nullptr);
  SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
  std::vector<std::uint32_t> pixels(drawing.width * drawing.height);
  // GetPixel answers in the same form at 1, 24 and 32 bits, so row padding and depth play no part
  // in the comparison.
  for (int y = 0; y < drawing.height; ++y)
    for (int x = 0; x < drawing.width; ++x)
      pixels[y * drawing.width + x] = GetPixel(canvas.dc, x, y);
  SelectObject(canvas.dc, old);
  DeleteObject(bitmap);
  DeleteDC(canvas.dc);
  return pixels;
}

}  // namespace gdicompare

// The GDI subset of builds without Windows: memory device contexts,
// monochrome and 24/32-bit bitmaps, stock objects, pens and brushes, the
// mix modes and raster operations, rectangles, ellipses, lines, Bezier
// curves, polygon regions, window and viewport origins, clipping and
// StretchDIBits. Every call draws what real GDI draws, pixel for pixel
// (the comparison program in tests/gdi_compare proves it), except that
// PolyBezier may put a pixel one step away from where GDI puts it, and that
// ellipses other than circles still differ from GDI's by a few pixels.
//
// Only integer offsets map logical to device units (there are no mapping
// modes): device = logical - window origin + viewport origin.
// Handles are checked: a handle that is not a live object of the expected
// kind makes a call fail as GDI does (FALSE, null, ERROR or CLR_INVALID).
// Like Windows, a process holds at most GdiHandleQuota objects and DCs at a
// time; creating one more fails.
#pragma once

#include "platform/native/windef.h"

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8

// Object types (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Pen styles. Dotted and dashed pens are cosmetic: always one pixel wide.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

// Mix modes of pens and brushes (SetROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Raster operations of BitBlt and StretchDIBits (any ternary code works).
#define SRCCOPY ((DWORD)0x00CC0020)
#define SRCPAINT ((DWORD)0x00EE0086)
#define SRCAND ((DWORD)0x008800C6)
#define SRCINVERT ((DWORD)0x00660046)
#define SRCERASE ((DWORD)0x00440328)
#define NOTSRCCOPY ((DWORD)0x00330008)
#define NOTSRCERASE ((DWORD)0x001100A6)
#define MERGECOPY ((DWORD)0x00C000CA)
#define MERGEPAINT ((DWORD)0x00BB0226)
#define PATCOPY ((DWORD)0x00F00021)
#define PATPAINT ((DWORD)0x00FB0A09)
#define PATINVERT ((DWORD)0x005A0049)
#define DSTINVERT ((DWORD)0x00550009)
#define BLACKNESS ((DWORD)0x00000042)
#define WHITENESS ((DWORD)0x00FF0062)

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Region kinds (GetClipBox, SelectClipRgn, IntersectClipRect).
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFF
#define DIB_RGB_COLORS 0
#define BI_RGB 0

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows run from top to bottom
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO;

// Most GDI objects and device contexts a process may hold at once.
constexpr int GdiHandleQuota = 10000;

// ---- Device contexts
// A memory DC starts with a 1 x 1 monochrome bitmap, BLACK_PEN, WHITE_BRUSH,
// R2_COPYPEN, OPAQUE, white background, black text colour and origins 0.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Not in Win32: a DC that draws straight into a 32-bit pixel buffer owned by
// the caller (window contents, a host's image). Each pixel is a 32-bit word
// 0x00RRGGBB (bytes blue, green, red, unused, as in a 32-bit DIB); rows start
// strideBytes apart (at least 4 * width), the first row at the top. The
// buffer must outlive the DC; DeleteDC leaves it alone. Otherwise the DC is a
// memory DC whose bitmap cannot be replaced: SelectObject of a bitmap fails.
// Null for a null buffer, a size below 1 or a stride below 4 * width.
HDC CreateSurfaceDC(void* pixels, int width, int height, int strideBytes);

// ---- Objects
HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // regions are not selected
BOOL DeleteObject(HGDIOBJ object);             // stock: ignored; selected: fails
DWORD GetObjectType(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);  // bitmaps: BITMAP
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// bitsPerPixel 1 (monochrome; bits: rows of 16-bit words, bit 7 first),
// 24 or 32 (blue, green, red[, unused] per pixel, rows padded to 16 bits);
// bits may be null, which leaves the pixels zero.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Monochrome when the DC holds a monochrome bitmap, else 32-bit.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 24 or 32 bits per pixel, BI_RGB; the pixels start at zero.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreateRectRgn(int left, int top, int right, int bottom);

// ---- Attributes
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);

// ---- Clipping. The clip area is one rectangle in device units.
int GetClipBox(HDC dc, LPRECT rect);  // logical units
BOOL PtVisible(HDC dc, int x, int y);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// A null region removes the clip rectangle; regions clip by their box,
// taken as device units.
int SelectClipRgn(HDC dc, HRGN region);

// ---- Drawing
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL LineTo(HDC dc, int x, int y);
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);  // 1 + 3n points
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// 24- and 32-bit DIBs, top-down or bottom-up, scaled by nearest pixel.
int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

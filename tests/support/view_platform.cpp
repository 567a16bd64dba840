// Over a DIB section of the system's GDI, or of the native one.
#include "platform/win32api.h"
#include "support/dib_section.h"
#include "support/view_common.h"

namespace kavtest {

// Holds the bitmap and the object it displaced in the device context, which the destructor needs
// to undo the selection.
struct View::Parts {
  HBITMAP bitmap;
  HGDIOBJ old;
};

HBITMAP ColourSection(HDC dc, int width, int height, std::uint32_t** pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

View::View(int width, int height, COLORREF paper) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  std::uint32_t* pixels = nullptr;
  // The pixel pointer is dropped after this, since Fill and At go through the device context.
  parts_ = new Parts{ColourSection(dc_, width, height, &pixels), nullptr};
  parts_->old = SelectObject(dc_, parts_->bitmap);
  Fill(0, 0, width, height, paper);
}

View::~View() {
  // GDI cannot delete a bitmap that is still selected, so the old object goes back first.
  SelectObject(dc_, parts_->old);
  DeleteObject(parts_->bitmap);
  DeleteDC(dc_);
  delete parts_;
}

void View::Fill(int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r = {left, top, right, bottom};
  // FillRect leaves out the right and bottom edges.
  FillRect(dc_, &r, brush);
  DeleteObject(brush);
}

COLORREF View::At(int x, int y) const { return GetPixel(dc_, x, y); }

}  // namespace kavtest

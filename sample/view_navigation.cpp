// The drawing view's zoom and scrolling: zoom steps, zooming about a point,
// fitting the page in the window, the mouse wheel, and the colour around
// the page.
#include <cmath>

#include "resources/ids.h"
#include "sample_document.h"
#include "sample_view.h"

namespace sample {

namespace {

// Finer than the six of the View menu, which are among them.
constexpr int kZoomSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400};

// A wheel's notch scrolls three lines, as Windows' default does.
constexpr int kWheelLines = 3;

}  // namespace

int SampleView::NextZoom(int zoom, int direction) {
  if (direction > 0) {
    for (int step : kZoomSteps)
      if (step > zoom) return step;
    return kMaxZoom;
  }
  for (auto i = std::size(kZoomSteps); i-- > 0;)
    if (kZoomSteps[i] < zoom) return kZoomSteps[i];
  return kMinZoom;
}

// The page point under the client point is found before the zoom and put
// back under it after; at the content's edges the scroll range may stop it
// short of that.
void SampleView::ZoomAbout(int zoom, POINT client) {
  const POINT scroll = GetScrollPosition();
  const kav::FPoint at = Member().graph.DeviceToPath(client.x + scroll.x, client.y + scroll.y);
  SetZoom(zoom);
  const RECT page = PageRect();
  ScrollTo(SB_HORZ, page.left + static_cast<int>(std::lround(at.x * zoom_ / 100.0)) - client.x);
  ScrollTo(SB_VERT, page.top + static_cast<int>(std::lround(at.y * zoom_ / 100.0)) - client.y);
  Invalidate(nullptr);
}

// The largest zoom at which the page with its margins fits the window
// without scroll bars.
int SampleView::FitZoom() const {
  RECT window{0, 0, 0, 0};
  GetWindowRect(hwnd_, &window);
  const int width = window.right - window.left - 2 * marginX_;
  const int height = window.bottom - window.top - 2 * marginY_;
  int zoom =
      std::min(width * 100 / SampleDocument::PageWidth, height * 100 / SampleDocument::PageHeight);
  // The rounding up of the page's size may need one percent less.
  while (zoom > kMinZoom && ((SampleDocument::PageWidth * zoom + 99) / 100 > width ||
                             (SampleDocument::PageHeight * zoom + 99) / 100 > height))
    --zoom;
  return std::max(kMinZoom, std::min(zoom, kMaxZoom));
}

// Ctrl zooms a step a notch about the pointer; Shift, or a sideways wheel,
// scrolls across.
void SampleView::OnWheel(WPARAM wParam, LPARAM lParam, bool sideways) {
  const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  const int keys = GET_KEYSTATE_WPARAM(wParam);
  if (delta == 0) return;
  if (keys & MK_CONTROL) {
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ToClient(at);
    const int zoom = NextZoom(zoom_, delta > 0 ? 1 : -1);
    if (zoom != zoom_) ZoomAbout(zoom, at);
    return;
  }
  const int pixels = delta * kWheelLines * kScrollLine / WHEEL_DELTA;
  const POINT scroll = GetScrollPosition();
  if (sideways)
    ScrollTo(SB_HORZ, scroll.x + pixels);  // a sideways wheel turns right for positive
  else if (keys & MK_SHIFT)
    ScrollTo(SB_HORZ, scroll.x - pixels);
  else
    ScrollTo(SB_VERT, scroll.y - pixels);
}

void SampleView::EraseSurroundings(HDC dc) {
  POINT origin{0, 0};
  SetViewportOrgEx(dc, 0, 0, &origin);
  const RECT client = ClientRect();
  HBRUSH brush = CreateSolidBrush(kSurroundings);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

}  // namespace sample

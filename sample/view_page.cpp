// The drawing view's page: where the page lies in the window at the zoom,
// the size to scroll over, and painting the page, the picture and the path.
#include "base/result.h"
#include "device_context.h"
#include "edit/redraw.h"
#include "sample_document.h"
#include "sample_view.h"

namespace sample {

namespace {

int Scaled(int units, int zoom) { return (units * zoom + 99) / 100; }

}  // namespace

RECT SampleView::PageRect(const RECT& page) const {
  const RECT client = ClientRect();
  const int width = Scaled(SampleDocument::PageWidth, zoom_);
  const int height = Scaled(SampleDocument::PageHeight, zoom_);
  const int clientWidth = client.right - client.left;
  const int clientHeight = client.bottom - client.top;
  const int left =
      client.left + (clientWidth < width + 2 * marginX_ ? marginX_ : (clientWidth - width) / 2);
  const int top =
      client.top + (clientHeight < height + 2 * marginY_ ? marginY_ : (clientHeight - height) / 2);
  return RECT{left + Scaled(page.left, zoom_), top + Scaled(page.top, zoom_),
              left + Scaled(page.right, zoom_), top + Scaled(page.bottom, zoom_)};
}

RECT SampleView::PageRect() const {
  return PageRect(RECT{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight});
}

SIZE SampleView::ContentSize() const {
  return SIZE{Scaled(SampleDocument::PageWidth, zoom_) + 2 * marginX_,
              Scaled(SampleDocument::PageHeight, zoom_) + 2 * marginY_};
}

void SampleView::OnSize(UINT type, int width, int height) {
  ForgetHover();  // the page may move
  View::OnSize(type, width, height);
  member_->graph.SetViewRect(kav::Rect(PageRect()));
}

// The graph draws on dc in the view's mode (nothing while another view
// edits), and the redraw takes the path, the graph and the tool.
void SampleView::PrepareRedraw(HDC dc, kav::Redraw& redraw) {
  kav::Graph& graph = member_->graph;
  graph.SetViewDC(dc);
  graph.SetDrawMode(active_ ? viewOptions_ : int(kav::DrawNothing));
  redraw.SetPath(&GetPath());
  redraw.SetGraph(&graph);
  redraw.SetTool(&member_->tools);
}

void SampleView::Paint() {
  PaintDC dc(hwnd_);
  const POINT scroll = GetScrollPosition();
  SetViewportOrgEx(dc.Handle(), -scroll.x, -scroll.y, nullptr);
  const RECT page = PageRect();
  Rectangle(dc.Handle(), page.left - 1, page.top - 1, page.right + 1, page.bottom + 1);
  const Image& image = DrawingDocument().GetImage();
  StretchDIBits(dc.Handle(), page.left, page.top, page.right - page.left, page.bottom - page.top, 0,
                0, image.GetWidth(), image.GetHeight(), image.GetPixels(), image.GetInfo(),
                DIB_RGB_COLORS, SRCCOPY);
  // A paint that cannot draw the path (no layer bitmaps) leaves the page
  // bare: a message box from inside WM_PAINT would only ask for more paints.
  kav::RunForCode([&] {
    kav::Redraw redraw;
    PrepareRedraw(dc.Handle(), redraw);
    redraw.End();
  });
  if (hoverShown_) DrawHover(dc.Handle(), hover_);
}

void SampleView::SetZoom(int zoom) {
  ForgetHover();
  zoom_ = zoom;
  member_->graph.SetViewRect(kav::Rect(PageRect()));
  const SIZE content = ContentSize();
  SetScrollSizes(content.cx, content.cy);
  Invalidate(nullptr);
  UpdateTitle();
}

}  // namespace sample

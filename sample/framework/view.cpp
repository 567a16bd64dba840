#include "framework/view.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "resources/ids.h"

namespace sample {

View::~View() {
  if (document_) document_->RemoveView();
}

void View::AttachDocument(Document* document) {
  document_ = document;
  number_ = document->AddView();
}

bool View::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return true;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
      return true;
    case WM_NCDESTROY:
      // The frame owns the view object and deletes it after its own window.
      hwnd_ = nullptr;
      return true;
    default:
      return false;
  }
}

void View::OnInitialUpdate() {}

void View::ShowIdleStatus() { ShowStatusText(0); }

bool View::QueryClose(bool) { return true; }

void View::UpdateCommand(UINT, Command&) {}

void View::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != ID_WINDOW_NEW) return;
  if (Frame* frame = CreateDocumentWindow(document_)) frame->Show(SW_SHOW);
}

void View::SetScrollSizes(int width, int height) {
  contentWidth_ = width;
  contentHeight_ = height;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  SetScroll(SB_HORZ, info, true);
  SetScroll(SB_VERT, info, true);
  OnSize(0, 0, 0);
}

// Each bar's page is the client extent, so its thumb is as long against
// the bar as the visible part against the content, and the range is the
// content (0 to content - 1): Windows then stops the position at
// content - extent, the end of the content at the window's edge.
void View::OnSize(UINT, int, int) {
  const int contents[2] = {contentWidth_, contentHeight_};
  const int bars[2] = {SB_HORZ, SB_VERT};
  for (int i = 0; i < 2; ++i) {
    // Read afresh: showing or hiding the other bar changes the client area.
    const RECT client = ClientRect();
    const int extents[2] = {client.right - client.left, client.bottom - client.top};
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScroll(bars[i], info);
    const int last = contents[i] - extents[i];
    if (info.nPos > last) info.nPos = last;
    if (info.nPos < 0) info.nPos = 0;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = last > 0 ? contents[i] - 1 : 0;
    info.nPage = last > 0 ? static_cast<UINT>(extents[i]) : 0;
    SetScroll(bars[i], info, true);
  }
}

void View::OnScroll(int bar, int request, int thumb) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScroll(bar, info);
  const int page = static_cast<int>(info.nPage);
  const int last = std::max(info.nMax - page + 1, 0);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= kScrollLine;
      break;
    case SB_LINEDOWN:
      position += kScrollLine;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = last;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumb;
      break;
    default:
      return;  // SB_ENDSCROLL and codes above it
  }
  ScrollTo(bar, position);
}

void View::ScrollTo(int bar, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScroll(bar, info);
  const int old = info.nPos;
  const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
  position = std::max(0, std::min(position, last));
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScroll(bar, info, true);
  // The contents move by what the bar really moved.
  GetScroll(bar, info);
  const int delta = old - info.nPos;
  if (delta) {
    if (bar == SB_HORZ)
      Scroll(delta, 0, SW_INVALIDATE | SW_ERASE);
    else
      Scroll(0, delta, SW_INVALIDATE | SW_ERASE);
  }
  Update();
}

POINT View::GetScrollPosition() const {
  const RECT client = ClientRect();
  POINT position{0, 0};
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  if (client.right - client.left < contentWidth_ && GetScroll(SB_HORZ, info))
    position.x = info.nPos;
  info.nPos = 0;
  if (client.bottom - client.top < contentHeight_ && GetScroll(SB_VERT, info))
    position.y = info.nPos;
  return position;
}

void View::ShowStatusText(UINT stringId) {
  if (frame_) sample::ShowStatusText(frame_->StatusBar(), stringId);
}

void View::ShowMessage(UINT stringId) { ShowErrorMessage(hwnd_, stringId); }

}  // namespace sample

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
  info.nPage = kScrollPage;
  SetScroll(SB_HORZ, info, true);
  SetScroll(SB_VERT, info, true);
  OnSize(0, 0, 0);
}

// The bars' ranges end a page beyond the last position, content − extent:
// Windows keeps a position a page short of the range's end, so a range of
// 0 to content − extent would never reach the end of the content. The page
// is set each time, as Windows cuts it down to the range of 0 to 0 that
// SetScrollSizes starts with.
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
    if (info.nPos + extents[i] > contents[i]) info.nPos = last;
    if (info.nPos < 0) info.nPos = 0;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = last > 0 ? last + kScrollPage - 1 : 0;
    info.nPage = kScrollPage;
    SetScroll(bars[i], info, true);
  }
}

void View::OnScroll(int bar, int request, int thumb) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScroll(bar, info);
  const int old = info.nPos;
  const int last = std::max(info.nMax - kScrollPage + 1, 0);
  int position = old;
  switch (request) {
    case SB_LINEUP:
      position = old - kScrollLine;
      break;
    case SB_LINEDOWN:
      position = old + kScrollLine;
      break;
    case SB_PAGEUP:
      position = old - kScrollPage;
      break;
    case SB_PAGEDOWN:
      position = old + kScrollPage;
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

// Scroll bars of the headless window system: each window's two, shown
// while there is something to scroll.
#include <algorithm>

#include "platform/native/window_state.h"

using namespace native::windows;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL) {
  if (!native::Alive(hwnd) || !info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  ScrollBar& scroll = hwnd->bars[bar];
  SCROLLINFO& state = scroll.info;
  if (info->fMask & SIF_RANGE) {
    state.nMin = info->nMin;
    state.nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) state.nPage = info->nPage;
  if (info->fMask & SIF_POS) state.nPos = info->nPos;
  // As on Windows: the page fits the range, the position keeps a page inside it.
  const long span = static_cast<long>(state.nMax) - state.nMin + 1;
  if (static_cast<long>(state.nPage) > span) state.nPage = static_cast<UINT>(span);
  const long lastPos = state.nMax - std::max(static_cast<long>(state.nPage) - 1, 0L);
  state.nPos = static_cast<int>(std::max<long>(state.nMin, std::min<long>(state.nPos, lastPos)));
  // The bar shows while there is something to scroll.
  const bool shown = (hwnd->style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) &&
                     state.nMax > state.nMin &&
                     static_cast<long>(state.nPage) <= state.nMax - state.nMin;
  if (shown != scroll.shown) {
    scroll.shown = shown;
    SendSize(hwnd);
  }
  return state.nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!native::Alive(hwnd) || !info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  const SCROLLINFO& state = hwnd->bars[bar].info;
  if (info->fMask & SIF_RANGE) {
    info->nMin = state.nMin;
    info->nMax = state.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state.nPage;
  if (info->fMask & SIF_POS) info->nPos = state.nPos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state.nPos;
  return TRUE;
}

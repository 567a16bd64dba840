// Messages the editor's windows send one another.
#pragma once

#include "platform/win32api.h"

namespace sample {

// wParam: the view that starts an edit; lParam: its document.
constexpr UINT UM_EDITBEGIN = WM_USER + 1;
// wParam: the view whose edit has ended; lParam: its document.
constexpr UINT UM_EDITEND = WM_USER + 2;
// wParam: a tool command, ID_TOOL_PEN to ID_TOOL_SELECT_POINTS.
constexpr UINT UM_SELECTTOOL = WM_USER + 3;
// Posted to every frame when the queue runs empty.
constexpr UINT UM_UPDATETOOLBAR = WM_USER + 4;
// wParam: the document; lParam: the RECT to repaint, in document units.
constexpr UINT UM_INVALIDATE = WM_USER + 5;

// Control ids of a frame's toolbar and status bar.
constexpr int kToolbarId = 0xE800;
constexpr int kStatusBarId = 0xE801;

}  // namespace sample

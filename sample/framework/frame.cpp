#include "framework/frame.h"

#include "framework/application.h"
#include "framework/document.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/view.h"
#include "resources/ids.h"

namespace sample {

namespace {

struct ToolbarEntry {
  int command;  // 0: a separator
  int bitmap;
  BYTE state;
  BYTE style;
};

// The tools first, where the hand goes most; the painting commands, which
// cannot be taken back but by clearing the picture, last.
const ToolbarEntry kToolbar[] = {
    {ID_TOOL_MOVE, IDB_TOOL_MOVE, 0, TBSTYLE_CHECKGROUP},
    {ID_TOOL_PEN, IDB_TOOL_PEN, TBSTATE_CHECKED, TBSTYLE_GROUP},
    {ID_TOOL_ADD_POINT, IDB_TOOL_ADD_POINT, 0, TBSTYLE_GROUP},
    {ID_TOOL_DELETE_POINT, IDB_TOOL_DELETE_POINT, 0, TBSTYLE_GROUP},
    {ID_TOOL_CONVERT, IDB_TOOL_CONVERT, 0, TBSTYLE_GROUP},
    {ID_TOOL_CUT, IDB_TOOL_CUT, 0, TBSTYLE_GROUP},
    {ID_TOOL_RECTANGLE, IDB_TOOL_RECTANGLE, 0, TBSTYLE_GROUP},
    {ID_TOOL_ELLIPSE, IDB_TOOL_ELLIPSE, 0, TBSTYLE_GROUP},
    {ID_TOOL_SELECT_POINTS, IDB_TOOL_SELECT_POINTS, 0, TBSTYLE_GROUP},
    {0, 0, 0, TBSTYLE_SEP},
    {ID_PATH_GROUP, IDB_PATH_GROUP, 0, TBSTYLE_BUTTON},
    {ID_PATH_UNGROUP, IDB_PATH_UNGROUP, 0, TBSTYLE_BUTTON},
    {0, 0, 0, TBSTYLE_SEP},
    {ID_DRAW_LINES, IDB_DRAW_LINES, 0, TBSTYLE_BUTTON},
    {ID_DRAW_FILL, IDB_DRAW_FILL, 0, TBSTYLE_BUTTON},
};

// A new frame steps this far down and right from the last one, so that it
// does not hide it.
constexpr int kCascade = 24;

// The tip of a toolbar button: the part of its string after the line feed.
void TooltipText(UINT id, WCHAR* text, int size) {
  WCHAR whole[256] = {0};
  LoadText(id, whole, 255);
  const WCHAR* tip = whole;
  for (const WCHAR* c = whole; *c; ++c)
    if (*c == '\n') tip = c + 1;
  int n = 0;
  for (; tip[n] && n < size - 1; ++n) text[n] = tip[n];
  text[n] = 0;
}

int Height(HWND hwnd) {
  RECT rect{0, 0, 0, 0};
  // Its own visibility: the frame itself may not be shown yet.
  if (!hwnd || !(GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE)) return 0;
  GetWindowRect(hwnd, &rect);
  return rect.bottom - rect.top;
}

}  // namespace

Frame::~Frame() { delete view_; }

bool Frame::CreateFrameWindow() {
  // The menu in the interface language; the class's own is the Japanese one.
  if (!CreateWindowObject(WS_OVERLAPPEDWINDOW, view_->GetDocument()->Title(), nullptr,
                          LoadMainMenu()))
    return false;
  if (!view_->CreateWindowObject(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, "", hwnd_))
    return false;
  view_->OnInitialUpdate();
  Cascade();
  InitCommonControls();
  const WCHAR empty[1] = {0};
  statusBar_ = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, empty, hwnd_, kStatusBarId);
  if (!CreateToolbar()) return false;
  // The buttons show the view's tool from the start, not only from the
  // first idle moment.
  UpdateToolbar();
  LayOut();
  return statusBar_ != nullptr;
}

void Frame::Cascade() {
  Frame* last = nullptr;
  for (Frame* frame : Frames().Snapshot())
    if (frame != this && frame->Handle()) last = frame;
  if (!last) return;
  RECT previous{0, 0, 0, 0}, own{0, 0, 0, 0};
  GetWindowRect(last->Handle(), &previous);
  GetWindowRect(hwnd_, &own);
  int x = previous.left + kCascade, y = previous.top + kCascade;
  // A cascade that would leave the screen starts again at its corner.
  if (x + (own.right - own.left) > GetSystemMetrics(SM_CXSCREEN) ||
      y + (own.bottom - own.top) > GetSystemMetrics(SM_CYSCREEN))
    x = y = 0;
  SetPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Frame::CreateToolbar() {
  // Made visible: a toolbar without WS_VISIBLE would never be seen. Its
  // tips are the second parts of the buttons' strings (WM_NOTIFY).
  toolbar_ = CreateWindowExA(
      0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0, 0,
      hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarId)), Instance(), nullptr);
  if (!toolbar_) return false;
  SendMessageA(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  for (const ToolbarEntry& entry : kToolbar) {
    TBBUTTON button{};
    button.idCommand = entry.command;
    button.fsStyle = entry.style;
    if (entry.command) {
      TBADDBITMAP bitmap{Instance(), static_cast<UINT_PTR>(entry.bitmap)};
      button.iBitmap = static_cast<int>(
          SendMessageA(toolbar_, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap)));
      button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | entry.state);
    }
    SendMessageA(toolbar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button));
  }
  return true;
}

void Frame::LayOut() {
  const RECT client = ClientRect();
  SendMessageA(hwnd_, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(client.right - client.left, client.bottom - client.top));
}

bool Frame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      if (statusBar_) SendMessageA(statusBar_, WM_SIZE, wParam, lParam);
      if (toolbar_) SendMessageA(toolbar_, WM_SIZE, wParam, lParam);
      const int top = Height(toolbar_);
      const int bottom = Height(statusBar_);
      const RECT client = ClientRect();
      int height = client.bottom - client.top - top - bottom;
      if (height < 0) height = 0;
      if (view_ && view_->Handle())
        view_->SetPos(nullptr, 0, top, client.right - client.left, height, SWP_NOZORDER);
      return true;
    }
    case WM_NCDESTROY:
      ForgetStatusBar(statusBar_);
      Frames().Remove(this);
      if (Frames().Empty()) PostQuitMessage(0);
      hwnd_ = nullptr;
      delete this;
      return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // The wheel goes to the window with the focus, which is the frame.
      if (view_ && view_->Handle()) view_->Send(message, wParam, lParam);
      return true;
    case WM_CLOSE:
      if (!view_ || view_->QueryClose(false)) Destroy();
      return true;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_FILE_NEW:
          if (Frame* frame = CreateDocumentWindow(nullptr)) frame->Show(SW_SHOW);
          break;
        case ID_FILE_CLOSE:
          if (!view_ || view_->QueryClose(false)) Destroy();
          break;
        case ID_APP_EXIT:
          if (QueryExit()) ExitApplication();
          break;
        default:
          if (view_ && view_->Handle()) view_->Send(WM_COMMAND, wParam, lParam);
      }
      return true;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) return false;  // the window menu
      UpdateMenu(reinterpret_cast<HMENU>(wParam));
      return true;
    case WM_MENUSELECT: {
      const UINT flags = HIWORD(wParam);
      // A closed menu leaves the view's own hint, not the last item's.
      if (flags == 0xFFFF && !lParam) {
        if (view_) view_->ShowIdleStatus();
        return true;
      }
      if (flags & MF_POPUP) return false;
      ShowStatusText(statusBar_, LOWORD(wParam));
      return true;
    }
    default:
      if (message == UM_UPDATETOOLBAR) {
        UpdateToolbar();
        return true;
      }
      return Window::WindowProc(message, wParam, lParam);
  }
}

// The toolbar passes its tooltip's question on (from the tooltip window,
// with the button's command as idFrom), in the form its parent's window
// procedure answers WM_NOTIFYFORMAT with: narrow under Windows and Wine,
// wide here.
bool Frame::OnNotify(const NMHDR* header) {
  if (!header) return false;
  const UINT id = static_cast<UINT>(header->idFrom);
  if (header->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(header));
    TooltipText(id, info->szText, 80);
    info->lpszText = info->szText;
    return true;
  }
  if (header->code == TTN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(header));
    WCHAR text[80];
    TooltipText(id, text, 80);
    if (!WideCharToMultiByte(CP_ACP, 0, text, -1, info->szText, 80, nullptr, nullptr))
      info->szText[0] = 0;
    info->lpszText = info->szText;
    return true;
  }
  return false;
}

void Frame::UpdateCommand(UINT id, Command& command) {
  if (view_) view_->UpdateCommand(id, command);
}

void Frame::UpdateMenu(HMENU popup) {
  const int count = GetMenuItemCount(popup);
  for (int position = 0; position < count; ++position) {
    Command command = Command::ForMenuItem(popup, static_cast<UINT>(position));
    // A popup's id reads as -1 and a separator's as 0: the view knows neither.
    UpdateCommand(GetMenuItemID(popup, position), command);
  }
}

void Frame::UpdateToolbar() {
  HWND toolbar = GetWindow(hwnd_, GW_CHILD);
  while (toolbar && GetDlgCtrlID(toolbar) != kToolbarId) toolbar = GetWindow(toolbar, GW_HWNDNEXT);
  if (!toolbar) return;
  const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
    Command command = Command::ForToolbarButton(toolbar, static_cast<UINT>(button.idCommand));
    UpdateCommand(static_cast<UINT>(button.idCommand), command);
  }
}

}  // namespace sample

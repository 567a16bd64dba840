// Windows, window classes and the message queue of the headless window
// system: everything is on one thread, sent messages are plain calls, and
// posted input waits in one queue until the program's loop takes it.
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "platform/native/gdi.h"
#include "platform/native/headless.h"
#include "platform/native/input.h"
#include "platform/native/user_internal.h"

namespace {

// Sizes of the window frame parts, fixed as no theme or display decides them.
constexpr int kFrame = 4;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 17;
constexpr int kDrag = 4;
constexpr RECT kDefaultPlace{40, 40, 840, 640};

std::vector<std::unique_ptr<WindowClass>> classes;
std::set<HWND> alive;
std::vector<HWND> topLevel;  // top of the order first
// Input changes the key state when the program takes it from the queue, so
// GetKeyState tells the state as of the message being handled.
struct Queued {
  MSG message;
  int key = 0;  // the virtual key whose state the message changes, or 0
  bool down = false;
};
std::deque<Queued> queue;
bool quitPending = false;
int quitCode = 0;
HWND focus = nullptr;
HWND capture = nullptr;
HCURSOR cursor = nullptr;
POINT cursorPos{0, 0};
POINT messagePos{0, 0};
DWORD messageTime = 0;
DWORD ticks = 0;
std::function<bool()> inputSource;

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const WindowClass* FindClass(const char* name) {
  for (const auto& c : classes)
    if (SameName(c->name, name)) return c.get();
  return nullptr;
}

bool IsChild(HWND hwnd) { return (hwnd->style & WS_CHILD) && hwnd->parent; }

// The frame parts around the client area: left, top, right, bottom.
RECT NonClient(HWND hwnd) {
  RECT edges{0, 0, 0, 0};
  if (hwnd->style & WS_THICKFRAME) edges = {kFrame, kFrame, kFrame, kFrame};
  if ((hwnd->style & WS_CAPTION) == WS_CAPTION) edges.top += kCaption;
  if (!IsChild(hwnd) && hwnd->menu) edges.top += kMenuBar;
  if (hwnd->bars[SB_VERT].shown) edges.right += kScrollBar;
  if (hwnd->bars[SB_HORZ].shown) edges.bottom += kScrollBar;
  return edges;
}

std::vector<HWND>& Siblings(HWND hwnd) { return IsChild(hwnd) ? hwnd->parent->children : topLevel; }

void Forget(std::vector<HWND>& list, HWND hwnd) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

void SendSize(HWND hwnd) {
  const RECT client = native::ClientArea(hwnd);
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

bool Matches(const MSG& message, HWND hwnd, UINT first, UINT last) {
  if (hwnd && message.hwnd != hwnd) return false;
  if (first == 0 && last == 0) return true;
  return message.message >= first && message.message <= last;
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

HWND PaintPending(HWND window, HWND filter) {
  if (!window->destroying && (window->style & WS_VISIBLE) && (!filter || filter == window) &&
      window->update.right > window->update.left && window->update.bottom > window->update.top)
    return window;
  for (HWND child : window->children)
    if (HWND found = PaintPending(child, filter)) return found;
  return nullptr;
}

HWND AnyPaintPending(HWND filter) {
  for (HWND window : topLevel)
    if (HWND found = PaintPending(window, filter)) return found;
  return nullptr;
}

void DestroyTree(HWND hwnd) {
  hwnd->destroying = true;
  native::ClipboardOwnerDestroyed(hwnd);
  if (capture == hwnd) ReleaseCapture();
  if (focus == hwnd) focus = nullptr;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children)
    if (native::Alive(child)) DestroyTree(child);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  Forget(Siblings(hwnd), hwnd);
  if (hwnd->destroyControl) hwnd->destroyControl(hwnd->control);
  if (!IsChild(hwnd) && hwnd->menu) DestroyMenu(hwnd->menu);
  native::ReleaseSurface(hwnd);
  alive.erase(hwnd);
  delete hwnd;
}

void SetButtonState(int virtualKey, bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[virtualKey] =
      static_cast<BYTE>(down ? (keys[virtualKey] | 0x80) ^ 0x01 : keys[virtualKey] & 0x7F);
  SetKeyboardState(keys);
}

void Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int key = 0,
             bool down = false) {
  queue.push_back(Queued{MSG{hwnd, message, wParam, lParam, ++ticks, cursorPos}, key, down});
}

// Takes an entry out of the queue, as the program reads it.
MSG Take(std::deque<Queued>::iterator it) {
  const Queued entry = *it;
  queue.erase(it);
  if (entry.key) SetButtonState(entry.key, entry.down);
  messagePos = entry.message.pt;
  messageTime = entry.message.time;
  return entry.message;
}

}  // namespace

namespace native {

bool Alive(HWND hwnd) { return hwnd && alive.count(hwnd) && !hwnd->destroying; }

RECT ClientArea(HWND hwnd) {
  const RECT edges = NonClient(hwnd);
  const int width = hwnd->rect.right - hwnd->rect.left - edges.left - edges.right;
  const int height = hwnd->rect.bottom - hwnd->rect.top - edges.top - edges.bottom;
  return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

POINT ClientOrigin(HWND hwnd) {
  const RECT edges = NonClient(hwnd);
  POINT origin{hwnd->rect.left + edges.left, hwnd->rect.top + edges.top};
  if (IsChild(hwnd)) {
    const POINT parent = ClientOrigin(hwnd->parent);
    origin.x += parent.x;
    origin.y += parent.y;
  }
  return origin;
}

void RegisterSystemClass(const char* name, WNDPROC proc) {
  if (FindClass(name)) return;
  auto c = std::make_unique<WindowClass>();
  c->name = name;
  c->info = WNDCLASSA{};
  c->info.lpfnWndProc = proc;
  c->info.lpszClassName = nullptr;
  classes.push_back(std::move(c));
}

}  // namespace native

ATOM RegisterClassA(const WNDCLASSA* info) {
  if (!info || !info->lpszClassName || !info->lpfnWndProc || FindClass(info->lpszClassName))
    return 0;
  auto c = std::make_unique<WindowClass>();
  c->name = info->lpszClassName;
  c->info = *info;
  if (info->lpszMenuName && !IS_INTRESOURCE(info->lpszMenuName)) {
    c->menuName = info->lpszMenuName;
    c->info.lpszMenuName = c->menuName.c_str();
  }
  c->info.lpszClassName = c->name.c_str();
  classes.push_back(std::move(c));
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (!SameName((*it)->name, name)) continue;
    for (HWND hwnd : alive)
      if (hwnd->windowClass == it->get()) return FALSE;
    classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID parameter) {
  const WindowClass* windowClass = className ? FindClass(className) : nullptr;
  if (!windowClass) return nullptr;
  if ((style & WS_CHILD) && !native::Alive(parent)) return nullptr;
  auto* hwnd = new HWND__;
  hwnd->windowClass = windowClass;
  hwnd->proc = windowClass->info.lpfnWndProc;
  hwnd->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  hwnd->parent = native::Alive(parent) ? parent : nullptr;
  if (style & WS_CHILD) {
    hwnd->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    hwnd->menu = menuOrId;
    if (!hwnd->menu && windowClass->info.lpszMenuName)
      hwnd->menu = LoadMenuA(windowClass->info.hInstance, windowClass->info.lpszMenuName);
    if (x == CW_USEDEFAULT) {
      x = kDefaultPlace.left;
      y = kDefaultPlace.top;
    }
    if (width == CW_USEDEFAULT) {
      width = kDefaultPlace.right - kDefaultPlace.left;
      height = kDefaultPlace.bottom - kDefaultPlace.top;
    }
  }
  hwnd->rect = RECT{x, y, x + width, y + height};
  alive.insert(hwnd);
  Siblings(hwnd).insert(Siblings(hwnd).begin(), hwnd);

  CREATESTRUCTA create{
      parameter, instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
      text,      className, exStyle};
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
      SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!native::Alive(hwnd)) return nullptr;
  SendSize(hwnd);
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!native::Alive(hwnd)) return FALSE;
  DestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return native::Alive(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  for (; native::Alive(hwnd); hwnd = IsChild(hwnd) ? hwnd->parent : nullptr) {
    if (!(hwnd->style & WS_VISIBLE)) return FALSE;
    if (!IsChild(hwnd)) return TRUE;
  }
  return FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  if (!native::Alive(hwnd)) return FALSE;
  const bool was = (hwnd->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != was) {
    SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    if (show) {
      hwnd->style |= WS_VISIBLE;
      InvalidateRect(hwnd, nullptr, TRUE);
    } else {
      hwnd->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    if (show && !IsChild(hwnd)) SetFocus(hwnd);
  }
  return was ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!native::Alive(hwnd)) return FALSE;
  if (HWND pending = PaintPending(hwnd, nullptr)) SendMessageA(pending, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!native::Alive(hwnd) || !rect) return FALSE;
  *rect = native::ClientArea(hwnd);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!native::Alive(hwnd) || !rect) return FALSE;
  *rect = hwnd->rect;
  if (IsChild(hwnd)) {
    const POINT origin = native::ClientOrigin(hwnd->parent);
    rect->left += origin.x;
    rect->right += origin.x;
    rect->top += origin.y;
    rect->bottom += origin.y;
  }
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  if (!native::Alive(hwnd)) return FALSE;
  RECT place = hwnd->rect;
  if (!(flags & SWP_NOMOVE)) {
    place.right += x - place.left;
    place.bottom += y - place.top;
    place.left = x;
    place.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    place.right = place.left + std::max(cx, 0);
    place.bottom = place.top + std::max(cy, 0);
  }
  const bool moved = place.left != hwnd->rect.left || place.top != hwnd->rect.top;
  const bool sized = place.right - place.left != hwnd->rect.right - hwnd->rect.left ||
                     place.bottom - place.top != hwnd->rect.bottom - hwnd->rect.top;
  hwnd->rect = place;
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if (sized) {
    if (hwnd->windowClass->info.style & (CS_HREDRAW | CS_VREDRAW))
      InvalidateRect(hwnd, nullptr, TRUE);
    SendSize(hwnd);
  }
  if (moved) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(place.left, place.top));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  if (!native::Alive(hwnd)) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_USERDATA:
      old = hwnd->userData;
      hwnd->userData = value;
      break;
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(hwnd->proc);
      if (value) hwnd->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      old = hwnd->id;
      hwnd->id = static_cast<int>(value);
      break;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(hwnd->style);
      hwnd->style = static_cast<DWORD>(value);
      break;
  }
  return old;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  if (!hwnd || !alive.count(hwnd)) return 0;
  switch (index) {
    case GWLP_USERDATA:
      return hwnd->userData;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(hwnd->proc);
    case GWLP_ID:
      return hwnd->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(hwnd->style);
  }
  return 0;
}

HWND GetParent(HWND hwnd) { return native::Alive(hwnd) && IsChild(hwnd) ? hwnd->parent : nullptr; }

HWND GetWindow(HWND hwnd, UINT relation) {
  if (!native::Alive(hwnd)) return nullptr;
  if (relation == GW_CHILD) return hwnd->children.empty() ? nullptr : hwnd->children.front();
  const std::vector<HWND>& siblings = Siblings(hwnd);
  if (relation == GW_HWNDFIRST) return siblings.front();
  if (relation == GW_HWNDNEXT) {
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    return it == siblings.end() || it + 1 == siblings.end() ? nullptr : *(it + 1);
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return native::Alive(hwnd) && IsChild(hwnd) ? hwnd->id : 0; }

HWND GetDlgItem(HWND parent, int id) {
  if (!native::Alive(parent)) return nullptr;
  for (HWND child : parent->children)
    if (child->id == id) return child;
  return nullptr;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  return native::Alive(hwnd) &&
         SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowTextA(HWND hwnd, LPSTR text, int size) {
  if (!native::Alive(hwnd) || !text || size <= 0) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
  return native::Alive(hwnd) ? static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

HMENU GetMenu(HWND hwnd) { return native::Alive(hwnd) && !IsChild(hwnd) ? hwnd->menu : nullptr; }

HWND SetFocus(HWND hwnd) {
  if (hwnd && !native::Alive(hwnd)) return nullptr;
  HWND old = focus;
  if (old == hwnd) return old;
  if (native::Alive(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  focus = hwnd;
  if (hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return native::Alive(focus) ? focus : nullptr; }

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!native::Alive(hwnd) || !point) return FALSE;
  const POINT origin = native::ClientOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!native::Alive(hwnd) || !point) return FALSE;
  const POINT origin = native::ClientOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return 1280;
    case SM_CYSCREEN:
      return 1024;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return kScrollBar;
    case SM_CYCAPTION:
      return kCaption;
    case SM_CYMENU:
      return kMenuBar;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return kFrame;
    case SM_CXDRAG:
    case SM_CYDRAG:
      return kDrag;
  }
  return 0;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd || !alive.count(hwnd)) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create && create->lpszName) hwnd->text = create->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      hwnd->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const std::size_t size = wParam;
      if (!buffer || size == 0) return 0;
      std::size_t n = std::min(hwnd->text.size(), size - 1);
      while (n > 0 && n < hwnd->text.size() &&
             (static_cast<unsigned char>(hwnd->text[n]) & 0xC0) == 0x80)
        --n;
      std::memcpy(buffer, hwnd->text.data(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(hwnd->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = hwnd->windowClass->info.hbrBackground;
      if (!brush || !wParam) return 0;
      const RECT client = native::ClientArea(hwnd);
      // A system colour number + 1 stands for that colour's brush.
      const auto number = reinterpret_cast<std::uintptr_t>(brush);
      HBRUSH own =
          number <= 31 ? CreateSolidBrush(GetSysColor(static_cast<int>(number) - 1)) : nullptr;
      POINT origin;
      SetViewportOrgEx(reinterpret_cast<HDC>(wParam), 0, 0, &origin);
      FillRect(reinterpret_cast<HDC>(wParam), &client, own ? own : brush);
      SetViewportOrgEx(reinterpret_cast<HDC>(wParam), origin.x, origin.y, nullptr);
      if (own) DeleteObject(own);
      return 1;
    }
    case WM_SETCURSOR:
      if (IsChild(hwnd) && SendMessageA(hwnd->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT && hwnd->windowClass->info.hCursor) {
        SetCursor(hwnd->windowClass->info.hCursor);
        return TRUE;
      }
      return FALSE;
  }
  return 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window being destroyed still hears its WM_DESTROY and WM_NCDESTROY.
  if (!hwnd || !alive.count(hwnd) || !hwnd->proc) return 0;
  return hwnd->proc(hwnd, message, wParam, lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every window procedure here takes the "A" form; text is converted.
  switch (message) {
    case WM_SETTEXT: {
      const std::string text = headless::ToUtf8(reinterpret_cast<const WCHAR*>(lParam));
      return SendMessageA(hwnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<WCHAR*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
      SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
      const std::u16string wide = headless::ToUtf16(text.c_str());
      const std::size_t n = std::min(wide.size(), static_cast<std::size_t>(wParam - 1));
      std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(n), buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
      SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
      return static_cast<LRESULT>(headless::ToUtf16(text.c_str()).size());
    }
  }
  return SendMessageA(hwnd, message, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !native::Alive(hwnd)) return FALSE;
  Enqueue(hwnd, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  quitPending = true;
  quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG message, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!message) return FALSE;
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->message.hwnd && !native::Alive(it->message.hwnd)) {
      Take(it);  // its window is gone; the keys still change
      it = queue.begin();
      continue;
    }
    if (!Matches(it->message, hwnd, first, last)) {
      ++it;
      continue;
    }
    *message = it->message;
    if (remove & PM_REMOVE) {
      Take(it);
      if (IsMouseMessage(message->message) && !capture && native::Alive(message->hwnd))
        SendMessageA(message->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message->hwnd),
                     MAKELPARAM(HTCLIENT, message->message));
    }
    return TRUE;
  }
  if (quitPending && !hwnd && (first == 0 || (first <= WM_QUIT && WM_QUIT <= last))) {
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, ++ticks, cursorPos};
    if (remove & PM_REMOVE) quitPending = false;
    return TRUE;
  }
  if (first == 0 || (first <= WM_PAINT && WM_PAINT <= last)) {
    if (HWND pending = AnyPaintPending(hwnd)) {
      *message = MSG{pending, WM_PAINT, 0, 0, ++ticks, cursorPos};
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessageA(LPMSG message, HWND hwnd, UINT first, UINT last) {
  while (!PeekMessageA(message, hwnd, first, last, PM_REMOVE))
    if (!WaitMessage()) return -1;  // nothing will ever come
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* message) {
  if (!message || message->message != WM_KEYDOWN) return FALSE;
  const int key = static_cast<int>(message->wParam);
  int character = 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_CONTROL) < 0) {
    if (key >= 'A' && key <= 'Z') character = key - 'A' + 1;
  } else if (key >= 'A' && key <= 'Z') {
    character = shift ? key : key - 'A' + 'a';
  } else if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK ||
             key == VK_ESCAPE || key == VK_TAB) {
    character = key;
  }
  if (!character) return FALSE;
  Enqueue(message->hwnd, WM_CHAR, static_cast<WPARAM>(character), message->lParam);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !native::Alive(message->hwnd)) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WaitMessage() {
  if (!queue.empty() || quitPending || AnyPaintPending(nullptr)) return TRUE;
  return inputSource && inputSource() ? TRUE : FALSE;
}

DWORD GetMessagePos() { return static_cast<DWORD>(MAKELPARAM(messagePos.x, messagePos.y)); }

DWORD GetMessageTime() { return messageTime; }

HCURSOR SetCursor(HCURSOR newCursor) {
  HCURSOR old = cursor;
  cursor = newCursor;
  return old;
}

HCURSOR GetCursor() { return cursor; }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = cursorPos;
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  HWND old = capture;
  if (!native::Alive(hwnd)) return old;
  capture = hwnd;
  if (native::Alive(old) && old != hwnd)
    SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = capture;
  capture = nullptr;
  if (old && alive.count(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return native::Alive(capture) ? capture : nullptr; }

// Watches the mouse until the button is released (no drag) or the pointer
// leaves a small square around the point (a drag); the mouse messages it
// reads are taken from the queue, as on Windows.
BOOL DragDetect(HWND hwnd, POINT point) {
  if (!native::Alive(hwnd)) return FALSE;
  HWND previous = SetCapture(hwnd);
  BOOL drag = FALSE;
  for (bool done = false; !done;) {
    auto it = std::find_if(queue.begin(), queue.end(),
                           [](const Queued& q) { return IsMouseMessage(q.message.message); });
    if (it == queue.end()) {
      if (!inputSource || !inputSource()) break;  // the button is never released
      continue;
    }
    const MSG message = Take(it);
    if (message.message == WM_LBUTTONUP) {
      done = true;
    } else if (message.message == WM_MOUSEMOVE) {
      if (std::abs(message.pt.x - point.x) > kDrag / 2 ||
          std::abs(message.pt.y - point.y) > kDrag / 2) {
        drag = TRUE;
        done = true;
      }
    }
  }
  if (capture == hwnd) {
    capture = nullptr;
    if (native::Alive(previous)) SetCapture(previous);
  }
  return drag;
}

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

namespace headless {

void SetInputSource(std::function<bool()> source) { inputSource = std::move(source); }

void Mouse(HWND hwnd, UINT message, int x, int y) {
  if (!native::Alive(hwnd)) return;
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  cursorPos = screen;
  int button = 0;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) button = VK_LBUTTON;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) button = VK_RBUTTON;
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  HWND target = native::Alive(capture) ? capture : hwnd;
  POINT client = screen;
  ScreenToClient(target, &client);
  // The keys as they will be when the message is read: everything queued
  // before it has happened by then.
  BYTE state[256];
  GetKeyboardState(state);
  for (const Queued& q : queue)
    if (q.key) state[q.key] = q.down ? 0x80 : 0;
  if (button) state[button] = down ? 0x80 : 0;
  WPARAM keys = 0;
  if (state[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
  if (state[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
  if (state[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (state[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  Enqueue(target, message, keys, MAKELPARAM(client.x, client.y), button, down);
}

void Key(int virtualKey, bool down) {
  HWND target = GetFocus();
  Enqueue(target, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), 1,
          virtualKey & 0xFF, down);
}

}  // namespace headless

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_APPWORKSPACE:
      return RGB(171, 171, 171);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
  }
  return RGB(0, 0, 0);
}

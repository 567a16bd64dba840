// Windows and window classes of the headless window system: creating and
// destroying windows, their places, texts and relations, and the default
// window procedure.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/native/gdi.h"
#include "platform/native/headless.h"
#include "platform/native/input.h"
#include "platform/native/user_internal.h"
#include "platform/native/window_state.h"

using namespace native::windows;

namespace {

// Keeps the registered classes and the tree of heap-allocated windows, and drives each window's
// life by sending messages to its procedure. Creation links a window into the shared live set and
// its sibling list before the first message; destruction runs the other way and frees it last. A
// child's rectangle is relative to its parent's client area, a top-level one to the screen, and
// the frame parts are worked out from the style, menu and scroll bars whenever they are needed.
// Messages a procedure passes on end in the default procedure, which stores text, closes, erases
// and sets the cursor.
constexpr int kFrame = 4;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 17;
constexpr RECT kDefaultPlace{40, 40, 840, 640};

std::vector<std::unique_ptr<WindowClass>> classes;

// Ignores case, so "Button" matches "BUTTON". The length check comes first and keeps b[i] within
// the string; the casts are there because tolower is undefined for negative char values.
bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The pointer stays good while the list grows, because the list holds owning pointers and not the
// classes themselves. Windows keep it until they are destroyed.
const WindowClass* FindClass(const char* name) {
  for (const auto& c : classes)
    if (SameName(c->name, name)) return c.get();
  return nullptr;
}

// Both the style and a parent are needed: a popup with a parent still counts as top-level and
// keeps screen coordinates.
bool IsChild(HWND hwnd) { return (hwnd->style & WS_CHILD) && hwnd->parent; }

// The frame parts around the client area: left, top, right, bottom.
RECT NonClient(HWND hwnd) {
  RECT edges{0, 0, 0, 0};
  if (hwnd->style & WS_THICKFRAME) edges = {kFrame, kFrame, kFrame, kFrame};
  // WS_CAPTION is made of two style bits, so the whole mask is compared; a plain border alone adds
  // no caption. Frame, caption and menu together give a top edge of 4 + 19 + 19 = 42.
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

// Tears down a window and everything below it. The caller must have checked that the window is
// alive, and hwnd must not be used afterwards.
void DestroyTree(HWND hwnd) {
  // From here Alive is false, so a DestroyWindow call from a handler returns at once instead of
  // recursing. Messages still arrive, since SendMessageA looks only at the live set.
  hwnd->destroying = true;
  native::ClipboardOwnerDestroyed(hwnd);
  if (capture == hwnd) ReleaseCapture();
  if (focus == hwnd) focus = nullptr;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  // Works on a copy because each destroyed child removes itself from the parent's list. The check
  // in the loop skips a child that some handler has destroyed in the meantime.
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children)
    if (native::Alive(child)) DestroyTree(child);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  Forget(Siblings(hwnd), hwnd);
  // Comes after WM_NCDESTROY, the last message sent here, so the procedure can still use the
  // control's data while handling it.
  if (hwnd->destroyControl) hwnd->destroyControl(hwnd->control);
  // For a child the creation argument was an id, not a menu, so only a top-level window's menu is
  // destroyed with it.
  if (!IsChild(hwnd) && hwnd->menu) DestroyMenu(hwnd->menu);
  native::ReleaseSurface(hwnd);
  // Leaves the live set before the memory is freed, so a stale handle fails the lookup and is not
  // dereferenced.
  alive.erase(hwnd);
  delete hwnd;
}

}  // namespace

namespace native::windows {

void SendSize(HWND hwnd) {
  const RECT client = native::ClientArea(hwnd);
  // The client area starts at 0,0, so its right and bottom are the width and height.
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Depth first, with a window tried before its children. A window the filter rejects is still
// searched below, so the filter can name any window in the tree.
HWND PaintPending(HWND window, HWND filter) {
  if (!window->destroying && (window->style & WS_VISIBLE) && (!filter || filter == window) &&
      window->update.right > window->update.left && window->update.bottom > window->update.top)
    return window;
  for (HWND child : window->children)
    if (HWND found = PaintPending(child, filter)) return found;
  return nullptr;
}

}  // namespace native::windows

namespace native {

// The set lookup must precede the read of destroying: a stale handle is then only compared, never
// followed.
bool Alive(HWND hwnd) { return hwnd && alive.count(hwnd) && !hwnd->destroying; }

RECT ClientArea(HWND hwnd) {
  const RECT edges = NonClient(hwnd);
  const int width = hwnd->rect.right - hwnd->rect.left - edges.left - edges.right;
  const int height = hwnd->rect.bottom - hwnd->rect.top - edges.top - edges.bottom;
  // A window smaller than its frame gets an empty area, not a negative one. At the default 800 by
  // 600, frame and caption leave 792 by 573.
  return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

// Adds up the offsets through the chain of parents to reach the screen. A framed, captioned window
// at 40,40 has its origin at 44,63; a frameless child at 10,10 in it has 54,73.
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

// A second registration of the same name is ignored, so the first procedure stays.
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

// Returns 0 when the name or procedure is missing, or when the name is already taken in any letter
// case.
ATOM RegisterClassA(const WNDCLASSA* info) {
  if (!info || !info->lpszClassName || !info->lpfnWndProc || FindClass(info->lpszClassName))
    return 0;
  auto c = std::make_unique<WindowClass>();
  c->name = info->lpszClassName;
  c->info = *info;
  // The menu name may be a number in place of a pointer. Only a real string is copied, so the
  // class does not depend on the caller's buffer.
  if (info->lpszMenuName && !IS_INTRESOURCE(info->lpszMenuName)) {
    c->menuName = info->lpszMenuName;
    c->info.lpszMenuName = c->menuName.c_str();
  }
  // Points into the class's own string. That holds after the move below, which moves the owning
  // pointer and leaves the object where it is.
  c->info.lpszClassName = c->name.c_str();
  classes.push_back(std::move(c));
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (!SameName((*it)->name, name)) continue;
    // Windows hold a plain pointer to their class, so a class in use must stay. The live set also
    // covers windows that are just being destroyed.
    for (HWND hwnd : alive)
      if (hwnd->windowClass == it->get()) return FALSE;
    classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

// Returns null for an unknown class, for a child without a live parent, or when the procedure
// turns the window down in WM_NCCREATE or WM_CREATE.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID parameter) {
  const WindowClass* windowClass = className ? FindClass(className) : nullptr;
  if (!windowClass) return nullptr;
  if ((style & WS_CHILD) && !native::Alive(parent)) return nullptr;
  auto* hwnd = new HWND__;
  hwnd->windowClass = windowClass;
  hwnd->proc = windowClass->info.lpfnWndProc;
  // Visibility is held back so that ShowWindow, at the end, sees a change and sends WM_SHOWWINDOW
  // and invalidates the window.
  hwnd->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  hwnd->parent = native::Alive(parent) ? parent : nullptr;
  if (style & WS_CHILD) {
    hwnd->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    // A default x decides for y as well, and a default width for the height; the values passed
    // with them are dropped.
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
  // Must come before the first message, as SendMessageA drops messages to windows outside the live
  // set.
  alive.insert(hwnd);
  // The front of the list is the top of the order, so a new window starts above its siblings.
  Siblings(hwnd).insert(Siblings(hwnd).begin(), hwnd);

  // Carries the position and size after defaults were filled in. It lives on the stack, so a
  // procedure may use it only during the two messages below.
  CREATESTRUCTA create{
      parameter, instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
      text,      className, exStyle};
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
      SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    // Does nothing if a handler has already destroyed the window.
    DestroyWindow(hwnd);
    return nullptr;
  }
  // A handler may accept the creation and still destroy the window, so the handle is checked again
  // before use.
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
  // Climbs to the top-level window: one hidden ancestor is enough to make the answer FALSE.
  for (; native::Alive(hwnd); hwnd = IsChild(hwnd) ? hwnd->parent : nullptr) {
    if (!(hwnd->style & WS_VISIBLE)) return FALSE;
    if (!IsChild(hwnd)) return TRUE;
  }
  return FALSE;
}

// Returns whether the window was visible before, not whether the call worked. Asking for the
// current state sends nothing.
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
  // Calls the procedure directly, past the queue, for the first window in the tree that needs
  // painting; with none pending the result is still TRUE.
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

// The order argument is ignored. The new place is stored before any message goes out, so handlers
// already read the new rectangle.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  if (!native::Alive(hwnd)) return FALSE;
  RECT place = hwnd->rect;
  if (!(flags & SWP_NOMOVE)) {
    // Right and bottom shift by the move while place.left and place.top still hold the old corner.
    // Moving 10,10,110,60 to 30,20 gives 30,20,130,70.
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
      // A null procedure is ignored. The old one is returned, so a caller replacing it can pass
      // messages on through CallWindowProcA.
      if (value) hwnd->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      old = hwnd->id;
      hwnd->id = static_cast<int>(value);
      break;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(hwnd->style);
      // Stores the bits alone; unlike ShowWindow it sends no message and invalidates nothing.
      hwnd->style = static_cast<DWORD>(value);
      break;
  }
  return old;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  // Tests the live set, not Alive, so a procedure can still read its user data during WM_DESTROY
  // and WM_NCDESTROY.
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

// Searches direct children only; with duplicate ids the one nearest the top wins.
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
  // The old window is told while focus still names it, so GetFocus inside its handler returns the
  // old window.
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

// Reports the same constants NonClient uses, so sizes a program computes from them agree with the
// client area.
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
      // Stored only if the class's procedure passes WM_NCCREATE on. The TRUE matters too: 0 would
      // make CreateWindowExA give up.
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
      // Steps back over UTF-8 continuation bytes so a character is not cut in half. For "aé",
      // three bytes, and a buffer of 3, n goes from 2 to 1 and only "a" is copied.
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
      // The low four bits of the command are reserved for the system on Windows, so they are
      // masked off before comparing.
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
      // The client rectangle starts at 0,0, so the viewport origin is zeroed for the fill and then
      // put back for the caller.
      POINT origin;
      SetViewportOrgEx(reinterpret_cast<HDC>(wParam), 0, 0, &origin);
      FillRect(reinterpret_cast<HDC>(wParam), &client, own ? own : brush);
      SetViewportOrgEx(reinterpret_cast<HDC>(wParam), origin.x, origin.y, nullptr);
      // Only the brush made here is deleted; the class's own brush is needed for the next erase.
      if (own) DeleteObject(own);
      return 1;
    }
    case WM_SETCURSOR:
      // The parent is asked first, and its TRUE stops the child from setting the class cursor over
      // the parent's choice.
      if (IsChild(hwnd) && SendMessageA(hwnd->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT && hwnd->windowClass->info.hCursor) {
        SetCursor(hwnd->windowClass->info.hCursor);
        return TRUE;
      }
      return FALSE;
  }
  return 0;
}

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

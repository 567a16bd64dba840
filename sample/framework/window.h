// The base of every window of the editor: an object behind one HWND, reached
// from the window through the dispatcher of the one window class.
#pragma once

#include "platform/win32api.h"

namespace sample {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  // Returns whether the message was handled; unhandled ones go to
  // DefWindowProcA. The base handles WM_NCDESTROY by deleting the object.
  virtual bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  HWND Handle() const { return hwnd_; }

  // CreateWindowExA of the window class at the default place and size, then
  // the object is tied to the window and the dispatcher put in place. A menu
  // given replaces the class's; it is destroyed if the window is not made.
  bool CreateWindowObject(DWORD style, LPCSTR text, HWND parent, HMENU menu = nullptr);

  BOOL Show(int command) { return ShowWindow(hwnd_, command); }
  BOOL Destroy() { return DestroyWindow(hwnd_); }
  RECT ClientRect() const;
  BOOL SetPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return SetWindowPos(hwnd_, after, x, y, cx, cy, flags);
  }
  LONG_PTR SetLong(int index, LONG_PTR value) { return SetWindowLongPtrA(hwnd_, index, value); }
  int SetScroll(int bar, const SCROLLINFO& info, bool redraw) {
    return SetScrollInfo(hwnd_, bar, &info, redraw);
  }
  bool GetScroll(int bar, SCROLLINFO& info) const {
    return GetScrollInfo(hwnd_, bar, &info) != FALSE;
  }
  int Scroll(int dx, int dy, UINT flags) {
    return ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr, flags);
  }
  BOOL Update() { return UpdateWindow(hwnd_); }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(hwnd_, message, wParam, lParam);
  }
  BOOL Post(UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageA(hwnd_, message, wParam, lParam);
  }
  BOOL Invalidate(const RECT* rect) { return InvalidateRect(hwnd_, rect, TRUE); }
  BOOL ToClient(POINT& point) const { return ScreenToClient(hwnd_, &point); }
  BOOL ToScreen(POINT& point) const { return ClientToScreen(hwnd_, &point); }
  HWND Capture() { return SetCapture(hwnd_); }
  BOOL Drag(POINT screenPoint) { return DragDetect(hwnd_, screenPoint); }
  BOOL SetText(LPCSTR text) { return SetWindowTextA(hwnd_, text); }

 protected:
  HWND hwnd_ = nullptr;
};

// The window procedure of every window the editor makes.
LRESULT CALLBACK Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// "SampleWindow", registered on first use.
constexpr const char* kWindowClass = "SampleWindow";
bool RegisterWindowClass();

}  // namespace sample

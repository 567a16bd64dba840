/*
 * Ties a C++ object to each window handle and routes the window's messages to it.
 * CreateWindowObject registers the shared class on first use, makes the window, then stores the
 * object's address in it and installs Dispatch, which calls the object's virtual WindowProc and
 * falls back to the system's default handling.
 */
#include "framework/window.h"

#include "framework/application.h"
#include "resources/ids.h"

namespace sample {

bool Window::WindowProc(UINT message, WPARAM, LPARAM) {
  if (message != WM_NCDESTROY) return false;
  hwnd_ = nullptr;
  // Nothing may touch the object after this, and Dispatch keeps to that by returning at once. An
  // override that handles WM_NCDESTROY itself takes over the object's lifetime.
  delete this;
  return true;
}

bool Window::CreateWindowObject(DWORD style, LPCSTR text, HWND parent, HMENU menu) {
  HWND hwnd = nullptr;
  if (RegisterWindowClass())
    hwnd = CreateWindowExA(0, kWindowClass, text, style, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, parent, menu, Instance(), nullptr);
  if (!hwnd) {
    if (menu) DestroyMenu(menu);
    return false;
  }
  hwnd_ = hwnd;
  // The pointer goes in before the procedure, so Dispatch finds the object from its first message.
  // Messages sent during creation, WM_CREATE among them, never reach WindowProc.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Dispatch));
  return true;
}

RECT Window::ClientRect() const {
  RECT rect{0, 0, 0, 0};
  GetClientRect(hwnd_, &rect);
  return rect;
}

LRESULT CALLBACK Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // A handled message always answers 0; WindowProc has no way to give another result.
  if (window && window->WindowProc(message, wParam, lParam)) return 0;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool RegisterWindowClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  // Messages before the dispatcher takes over get the default handling.
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = Instance();
  windowClass.hIcon = LoadIconA(Instance(), MAKEINTRESOURCEA(IDR_MAIN));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN);
  windowClass.lpszClassName = kWindowClass;
  // A failed registration leaves the flag false, so the next call tries again.
  registered = RegisterClassA(&windowClass) != 0;
  return registered;
}

}  // namespace sample

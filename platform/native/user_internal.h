// What the parts of the headless window system share among themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/native/user.h"

struct WindowClass {
  std::string name;  // compared without regard to case
  WNDCLASSA info;
  std::string menuName;  // a copy when lpszMenuName is a text
};

struct ScrollBar {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  bool shown = false;
};

// The state of one window. Rectangles are in the parent's client
// coordinates (the screen's for top-level windows).
struct HWND__ {
  const WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  DWORD style = 0;
  HWND parent = nullptr;
  std::vector<HWND> children;
  HMENU menu = nullptr;  // top-level windows
  int id = 0;            // child windows
  std::string text;
  RECT rect{0, 0, 0, 0};
  ScrollBar bars[2];
  RECT update{0, 0, 0, 0};  // the bounds of what needs painting
  bool erase = false;
  bool destroying = false;
  // What the window shows: 0x00RRGGBB pixels of its client area, and the
  // device context over them (one per window, as with CS_OWNDC).
  std::vector<std::uint32_t> pixels;
  int surfaceWidth = 0, surfaceHeight = 0;
  HDC dc = nullptr;
  int dcUsers = 0;
  void* control = nullptr;  // the state of a common control
  void (*destroyControl)(void*) = nullptr;
};

namespace native {

bool Alive(HWND hwnd);
// The client rectangle in the window's own coordinates (origin 0, 0) and
// where its origin lies on the screen.
RECT ClientArea(HWND hwnd);
POINT ClientOrigin(HWND hwnd);
// Registers a class whose procedure lives in this platform (the controls).
void RegisterSystemClass(const char* name, WNDPROC proc);

// A resource of the program's module: its bytes, or an empty span.
struct Bytes {
  const BYTE* data = nullptr;
  std::size_t size = 0;
};
Bytes FindResourceBytes(LPCSTR type, LPCSTR name);
// The resource whose data starts at data, or nothing.
Bytes ResourceContaining(const void* data);
// Reads a little-endian word or double word of a resource.
inline WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<DWORD>(p[3]) << 24);
}

std::string Utf8(const std::u16string& text);
std::u16string Utf16(const std::string& text);

// Frees the window's surface and device context.
void ReleaseSurface(HWND hwnd);

// The clipboard hears of a window going away (it renders what it promised).
void ClipboardOwnerDestroyed(HWND hwnd);

}  // namespace native

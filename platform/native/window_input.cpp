// The pointer of the headless window system: the cursor, the capture, drag
// detection, and the mouse and keys a test feeds in.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/native/headless.h"
#include "platform/native/input.h"
#include "platform/native/window_state.h"

using namespace native::windows;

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

// What the parts of the headless window system's windows and message queue
// share: the live windows, the queue, the focus, the capture and the cursor.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "platform/native/user_internal.h"

namespace native::windows {

// How far the pointer moves with the button down before it is a drag.
constexpr int kDrag = 4;

inline std::set<HWND> alive;
inline std::vector<HWND> topLevel;  // top of the order first
// Input changes the key state when the program takes it from the queue, so
// GetKeyState tells the state as of the message being handled.
struct Queued {
  MSG message;
  int key = 0;  // the virtual key whose state the message changes, or 0
  bool down = false;
};
inline std::deque<Queued> queue;
inline bool quitPending = false;
inline int quitCode = 0;
inline HWND focus = nullptr;
inline HWND capture = nullptr;
inline HCURSOR cursor = nullptr;
inline POINT cursorPos{0, 0};
inline POINT messagePos{0, 0};
inline DWORD messageTime = 0;
inline DWORD ticks = 0;
inline std::function<bool()> inputSource;

inline bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}
// Tells the window its client size.
void SendSize(HWND hwnd);
// The first visible window with something to paint in the tree, or null.
HWND PaintPending(HWND window, HWND filter);
void Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int key = 0, bool down = false);
// Takes an entry out of the queue, as the program reads it.
MSG Take(std::deque<Queued>::iterator it);

}  // namespace native::windows

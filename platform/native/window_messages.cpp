// The message queue of the headless window system: everything is on one
// thread, sent messages are plain calls, and posted input waits in one queue
// until the program's loop takes it.
#include <algorithm>
#include <string>

#include "platform/native/headless.h"
#include "platform/native/input.h"
#include "platform/native/window_state.h"

using namespace native::windows;

namespace {

// Feeds the program's loop from three sources in a fixed order: the queue, then a pending quit,
// then windows that need painting. Posting only appends; key state, message position and time
// change when an entry is taken out, so they match the message being handled. Sending bypasses all
// this and calls the procedure at once. When nothing waits, the input source is asked for more,
// and if it has none the loop is told so. A filter range of 0 to 0 accepts every message.
bool Matches(const MSG& message, HWND hwnd, UINT first, UINT last) {
  if (hwnd && message.hwnd != hwnd) return false;
  if (first == 0 && last == 0) return true;
  return message.message >= first && message.message <= last;
}

HWND AnyPaintPending(HWND filter) {
  for (HWND window : topLevel)
    if (HWND found = PaintPending(window, filter)) return found;
  return nullptr;
}

void SetButtonState(int virtualKey, bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Bit 0x80 means down, and 0x01 flips at each press. From 0x00 a press gives 0x81, a release
  // 0x01, the next press 0x80.
  keys[virtualKey] =
      static_cast<BYTE>(down ? (keys[virtualKey] | 0x80) ^ 0x01 : keys[virtualKey] & 0x7F);
  SetKeyboardState(keys);
}

}  // namespace

namespace native::windows {

void Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int key, bool down) {
  // Time is a counter that rises by one per message, not a clock. The pointer position is the one
  // at the time of queuing.
  queue.push_back(Queued{MSG{hwnd, message, wParam, lParam, ++ticks, cursorPos}, key, down});
}

MSG Take(std::deque<Queued>::iterator it) {
  // Copied first, because the erase destroys the entry that the iterator refers to.
  const Queued entry = *it;
  queue.erase(it);
  if (entry.key) SetButtonState(entry.key, entry.down);
  messagePos = entry.message.pt;
  messageTime = entry.message.time;
  return entry.message;
}

}  // namespace native::windows

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window being destroyed still hears its WM_DESTROY and WM_NCDESTROY.
  if (!hwnd || !alive.count(hwnd) || !hwnd->proc) return 0;
  // A plain call: the result is ready on return, and a handler may send further messages from
  // inside it.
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
      // One extra byte makes room for the terminator. The text is fetched whole and shortened only
      // after conversion, so the limit counts UTF-16 units.
      std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
      SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
      const std::u16string wide = headless::ToUtf16(text.c_str());
      // Leaves one unit for the terminator: a size of 4 and "hello" give "hel" and a return of 3.
      const std::size_t n = std::min(wide.size(), static_cast<std::size_t>(wParam - 1));
      std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(n), buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      // The length needs the converted text, since the byte count differs: "é" is two bytes in
      // UTF-8 but one unit in UTF-16.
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
  // Kept as a flag, not queued, so matching messages already waiting are delivered before WM_QUIT.
  quitPending = true;
  quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG message, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!message) return FALSE;
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->message.hwnd && !native::Alive(it->message.hwnd)) {
      Take(it);  // its window is gone; the keys still change
      // Taking an entry invalidates the deque's iterators, so the scan restarts from the front.
      it = queue.begin();
      continue;
    }
    if (!Matches(it->message, hwnd, first, last)) {
      ++it;
      continue;
    }
    *message = it->message;
    // Without PM_REMOVE the entry stays queued and the key state does not change.
    if (remove & PM_REMOVE) {
      Take(it);
      // With no capture, reading a mouse message first lets the window choose its cursor.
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
    // WM_PAINT is made up on demand and never queued, so PM_REMOVE does not clear it; it is
    // reported again until the window's update area is empty.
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
    // Control with a letter gives its control code: C is 67 - 65 + 1 = 3. Other keys give no
    // character while Control is down.
    if (key >= 'A' && key <= 'Z') character = key - 'A' + 1;
  } else if (key >= 'A' && key <= 'Z') {
    character = shift ? key : key - 'A' + 'a';
  } else if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK ||
             key == VK_ESCAPE || key == VK_TAB) {
    character = key;
  }
  if (!character) return FALSE;
  // Joins the back of the queue, behind input already waiting, and carries no key, so taking it
  // leaves the key state alone.
  Enqueue(message->hwnd, WM_CHAR, static_cast<WPARAM>(character), message->lParam);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !native::Alive(message->hwnd)) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WaitMessage() {
  if (!queue.empty() || quitPending || AnyPaintPending(nullptr)) return TRUE;
  // The source runs only when nothing else is waiting.
  return inputSource && inputSource() ? TRUE : FALSE;
}

DWORD GetMessagePos() { return static_cast<DWORD>(MAKELPARAM(messagePos.x, messagePos.y)); }

DWORD GetMessageTime() { return messageTime; }

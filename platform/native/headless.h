// What drives the headless window system in place of a display, a mouse, a
// keyboard and a user: input is queued as the real devices would queue it,
// menus are walked with the messages a real menu sends, and dialogs get
// their answers from a handler. Also the queries a test needs to read what
// the windows show. None of this exists on Windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/native/controls.h"
#include "platform/native/dialogs.h"
#include "platform/native/user.h"

namespace headless {

// Registers the compiled resources (the bytes of a .res file) of the
// program's module, which GetModuleHandleA(nullptr) returns.
void SetModuleResources(const void* data, std::size_t size);
// The user's interface language that GetUserDefaultUILanguage reports and
// resources of no given language are looked up in.
void SetUILanguage(LANGID language);

// Called by WaitMessage when the queue is empty: it may queue more input and
// returns true, or false when there is nothing more to come (then WaitMessage
// returns FALSE at once).
void SetInputSource(std::function<bool()> source);

// Queues a mouse message at a point of the window's client area, as the mouse
// would: the cursor moves there, the message goes to the window with the
// capture if there is one, and a button's state changes when the program
// reads the message (GetKeyState tells the state as of the message).
void Mouse(HWND hwnd, UINT message, int x, int y);
// Queues WM_KEYDOWN or WM_KEYUP for the window with the focus; the key's
// state changes when the program reads it.
void Key(int virtualKey, bool down);

// Walks the menu bar of a window as a user would: opens the popups along
// the path of positions (top-level position first), moves over the last
// item and, when choose is set and the item is enabled, chooses it (its
// WM_COMMAND is posted). Returns whether a command was posted.
bool Menu(HWND hwnd, const std::vector<int>& positions, bool choose);
// Clicks a toolbar button, by its command id. Returns whether it was enabled.
bool ClickToolbarButton(HWND toolbar, int id);
// The tip a toolbar with tooltips shows over a button, as its parent answers
// TTN_GETDISPINFOW (UTF-8; empty for none).
std::string ToolbarTooltip(HWND toolbar, int id);
// The resource id of the bitmap behind a toolbar image index, or 0.
int ToolbarBitmapId(HWND toolbar, int image);

// The answer of every message box, and what it was asked.
struct MessageBoxCall {
  HWND owner;
  std::string text, caption;  // UTF-8
  UINT type;
};
void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler);
// Chooses the file of an open or save dialog: returns the UTF-8 name, or an
// empty string for cancel. Without a handler every dialog is cancelled.
void SetFileDialogHandler(std::function<std::string(const OPENFILENAMEW&, bool save)> handler);

// A cursor's resource id and hot spot (system cursors have their IDC_ number).
struct CursorInfo {
  int id;
  POINT hotSpot;
};
CursorInfo GetCursorInfo(HCURSOR cursor);

// Text conversions of this platform's code page.
std::string ToUtf8(const WCHAR* text);
std::u16string ToUtf16(const char* text);

}  // namespace headless

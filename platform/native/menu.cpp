// Menus from menu templates, accelerator tables, and the walk through a
// menu bar that a user's clicks would make.
#include <algorithm>
#include <memory>

#include "platform/native/headless.h"
#include "platform/native/input.h"
#include "platform/native/user_internal.h"

// An item with a popup has no command, so its id stays 0. The popup pointer is a plain reference;
// the menu itself is owned by the menus list.
struct MenuItem {
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT id = 0;
  HMENU popup = nullptr;
  std::u16string text;
};

struct HMENU__ {
  std::vector<MenuItem> items;
};

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

// Owns top-level menus and popups alike in one flat list; the tree exists only through the popup
// pointers of the items.
std::vector<std::unique_ptr<HMENU__>> menus;
std::vector<std::unique_ptr<HACCEL__>> accelerators;

// Compares addresses without following the pointer, so a handle that was already destroyed can be
// asked about.
bool Alive(HMENU menu) {
  return menu &&
         std::any_of(menus.begin(), menus.end(), [menu](const auto& m) { return m.get() == menu; });
}

HMENU NewMenu() {
  menus.push_back(std::make_unique<HMENU__>());
  return menus.back().get();
}

// One level of a menu template; returns false when the bytes end early.
bool ReadItems(const BYTE* data, std::size_t size, std::size_t& at, HMENU menu, int depth) {
  if (depth > 16) return false;  // templates nest a few levels; bound the walk
  for (;;) {
    if (at + 2 > size) return false;
    const WORD flags = native::Word(data + at);
    at += 2;
    MenuItem item;
    // A popup entry has no command word: its text follows the flags directly, and its own items
    // follow the text.
    if (!(flags & MF_POPUP)) {
      if (at + 2 > size) return false;
      item.id = native::Word(data + at);
      at += 2;
    }
    for (;;) {
      if (at + 2 > size) return false;
      const WORD c = native::Word(data + at);
      at += 2;
      if (!c) break;
      item.text.push_back(static_cast<char16_t>(c));
    }
    // MF_END only marks the last entry of a level in the template, so it is not kept in the item.
    item.flags = flags & (MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    // Templates write a separator as a plain entry with id 0 and no text; the flag is set here so
    // that later searches can tell it apart.
    if (!(flags & MF_POPUP) && item.id == 0 && item.text.empty()) item.flags |= MF_SEPARATOR;
    if (flags & MF_POPUP) {
      item.popup = NewMenu();
      if (!ReadItems(data, size, at, item.popup, depth + 1)) return false;
    }
    menu->items.push_back(std::move(item));
    // Tested after the popup's items are read, because a popup that is last on its level carries
    // MF_END itself while its children still follow in the bytes.
    if (flags & MF_END) return true;
  }
}

// Popups go first, since the items naming them die with the menu. The menu is followed unchecked,
// so callers must know that it is in the list.
void Destroy(HMENU menu) {
  for (MenuItem& item : menu->items)
    if (item.popup) Destroy(item.popup);
  menus.erase(
      std::remove_if(menus.begin(), menus.end(), [menu](const auto& m) { return m.get() == menu; }),
      menus.end());
}

// The item by position, or by command anywhere below the menu.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr) {
  if (!Alive(menu)) return nullptr;
  // A position counts only within the given menu, while a command is searched depth first through
  // all popups and the first match wins. The returned pointer refers into the menu's items and
  // lasts no longer than the menu.
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return nullptr;
    if (owner) *owner = menu;
    return &menu->items[item];
  }
  for (MenuItem& entry : menu->items) {
    // A popup is never the answer to a command search, only its contents are. Separators are
    // passed over because their id of 0 would match a search for command 0.
    if (entry.popup) {
      if (MenuItem* found = FindItem(entry.popup, item, flags, owner)) return found;
    } else if (entry.id == item && !(entry.flags & MF_SEPARATOR)) {
      if (owner) *owner = menu;
      return &entry;
    }
  }
  return nullptr;
}

// The popup that holds a command, and its position in its parent menu.
bool FindPopupOf(HMENU menu, UINT id, HMENU& popup, int& position) {
  // Looks for the command among the direct items of each popup before going deeper. With File at 0
  // and Edit at 1, a command inside Edit gives Edit's popup and position 1. A command placed
  // straight on the starting menu has no popup, so the result is false.
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& entry = menu->items[i];
    if (!entry.popup) continue;
    for (const MenuItem& inner : entry.popup->items) {
      if (!inner.popup && inner.id == id) {
        popup = entry.popup;
        position = static_cast<int>(i);
        return true;
      }
    }
    if (FindPopupOf(entry.popup, id, popup, position)) return true;
  }
  return false;
}

}  // namespace

namespace {

HMENU ReadMenu(const native::Bytes& bytes) {
  if (bytes.size < 4) return nullptr;
  // The second word counts the extra header bytes after the first four: 0 puts the first item at
  // byte 4. An offset past the end needs no check here, as ReadItems fails on its first bounds
  // test.
  std::size_t at = 4 + native::Word(bytes.data + 2);  // version, then the header's size
  HMENU menu = NewMenu();
  // A template that ends early gives a null handle, never a partly filled menu.
  if (!ReadItems(bytes.data, bytes.size, at, menu, 0)) {
    Destroy(menu);
    return nullptr;
  }
  return menu;
}

}  // namespace

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  return ReadMenu(native::FindResourceBytes(RT_MENU, name));
}

// Only templates of the program's own resources, whose size is known.
HMENU LoadMenuIndirectW(const void* menuTemplate) {
  return ReadMenu(native::ResourceContaining(menuTemplate));
}

BOOL DestroyMenu(HMENU menu) {
  if (!Alive(menu)) return FALSE;
  Destroy(menu);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuItem* item =
      position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item ? item->popup : nullptr;
}

int GetMenuItemCount(HMENU menu) { return Alive(menu) ? static_cast<int>(menu->items.size()) : -1; }

UINT GetMenuItemID(HMENU menu, int position) {
  MenuItem* item =
      position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  // A popup has no command and answers -1, as a missing position does; a separator answers 0.
  if (!item || item->popup) return static_cast<UINT>(-1);
  return item->flags & MF_SEPARATOR ? 0 : item->id;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return static_cast<UINT>(-1);
  // For a popup the number of its items sits above the low byte: five items with only MF_POPUP
  // (0x10) set give 0x0510.
  if (item->popup) return (static_cast<UINT>(item->popup->items.size()) << 8) | item->flags;
  return item->flags;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return static_cast<DWORD>(-1);
  const DWORD old = item->flags & MF_CHECKED;
  // Only the check bit is replaced, so graying survives. The old bit is returned, and -1 stands
  // for an item not found.
  item->flags = (item->flags & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return -1;
  const UINT mask = MF_GRAYED | MF_DISABLED;
  const BOOL old = static_cast<BOOL>(item->flags & mask);
  // Both bits are replaced together, so flags with neither of them enable the item.
  item->flags = (item->flags & ~mask) | (flags & mask);
  return old;
}

int GetMenuStringW(HMENU menu, UINT id, LPWSTR text, int size, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return 0;
  // Without a buffer the full length is returned, less the NUL. With one the text is cut to fit: 8
  // characters into a size of 5 copy 4, add the NUL and return 4.
  if (!text || size <= 0) return static_cast<int>(item->text.size());
  const std::size_t n = std::min(item->text.size(), static_cast<std::size_t>(size - 1));
  std::copy(item->text.begin(), item->text.begin() + static_cast<std::ptrdiff_t>(n), text);
  text[n] = 0;
  return static_cast<int>(n);
}

int GetMenuStringA(HMENU menu, UINT id, LPSTR text, int size, UINT flags) {
  MenuItem* item = FindItem(menu, id, flags);
  if (!item) return 0;
  const std::string narrow = native::Utf8(item->text);
  if (!text || size <= 0) return static_cast<int>(narrow.size());
  // The cut then moves back off UTF-8 continuation bytes so that no character is split. "aé" takes
  // 3 bytes; a size of 3 leaves room for 2, the byte at index 2 continues the é, and only "a" is
  // copied.
  std::size_t n = std::min(narrow.size(), static_cast<std::size_t>(size - 1));
  while (n > 0 && n < narrow.size() && (static_cast<unsigned char>(narrow[n]) & 0xC0) == 0x80) --n;
  std::copy(narrow.begin(), narrow.begin() + static_cast<std::ptrdiff_t>(n), text);
  text[n] = 0;
  return static_cast<int>(n);
}

// Accelerator resources: entries of four words (flags, key, command,
// padding); the last has flag 0x80.
HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  const native::Bytes bytes = native::FindResourceBytes(RT_ACCELERATOR, name);
  if (bytes.size < 8) return nullptr;
  auto table = std::make_unique<HACCEL__>();
  // Stops at the entry flagged as last or where the bytes no longer hold a whole entry, whichever
  // comes first. The end flag is masked out of fVirt.
  for (std::size_t at = 0; at + 8 <= bytes.size; at += 8) {
    const WORD flags = native::Word(bytes.data + at);
    table->entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F),
                                   native::Word(bytes.data + at + 2),
                                   native::Word(bytes.data + at + 4)});
    if (flags & 0x80) break;
  }
  accelerators.push_back(std::move(table));
  return accelerators.back().get();
}

int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count) {
  if (!table) return 0;
  const int n = static_cast<int>(table->entries.size());
  // Without a destination the number of entries is returned, so a caller can size its array first.
  if (!entries) return n;
  const int copied = std::min(n, count);
  std::copy(table->entries.begin(), table->entries.begin() + copied, entries);
  return copied;
}

// A key press that matches an entry (same virtual key, same Shift, Ctrl and
// Alt) becomes WM_COMMAND with 1 in the high word. As on Windows, the window
// first hears WM_INITMENU and WM_INITMENUPOPUP for a command of its menu,
// and a disabled menu item sends nothing.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG message) {
  if (!table || !message || !IsWindow(hwnd)) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  // GetKeyState is negative while a key is down. The modifiers must match exactly: Ctrl+Shift+S
  // does not trigger an entry for Ctrl+S.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& entry : table->entries) {
    if (!(entry.fVirt & FVIRTKEY)) continue;  // character entries need WM_CHAR
    if (entry.key != message->wParam) continue;
    if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control ||
        ((entry.fVirt & FALT) != 0) != alt)
      continue;
    HMENU menu = GetMenu(hwnd);
    // A command that is in no menu skips the messages and the state test and is sent at once.
    if (menu && FindItem(menu, entry.cmd, MF_BYCOMMAND)) {
      SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
      HMENU popup = nullptr;
      int position = 0;
      // The popup's handler may enable or gray its items in answer to this message, so the state
      // is read only afterwards.
      if (FindPopupOf(menu, entry.cmd, popup, position))
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                     MAKELPARAM(position, FALSE));
      // The handlers just called may have destroyed the window. The key still counts as handled,
      // as it does for a disabled item, so 1 is returned without a command.
      if (!IsWindow(hwnd)) return 1;
      if (GetMenuState(menu, entry.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) return 1;
    }
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}

namespace headless {

bool Menu(HWND hwnd, const std::vector<int>& positions, bool choose) {
  HMENU menu = GetMenu(hwnd);
  if (!menu || positions.empty()) return false;
  SendMessageA(hwnd, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  bool posted = false;
  HMENU current = menu;
  // Every message sent may run code that destroys the window, so each level checks it again. The
  // path {0, 2} opens the first popup and then moves to its third item.
  for (std::size_t level = 0; level < positions.size() && IsWindow(hwnd); ++level) {
    const int position = positions[level];
    // A negative position becomes a huge unsigned number, finds no item and ends the walk.
    MenuItem* item = FindItem(current, static_cast<UINT>(position), MF_BYPOSITION);
    if (!item) break;
    const UINT state = item->flags | MF_HILITE | MF_MOUSESELECT;
    if (item->popup) {
      // For a popup WM_MENUSELECT carries the position, for a command its id; in both cases the
      // high word holds the state and lParam the menu containing the item.
      SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(position, state),
                   reinterpret_cast<LPARAM>(current));
      // Sent before the walk goes down, so that the program can update the popup's items before
      // their flags are read.
      SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item->popup),
                   MAKELPARAM(position, FALSE));
      current = item->popup;
      continue;
    }
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(item->id, state),
                 reinterpret_cast<LPARAM>(current));
    // The flags are read after the program has heard WM_MENUSELECT. A command met before the end
    // of the path is highlighted but not chosen, and the walk stops there.
    if (choose && level + 1 == positions.size() &&
        !(item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))) {
      posted = true;
      // Copied before the next messages, whose handlers could destroy the menu and the item with
      // it.
      const UINT id = item->id;
      // Flags of 0xFFFF with no menu tell the window that the menu has closed. The command is
      // posted after the loop has ended, so the program meets it in its queue as it would a real
      // choice.
      SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
      SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
      PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      return true;
    }
    break;
  }
  // A walk that chose nothing still closes the menu, so the enter and exit messages stay paired
  // while the window lives.
  if (IsWindow(hwnd)) {
    SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(hwnd, WM_EXITMENULOOP, FALSE, 0);
  }
  return posted;
}

}  // namespace headless

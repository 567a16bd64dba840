// The clipboard: registered formats, an owner, and data that is either
// there or promised (delayed rendering: the owner renders it on request).
#include <algorithm>
#include <map>

#include "platform/native/user_internal.h"

namespace {

// Entries are never removed or reordered, so a format number stays valid once given out.
std::vector<std::string> registered;  // format 0xC000 + i
bool open = false;
HWND opener = nullptr;
HWND owner = nullptr;
std::map<UINT, HANDLE> formats;  // null: promised
// Set while the owner is being asked for data: it lets SetClipboardData work without an open
// clipboard and keeps GetClipboardData from asking again.
bool rendering = false;

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void FreeAll() {
  for (auto& entry : formats)
    if (entry.second) GlobalFree(entry.second);
  formats.clear();
}

}  // namespace

namespace native {

void ClipboardOwnerDestroyed(HWND hwnd) {
  if (hwnd != owner) return;
  const bool promised = std::any_of(formats.begin(), formats.end(),
                                    [](const auto& entry) { return entry.second == nullptr; });
  if (promised) {
    rendering = true;
    SendMessageA(hwnd, WM_RENDERALLFORMATS, 0, 0);
    rendering = false;
  }
  // What is still only promised can never be delivered.
  for (auto it = formats.begin(); it != formats.end();)
    it = it->second ? std::next(it) : formats.erase(it);
  // Data already delivered outlives its owner; only the promises were dropped.
  owner = nullptr;
}

}  // namespace native

UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) return 0;
  for (std::size_t i = 0; i < registered.size(); ++i)
    if (SameName(registered[i], name)) return static_cast<UINT>(0xC000 + i);
  registered.emplace_back(name);
  // The new name is already counted, hence the minus one: the first name gets 0xC000, the second
  // 0xC001.
  return static_cast<UINT>(0xC000 + registered.size() - 1);
}

BOOL OpenClipboard(HWND hwnd) {
  if (open) return FALSE;
  open = true;
  opener = hwnd;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!open) return FALSE;
  open = false;
  opener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!open) return FALSE;
  // The old owner is told before its data is freed and before ownership passes to the window that
  // opened the clipboard.
  if (owner && IsWindow(owner)) SendMessageA(owner, WM_DESTROYCLIPBOARD, 0, 0);
  FreeAll();
  owner = opener;
  return TRUE;
}

// The clipboard takes over the data handle. While rendering on request the
// owner sets data without opening the clipboard.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!format) return nullptr;
  if (!open && !rendering) return nullptr;
  // Opening is not enough when another window is the owner: EmptyClipboard must first make the
  // opener the owner.
  if (open && !rendering && opener != owner) return nullptr;
  auto it = formats.find(format);
  // Setting the same handle again must not free it, since it is stored once more below.
  if (it != formats.end() && it->second && it->second != data) GlobalFree(it->second);
  formats[format] = data;
  // A promise has no handle to return, so the nonzero format number signals success.
  return data ? data : reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(format));
}

HANDLE GetClipboardData(UINT format) {
  if (!open) return nullptr;
  auto it = formats.find(format);
  if (it == formats.end()) return nullptr;
  if (!it->second && owner && IsWindow(owner) && !rendering) {
    rendering = true;
    SendMessageA(owner, WM_RENDERFORMAT, format, 0);
    rendering = false;
    // The owner may have changed the map while answering, so the old iterator cannot be reused.
    // The handle is still null if nothing was rendered.
    it = formats.find(format);
    if (it == formats.end()) return nullptr;
  }
  return it->second;
}

// Promised formats count as available too.
BOOL IsClipboardFormatAvailable(UINT format) { return formats.count(format) ? TRUE : FALSE; }

HWND GetClipboardOwner() { return IsWindow(owner) ? owner : nullptr; }

int CountClipboardFormats() { return static_cast<int>(formats.size()); }

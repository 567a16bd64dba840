// The program's module and its compiled resources (the .res form: a run of
// entries, each a header naming type and name, then the data, 4-aligned).
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/native/headless.h"
#include "platform/native/user_internal.h"

struct HINSTANCE__ {
  int unused;
};

struct HRSRC__ {
  native::Bytes bytes;
};

namespace {

HINSTANCE__ programModule;

struct Entry {
  std::u16string type, name;  // "#n" for numbers
  WORD language = 0;
  native::Bytes bytes;
  std::unique_ptr<HRSRC__> handle;
};
// Filled while the program starts, so it must exist before any other global.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::u16string Key(LPCSTR text) {
  if (IS_INTRESOURCE(text)) {
    const std::string number = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(text));
    return native::Utf16(number);
  }
  if (text[0] == '#') return native::Utf16(text);
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return native::Utf16(upper);
}

// Reads a type or name field; returns the bytes it took, or 0 when malformed.
std::size_t ReadId(const BYTE* p, std::size_t size, std::u16string& id) {
  if (size < 4) return 0;
  if (native::Word(p) == 0xFFFF) {
    id = native::Utf16("#" + std::to_string(native::Word(p + 2)));
    return 4;
  }
  id.clear();
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const WORD c = native::Word(p + i);
    if (c == 0) return i + 2;
    id.push_back(static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 32 : c));
  }
  return 0;
}

LANGID uiLanguage = MAKELANGID(0x11, 0x01);  // Japanese, as the editor's home

// By rank: the exact language, its primary language, neutral; 0 for another.
int Rank(WORD language, WORD wanted) {
  if (language == wanted) return 3;
  if (PRIMARYLANGID(language) == PRIMARYLANGID(wanted)) return 2;
  return PRIMARYLANGID(language) == 0 ? 1 : 0;
}

Entry* FindIn(LPCSTR type, LPCSTR name, WORD wanted, bool anyLanguage) {
  const std::u16string t = Key(type), n = Key(name);
  Entry* best = nullptr;
  int bestRank = -1;
  for (Entry& entry : Entries()) {
    if (entry.type != t || entry.name != n) continue;
    const int rank = Rank(entry.language, wanted);
    if ((rank > 0 || anyLanguage) && rank > bestRank) {
      best = &entry;
      bestRank = rank;
    }
  }
  return best;
}

// As Windows looks up a resource of no given language: the user's interface
// language first, then English, then whichever there is.
Entry* Find(LPCSTR type, LPCSTR name) {
  if (Entry* entry = FindIn(type, name, uiLanguage, false)) return entry;
  return FindIn(type, name, MAKELANGID(0x09, 0x01), true);
}

HRSRC HandleOf(Entry* entry) {
  if (!entry) return nullptr;
  if (!entry->handle) entry->handle = std::make_unique<HRSRC__>(HRSRC__{entry->bytes});
  return entry->handle.get();
}

}  // namespace

namespace headless {

void SetModuleResources(const void* data, std::size_t size) {
  std::vector<Entry>& entries = Entries();
  entries.clear();
  const BYTE* p = static_cast<const BYTE*>(data);
  std::size_t at = 0;
  while (at + 8 <= size) {
    const DWORD dataSize = native::Dword(p + at);
    const DWORD headerSize = native::Dword(p + at + 4);
    if (headerSize < 16 || at + headerSize + dataSize > size) break;
    Entry entry;
    std::size_t field = at + 8;
    const std::size_t end = at + headerSize;
    const std::size_t typeSize = ReadId(p + field, end - field, entry.type);
    if (!typeSize) break;
    field += typeSize;
    const std::size_t nameSize = ReadId(p + field, end - field, entry.name);
    if (!nameSize) break;
    // Data version (4) and memory flags (2) come before the language, on a
    // 4-byte boundary after the name.
    field = (field + nameSize + 3) & ~std::size_t{3};
    if (field + 8 <= end) entry.language = native::Word(p + field + 6);
    entry.bytes = {p + at + headerSize, dataSize};
    // The leading empty entry marks the format and carries nothing.
    if (dataSize) entries.push_back(std::move(entry));
    at += headerSize + dataSize;
    at = (at + 3) & ~std::size_t{3};
  }
}

}  // namespace headless

namespace native {

Bytes FindResourceBytes(LPCSTR type, LPCSTR name) {
  const Entry* entry = Find(type, name);
  return entry ? entry->bytes : Bytes{};
}

}  // namespace native

HMODULE GetModuleHandleA(LPCSTR name) { return name ? nullptr : &programModule; }

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (module && module != &programModule) return nullptr;
  return HandleOf(Find(type, name));
}

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  if (module && module != &programModule) return nullptr;
  return HandleOf(FindIn(type, name, language, false));
}

LANGID GetUserDefaultUILanguage() { return uiLanguage; }

namespace headless {

void SetUILanguage(LANGID language) { uiLanguage = language; }

}  // namespace headless

namespace native {

Bytes ResourceContaining(const void* data) {
  for (const Entry& entry : Entries())
    if (entry.bytes.data == data) return entry.bytes;
  return Bytes{};
}

}  // namespace native

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  return resource ? const_cast<BYTE*>(resource->bytes.data) : nullptr;
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(resource->bytes.size) : 0;
}

// Strings live sixteen to a block: block n + 1 holds ids 16n to 16n + 15,
// each a length word and that many UTF-16 units.
static bool FindString(UINT id, const BYTE*& text, int& length) {
  const native::Bytes block = native::FindResourceBytes(RT_STRING, MAKEINTRESOURCEA((id >> 4) + 1));
  std::size_t at = 0;
  for (UINT i = 0; i < 16 && at + 2 <= block.size; ++i) {
    const WORD n = native::Word(block.data + at);
    if (at + 2 + 2 * std::size_t{n} > block.size) return false;
    if (i == (id & 15)) {
      text = block.data + at + 2;
      length = n;
      return n > 0;
    }
    at += 2 + 2 * std::size_t{n};
  }
  return false;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
  const BYTE* text = nullptr;
  int length = 0;
  if (!buffer) return 0;
  if (!FindString(id, text, length)) {
    if (size > 0) buffer[0] = 0;
    return 0;
  }
  if (size == 0) {  // a read-only pointer to the resource itself
    *reinterpret_cast<const BYTE**>(buffer) = text;
    return length;
  }
  const int n = std::min(length, size - 1);
  for (int i = 0; i < n; ++i) buffer[i] = static_cast<WCHAR>(native::Word(text + 2 * i));
  buffer[n] = 0;
  return n;
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
  const BYTE* text = nullptr;
  int length = 0;
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  if (!FindString(id, text, length)) return 0;
  std::u16string wide;
  for (int i = 0; i < length; ++i)
    wide.push_back(static_cast<char16_t>(native::Word(text + 2 * i)));
  std::string narrow = native::Utf8(wide);
  // Cut on a character boundary, as the text must stay valid UTF-8.
  std::size_t n = std::min(narrow.size(), static_cast<std::size_t>(size - 1));
  while (n > 0 && n < narrow.size() && (static_cast<unsigned char>(narrow[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, narrow.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

// Icons and cursors: a group resource lists the images; the first image
// serves (there is one of each size here). Cursor images start with the hot
// spot. Handles are shared: the same resource gives the same handle.
struct HICON__ {
  int id;
  POINT hotSpot;
  native::Bytes image;
};

namespace {

std::map<std::pair<int, std::uintptr_t>, std::unique_ptr<HICON__>> iconCache;

HICON LoadGroupImage(HINSTANCE instance, LPCSTR name, bool cursor) {
  const int kind = cursor ? 1 : 0;
  if (!instance) {
    // The system's own cursors and icons: nothing to draw headless, but each
    // has its identity.
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto number = reinterpret_cast<std::uintptr_t>(name);
    auto& slot = iconCache[{kind + 2, number}];
    if (!slot) slot.reset(new HICON__{static_cast<int>(number), {0, 0}, {}});
    return slot.get();
  }
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto number = reinterpret_cast<std::uintptr_t>(name);
  auto& slot = iconCache[{kind, number}];
  if (slot) return slot.get();
  const native::Bytes group =
      native::FindResourceBytes(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name);
  if (group.size < 6 + 14 || native::Word(group.data + 4) == 0) return nullptr;
  const WORD imageId = native::Word(group.data + 6 + 12);
  native::Bytes image =
      native::FindResourceBytes(cursor ? RT_CURSOR : RT_ICON, MAKEINTRESOURCEA(imageId));
  if (!image.data) return nullptr;
  POINT hotSpot{0, 0};
  if (cursor) {
    if (image.size < 4) return nullptr;
    hotSpot = {native::Word(image.data), native::Word(image.data + 2)};
    image = {image.data + 4, image.size - 4};
  }
  slot.reset(new HICON__{static_cast<int>(number), hotSpot, image});
  return slot.get();
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadGroupImage(instance, name, false); }
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return LoadGroupImage(instance, name, true);
}

namespace headless {

CursorInfo GetCursorInfo(HCURSOR cursor) {
  if (!cursor) return {0, {0, 0}};
  return {cursor->id, cursor->hotSpot};
}

}  // namespace headless

#include "framework/language.h"

#include <cstring>

#include "framework/application.h"
#include "resources/ids.h"

namespace sample {

namespace {

// The bytes of the interface language's resource, or null.
const BYTE* Resource(LPCSTR type, UINT id, DWORD& size) {
  HRSRC found = FindResourceExA(Instance(), type, MAKEINTRESOURCEA(id), InterfaceLanguage());
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(Instance(), found);
  size = SizeofResource(Instance(), found);
  return loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

}  // namespace

WORD InterfaceLanguage() {
  const WORD english = MAKELANGID(KAV_LANG_ENGLISH, 0x01);
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == KAV_LANG_ENGLISH
             ? english
             : MAKELANGID(KAV_LANG_JAPANESE, 0x01);
}

// Strings live sixteen to a block: block n + 1 holds ids 16n to 16n + 15,
// each a length word and that many UTF-16 units.
int LoadText(UINT id, WCHAR* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  DWORD bytes = 0;
  const BYTE* block = Resource(RT_STRING, (id >> 4) + 1, bytes);
  if (!block) return 0;
  DWORD at = 0;
  for (UINT i = 0; at + 2 <= bytes; ++i) {
    const WORD length = Word(block + at);
    at += 2;
    if (at + 2u * length > bytes) return 0;
    if (i == (id & 15)) {
      const int n = length < size - 1 ? length : size - 1;
      for (int c = 0; c < n; ++c) buffer[c] = static_cast<WCHAR>(Word(block + at + 2 * c));
      buffer[n] = 0;
      return n;
    }
    at += 2u * length;
  }
  return 0;
}

HMENU LoadMainMenu() {
  DWORD bytes = 0;
  const BYTE* menu = Resource(RT_MENU, IDR_MAIN, bytes);
  return menu ? LoadMenuIndirectW(menu) : nullptr;
}

}  // namespace sample

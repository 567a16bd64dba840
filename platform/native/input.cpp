/*
 * Holds one shared table of 256 key states, all up at start, which a set call replaces whole and
 * the readers copy or decode.
 */
#include "platform/native/input.h"

#include <cstring>

namespace {
BYTE keyboard[256];
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const BYTE state = keyboard[virtualKey];
  // A held key yields 0xFF80, negative as a SHORT, so "down" can be tested with < 0.
  return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

BOOL GetKeyboardState(LPBYTE keys) {
  if (!keys) return FALSE;
  std::memcpy(keys, keyboard, sizeof keyboard);
  return TRUE;
}

BOOL SetKeyboardState(LPBYTE keys) {
  if (!keys) return FALSE;
  std::memcpy(keyboard, keys, sizeof keyboard);
  return TRUE;
}

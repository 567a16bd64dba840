/*
 * Compares a configured binding, a key code in the low 16 bits combined with modifier bits, with
 * the keyboard state at the moment of asking.
 */
#include "tools/key_bindings.h"

#include "base/config.h"
#include "platform/win32gdi.h"

namespace kav {
namespace {

// The high bit means down; the low one is only the toggle state.
bool IsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

int ModifiersDown() {
  return (IsDown(VK_SHIFT) ? BindingShift : 0) | (IsDown(VK_CONTROL) ? BindingCtrl : 0) |
         (IsDown(VK_MENU) ? BindingAlt : 0);
}

}  // namespace

bool IsBindingHeld(int index) {
  const int binding = GetConfigInt(index);
  if (binding == 0) return false;
  const int key = binding & 0xFFFF;
  if (key != 0 && !IsDown(key)) return false;
  return (binding & (BindingShift | BindingCtrl | BindingAlt)) == ModifiersDown();
}

bool BindingMatches(int index, int virtualKey) {
  const int binding = GetConfigInt(index);
  if (binding == 0) return false;
  int code = virtualKey;
  // Supplies the modifier's own bit even on its key-up, when ModifiersDown no longer reports it.
  if (virtualKey == VK_SHIFT) code = BindingShift;
  if (virtualKey == VK_CONTROL) code = BindingCtrl;
  if (virtualKey == VK_MENU) code = BindingAlt;
  return binding == (code | ModifiersDown());
}

}  // namespace kav

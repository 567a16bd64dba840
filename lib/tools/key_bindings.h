// What the key bindings of the configuration table say about the keys held
// now, read through GetKeyState at the moment of asking.
#pragma once

namespace kav {

// The binding is enabled, its key (if any) is down, and each of Shift, Ctrl
// and Alt is down exactly when the binding has its bit.
bool IsBindingHeld(int index);
// The binding equals the code of key event k: Shift, Ctrl or Alt themselves
// give their bit, any other key its code, plus the bits of the modifiers down.
bool BindingMatches(int index, int virtualKey);

}  // namespace kav

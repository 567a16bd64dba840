// Through the keyboard state that GetKeyState reads: real Win32's (the
// calling thread's) or the native platform's.
#include "platform/win32api.h"
#include "support/keys.h"

namespace kavtest {

void SetKeysDown(std::initializer_list<int> virtualKeys) {
  BYTE keys[256] = {};
  for (int vk : virtualKeys) keys[vk & 0xFF] = 0x80;
  SetKeyboardState(keys);
}

}  // namespace kavtest

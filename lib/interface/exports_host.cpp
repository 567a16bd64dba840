// The host family of builds without real Win32: what the system would know.
#include "interface/boundary.h"
#include "platform/win32api.h"

extern "C" {

KV_API int KV_CALL KVHost_SetKeyState(int virtualKey, int down) {
  return kav::Guard([&] {
    if (virtualKey < 0 || virtualKey > 255) kav::Fail(KV_ERROR_INDEX);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[virtualKey] = kav::Flag(down) ? 0x80 : 0;
    SetKeyboardState(keys);
  });
}

}  // extern "C"

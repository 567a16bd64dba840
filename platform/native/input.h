// The keyboard state that GetKeyState reads. There is no input device behind
// it: hosts and tests say which keys are down.
#pragma once

#include "platform/native/windef.h"

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02

// High bit set while the key is down, low bit toggled by each press.
SHORT GetKeyState(int virtualKey);
// 256 bytes, one per virtual-key code; bit 0x80 means down, bit 0x01 toggled.
BOOL GetKeyboardState(LPBYTE keys);
BOOL SetKeyboardState(LPBYTE keys);

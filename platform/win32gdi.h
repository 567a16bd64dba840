// What the library draws with: the Win32 types, GDI and the keyboard state,
// from the system's <windows.h> in the Windows build and our own subset
// elsewhere. The window system stays out (platform/win32api.h adds it).
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
// clang-format off
#include "platform/native/windef.h"
#include "platform/native/gdi.h"
#include "platform/native/input.h"
// clang-format on
#endif

// The one place that chooses where the Win32 names come from: the system's
// <windows.h> in the Windows build, our own subset everywhere else.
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
#include "platform/native/windef.h"
#include "platform/native/gdi.h"
#include "platform/native/input.h"
#endif

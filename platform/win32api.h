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
// Not part of <windows.h>: the toolbar, the status bar and the file dialogs.
#include <commctrl.h>
#include <commdlg.h>
#else
// clang-format off
#include "platform/native/windef.h"
#include "platform/native/gdi.h"
#include "platform/native/input.h"
// The window system, its common controls and dialogs.
#include "platform/native/user.h"
#include "platform/native/controls.h"
#include "platform/native/dialogs.h"
// clang-format on
#endif

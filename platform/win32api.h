// The one place that chooses where the Win32 names come from: the system's
// <windows.h> in the Windows build, our own subset everywhere else. The
// editor's header: the library's GDI and keys, plus the window system.
#pragma once

#include "platform/win32gdi.h"

#ifdef _WIN32
// Not part of <windows.h>: the toolbar, the status bar and the file dialogs.
#include <commctrl.h>
#include <commdlg.h>
#else
// clang-format off
// The window system, its common controls and dialogs.
#include "platform/native/user.h"
#include "platform/native/controls.h"
#include "platform/native/dialogs.h"
// clang-format on
#endif

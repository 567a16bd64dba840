// The language of the editor's menus and texts. Windows would fall back to
// English for a user whose language the program lacks; the editor is at home
// in Japanese, so it chooses for itself: the user's interface language when
// it has it (Japanese or English), Japanese otherwise.
#pragma once

#include "platform/win32api.h"

namespace sample {

// The language id of the resources chosen: Japanese or English (US).
WORD InterfaceLanguage();
// As LoadStringW, in the interface language; embedded NULs (the file
// filters) come through.
int LoadText(UINT id, WCHAR* buffer, int size);
// Menu IDR_MAIN in the interface language, or null.
HMENU LoadMainMenu();

}  // namespace sample

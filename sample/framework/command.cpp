/*
 * Applies a yes or no to a menu item or toolbar button; kind_ decides both how handle_ is cast and
 * whether index_ means a position or a command id.
 */
#include "framework/command.h"

namespace sample {

void Command::Check(bool checked) {
  if (kind_ == MenuItem) {
    CheckMenuItem(static_cast<HMENU>(handle_), index_,
                  MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
  } else {
    SendMessageA(static_cast<HWND>(handle_), TB_CHECKBUTTON, index_, checked ? TRUE : FALSE);
  }
}

void Command::Enable(bool enabled) {
  if (kind_ == MenuItem) {
    EnableMenuItem(static_cast<HMENU>(handle_), index_,
                   MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  } else {
    SendMessageA(static_cast<HWND>(handle_), TB_ENABLEBUTTON, index_, enabled ? TRUE : FALSE);
  }
}

}  // namespace sample

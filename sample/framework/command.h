// One element of the user interface whose state a view decides: a menu item
// (by its position in its menu) or a toolbar button (by its command id).
#pragma once

#include "platform/win32api.h"

namespace sample {

class Command {
 public:
  enum Kind { MenuItem = 1, ToolbarButton = 2 };

  static Command ForMenuItem(HMENU menu, UINT position) {
    return Command(MenuItem, menu, position);
  }
  static Command ForToolbarButton(HWND toolbar, UINT id) {
    return Command(ToolbarButton, toolbar, id);
  }

  void Check(bool checked);
  void Enable(bool enabled);

  Kind kind() const { return kind_; }
  void* handle() const { return handle_; }
  UINT index() const { return index_; }

 private:
  Command(Kind kind, void* handle, UINT index) : kind_(kind), handle_(handle), index_(index) {}

  Kind kind_;
  void* handle_;
  UINT index_;
};

}  // namespace sample

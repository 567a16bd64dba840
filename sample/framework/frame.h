// The top-level window of one view: menu, toolbar, status bar and the view.
#pragma once

#include "framework/command.h"
#include "framework/window.h"

namespace sample {

class View;

class Frame : public Window {
 public:
  Frame() = default;
  ~Frame() override;  // deletes the view
  bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Asks the view for the state of one menu item or toolbar button.
  virtual void UpdateCommand(UINT id, Command& command);

  void SetView(View* view) { view_ = view; }
  View* GetView() const { return view_; }
  HWND StatusBar() const { return statusBar_; }
  HWND Toolbar() const { return toolbar_; }

  // Makes the frame window with the document's title, its view window, the
  // status bar and the toolbar. On failure nothing of it stays on screen.
  bool CreateFrameWindow();

 private:
  bool CreateToolbar();
  // Steps the frame away from the last one made before it.
  void Cascade();
  bool OnNotify(const NMHDR* header);
  void LayOut();
  void UpdateMenu(HMENU popup);
  void UpdateToolbar();

  View* view_ = nullptr;
  HWND statusBar_ = nullptr;
  HWND toolbar_ = nullptr;
};

}  // namespace sample

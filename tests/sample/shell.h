// Runs the editor's shell headless: sample::Run with a script of steps, one
// step each time the message queue runs empty, and a view that stands in
// for the drawing view (it answers command states from a few flags and
// keeps a log of what reached it).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/messages.h"
#include "framework/view.h"
#include "platform/native/headless.h"
#include "platform/win32api.h"
#include "resources/ids.h"
#include "script.h"

namespace shelltest {

struct ViewLog {
  std::vector<UINT> commands;  // low words of WM_COMMAND
  std::vector<UINT> keys;      // WM_KEYDOWN codes
};

// What the stand-in view's command states follow.
struct Flags {
  bool canUndo = false;
  int tool = ID_TOOL_PEN;
};

inline Flags& CurrentFlags() {
  static Flags flags;
  return flags;
}

inline ViewLog& Log() {
  static ViewLog log;
  return log;
}

class TestView : public sample::View {
 public:
  bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) Log().keys.push_back(static_cast<UINT>(wParam));
    if (message == sample::UM_SELECTTOOL) {
      CurrentFlags().tool = static_cast<int>(wParam);
      return true;
    }
    return View::WindowProc(message, wParam, lParam);
  }
  void OnInitialUpdate() override {
    char title[300];  // a document title of up to 255 characters, the number
    std::snprintf(title, sizeof title, "%s:%d", GetDocument()->Title(), ViewNumber());
    GetFrame()->SetText(title);
  }
  void UpdateCommand(UINT id, sample::Command& command) override {
    if (id == ID_EDIT_UNDO) command.Enable(CurrentFlags().canUndo);
    if (id >= ID_TOOL_PEN && id <= ID_TOOL_SELECT_POINTS)
      command.Check(static_cast<int>(id) == CurrentFlags().tool);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    Log().commands.push_back(id);
    if (id >= ID_TOOL_PEN && id <= ID_TOOL_SELECT_POINTS)
      sample::SendToEveryView(sample::UM_SELECTTOOL, id, 0);
    View::OnCommand(wParam, lParam);
  }
};

using scripttest::Choose;
using scripttest::MenuPath;
using scripttest::Step;
using scripttest::WindowText;

// Runs the shell on the stand-in view.
inline int RunScript(std::vector<Step> steps) {
  CurrentFlags() = Flags{};
  Log() = ViewLog{};
  BYTE keys[256] = {};
  SetKeyboardState(keys);
  sample::DocumentKind kind;
  kind.newView = [] { return static_cast<sample::View*>(new TestView); };
  sample::SetDocumentKind(kind);
  return scripttest::RunScript(steps);
}

inline sample::Frame* FrameAt(std::size_t i) { return sample::Frames().At(i); }

inline std::string StatusText(std::size_t frame = 0) {
  return WindowText(FrameAt(frame)->StatusBar());
}

}  // namespace shelltest

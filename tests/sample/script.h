// What the headless editor tests share: sample::Run fed a script of steps,
// one each time the message queue runs empty, and the menu bar walked to
// choose a command.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/frame.h"
#include "platform/native/headless.h"
#include "platform/win32api.h"

namespace scripttest {

using Step = std::function<void()>;

// Runs the editor; each step runs when the queue is empty. A script that
// ends with frames still open fails the test and closes them. Returns what
// sample::Run returns.
inline int RunScript(const std::vector<Step>& steps) {
  std::size_t next = 0;
  headless::SetInputSource([&]() {
    if (next < steps.size()) {
      steps[next++]();
      return true;
    }
    if (!sample::Frames().Empty()) {
      ADD_FAILURE() << "the script ended with " << sample::Frames().Size() << " frame(s) open";
      sample::ExitApplication();
      return true;
    }
    return false;
  });
  const int code = sample::Run(GetModuleHandleA(nullptr), SW_SHOW);
  headless::SetInputSource(nullptr);
  EXPECT_EQ(next, steps.size()) << "the loop ended before the script";
  return code;
}

inline std::string WindowText(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// Positions in menu 128 of a command, found by walking the menu bar.
inline std::vector<int> MenuPath(HMENU menu, UINT id) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      std::vector<int> inner = MenuPath(sub, id);
      if (!inner.empty()) {
        inner.insert(inner.begin(), i);
        return inner;
      }
    } else if (GetMenuItemID(menu, i) == id) {
      return {i};
    }
  }
  return {};
}

// Chooses a command from a frame's menu bar; false when it is disabled.
inline bool Choose(UINT id, std::size_t frame = 0) {
  HWND hwnd = sample::Frames().At(frame)->Handle();
  return headless::Menu(hwnd, MenuPath(GetMenu(hwnd), id), true);
}

}  // namespace scripttest

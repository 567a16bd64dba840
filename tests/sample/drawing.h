// Runs the editor with its drawing documents headless: sample::Run with a
// script of steps, one each time the message queue runs empty, with every
// message box kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/path_difference.h"
#include "framework/application.h"
#include "framework/frame.h"
#include "history/path_steps.h"
#include "model/path.h"
#include "platform/native/headless.h"
#include "platform/win32api.h"
#include "resources/ids.h"
#include "sample_document.h"
#include "sample_view.h"
#include "script.h"
#include "tools/tool_table.h"

namespace drawingtest {

inline std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}

using scripttest::Choose;
using scripttest::MenuPath;
using scripttest::Step;
using scripttest::WindowText;

inline void RunDrawing(std::vector<Step> steps) {
  Messages().clear();
  BYTE keys[256] = {};
  SetKeyboardState(keys);
  sample::UseDrawingDocuments();
  headless::SetMessageBoxHandler([](const headless::MessageBoxCall& call) {
    Messages().push_back(call.text);
    return IDOK;
  });
  scripttest::RunScript(steps);
  headless::SetMessageBoxHandler(nullptr);
}

// Handles what is queued: a command chosen from a menu arrives as a message.
inline void Drain() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Two paths are the same when their difference is empty.
inline bool Same(const kav::Path& a, const kav::Path& b) {
  std::vector<char> bytes(std::size_t(kav::DifferenceSize(a, b)));
  return kav::CreateDifference(a, b, bytes.data(), int(bytes.size())) == 0;
}

// The view's last recorded state, kept as a table, against a path.
inline bool Same(const history::PathRecorder& state, const kav::Path& path) {
  kav::Path recorded;
  state.Restore(recorded);
  return Same(recorded, path);
}

inline sample::SampleView* ViewAt(std::size_t frame) {
  return static_cast<sample::SampleView*>(sample::Frames().At(frame)->GetView());
}

// The menu item's state as the menu shows it once its popup was opened.
inline UINT MenuState(UINT id, std::size_t frame = 0) {
  HWND hwnd = sample::Frames().At(frame)->Handle();
  std::vector<int> path = MenuPath(GetMenu(hwnd), id);
  headless::Menu(hwnd, path, false);
  return GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND);
}

// The client area's pixels of a view, row by row.
inline std::vector<COLORREF> Pixels(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(hwnd);
  POINT origin;
  SetViewportOrgEx(dc, 0, 0, &origin);
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  ReleaseDC(hwnd, dc);
  return pixels;
}

// What the view shows when painted afresh from nothing.
inline std::vector<COLORREF> Repainted(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  return Pixels(hwnd);
}

// Pixels of an area that are not of its ground: white paper on the page,
// the window's background beside it.
inline int Inked(HWND hwnd, const RECT& page, COLORREF ground = RGB(255, 255, 255)) {
  HDC dc = GetDC(hwnd);
  POINT origin;
  SetViewportOrgEx(dc, 0, 0, &origin);
  int inked = 0;
  for (int y = page.top; y < page.bottom; ++y)
    for (int x = page.left; x < page.right; ++x) inked += GetPixel(dc, x, y) != ground;
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  ReleaseDC(hwnd, dc);
  return inked;
}

// A document's path replaced behind the views, as an import would: every
// view's last state follows it.
inline void SetDrawing(const std::vector<std::vector<kav::FPoint>>& curves) {
  sample::SampleView* first = ViewAt(0);
  kav::Path& path = first->GetPath();
  path.Clear();
  for (const auto& knots : curves) {
    const int curve = path.AddCurve(kav::IndexAppend);
    for (const kav::FPoint& knot : knots) path.AddKnot(knot, kav::IndexAppend, curve);
  }
  path.SetAllCurvesSelected(false);
  for (std::size_t i = 0; i < sample::Frames().Size(); ++i) {
    sample::SampleView* view = ViewAt(i);
    if (&view->GetPath() == &path) {
      view->Member().lastState.Take(path);
      InvalidateRect(view->Handle(), nullptr, TRUE);
    }
  }
}

// Places a view's window at a client size of width x height (scroll bars
// may take part of it).
inline void SizeView(sample::SampleView* view, int width, int height) {
  SetWindowPos(view->Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
  UpdateWindow(view->Handle());
}

}  // namespace drawingtest

// The drawing view in everyday use, headless: the keys, the zoom and the
// wheel, the tool a new window starts with, the tips of the toolbar, the
// hints after menus and tool changes, the colour round the page, clicks
// that only select, and clearing the picture.
#include "drawing.h"
#include "history/history.h"
#include "model/curve.h"
#include "model/path_ops.h"

namespace {

using drawingtest::Choose;
using drawingtest::RunDrawing;
using drawingtest::SetDrawing;
using drawingtest::SizeView;
using drawingtest::ViewAt;
using drawingtest::WindowText;

void Drain() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!TranslateAcceleratorA(
            message.hwnd, LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN)),
            &message))
      DispatchMessageA(&message);
  }
}

void Press(int key, bool shift = false) {
  if (shift) headless::Key(VK_SHIFT, true);
  headless::Key(key, true);
  headless::Key(key, false);
  if (shift) headless::Key(VK_SHIFT, false);
  Drain();
}

kav::FPoint Anchor(int curve, int knot) {
  return ViewAt(0)->GetPath().GetCurve(curve).GetKnot(knot)->GetAnchor();
}

int Steps() {
  history::History& history = ViewAt(0)->DrawingDocument().GetHistory();
  int steps = 0;
  while (history.CanUndo()) {
    history::Record* r = history.FirstRecord(true);
    while (r) r = history.NextRecord();
    ++steps;
  }
  for (int i = 0; i < steps; ++i) {
    history::Record* r = history.FirstRecord(false);
    while (r) r = history.NextRecord();
  }
  return steps;
}

// The arrows move the selection a unit, with Shift ten, a step a press;
// Delete and Backspace remove it as the Edit menu's delete does.
TEST(Everyday, ArrowsNudgeAndDeleteRemovesTheSelection) {
  struct Row {
    int key;
    bool shift;
    kav::FPoint moved;
  };
  const Row rows[] = {{VK_RIGHT, false, {1, 0}}, {VK_LEFT, false, {-1, 0}},
                      {VK_DOWN, false, {0, 1}},  {VK_UP, false, {0, -1}},
                      {VK_RIGHT, true, {10, 0}}, {VK_DOWN, true, {0, 10}}};
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}, {{50, 60}, {70, 80}}});
    ASSERT_TRUE(Choose(ID_TOOL_MOVE));
    Drain();
    ViewAt(0)->GetPath().SelectCurve(kav::SelectOnly, 0);
    ViewAt(0)->Member().lastState.Take(ViewAt(0)->GetPath());
    for (const Row& row : rows) {
      SCOPED_TRACE(row.key);
      const kav::FPoint before = Anchor(0, 1);
      const int steps = Steps();
      Press(row.key, row.shift);
      EXPECT_EQ(Anchor(0, 1), (kav::FPoint{before.x + row.moved.x, before.y + row.moved.y}));
      EXPECT_EQ(Anchor(1, 0), (kav::FPoint{50, 60}));  // not selected
      EXPECT_EQ(Steps(), steps + 1);
    }
    for (int key : {VK_DELETE, VK_BACK}) {
      SCOPED_TRACE(key);
      kav::Path& path = ViewAt(0)->GetPath();
      const int curves = path.GetCurveCount();
      path.SelectCurve(kav::SelectOnly, 0);
      Press(key);
      EXPECT_EQ(path.GetCurveCount(), curves - 1);
    }
    EXPECT_TRUE(ViewAt(0)->GetPath().IsEmpty());
    // A selected knot of a selected curve: the whole curve moves, unless
    // cutting at seams asks for knots, as cut does.
    SetDrawing({{{100, 100}, {300, 200}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.SelectKnot(kav::SelectOnly, 1, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(Anchor(0, 0), (kav::FPoint{101, 100}));
    SendMessageA(ViewAt(0)->Handle(), WM_COMMAND, ID_OPTION_CUT_AT_SEAMS, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(Anchor(0, 0), (kav::FPoint{101, 100}));
    EXPECT_EQ(Anchor(0, 1), (kav::FPoint{302, 200}));
    // While a tool operates (the pen drawing), the keys are the tool's.
    ASSERT_TRUE(Choose(ID_TOOL_PEN));
    Drain();
    SetDrawing({{{100, 100}, {300, 200}}});
    path.SetAllCurvesSelected(true);
    HWND hwnd = ViewAt(0)->Handle();
    headless::Mouse(hwnd, WM_MOUSEMOVE, 100, 100);
    headless::Mouse(hwnd, WM_LBUTTONDOWN, 100, 100);
    headless::Mouse(hwnd, WM_LBUTTONUP, 100, 100);
    Drain();
    ASSERT_TRUE(ViewAt(0)->Member().tools.IsOperating());
    const int curves = path.GetCurveCount();
    Press(VK_RIGHT);
    Press(VK_DELETE);
    EXPECT_EQ(path.GetCurveCount(), curves);
    EXPECT_EQ(Anchor(0, 0), (kav::FPoint{100, 100}));
    sample::ExitApplication();
  }});
}

// Zoom in and out go by the finer steps; actual size is 100 %; fit gives
// the largest zoom at which the page and its margins need no scrolling.
TEST(Everyday, ZoomStepsActualSizeAndFit) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 1000, 800);
    const int in[] = {125, 150, 200, 250, 300, 400, 400};
    for (int zoom : in) {
      SendMessageA(view->Handle(), WM_COMMAND, ID_ZOOM_IN, 0);
      EXPECT_EQ(view->Zoom(), zoom);
    }
    const int out[] = {300, 250, 200, 150, 125, 100, 75, 67, 50, 33, 25, 25};
    for (int zoom : out) {
      SendMessageA(view->Handle(), WM_COMMAND, ID_ZOOM_OUT, 0);
      EXPECT_EQ(view->Zoom(), zoom);
    }
    SendMessageA(view->Handle(), WM_COMMAND, ID_ZOOM_ACTUAL, 0);
    EXPECT_EQ(view->Zoom(), 100);
    // (1000 − 60) / 600 = 156 %, (800 − 80) / 400 = 180 %.
    SendMessageA(view->Handle(), WM_COMMAND, ID_ZOOM_FIT, 0);
    EXPECT_EQ(view->Zoom(), 156);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    EXPECT_EQ(WindowText(sample::Frames().At(0)->Handle()),
              std::string(view->GetDocument()->Title()) + ":1 (156%)");
    sample::ExitApplication();
  }});
}

// Ctrl+wheel zooms a step a notch, the page point under the pointer staying
// under it; the wheel scrolls three lines, with Shift across.
TEST(Everyday, WheelZoomsAboutThePointerAndScrolls) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 700, 500);
    HWND frame = sample::Frames().At(0)->Handle();
    const POINT client{400, 300};
    POINT screen = client;
    ClientToScreen(view->Handle(), &screen);
    const auto under = [&] {
      const POINT scroll = view->GetScrollPosition();
      return view->Member().graph.DeviceToPath(client.x + scroll.x, client.y + scroll.y);
    };
    const kav::FPoint before = under();
    for (int zoom : {125, 150, 200}) {
      SendMessageA(frame, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                   MAKELPARAM(screen.x, screen.y));
      EXPECT_EQ(view->Zoom(), zoom);
      EXPECT_NEAR(under().x, before.x, 1.0);
      EXPECT_NEAR(under().y, before.y, 1.0);
    }
    const POINT scroll = view->GetScrollPosition();
    SendMessageA(frame, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(view->GetScrollPosition().y, scroll.y + 48);
    SendMessageA(frame, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(view->GetScrollPosition().x, scroll.x + 48);
    SendMessageA(frame, WM_MOUSEHWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                 MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(view->GetScrollPosition().x, scroll.x);
    sample::ExitApplication();
  }});
}

// A new window starts with the tool every window uses and opens stepped
// away from the last one; the status bar shows the new tool's hint and,
// after a menu closes, the tool's hint again.
TEST(Everyday, NewWindowsToolHintsAndTips) {
  RunDrawing({[] {
    HWND first = sample::Frames().At(0)->Handle();
    ASSERT_TRUE(Choose(ID_TOOL_MOVE));
    Drain();
    const std::string hint = u8"クリックして選択、ドラッグして移動します｡";
    EXPECT_EQ(WindowText(sample::Frames().At(0)->StatusBar()), hint);
    ASSERT_TRUE(Choose(ID_WINDOW_NEW));
    Drain();
    ASSERT_EQ(sample::Frames().Size(), 2u);
    EXPECT_EQ(ViewAt(1)->Member().tools.GetCurrentIndex(), 1);
    HWND second = sample::Frames().At(1)->Toolbar();
    EXPECT_TRUE(SendMessageA(second, TB_ISBUTTONCHECKED, ID_TOOL_MOVE, 0));
    EXPECT_FALSE(SendMessageA(second, TB_ISBUTTONCHECKED, ID_TOOL_PEN, 0));
    RECT a, b;
    GetWindowRect(first, &a);
    GetWindowRect(sample::Frames().At(1)->Handle(), &b);
    EXPECT_EQ(b.left - a.left, 24);
    EXPECT_EQ(b.top - a.top, 24);
    // Over a menu item its text; the menu closed, the tool's hint.
    SendMessageA(first, WM_MENUSELECT, MAKEWPARAM(ID_DRAW_FILL, MF_HILITE),
                 reinterpret_cast<LPARAM>(GetMenu(first)));
    EXPECT_EQ(WindowText(sample::Frames().At(0)->StatusBar()), u8"塗りつぶし");
    SendMessageA(first, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(WindowText(sample::Frames().At(0)->StatusBar()), hint);
    // A tool chosen in one frame gives every frame its hint.
    ASSERT_TRUE(Choose(ID_TOOL_PEN, 1));
    Drain();
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(WindowText(sample::Frames().At(i)->StatusBar()), u8"新たに線を引きます｡") << i;
    HWND toolbar = sample::Frames().At(0)->Toolbar();
    EXPECT_EQ(headless::ToolbarTooltip(toolbar, ID_TOOL_PEN), u8"ペンツール");
    EXPECT_EQ(headless::ToolbarTooltip(toolbar, ID_PATH_GROUP), u8"グループにまとめる");
    EXPECT_EQ(headless::ToolbarTooltip(toolbar, ID_DRAW_FILL), u8"塗りつぶし");
    sample::ExitApplication();
  }});
  // Under an English user, the tips are English.
  headless::SetUILanguage(MAKELANGID(0x09, 0x01));
  RunDrawing({[] {
    HWND toolbar = sample::Frames().At(0)->Toolbar();
    EXPECT_EQ(headless::ToolbarTooltip(toolbar, ID_TOOL_MOVE), "Move tool");
    sample::ExitApplication();
  }});
  headless::SetUILanguage(MAKELANGID(0x11, 0x01));
}

// Round the page the view is light grey, so that a knot there, drawn by
// exclusive-or with white, comes out dark as on the page.
TEST(Everyday, MarksOffThePageStandOut) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 1000, 800);  // the page lies at (200, 200)
    SetDrawing({{{-50, 100}, {-50, 300}}});
    const std::vector<COLORREF> pixels = drawingtest::Repainted(view->Handle());
    RECT client;
    GetClientRect(view->Handle(), &client);
    const auto at = [&](int x, int y) { return pixels[std::size_t(y * client.right + x)]; };
    EXPECT_EQ(at(100, 100), sample::SampleView::kSurroundings);
    EXPECT_EQ(at(150, 400), RGB(0x3F, 0x3F, 0x3F));  // the line between the knots
    sample::ExitApplication();
  }});
}

// With the move tool, a click that selects a curve takes no undo step; a
// drag that moves it takes one.
TEST(Everyday, ClicksThatOnlySelectTakeNoUndoStep) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 1000, 800);  // the page lies at (200, 200)
    SetDrawing({{{100, 100}, {300, 100}}});
    ASSERT_TRUE(Choose(ID_TOOL_MOVE));
    Drain();
    HWND hwnd = view->Handle();
    headless::Mouse(hwnd, WM_MOUSEMOVE, 400, 300);
    headless::Mouse(hwnd, WM_LBUTTONDOWN, 400, 300);
    headless::Mouse(hwnd, WM_LBUTTONUP, 400, 300);
    Drain();
    EXPECT_TRUE(view->GetPath().GetCurve(0).IsSelected());
    EXPECT_FALSE(view->DrawingDocument().GetHistory().CanUndo());
    EXPECT_FALSE(view->DrawingDocument().IsModified());
    SendMessageA(hwnd, WM_COMMAND, ID_EDIT_DESELECT, 0);  // a command keeps its step
    EXPECT_TRUE(view->DrawingDocument().GetHistory().CanUndo());
    sample::ExitApplication();
  }});
}

// Clearing the picture takes it back to white paper.
TEST(Everyday, ClearingThePictureWhitensIt) {
  RunDrawing({[] {
    SizeView(ViewAt(0), 800, 600);
    SetDrawing({{{100, 100}, {300, 100}, {300, 300}, {100, 300}}});
    const sample::Image& image = ViewAt(0)->DrawingDocument().GetImage();
    const auto white = [&](int x, int y) {
      const BYTE* p = image.GetRow(y) + 3 * x;
      return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    ASSERT_TRUE(Choose(ID_DRAW_FILL));
    Drain();
    EXPECT_FALSE(white(200, 200));
    ASSERT_TRUE(Choose(ID_DRAW_CLEAR));
    Drain();
    EXPECT_TRUE(white(200, 200));
    EXPECT_EQ(drawingtest::Pixels(ViewAt(0)->Handle()),
              drawingtest::Repainted(ViewAt(0)->Handle()));
    sample::ExitApplication();
  }});
}

}  // namespace

namespace {

int CountColour(const std::vector<COLORREF>& pixels, COLORREF colour) {
  int n = 0;
  for (COLORREF p : pixels) n += p == colour;
  return n;
}

int Changed(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// Before a click, what it would take is marked: with the move tool a blue
// square round the anchor under the pointer, the curve under it drawn over;
// nothing once the pointer is away. The mark survives a repaint,
// and leaves nothing behind when it goes.
TEST(Everyday, WhatAClickWouldTakeIsMarkedBeforeTheClick) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 1000, 800);  // the page lies at (200, 200)
    SetDrawing({{{100, 100}, {300, 100}}});
    ASSERT_TRUE(Choose(ID_TOOL_MOVE));
    Drain();
    HWND hwnd = view->Handle();
    const std::vector<COLORREF> plain = drawingtest::Repainted(hwnd);
    const COLORREF blue = RGB(0, 0, 255);  // white paper by exclusive-or
    ASSERT_EQ(CountColour(plain, blue), 0);
    struct Row {
      const char* name;
      POINT at;
      int least;  // pixels changed
    };
    const Row rows[] = {
        {"an anchor", {300, 300}, 40}, {"the curve", {400, 300}, 150}, {"nothing", {400, 500}, 0}};
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      headless::Mouse(hwnd, WM_MOUSEMOVE, row.at.x, row.at.y);
      Drain();
      const std::vector<COLORREF> shown = drawingtest::Pixels(hwnd);
      if (row.least) {
        EXPECT_GE(Changed(shown, plain), row.least);
        // Round the anchor, a square 13 pixels across.
        if (row.at.x == 300) {
          RECT client;
          GetClientRect(hwnd, &client);
          EXPECT_EQ(shown[std::size_t((row.at.y - 6) * client.right + row.at.x + 2)], blue);
        }
      } else {
        EXPECT_EQ(shown, plain);
      }
      EXPECT_EQ(shown, drawingtest::Repainted(hwnd));
    }
    // A curve in a sub-group: the box round the whole group, whose other
    // curve lies 100 units below.
    SetDrawing({{{100, 100}, {300, 100}}, {{100, 200}, {300, 200}}});
    kav::SelectAll(view->GetPath(), true);
    view->GetPath().PutInGroup();
    view->Member().lastState.Take(view->GetPath());
    const std::vector<COLORREF> grouped = drawingtest::Repainted(hwnd);
    headless::Mouse(hwnd, WM_MOUSEMOVE, 400, 300);
    Drain();
    const std::vector<COLORREF> boxed = drawingtest::Pixels(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // Its bottom side, a few pixels under the lower curve (at 400).
    int below = 0;
    for (int y = 402; y < 412; ++y) below += boxed[std::size_t(y * client.right + 400)] == blue;
    EXPECT_EQ(below, 1);
    EXPECT_EQ(boxed, drawingtest::Repainted(hwnd));
    EXPECT_GE(Changed(boxed, grouped), 2 * (200 + 100));
    sample::ExitApplication();
  }});
}

}  // namespace

// The drawing view driven as a user drives it: input messages through the
// headless window system, then the view's pixels, the path, the menu
// states, the status texts and the message boxes read back.
#include <cstring>

#include "drawing.h"
#include "formats/path_difference.h"
#include "framework/messages.h"
#include "history/history.h"
#include "model/parts.h"
#include "model/path_ops.h"
#include "support/alloc_failure.h"

namespace {

using drawingtest::Choose;
using drawingtest::Drain;
using drawingtest::Inked;
using drawingtest::MenuState;
using drawingtest::Messages;
using drawingtest::Pixels;
using drawingtest::Repainted;
using drawingtest::RunDrawing;
using drawingtest::Same;
using drawingtest::SetDrawing;
using drawingtest::SizeView;
using drawingtest::ViewAt;
using drawingtest::WindowText;

struct PlacementRow {
  const char* name;
  UINT zoomCommand;
  int width, height;  // the view window
  RECT page;          // expected, in client coordinates
  SIZE content;
};

// Zoomed sizes round up: 600 x 75 % = 450, 400 x 75 % = 300. A client area
// narrower than page plus margins puts the page at the margins (30, 40);
// a wide one centres it.
const PlacementRow kPlacements[] = {
    {"100 % centred", ID_ZOOM_100, 1000, 800, {200, 200, 800, 600}, {660, 480}},
    {"100 % exactly fitting is centred", ID_ZOOM_100, 660, 480, {30, 40, 630, 440}, {660, 480}},
    {"100 % small sits at the margins", ID_ZOOM_100, 400, 300, {30, 40, 630, 440}, {660, 480}},
    {"25 %", ID_ZOOM_25, 1000, 800, {425, 350, 575, 450}, {210, 180}},
    {"75 %", ID_ZOOM_75, 1000, 800, {275, 250, 725, 550}, {510, 380}},
    {"200 % small", ID_ZOOM_200, 400, 300, {30, 40, 1230, 840}, {1260, 880}},
};

TEST(DrawingView, PlacesThePageByZoomAndClientSize) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    for (const PlacementRow& row : kPlacements) {
      SCOPED_TRACE(row.name);
      ASSERT_TRUE(Choose(row.zoomCommand));
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      SizeView(view, row.width, row.height);
      const RECT page = view->PageRect();
      EXPECT_EQ(page.left, row.page.left);
      EXPECT_EQ(page.top, row.page.top);
      EXPECT_EQ(page.right, row.page.right);
      EXPECT_EQ(page.bottom, row.page.bottom);
      EXPECT_EQ(view->ContentWidth(), row.content.cx);
      EXPECT_EQ(view->ContentHeight(), row.content.cy);
      const kav::Rect& mapped = view->Member().graph.GetViewRect();
      EXPECT_EQ(mapped.left, page.left);
      EXPECT_EQ(mapped.bottom, page.bottom);
      // The page's frame is drawn one pixel outside it, the page is paper.
      const std::vector<COLORREF> pixels = Repainted(view->Handle());
      RECT client;
      GetClientRect(view->Handle(), &client);
      const auto at = [&](int x, int y) { return pixels[std::size_t(y * client.right + x)]; };
      EXPECT_EQ(at(page.left - 1, page.top - 1), RGB(0, 0, 0));
      EXPECT_EQ(at(page.left, page.top), RGB(255, 255, 255));
      EXPECT_NE(at(page.left - 2, page.top - 2), RGB(255, 255, 255));
    }
    EXPECT_EQ(WindowText(sample::Frames().At(0)->Handle()),
              std::string(view->GetDocument()->Title()) + ":1 (200%)");
    EXPECT_EQ(MenuState(ID_ZOOM_200) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(MenuState(ID_ZOOM_100) & MF_CHECKED, 0u);
    sample::ExitApplication();
  }});
}

TEST(DrawingView, StartsWithTitleAndThePen) {
  RunDrawing({[] {
    sample::SampleView* view = ViewAt(0);
    EXPECT_EQ(WindowText(sample::Frames().At(0)->Handle()),
              std::string(view->GetDocument()->Title()) + ":1 (100%)");
    EXPECT_EQ(std::strncmp(view->GetDocument()->Title(), "title", 5), 0);
    kav::Rect bounds;
    view->GetPath().GetBounds(&bounds);
    EXPECT_EQ(bounds.right, 600);
    EXPECT_EQ(bounds.bottom, 400);
    const kav::ToolHolder& tools = view->Member().tools;
    if (kav::MakeTool(kav::KindPen)) {
      EXPECT_EQ(tools.GetCurrentIndex(), 2);
      EXPECT_TRUE(Messages().empty());
    } else {
      // A library without the pen cannot select it: no other tool stands
      // in for it, and the start says nothing (choosing the pen does).
      EXPECT_EQ(tools.GetCurrentIndex(), 0);
      EXPECT_EQ(tools.GetCurrentKind(), kav::KindNone);
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(MenuState(ID_TOOL_PEN) & MF_CHECKED, 0u);
    }
    sample::ExitApplication();
  }});
}

kav::FPoint FirstKnot(sample::SampleView* view) {
  return view->GetPath().GetPoint(kav::PartKnot, 0, 0);
}

// Both views show what a fresh painting of the document shows.
void ExpectBothFresh() {
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    HWND hwnd = ViewAt(i)->Handle();
    const std::vector<COLORREF> shown = Pixels(hwnd);
    EXPECT_TRUE(shown == Repainted(hwnd));
  }
}

// A knot dragged with the move tool in one of two views of a document: the
// other view hides the path during the drag and shows the new state after
// it; undo and redo step back and forth, every view as a fresh painting.
TEST(DrawingView, DragInOneViewUndoAndRedoReachEveryView) {
  RunDrawing({
      [] {
        SetDrawing({{{100, 100}, {300, 200}}});
        ASSERT_TRUE(Choose(ID_WINDOW_NEW));
      },
      [] {
        ASSERT_EQ(sample::Frames().Size(), 2u);
        EXPECT_EQ(WindowText(sample::Frames().At(1)->Handle()),
                  std::string(ViewAt(1)->GetDocument()->Title()) + ":2 (100%)");
        ASSERT_TRUE(Choose(ID_TOOL_MOVE));
      },
      [] {
        for (std::size_t i = 0; i < 2; ++i) {
          EXPECT_EQ(ViewAt(i)->Member().tools.GetCurrentIndex(), 1);
          EXPECT_EQ(MenuState(ID_TOOL_MOVE, i) & MF_CHECKED, UINT(MF_CHECKED));
          EXPECT_EQ(MenuState(ID_TOOL_PEN, i) & MF_CHECKED, 0u);
          SizeView(ViewAt(i), 1000, 800);
        }
        ExpectBothFresh();
        EXPECT_GT(Inked(ViewAt(1)->Handle(), ViewAt(1)->PageRect()), 0);
        HWND hwnd = ViewAt(0)->Handle();
        // The page lies at (200, 200): the knot (100, 100) is at (300, 300).
        headless::Mouse(hwnd, WM_LBUTTONDOWN, 300, 300);
        headless::Mouse(hwnd, WM_MOUSEMOVE, 310, 300);  // DragDetect takes it
        headless::Mouse(hwnd, WM_MOUSEMOVE, 350, 330);
      },
      [] {
        sample::SampleView* view = ViewAt(0);
        EXPECT_TRUE(view->IsOperatingEdit());
        EXPECT_EQ(GetCapture(), view->Handle());
        EXPECT_FALSE(ViewAt(1)->IsActive());
        EXPECT_EQ(Inked(ViewAt(1)->Handle(), ViewAt(1)->PageRect()), 0);
        EXPECT_EQ(drawingtest::WindowText(sample::Frames().At(0)->StatusBar()),
                  "通過点を移動します｡");
        // No menu command runs in the middle of a drag.
        EXPECT_EQ(MenuState(ID_EDIT_SELECT_ALL) & MF_GRAYED, UINT(MF_GRAYED));
        headless::Mouse(view->Handle(), WM_LBUTTONUP, 350, 330);
      },
      [] {
        EXPECT_EQ(FirstKnot(ViewAt(0)), (kav::FPoint{150, 130}));
        EXPECT_FALSE(ViewAt(0)->IsOperatingEdit());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(ViewAt(1)->IsActive());
        EXPECT_GT(Inked(ViewAt(1)->Handle(), ViewAt(1)->PageRect()), 0);
        ExpectBothFresh();
        EXPECT_EQ(MenuState(ID_EDIT_REDO, 1) & MF_GRAYED, UINT(MF_GRAYED));
        EXPECT_TRUE(Choose(ID_EDIT_UNDO, 1));  // the other view undoes it
      },
      [] {
        EXPECT_EQ(FirstKnot(ViewAt(0)), (kav::FPoint{100, 100}));
        ExpectBothFresh();
        EXPECT_EQ(MenuState(ID_EDIT_UNDO) & MF_GRAYED, UINT(MF_GRAYED));
        EXPECT_TRUE(Choose(ID_EDIT_REDO));
      },
      [] {
        EXPECT_EQ(FirstKnot(ViewAt(0)), (kav::FPoint{150, 130}));
        ExpectBothFresh();
        sample::ExitApplication();
      },
  });
}

}  // namespace

namespace {

int CurvesSelected(const kav::Path& path) { return path.CountSelectedCurves(); }

// A command whose difference no longer fits the path (the path was changed
// behind the history) fails with 6: the path is back in the state of the
// last recorded step, the error is shown, and the history has not moved.
TEST(DrawingView, FailingCommandRestoresTheLastRecordedState) {
  RunDrawing({[] {
    SetDrawing({{{100, 100}, {300, 200}}});
    sample::SampleView* view = ViewAt(0);
    ASSERT_TRUE(Choose(ID_EDIT_SELECT_ALL));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    kav::Path& path = view->GetPath();
    ASSERT_EQ(CurvesSelected(path), 1);
    history::History& history = view->DrawingDocument().GetHistory();
    ASSERT_TRUE(history.CanUndo());
    Messages().clear();

    const int extra = path.AddCurve(kav::IndexAppend);
    path.AddKnot(kav::FPoint{10, 10}, kav::IndexAppend, extra);
    ASSERT_TRUE(Choose(ID_EDIT_UNDO));
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "データ―形式が間違っています｡");
    EXPECT_EQ(path.Curves().Count(), 1);
    EXPECT_EQ(CurvesSelected(path), 1);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(ViewAt(0)->IsActive());
    HWND hwnd = view->Handle();
    UpdateWindow(hwnd);
    const std::vector<COLORREF> shown = Pixels(hwnd);
    EXPECT_TRUE(shown == Repainted(hwnd));

    // The step still undoes once the path is what it leads to.
    ASSERT_TRUE(Choose(ID_EDIT_UNDO));
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(CurvesSelected(path), 0);
    EXPECT_TRUE(history.CanRedo());
    sample::ExitApplication();
  }});
}

// Every tool command, from the menu of one frame or the toolbar of the
// other, becomes the tool of every view; a kind the library cannot make
// yet is reported and leaves every view's tool as it was.
TEST(DrawingView, ToolChosenInOneViewIsCurrentInEvery) {
  struct Row {
    UINT command;
    int entry;  // ID_TOOL_MOVE is entry 1, ID_TOOL_PEN entry 2, then in command order
    bool toolbar;
    std::size_t frame;
  };
  const Row rows[] = {
      {ID_TOOL_MOVE, 1, false, 0},        {ID_TOOL_PEN, 2, true, 1},
      {ID_TOOL_ADD_POINT, 3, false, 1},   {ID_TOOL_MOVE, 1, true, 0},
      {ID_TOOL_DELETE_POINT, 4, true, 0}, {ID_TOOL_CONVERT, 5, false, 0},
      {ID_TOOL_CUT, 6, true, 1},          {ID_TOOL_RECTANGLE, 7, false, 1},
      {ID_TOOL_ELLIPSE, 8, true, 0},      {ID_TOOL_SELECT_POINTS, 9, false, 0},
  };
  RunDrawing({[] { ASSERT_TRUE(Choose(ID_WINDOW_NEW)); },
              [&] {
                ASSERT_EQ(sample::Frames().Size(), 2u);
                int current = ViewAt(0)->Member().tools.GetCurrentIndex();
                for (const Row& row : rows) {
                  SCOPED_TRACE(row.command);
                  Messages().clear();
                  if (row.toolbar)
                    ASSERT_TRUE(headless::ClickToolbarButton(
                        sample::Frames().At(row.frame)->Toolbar(), int(row.command)));
                  else
                    ASSERT_TRUE(Choose(row.command, row.frame));
                  MSG message;
                  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&message);
                  const int kind = kav::BuiltInToolTable[row.entry * kav::ToolEntryInts];
                  const bool made = kav::MakeTool(kind) != nullptr;
                  if (made) current = row.entry;
                  EXPECT_EQ(Messages().size(), made ? 0u : 2u);  // one box per view
                  for (std::size_t i = 0; i < 2; ++i) {
                    EXPECT_EQ(ViewAt(i)->Member().tools.GetCurrentIndex(), current);
                    if (made) {
                      EXPECT_EQ(MenuState(row.command, i) & MF_CHECKED, UINT(MF_CHECKED));
                    }
                  }
                }
                sample::ExitApplication();
              }});
}

}  // namespace

namespace {

// The Edit and Path commands from the menu, each enabled only when it can
// act, each one undo step; undoing them all gives the drawing back.
TEST(DrawingView, EditAndPathCommandsAreUndoSteps) {
  struct Row {
    UINT command;
    bool (*holds)(const kav::Path&);
  };
  const Row rows[] = {
      {ID_EDIT_SELECT_ALL, [](const kav::Path& p) { return p.CountSelectedCurves() == 2; }},
      {ID_PATH_GROUP, [](const kav::Path& p) { return p.SubGroups().Count() == 1; }},
      {ID_PATH_UNGROUP, [](const kav::Path& p) { return p.SubGroups().Count() == 0; }},
      // Mirrored about the page: x becomes 600 − x, y 400 − y.
      {ID_PATH_MIRROR_H,
       [](const kav::Path& p) {
         return p.GetPoint(kav::PartKnot, 0, 0) == kav::FPoint{500, 100};
       }},
      {ID_PATH_MIRROR_V,
       [](const kav::Path& p) {
         return p.GetPoint(kav::PartKnot, 0, 0) == kav::FPoint{500, 300};
       }},
      {ID_EDIT_DESELECT, [](const kav::Path& p) { return p.CountSelectedCurves() == 0; }},
  };
  RunDrawing({[&] {
    sample::SampleView* view = ViewAt(0);
    kav::Path& path = view->GetPath();
    // An empty drawing offers none of them.
    for (const Row& row : rows) EXPECT_FALSE(Choose(row.command)) << row.command;
    SetDrawing({{{100, 100}, {300, 200}}, {{50, 300}, {250, 350}}});
    kav::Path start;
    start.CopyAll(path);
    EXPECT_FALSE(Choose(ID_PATH_GROUP));  // nothing selected yet
    EXPECT_FALSE(Choose(ID_EDIT_UNDO));
    for (const Row& row : rows) {
      SCOPED_TRACE(row.command);
      ASSERT_TRUE(Choose(row.command));
      Drain();
      EXPECT_TRUE(row.holds(path));
      EXPECT_TRUE(Same(view->Member().lastState, path));
      HWND hwnd = view->Handle();
      const std::vector<COLORREF> shown = Pixels(hwnd);
      EXPECT_TRUE(shown == Repainted(hwnd));
    }
    EXPECT_TRUE(Messages().empty());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      ASSERT_TRUE(Choose(ID_EDIT_UNDO));
      Drain();
    }
    EXPECT_FALSE(Choose(ID_EDIT_UNDO));
    EXPECT_TRUE(Same(start, path));
    sample::ExitApplication();
  }});
}

// The View menu's path options: each redraws the view in its mode, shows
// its check, and toggling it back gives the first picture again.
TEST(DrawingView, ViewOptionsRedrawInTheirMode) {
  struct Row {
    UINT command;
    int bit;
  };
  const Row rows[] = {{ID_VIEW_CLIP, kav::DrawClipToView},
                      {ID_VIEW_HIDE_UNSELECTED, kav::DrawHideUnselected},
                      {ID_VIEW_ARROWS, kav::DrawArrow}};
  RunDrawing({[&] {
    sample::SampleView* view = ViewAt(0);
    SizeView(view, 1000, 800);
    // An unselected curve partly left of the page, and a selected one with
    // a pulled-out forward direction point for the arrow.
    SetDrawing({{{-100, 200}, {300, 200}}, {{350, 300}, {500, 350}}});
    kav::Path& path = view->GetPath();
    path.SelectCurve(kav::SelectOnly, 1);
    path.PullOut(kav::FPoint{420, 250}, true, 0, 1);
    path.SelectKnot(kav::SelectAdd, 0, 1);  // its direction points show
    view->Member().lastState.Take(path);
    HWND hwnd = view->Handle();
    const std::vector<COLORREF> plain = Repainted(hwnd);
    const RECT page = view->PageRect();
    const RECT outside{page.left - 100, page.top, page.left - 2, page.bottom};
    const COLORREF ground = sample::SampleView::kSurroundings;
    ASSERT_GT(Inked(hwnd, outside, ground), 0);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.command);
      ASSERT_TRUE(Choose(row.command));
      Drain();
      UpdateWindow(hwnd);
      EXPECT_EQ(view->ViewOptions(), row.bit);
      EXPECT_EQ(MenuState(row.command) & MF_CHECKED, UINT(MF_CHECKED));
      const std::vector<COLORREF> shown = Pixels(hwnd);
      EXPECT_FALSE(shown == plain);
      // Clipped at the page, or hidden with the unselected curve.
      if (row.bit != kav::DrawArrow) {
        EXPECT_EQ(Inked(hwnd, outside, ground), 0);
      }
      ASSERT_TRUE(Choose(row.command));
      Drain();
      UpdateWindow(hwnd);
      EXPECT_EQ(view->ViewOptions(), 0);
      EXPECT_EQ(MenuState(row.command) & MF_CHECKED, 0u);
      EXPECT_TRUE(Pixels(hwnd) == plain);
    }
    // Cut at seams is this view's setting alone.
    ASSERT_TRUE(Choose(ID_OPTION_CUT_AT_SEAMS));
    Drain();
    EXPECT_TRUE(view->CutAtSeams());
    EXPECT_EQ(MenuState(ID_OPTION_CUT_AT_SEAMS) & MF_CHECKED, UINT(MF_CHECKED));
    sample::ExitApplication();
  }});
}

}  // namespace

namespace {

// Hovering with the move tool: the cursor and the hint of the condition
// under the pointer (the page lies at (200, 200)).
TEST(DrawingView, HoverShowsTheConditionsCursorAndHint) {
  struct Row {
    const char* name;
    int x, y;
    int cursor;  // resource id, or the IDC_ number of a system cursor
    const char* hint;
  };
  const Row rows[] = {
      {"over an anchor", 300, 300, IDC_MOVE, "通過点を移動します｡"},
      {"over nothing", 700, 700, 32512, "クリックして選択、ドラッグして移動します｡"},
      {"over a segment", 400, 350, IDC_MOVE, "線を移動します｡"},
  };
  std::vector<drawingtest::Step> steps;
  steps.push_back([] {
    SizeView(ViewAt(0), 1000, 800);
    SetDrawing({{{100, 100}, {300, 200}}});
    ASSERT_TRUE(Choose(ID_TOOL_MOVE));
  });
  for (const Row& row : rows) {
    steps.push_back([row] { headless::Mouse(ViewAt(0)->Handle(), WM_MOUSEMOVE, row.x, row.y); });
    steps.push_back([row] {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(headless::GetCursorInfo(GetCursor()).id, row.cursor);
      EXPECT_EQ(WindowText(sample::Frames().At(0)->StatusBar()), row.hint);
    });
  }
  steps.push_back([] { sample::ExitApplication(); });
  RunDrawing(steps);
}

// Escape in the middle of a drag ends it where it is (a cancelled move
// stays moved) as one undo step; the capture and the other view's path
// come back.
TEST(DrawingView, EscapeCancelsADragEverywhere) {
  RunDrawing({
      [] {
        SetDrawing({{{100, 100}, {300, 200}}});
        ASSERT_TRUE(Choose(ID_WINDOW_NEW));
      },
      [] {
        ASSERT_TRUE(Choose(ID_TOOL_MOVE));
        for (std::size_t i = 0; i < 2; ++i) SizeView(ViewAt(i), 1000, 800);
        HWND hwnd = ViewAt(0)->Handle();
        SetFocus(hwnd);
        headless::Mouse(hwnd, WM_LBUTTONDOWN, 300, 300);
        headless::Mouse(hwnd, WM_MOUSEMOVE, 310, 300);
        headless::Mouse(hwnd, WM_MOUSEMOVE, 350, 330);
      },
      [] {
        EXPECT_FALSE(ViewAt(1)->IsActive());
        headless::Key(VK_ESCAPE, true);
        headless::Key(VK_ESCAPE, false);
      },
      [] {
        EXPECT_EQ(FirstKnot(ViewAt(0)), (kav::FPoint{150, 130}));
        EXPECT_FALSE(ViewAt(0)->IsOperatingEdit());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(ViewAt(1)->IsActive());
        EXPECT_TRUE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
        ExpectBothFresh();
        sample::ExitApplication();
      },
  });
}

// A part of the document to repaint reaches the views of that document
// only, mapped to each view's zoom.
TEST(DrawingView, InvalidatedPartsOfTheDocumentRepaint) {
  RunDrawing({[] { ASSERT_TRUE(Choose(ID_FILE_NEW)); },
              [] {
                ASSERT_EQ(sample::Frames().Size(), 2u);
                for (std::size_t i = 0; i < 2; ++i) {
                  SizeView(ViewAt(i), 1000, 800);
                  UpdateWindow(ViewAt(i)->Handle());
                }
                ASSERT_TRUE(Choose(ID_ZOOM_50, 1));
                Drain();
                for (std::size_t i = 0; i < 2; ++i) UpdateWindow(ViewAt(i)->Handle());
                RECT part{100, 100, 200, 150};
                // Its own document, then the other one.
                for (std::size_t i = 0; i < 2; ++i) {
                  SendMessageA(ViewAt(i)->Handle(), sample::UM_INVALIDATE,
                               reinterpret_cast<WPARAM>(ViewAt(1 - i)->GetDocument()),
                               reinterpret_cast<LPARAM>(&part));
                  RECT update;
                  EXPECT_FALSE(GetUpdateRect(ViewAt(i)->Handle(), &update, FALSE));
                }
                const RECT expected[2] = {{300, 300, 400, 350}, {400, 350, 450, 375}};
                for (std::size_t i = 0; i < 2; ++i) {
                  SCOPED_TRACE(i);
                  SendMessageA(ViewAt(i)->Handle(), sample::UM_INVALIDATE,
                               reinterpret_cast<WPARAM>(ViewAt(i)->GetDocument()),
                               reinterpret_cast<LPARAM>(&part));
                  RECT update;
                  ASSERT_TRUE(GetUpdateRect(ViewAt(i)->Handle(), &update, FALSE));
                  EXPECT_EQ(update.left, expected[i].left);
                  EXPECT_EQ(update.top, expected[i].top);
                  EXPECT_EQ(update.right, expected[i].right);
                  EXPECT_EQ(update.bottom, expected[i].bottom);
                }
                sample::ExitApplication();
              }});
}

}  // namespace

namespace {

// In a scrolled view, pointer events and drawing both go through the scroll
// position: the knot under the pointer moves, and the view shows what a
// fresh painting shows.
TEST(DrawingView, ScrolledViewDragsAndDrawsInViewCoordinates) {
  RunDrawing({
      [] {
        SetDrawing({{{100, 100}, {300, 200}}});
        ASSERT_TRUE(Choose(ID_TOOL_MOVE));
        sample::SampleView* view = ViewAt(0);
        SizeView(view, 400, 300);
        HWND hwnd = view->Handle();
        SendMessageA(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
        SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
        ASSERT_EQ(view->GetScrollPosition().x, 100);
        ASSERT_EQ(view->GetScrollPosition().y, 50);
        // The page sits at (30, 40) in view coordinates: the knot (100, 100)
        // is at view (130, 140), client (30, 90).
        headless::Mouse(hwnd, WM_LBUTTONDOWN, 30, 90);
        headless::Mouse(hwnd, WM_MOUSEMOVE, 40, 90);
        headless::Mouse(hwnd, WM_MOUSEMOVE, 80, 120);
        headless::Mouse(hwnd, WM_LBUTTONUP, 80, 120);
      },
      [] {
        EXPECT_EQ(FirstKnot(ViewAt(0)), (kav::FPoint{150, 130}));
        HWND hwnd = ViewAt(0)->Handle();
        const std::vector<COLORREF> shown = Pixels(hwnd);
        EXPECT_TRUE(shown == Repainted(hwnd));
        sample::ExitApplication();
      },
  });
}

// Memory running out anywhere in a menu command leaves the path in its last
// recorded state with the history beside it, or the command done and
// recorded; a command that fails says so.
TEST(DrawingView, CommandsSurviveExhaustedMemory) {
  RunDrawing({[] {
    SetDrawing({{{100, 100}, {300, 200}}});
    sample::SampleView* view = ViewAt(0);
    kav::Path& path = view->GetPath();
    history::History& history = view->DrawingDocument().GetHistory();
    kav::Path start, mirrored;
    start.CopyAll(path);
    mirrored.CopyAll(path);
    kav::HReverse(mirrored);
    HWND hwnd = view->Handle();
    const long failures = kavtest::ForEachFailingAllocation([&] {
      Messages().clear();
      SendMessageA(hwnd, WM_COMMAND, ID_PATH_MIRROR_H, 0);
    });
    EXPECT_GT(failures, 0);
    // Every attempt was done or rolled back: undoing all gives the start.
    // Then each attempt again, from the start.
    const auto undoAll = [&] {
      // Bounded: an undo that keeps failing would otherwise never end.
      for (int i = 0; i < 1000 && history.CanUndo(); ++i)
        SendMessageA(hwnd, WM_COMMAND, ID_EDIT_UNDO, 0);
    };
    undoAll();
    ASSERT_TRUE(Same(path, start));
    const long fromTheStart = kavtest::ForEachFailingAllocation(
        [&] {
          undoAll();
          ASSERT_TRUE(Same(path, start));
          Messages().clear();
        },
        [&] { SendMessageA(hwnd, WM_COMMAND, ID_PATH_MIRROR_H, 0); },
        [&](long k, bool) {
          SCOPED_TRACE(k);
          EXPECT_TRUE(Same(view->Member().lastState, path));
          const bool done = Same(path, mirrored);
          EXPECT_TRUE(done || Same(path, start));
          EXPECT_EQ(history.CanUndo(), done);
          // Reported in the terms of where it failed: exhausted memory, a device
          // context the GDI could not make, or the history's own failure.
          if (!done) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_TRUE(Messages()[0] == "メモリーが足りません｡" ||
                        Messages()[0] == "デバイスコンテキストを作れませんでした｡" ||
                        Messages()[0] == "処理できませんでした｡")
                << Messages()[0];
          }
          EXPECT_TRUE(view->IsActive());
        });
    EXPECT_GT(fromTheStart, 0);
    sample::ExitApplication();
  }});
}

}  // namespace

namespace {

// Fill and draw lines paint the document's image behind the path, with no
// undo step, and the view shows what a fresh painting shows.
TEST(DrawingView, PaintingCommandsPaintTheImageBehindThePath) {
  RunDrawing({[] {
    SizeView(ViewAt(0), 800, 600);
    SetDrawing({{{100, 100}, {300, 100}, {300, 300}, {100, 300}}});
    const sample::Image& image = ViewAt(0)->DrawingDocument().GetImage();
    const auto pixel = [&](int x, int y) {
      const BYTE* p = image.GetRow(y) + 3 * x;
      return RGB(p[2], p[1], p[0]);
    };
    ASSERT_EQ(pixel(200, 200), RGB(255, 255, 255));
    ASSERT_TRUE(Choose(ID_DRAW_FILL));
    Drain();
    UpdateWindow(ViewAt(0)->Handle());
    EXPECT_NE(pixel(200, 200), RGB(255, 255, 255));  // half-way to the fill's colour
    EXPECT_EQ(pixel(50, 50), RGB(255, 255, 255));
    EXPECT_EQ(pixel(200, 200), pixel(120, 280));  // one colour for the whole fill
    const std::vector<COLORREF> shown = Pixels(ViewAt(0)->Handle());
    EXPECT_EQ(shown, Repainted(ViewAt(0)->Handle()));
    ASSERT_TRUE(Choose(ID_DRAW_LINES));
    Drain();
    UpdateWindow(ViewAt(0)->Handle());
    EXPECT_NE(pixel(200, 100), pixel(200, 200));  // a dot on the top edge
    EXPECT_EQ(pixel(200, 200), pixel(120, 280));  // the inside stays as filled
    EXPECT_EQ(Pixels(ViewAt(0)->Handle()), Repainted(ViewAt(0)->Handle()));
    EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
    sample::ExitApplication();
  }});
}

}  // namespace

namespace {

int KnotCount(const kav::Path& path) {
  return path.GetCurveCount() == 1 ? path.GetCurve(0).GetKnotCount() : -1;
}

// The pen, the tool a view starts with: clicks add knots to one curve that
// the view shows as a fresh painting does, and undo and redo step through
// the knots while the pen is still drawing.
TEST(DrawingView, PenStrokeBuildsTheCurveAndUndoStepsThroughItsKnots) {
  const auto click = [](int x, int y) {
    HWND hwnd = ViewAt(0)->Handle();
    headless::Mouse(hwnd, WM_MOUSEMOVE, x, y);
    headless::Mouse(hwnd, WM_LBUTTONDOWN, x, y);
    headless::Mouse(hwnd, WM_LBUTTONUP, x, y);
  };
  RunDrawing({
      [] {
        SizeView(ViewAt(0), 1000, 800);  // the page lies at (200, 200)
        EXPECT_EQ(ViewAt(0)->Member().tools.GetCurrentIndex(), 2);
      },
      [&] { click(300, 300); },
      [&] { click(400, 300); },
      [&] { click(400, 400); },
      [] {
        const kav::Path& path = ViewAt(0)->GetPath();
        ASSERT_EQ(KnotCount(path), 3);
        EXPECT_EQ(path.GetCurve(0).GetKnot(2)->GetAnchor(), (kav::FPoint{200, 200}));
        EXPECT_TRUE(ViewAt(0)->Member().tools.IsOperating());
        const std::vector<COLORREF> shown = Pixels(ViewAt(0)->Handle());
        EXPECT_EQ(shown, Repainted(ViewAt(0)->Handle()));
        EXPECT_TRUE(Choose(ID_EDIT_UNDO));
      },
      [] {
        EXPECT_EQ(KnotCount(ViewAt(0)->GetPath()), 2);
        EXPECT_TRUE(ViewAt(0)->Member().tools.IsOperating());
        EXPECT_TRUE(Choose(ID_EDIT_REDO));
      },
      [] {
        EXPECT_EQ(KnotCount(ViewAt(0)->GetPath()), 3);
        sample::ExitApplication();
      },
  });
}

}  // namespace

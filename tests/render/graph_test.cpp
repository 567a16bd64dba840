/*
 * Exercises the mapping between path points and device pixels, the draw mode tests, and drawing
 * through layers that are copied to a view's DC. A drawing needs a view DC first, then BeginLayer,
 * ink put into LayerDC, and either Show or BeginSecondLayer followed by MergeAndShow; CancelLayers
 * gives up instead. The drawing flag and the layer bitmaps are shared by all Graph objects rather
 * than held by each. A test that left a drawing open or a Graph alive would therefore disturb the
 * ones after it.
 */
#include "render/graph.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/exception.h"
#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"
#include "support/view.h"

namespace {

using kav::FPoint;
using kav::Graph;
using kav::Rect;
using kavtest::View;  // a host's window

TEST(Graph, StartsWithTheDefaults) {
  Graph g;
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_EQ(g.GetColor(), 0xFFFFFFu);
  // Sizes by part index; the last one, 6 at index 9, is what the hit size test relies on.
  const int expected[] = {7, 6, 7, 8, 10, 7, 6, 7, 8, 6};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g.GetPartsSize(i), expected[i]) << i;
}

TEST(Graph, RejectsPartIndicesOutsideTheTable) {
  Graph g;
  // Valid indices are 0 to 9, so 10 is the first one past the end. Both the setter and the getter
  // must throw.
  for (int index : {-1, 10, 1000}) {
    EXPECT_EQ(kavtest::CodeOf([&] { g.SetPartsSize(index, 3); }), KV_ERROR_INDEX) << index;
    EXPECT_EQ(kavtest::CodeOf([&] { g.GetPartsSize(index); }), KV_ERROR_INDEX) << index;
  }
  EXPECT_EQ(g.GetPartsSize(0), 7);
}

TEST(Graph, EmptyRectanglesLeaveTheOldOne) {
  Graph g;
  g.SetViewRect(Rect(0, 0, 100, 50));
  // Zero width here (left and right are both 10), zero height in the next call (top and bottom are
  // both 5). The view keeps its earlier rectangle and the bound its initial empty one.
  EXPECT_EQ(kavtest::CodeOf([&] { g.SetViewRect(Rect(10, 10, 10, 50)); }), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(kavtest::CodeOf([&] { g.SetBoundRect(Rect(0, 5, 9, 5)); }), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(g.GetViewRect(), Rect(0, 0, 100, 50));
  EXPECT_EQ(g.GetBoundRect(), Rect());
  EXPECT_EQ(kavtest::CodeOf([&] { g.SetViewDC(nullptr); }), KV_ERROR_NULL_DC);
}

struct MapCase {
  Rect bound, view;
  FPoint path;
  POINT device;
  const char* source;
};

TEST(Graph, MapsPathPointsToDevicePixels) {
  // Each row scales the offset from the bound's corner by view size over bound size, then adds the
  // view's corner. In the last row x is (60 - 10) * 200 / 100 + 50 = 150 and y is (45 - 20) * 100
  // / 50 + 50 = 100. With a reversed bound both the offset and the height are negative, so y = 0
  // gives (0 - 300) * 300 / -300 = 300.
  const MapCase cases[] = {
      {{0, 0, 1000, 500}, {0, 0, 500, 250}, {101, 51}, {51, 26}, "50.5, 25.5 away from zero"},
      {{0, 0, 1000, 500}, {0, 0, 500, 250}, {-101, -51}, {-51, -26}, "-50.5, -25.5 away from zero"},
      {{0, 300, 400, 0}, {0, 0, 400, 300}, {0, 0}, {0, 300}, "reversed bound mirrors y"},
      {{0, 300, 400, 0}, {0, 0, 400, 300}, {100, 300}, {100, 0}, "reversed bound mirrors y"},
      {{10, 20, 110, 70}, {50, 50, 250, 150}, {60, 45}, {150, 100}, "scale 2 with offsets"},
  };
  for (const MapCase& c : cases) {
    Graph g;
    g.SetBoundRect(c.bound);
    g.SetViewRect(c.view);
    const POINT p = g.PathToDevice(c.path);
    EXPECT_EQ(p.x, c.device.x) << c.source;
    EXPECT_EQ(p.y, c.device.y) << c.source;
    const FPoint back = g.DeviceToPath(p.x, p.y);
    const FPoint exact = g.DeviceToPath(c.device.x, c.device.y);
    EXPECT_DOUBLE_EQ(back.x, exact.x);
  }
}

TEST(Graph, MapsNothingBeforeItsRectanglesAreSet) {
  // Both rectangles start empty: every point goes to the target's corner
  // instead of dividing by zero.
  Graph g;
  const POINT p = g.PathToDevice({12.5, -3.0});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  // Only the bound is still empty now, and it is the target of this direction, so the result is
  // its corner (0, 0).
  g.SetViewRect(Rect(5, 6, 105, 56));
  const FPoint q = g.DeviceToPath(50, 50);
  EXPECT_EQ(q.x, 0.0);
  EXPECT_EQ(q.y, 0.0);
}

TEST(Graph, HitSizeIsPartNineInPathUnits) {
  Graph g;
  g.SetBoundRect(Rect(0, 0, 300, 200));
  g.SetViewRect(Rect(0, 200 * 2, 300 * 2, 0));  // twice the bound, y mirrored
  // Part nine is 6 pixels by default and one path unit covers 2 pixels, hence 3. The mirrored y
  // must not make the size negative.
  const FPoint s = g.GetHitSize();
  EXPECT_DOUBLE_EQ(s.x, 3.0);
  EXPECT_DOUBLE_EQ(s.y, 3.0);
}

TEST(Graph, DrawModeTests) {
  // As the rows show, 0x02 hides the marks, 0x04 the unselected parts, and 0x10 adds the arrow.
  // 0x80 turns all four answers off, even with 0x10 set, while 0x100 and 0x01 affect none of them.
  struct {
    int mode;
    bool path, marks, unselected, arrow;
  } cases[] = {
      {0, true, true, true, false},
      {0x02, true, false, true, false},
      {0x04, true, true, false, false},
      {0x10, true, true, true, true},
      {0x80 | 0x10, false, false, false, false},
      {0x100 | 0x01, true, true, true, false},
  };
  for (const auto& c : cases) {
    Graph g;
    g.SetDrawMode(c.mode);
    EXPECT_EQ(g.GetDrawMode(), c.mode);
    EXPECT_EQ(g.ShowsPath(), c.path) << c.mode;
    EXPECT_EQ(g.ShowsMarks(), c.marks) << c.mode;
    EXPECT_EQ(g.ShowsUnselected(), c.unselected) << c.mode;
    EXPECT_EQ(g.ShowsArrow(), c.arrow) << c.mode;
  }
}

TEST(Graph, InvertColourShowsRedInkOnWhite) {
  View view(20, 10, RGB(255, 255, 255));
  Graph g;
  g.SetViewRect(Rect(0, 0, 20, 10));
  g.SetBoundRect(Rect(0, 0, 20, 10));
  g.SetViewDC(view.dc());
  // The stored colour is the complement, 0xFFFFFF ^ 0x0000FF = 0xFFFF00. Flipping those bits on a
  // white view leaves 0x0000FF, which is red in a COLORREF.
  g.SetInvertColor(0x0000FF);
  EXPECT_EQ(g.GetColor(), 0xFFFF00u);
  g.BeginLayer();
  RECT ink = {2, 2, 5, 4};
  FillRect(g.LayerDC()->hdc(), &ink, (HBRUSH)GetStockObject(WHITE_BRUSH));
  g.Show();
  EXPECT_EQ(view.At(3, 3), RGB(255, 0, 0));
  // FillRect leaves out the right edge, so column 5 has no ink and stays white.
  EXPECT_EQ(view.At(5, 3), RGB(255, 255, 255));
  EXPECT_FALSE(Graph::IsDrawing());
}

TEST(Graph, TwoLayersShowTheirDifference) {
  View view(16, 8, RGB(0, 0, 0));
  Graph g;
  g.SetViewDC(view.dc());
  g.SetColor(RGB(0, 255, 0));
  g.BeginLayer();
  RECT first = {0, 0, 8, 8}, second = {4, 0, 12, 8};
  FillRect(g.LayerDC()->hdc(), &first, (HBRUSH)GetStockObject(WHITE_BRUSH));
  g.BeginSecondLayer();
  // LayerDC now stands for the second layer. The fills overlap in columns 4 to 7, where the ink
  // cancels out: x = 5 stays black, while 1 and 9, each inked in one layer, turn green.
  FillRect(g.LayerDC()->hdc(), &second, (HBRUSH)GetStockObject(WHITE_BRUSH));
  g.MergeAndShow();
  const COLORREF expected[] = {RGB(0, 255, 0), 0, RGB(0, 255, 0), 0};
  const int xs[] = {1, 5, 9, 13};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view.At(xs[i], 4), expected[i]) << xs[i];
}

TEST(Graph, OnlyOneDrawingAtATime) {
  View view(8, 8, 0);
  Graph a, b;
  a.SetViewDC(view.dc());
  b.SetViewDC(view.dc());
  a.BeginLayer();
  EXPECT_EQ(kavtest::CodeOf([&] { b.BeginLayer(); }), KV_ERROR_DRAWING_BUSY);
  // Even the graph that owns the open drawing can't begin another.
  EXPECT_EQ(kavtest::CodeOf([&] { a.BeginLayer(); }), KV_ERROR_DRAWING_BUSY);
  EXPECT_TRUE(Graph::IsDrawing());
  a.CancelLayers();
  EXPECT_FALSE(Graph::IsDrawing());
  b.BeginLayer();
  b.Show();
}

TEST(Graph, LayerStepsOutOfOrderGiveOrder) {
  View view(8, 8, 0);
  Graph g;
  g.SetViewDC(view.dc());
  EXPECT_EQ(kavtest::CodeOf([&] { g.BeginSecondLayer(); }), KV_ERROR_ORDER);
  EXPECT_EQ(kavtest::CodeOf([&] { g.Show(); }), KV_ERROR_ORDER);
  EXPECT_EQ(kavtest::CodeOf([&] { g.MergeAndShow(); }), KV_ERROR_ORDER);
  g.BeginLayer();
  // The refused merge must leave the drawing open, or the Show below would fail too.
  EXPECT_EQ(kavtest::CodeOf([&] { g.MergeAndShow(); }), KV_ERROR_ORDER);  // one layer only
  EXPECT_TRUE(Graph::IsDrawing());
  g.Show();
}

TEST(Graph, CancellingLeavesAnotherGraphsDrawingOpen) {
  View view(8, 8, 0);
  Graph a, b;
  a.SetViewDC(view.dc());
  a.BeginLayer();
  // b has no drawing of its own, so its cancel must not clear the shared flag that a set.
  b.CancelLayers();
  EXPECT_TRUE(Graph::IsDrawing());
  a.Show();
  EXPECT_FALSE(Graph::IsDrawing());
}

TEST(Graph, DrawingWithoutAViewDCFails) {
  Graph g;
  EXPECT_EQ(kavtest::CodeOf([&] { g.BeginLayer(); }), KV_ERROR_NULL_DC);
  EXPECT_FALSE(Graph::IsDrawing());
}

TEST(Graph, DestroyingAGraphEndsItsDrawing) {
  View view(8, 8, 0);
  {
    // The inner scope destroys g between BeginLayer and any Show. If the flag survived it, every
    // later BeginLayer would be refused as busy.
    Graph g;
    g.SetViewDC(view.dc());
    g.BeginLayer();
  }
  EXPECT_FALSE(Graph::IsDrawing());
}

TEST(Graph, LayersAreSharedAndGrowOnlyWhenNeeded) {
  View small(30, 20, 0), large(50, 10, 0);
  // Held by pointer so that each graph can be destroyed at a chosen moment while the layer size is
  // watched.
  auto a = std::make_unique<Graph>();
  auto b = std::make_unique<Graph>();
  a->SetViewDC(small.dc());
  b->SetViewDC(large.dc());
  a->BeginLayer();
  a->Show();
  EXPECT_EQ(Graph::LayerWidth(), 30);
  EXPECT_EQ(Graph::LayerHeight(), 20);
  a->BeginLayer();  // fits: kept
  a->Show();
  EXPECT_EQ(Graph::LayerWidth(), 30);
  b->BeginLayer();  // wider: made again at exactly its size
  b->Show();
  EXPECT_EQ(Graph::LayerWidth(), 50);
  EXPECT_EQ(Graph::LayerHeight(), 10);
  a.reset();
  EXPECT_EQ(Graph::LayerWidth(), 50);
  b.reset();  // the last graph frees them
  EXPECT_EQ(Graph::LayerWidth(), 0);
  EXPECT_EQ(Graph::LayerHeight(), 0);
}

TEST(Graph, AnEmptyDrawAreaGivesLayersOfOnePixel) {
  View view(40, 40, 0);
  Graph g;
  g.SetViewDC(view.dc());
  g.SetViewRect(Rect(100, 100, 200, 200));  // wholly outside the clip box
  g.SetDrawMode(kav::DrawClipToView);
  EXPECT_EQ(g.GetDrawArea(), Rect());
  g.BeginLayer();
  g.Show();
  EXPECT_EQ(Graph::LayerWidth(), 1);
  EXPECT_EQ(Graph::LayerHeight(), 1);
  EXPECT_EQ(view.At(0, 0), 0u);
}

TEST(Graph, DrawAreaIsTheClipBoxCutToTheView) {
  View view(40, 30, 0);
  Graph g;
  g.SetViewDC(view.dc());
  g.SetViewRect(Rect(50, 20, 10, -5));  // reversed: normalised first
  EXPECT_EQ(g.GetDrawArea(), Rect(0, 0, 40, 30));
  g.SetDrawMode(kav::DrawClipToView);
  // The view normalises to (10, -5, 50, 20); cut to the 40 x 30 clip box that leaves (10, 0, 40,
  // 20).
  EXPECT_EQ(g.GetDrawArea(), Rect(10, 0, 40, 20));
  // Row 29 lies below the cut area yet counts as visible: the test is against the clip box alone,
  // even in this mode.
  EXPECT_TRUE(g.IsVisible(39, 29));
  EXPECT_FALSE(g.IsVisible(40, 0));
}

TEST(Graph, AFailedLayerBitmapGivesLayerBitmapsAndTheNextDrawingTriesAgain) {
  View view(64, 64, 0);
  Graph g;
  g.SetViewDC(view.dc());
  // Hold every GDI object the process may have, so CreateBitmap fails.
  std::vector<HPEN> pens;
  // Stops at the first refused pen. The cap bounds the loop, and the assertion after it proves
  // that the limit on objects was really reached.
  for (HPEN pen; pens.size() < 200000 && (pen = CreatePen(PS_SOLID, 1, 0)) != nullptr;)
    pens.push_back(pen);
  ASSERT_LT(pens.size(), 200000u);
  EXPECT_EQ(kavtest::CodeOf([&] { g.BeginLayer(); }), KV_ERROR_LAYER_BITMAPS);
  EXPECT_EQ(Graph::LayerWidth(), 0);
  EXPECT_EQ(Graph::LayerHeight(), 0);
  EXPECT_FALSE(Graph::IsDrawing());
  // The pens must go first, since the retry needs free GDI objects for its bitmaps.
  for (HPEN pen : pens) DeleteObject(pen);
  g.BeginLayer();
  g.Show();
  EXPECT_EQ(Graph::LayerWidth(), 64);
}

TEST(Graph, ExhaustedMemoryInADrawingIsReportedAndEndsIt) {
  // Memory runs out in our code (std::bad_alloc) or inside GDI, which then
  // fails the call it was in (25, 26 or 27). Either way the drawing flag is
  // as it was before the failing step, and cancelling ends the drawing.
  View view(24, 16, RGB(255, 255, 255));
  Graph g;
  g.SetViewDC(view.dc());
  const long failures = kavtest::ForEachFailingAllocation([&] {
    Graph::ReleaseSharedLayers();  // every attempt makes the bitmaps again
    // Counts the steps completed, so that the check below knows which call failed: after 0 no
    // drawing was opened, after 1 or 2 one is still open, and after 3 it has been shown and
    // closed.
    int step = 0;
    try {
      g.BeginLayer();
      step = 1;
      g.BeginSecondLayer();
      step = 2;
      g.MergeAndShow();
      step = 3;
    } catch (const kav::Exception& e) {
      EXPECT_TRUE(e.code() == KV_ERROR_MEMORY_DC || e.code() == KV_ERROR_SELECT_OBJECT ||
                  e.code() == KV_ERROR_LAYER_BITMAPS)
          << e.code();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(Graph::IsDrawing(), step == 1 || step == 2) << step;
    g.CancelLayers();
    EXPECT_FALSE(Graph::IsDrawing());
  });
  EXPECT_GT(failures, 0);
  g.BeginLayer();
  g.Show();
  EXPECT_EQ(view.At(0, 0), RGB(255, 255, 255));  // no ink was ever drawn
}

TEST(Graph, SharedLayersAreReleasedOnRequest) {
  View view(12, 12, 0);
  Graph g;
  g.SetViewDC(view.dc());
  g.BeginLayer();
  g.Show();
  EXPECT_EQ(Graph::LayerWidth(), 12);
  // Frees the bitmaps while g is still alive, without waiting for the last graph to go; the next
  // BeginLayer has to cope with finding none.
  Graph::ReleaseSharedLayers();
  EXPECT_EQ(Graph::LayerWidth(), 0);
  g.BeginLayer();  // made again
  g.Show();
  EXPECT_EQ(Graph::LayerWidth(), 12);
}

}  // namespace

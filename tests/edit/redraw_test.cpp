// The redraw sequence with a tool holder: each phase is the current tool's
// drawing, feedback included, so an edit of the feedback alone reaches the
// view as its difference.
#include "edit/redraw.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/exception.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/view.h"
#include "tools/tool_holder.h"

namespace {

using kav::FPoint;

// Draws the path and a filled square where the pointer last moved.
class MarkingTool : public kav::ToolBase {
 public:
  MarkingTool() : ToolBase(kav::KindMove) {}
  bool IsOperating() const override { return false; }
  bool IsCapturing() const override { return false; }

 protected:
  void OnEvent(int event, const FPoint& point, int) override {
    if (event == kav::EventMove) at = point;
    if (event != kav::EventDraw) return;
    Draw();
    graph->DrawKnotSquare(at, true);
  }

 private:
  FPoint at{10, 10};
};

std::unique_ptr<kav::ToolBase> MakeMarking(int kind) {
  if (kind == kav::KindMove) return std::make_unique<MarkingTool>();
  return kav::MakeTool(kind);
}

struct Scene {
  kavtest::View view{40, 30, 0x808080};
  kav::Graph graph;
  kav::Path path;
  Scene() {
    graph.SetViewDC(view.dc());
    graph.SetViewRect(kav::Rect(0, 0, 40, 30));
    graph.SetBoundRect(kav::Rect(0, 0, 40, 30));
    kav::Curve& curve = path.GetCurve(path.AddCurve(kav::IndexAppend));
    curve.AddKnot({20, 20}, kav::IndexAppend);
    curve.SetSelected(false);  // a cross
  }
  void Repaint(kav::ToolHolder* tool) {
    kav::Redraw redraw;
    redraw.SetPath(&path);
    redraw.SetGraph(&graph);
    redraw.SetTool(tool);
    redraw.End();
  }
};

TEST(Redraw, DrawsEachPhaseThroughTheToolHolder) {
  Scene scene, expected;
  kav::ToolHolder holder(MakeMarking), expectedHolder(MakeMarking);
  holder.SelectTool(1, &scene.path, &scene.graph);
  expectedHolder.SelectTool(1, &expected.path, &expected.graph);
  scene.Repaint(&holder);
  {
    kav::Redraw redraw;
    redraw.SetPath(&scene.path);
    redraw.SetGraph(&scene.graph);
    redraw.SetTool(&holder);
    redraw.DrawBefore();
    holder.Entry(kav::EventMove, &scene.path, &scene.graph, 30, 8, 0);
    redraw.End();
  }
  // The view shows the path and the square at its new place only.
  expectedHolder.Entry(kav::EventMove, &expected.path, &expected.graph, 30, 8, 0);
  expected.Repaint(&expectedHolder);
  EXPECT_EQ(scene.view.Pixels(), expected.view.Pixels());
  EXPECT_EQ(scene.view.At(10, 10), 0x808080u) << "the old square is gone";
  EXPECT_EQ(scene.view.At(30, 8), 0x7F7F7Fu) << "the new one XORed in white";
  EXPECT_EQ(scene.view.At(20, 20), 0x7F7F7Fu) << "the path's cross";
}

TEST(Redraw, ABusyGraphIsErrorThreeOnlyForTheClass) {
  // The class reports 3; a sequence finding the drawing open keeps out.
  Scene scene;
  scene.graph.BeginLayer();
  kav::Graph other;
  other.SetViewDC(scene.view.dc());
  try {
    other.BeginLayer();
    ADD_FAILURE();
  } catch (const kav::Exception& e) {
    EXPECT_EQ(e.code(), KV_ERROR_DRAWING_BUSY);
  }
  kav::Redraw redraw;
  redraw.SetPath(&scene.path);
  redraw.SetGraph(&other);
  redraw.DrawBefore();
  EXPECT_FALSE(redraw.IsActive());
  EXPECT_EQ(redraw.GetState(), kav::Redraw::BeforeDone);
  redraw.End();
  EXPECT_TRUE(kav::Graph::IsDrawing()) << "the open drawing is untouched";
  scene.graph.CancelLayers();
}

}  // namespace

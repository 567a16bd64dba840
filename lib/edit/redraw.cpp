#include "edit/redraw.h"

#include "base/exception.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/tool_holder.h"

namespace kav {

Redraw::~Redraw() {
  if (state != Ready && state != Ended && active && graph) graph->CancelLayers();
}

void Redraw::SetPath(Path* p) {
  if (!p) Fail(KV_ERROR_NULL_POINTER);
  if (state != Ready) Fail(KV_ERROR_REDRAW_RUNNING);
  path = p;
}

void Redraw::SetGraph(Graph* g) {
  if (!g) Fail(KV_ERROR_NULL_POINTER);
  if (state != Ready) Fail(KV_ERROR_REDRAW_RUNNING);
  graph = g;
}

void Redraw::Prepare(State next) {
  if (state != Ready) Fail(KV_ERROR_ORDER);
  if (!graph) Fail(KV_ERROR_NO_GRAPH);
  // Drawings do not nest: the open one keeps the layers, and this sequence
  // stays out of its way. A layer that cannot be opened ends the sequence's
  // drawing as well: an End that then drew the path alone over a view that
  // shows it would mix two pictures.
  if (!active || Graph::IsDrawing())
    active = false;
  else
    Abandoning([&] { graph->BeginLayer(); });
  state = next;
}

// A drawing that fails part-way is abandoned whole: its layers never reach
// the view, which keeps the picture it had, and the rest of the sequence
// draws and shows nothing.
template <class Step>
void Redraw::Abandoning(Step step) {
  try {
    step();
  } catch (...) {
    if (active && graph) graph->CancelLayers();
    active = false;
    throw;
  }
}

void Redraw::DrawPhase() {
  if (!active) return;
  Abandoning([&] {
    if (tool)
      tool->Draw(path, graph);
    else if (!path)
      Fail(KV_ERROR_NULL_POINTER);
    else
      path->Draw(*graph);
  });
}

void Redraw::PrepareBefore() { Prepare(BeforePrepared); }

void Redraw::DrawBefore() {
  if (state != Ready && state != BeforePrepared) Fail(KV_ERROR_ORDER);
  if (state == Ready) PrepareBefore();
  DrawPhase();
  state = BeforeDone;
}

void Redraw::SkipBefore() {
  if (state != Ready && state != BeforePrepared) Fail(KV_ERROR_ORDER);
  if (state == Ready) PrepareBefore();
  state = BeforeDone;
}

void Redraw::PrepareAfter() {
  if (state > BeforeDone) Fail(KV_ERROR_ORDER);
  if (state != BeforeDone) DrawBefore();
  if (active) Abandoning([&] { graph->BeginSecondLayer(); });
  state = AfterPrepared;
}

void Redraw::DrawAfter() {
  if (state > AfterPrepared) Fail(KV_ERROR_ORDER);
  if (state != AfterPrepared) PrepareAfter();
  DrawPhase();
  state = AfterDone;
}

void Redraw::SkipAfter() {
  if (state > AfterPrepared) Fail(KV_ERROR_ORDER);
  if (state != AfterPrepared) PrepareAfter();
  state = AfterDone;
}

void Redraw::PrepareDraw() { Prepare(DrawPrepared); }

void Redraw::Draw() {
  if (state != Ready && state != DrawPrepared) Fail(KV_ERROR_ORDER);
  if (state == Ready) PrepareDraw();
  DrawPhase();
  state = DrawDone;
}

void Redraw::SkipDraw() {
  if (state != Ready && state != DrawPrepared) Fail(KV_ERROR_ORDER);
  if (state == Ready) PrepareDraw();
  state = DrawDone;
}

// A second End finds the layers closed and leaves the view alone.
void Redraw::End() {
  switch (state) {
    case Ready:
    case DrawPrepared:
      Draw();
      break;
    case BeforePrepared:
    case BeforeDone:
    case AfterPrepared:
      DrawAfter();
      break;
    case AfterDone:
    case DrawDone:
      break;
    case Ended:
      Fail(KV_ERROR_ORDER);
  }
  if (active) {
    Abandoning([&] {
      if (state == DrawDone)
        graph->Show();
      else
        graph->MergeAndShow();
    });
  }
  state = Ended;
}

}  // namespace kav

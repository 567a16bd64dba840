/*
 * Passes the steps of a redraw to a Redraw object, which holds the state between calls. The host
 * attaches a path, a graph and a tool, then calls the steps one by one. The wrappers enforce no
 * order themselves, so the sequence is a matter between the host and Redraw.
 */
#include "edit/redraw.h"
#include "interface/boundary.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/tool_holder.h"

using kav::Guard;
using kav::Redraw;
using kav::Unwrap;

namespace {

// The step is a template argument, so each one gets its own function. Only members that take
// nothing and return void fit.
template <void (Redraw::*Step)()>
int RunStep(KVREDRAW redraw) {
  return Guard([&] { (Unwrap<Redraw>(redraw)->*Step)(); }, redraw);
}

}  // namespace

extern "C" {

KV_API int KV_CALL KVRedraw_Create(KVREDRAW* redraw) { return kav::Create<Redraw>(redraw); }

KV_API void KV_CALL KVRedraw_Destroy(KVREDRAW redraw) { kav::Destroy<Redraw>(redraw); }

// Only redraw is tested for null. A null path goes on to SetPath as a null pointer, and the same
// holds for the graph and the tool below.
KV_API int KV_CALL KVRedraw_SetPath(KVREDRAW redraw, KVPATH path) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetPath(Unwrap<kav::Path>(path)); }, redraw);
}

KV_API int KV_CALL KVRedraw_SetGraph(KVREDRAW redraw, KVGRAPH graph) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetGraph(Unwrap<kav::Graph>(graph)); }, redraw);
}

KV_API int KV_CALL KVRedraw_SetTool(KVREDRAW redraw, KVTOOL tool) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetTool(Unwrap<kav::ToolHolder>(tool)); }, redraw);
}

// Before, After and Draw each have a Prepare, a drawing and a Skip step.
KV_API int KV_CALL KVRedraw_PrepareBefore(KVREDRAW r) { return RunStep<&Redraw::PrepareBefore>(r); }
KV_API int KV_CALL KVRedraw_DrawBefore(KVREDRAW r) { return RunStep<&Redraw::DrawBefore>(r); }
KV_API int KV_CALL KVRedraw_SkipBefore(KVREDRAW r) { return RunStep<&Redraw::SkipBefore>(r); }
KV_API int KV_CALL KVRedraw_PrepareAfter(KVREDRAW r) { return RunStep<&Redraw::PrepareAfter>(r); }
KV_API int KV_CALL KVRedraw_DrawAfter(KVREDRAW r) { return RunStep<&Redraw::DrawAfter>(r); }
KV_API int KV_CALL KVRedraw_SkipAfter(KVREDRAW r) { return RunStep<&Redraw::SkipAfter>(r); }
KV_API int KV_CALL KVRedraw_PrepareDraw(KVREDRAW r) { return RunStep<&Redraw::PrepareDraw>(r); }
KV_API int KV_CALL KVRedraw_Draw(KVREDRAW r) { return RunStep<&Redraw::Draw>(r); }
KV_API int KV_CALL KVRedraw_SkipDraw(KVREDRAW r) { return RunStep<&Redraw::SkipDraw>(r); }
KV_API int KV_CALL KVRedraw_End(KVREDRAW r) { return RunStep<&Redraw::End>(r); }

}  // extern "C"

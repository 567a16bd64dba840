#include "interface/boundary.h"
#include "model/path.h"
#include "render/graph.h"
#include "render/redraw.h"
#include "tools/tool_holder.h"

using kav::Guard;
using kav::Redraw;
using kav::Unwrap;

namespace {

template <void (Redraw::*Step)()>
int RunStep(KVRedraw* redraw) {
  return Guard([&] { (Unwrap<Redraw>(redraw)->*Step)(); }, redraw);
}

}  // namespace

extern "C" {

KV_API int KV_CALL KVRedraw_Create(KVRedraw** redraw) { return kav::Create<Redraw>(redraw); }

KV_API void KV_CALL KVRedraw_Destroy(KVRedraw* redraw) { kav::Destroy<Redraw>(redraw); }

KV_API int KV_CALL KVRedraw_SetPath(KVRedraw* redraw, KVPATH path) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetPath(Unwrap<kav::Path>(path)); }, redraw);
}

KV_API int KV_CALL KVRedraw_SetGraph(KVRedraw* redraw, KVGraph* graph) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetGraph(Unwrap<kav::Graph>(graph)); }, redraw);
}

KV_API int KV_CALL KVRedraw_SetTool(KVRedraw* redraw, KVTool* tool) {
  return Guard([&] { Unwrap<Redraw>(redraw)->SetTool(Unwrap<kav::ToolHolder>(tool)); }, redraw);
}

KV_API int KV_CALL KVRedraw_PrepareBefore(KVRedraw* r) {
  return RunStep<&Redraw::PrepareBefore>(r);
}
KV_API int KV_CALL KVRedraw_DrawBefore(KVRedraw* r) { return RunStep<&Redraw::DrawBefore>(r); }
KV_API int KV_CALL KVRedraw_SkipBefore(KVRedraw* r) { return RunStep<&Redraw::SkipBefore>(r); }
KV_API int KV_CALL KVRedraw_PrepareAfter(KVRedraw* r) { return RunStep<&Redraw::PrepareAfter>(r); }
KV_API int KV_CALL KVRedraw_DrawAfter(KVRedraw* r) { return RunStep<&Redraw::DrawAfter>(r); }
KV_API int KV_CALL KVRedraw_SkipAfter(KVRedraw* r) { return RunStep<&Redraw::SkipAfter>(r); }
KV_API int KV_CALL KVRedraw_PrepareDraw(KVRedraw* r) { return RunStep<&Redraw::PrepareDraw>(r); }
KV_API int KV_CALL KVRedraw_Draw(KVRedraw* r) { return RunStep<&Redraw::Draw>(r); }
KV_API int KV_CALL KVRedraw_SkipDraw(KVRedraw* r) { return RunStep<&Redraw::SkipDraw>(r); }
KV_API int KV_CALL KVRedraw_End(KVRedraw* r) { return RunStep<&Redraw::End>(r); }

}  // extern "C"

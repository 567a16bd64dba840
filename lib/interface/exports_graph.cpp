/*
 * Passes drawing settings to a Graph one at a time and reads two of them back. The handle made
 * here is also the one that the redraw and tool functions take. These wrappers test pointers only,
 * so the ranges of modes, parts and sizes are left to Graph.
 */
#include "interface/boundary.h"
#include "render/graph.h"

using kav::Graph;
using kav::Guard;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVGraph_Create(KVGRAPH* graph) { return kav::Create<Graph>(graph); }

KV_API void KV_CALL KVGraph_Destroy(KVGRAPH graph) { kav::Destroy<Graph>(graph); }

KV_API int KV_CALL KVGraph_SetViewRect(KVGRAPH graph, const RECT* rect) {
  return Guard([&] { Unwrap<Graph>(graph)->SetViewRect(*rect); }, graph, rect);
}

KV_API int KV_CALL KVGraph_SetBoundRect(KVGRAPH graph, const RECT* rect) {
  return Guard([&] { Unwrap<Graph>(graph)->SetBoundRect(*rect); }, graph, rect);
}

KV_API int KV_CALL KVGraph_SetDrawMode(KVGRAPH graph, int mode) {
  return Guard([&] { Unwrap<Graph>(graph)->SetDrawMode(mode); }, graph);
}

KV_API int KV_CALL KVGraph_GetDrawMode(KVGRAPH graph, int* mode) {
  return Guard([&] { *mode = Unwrap<Graph>(graph)->GetDrawMode(); }, graph, mode);
}

// The DC counts as a required pointer, so a null one gives KV_ERROR_NULL_POINTER and SetViewDC is
// not called.
KV_API int KV_CALL KVGraph_SetViewDC(KVGRAPH graph, HDC dc) {
  return Guard([&] { Unwrap<Graph>(graph)->SetViewDC(dc); }, graph, static_cast<const void*>(dc));
}

KV_API int KV_CALL KVGraph_SetColor(KVGRAPH graph, COLORREF color) {
  return Guard([&] { Unwrap<Graph>(graph)->SetColor(color); }, graph);
}

KV_API int KV_CALL KVGraph_SetInvertColor(KVGRAPH graph, COLORREF color) {
  return Guard([&] { Unwrap<Graph>(graph)->SetInvertColor(color); }, graph);
}

KV_API int KV_CALL KVGraph_SetPartsSize(KVGRAPH graph, int part, int size) {
  return Guard([&] { Unwrap<Graph>(graph)->SetPartsSize(part, size); }, graph);
}

// If GetPartsSize throws, *size keeps its old value, because the assignment comes after the call.
KV_API int KV_CALL KVGraph_GetPartsSize(KVGRAPH graph, int part, int* size) {
  return Guard([&] { *size = Unwrap<Graph>(graph)->GetPartsSize(part); }, graph, size);
}

}  // extern "C"

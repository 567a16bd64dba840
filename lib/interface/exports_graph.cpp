#include "interface/boundary.h"
#include "render/graph.h"

using kav::Graph;
using kav::Guard;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVGraph_Create(KVGraph** graph) { return kav::Create<Graph>(graph); }

KV_API void KV_CALL KVGraph_Destroy(KVGraph* graph) { kav::Destroy<Graph>(graph); }

KV_API int KV_CALL KVGraph_SetViewRect(KVGraph* graph, const RECT* rect) {
  return Guard([&] { Unwrap<Graph>(graph)->SetViewRect(*rect); }, graph, rect);
}

KV_API int KV_CALL KVGraph_SetBoundRect(KVGraph* graph, const RECT* rect) {
  return Guard([&] { Unwrap<Graph>(graph)->SetBoundRect(*rect); }, graph, rect);
}

KV_API int KV_CALL KVGraph_SetDrawMode(KVGraph* graph, int mode) {
  return Guard([&] { Unwrap<Graph>(graph)->SetDrawMode(mode); }, graph);
}

KV_API int KV_CALL KVGraph_GetDrawMode(KVGraph* graph, int* mode) {
  return Guard([&] { *mode = Unwrap<Graph>(graph)->GetDrawMode(); }, graph, mode);
}

KV_API int KV_CALL KVGraph_SetViewDC(KVGraph* graph, HDC dc) {
  return Guard([&] { Unwrap<Graph>(graph)->SetViewDC(dc); }, graph, static_cast<const void*>(dc));
}

KV_API int KV_CALL KVGraph_SetColor(KVGraph* graph, COLORREF color) {
  return Guard([&] { Unwrap<Graph>(graph)->SetColor(color); }, graph);
}

KV_API int KV_CALL KVGraph_SetInvertColor(KVGraph* graph, COLORREF color) {
  return Guard([&] { Unwrap<Graph>(graph)->SetInvertColor(color); }, graph);
}

KV_API int KV_CALL KVGraph_SetPartsSize(KVGraph* graph, int part, int size) {
  return Guard([&] { Unwrap<Graph>(graph)->SetPartsSize(part, size); }, graph);
}

KV_API int KV_CALL KVGraph_GetPartsSize(KVGraph* graph, int part, int* size) {
  return Guard([&] { *size = Unwrap<Graph>(graph)->GetPartsSize(part); }, graph, size);
}

}  // extern "C"

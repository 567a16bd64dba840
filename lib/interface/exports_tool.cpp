/*
 * Feeds the host's input to a ToolHolder and reports its state. Events go in through KVTool_Entry
 * together with the path and graph to work on; the query functions then tell whether a tool is
 * operating, capturing or can stop, and whether something was modified. The holder keeps its state
 * between calls, while path and graph are passed in anew with each call that needs them.
 */
#include "interface/boundary.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/tool_holder.h"

using kav::Answer;
using kav::Graph;
using kav::Guard;
using kav::Path;
using kav::ToolHolder;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVTool_Create(KVTOOL* tool) { return kav::Create<ToolHolder>(tool); }

KV_API void KV_CALL KVTool_Destroy(KVTOOL tool) { kav::Destroy<ToolHolder>(tool); }

// Only tool is required. A null path or graph is not refused here but reaches Entry as a null
// pointer; KVTool_SelectTool and KVTool_Cancel work the same way.
KV_API int KV_CALL KVTool_Entry(KVTOOL tool, int event, KVPATH path, KVGRAPH graph, int x, int y,
                                int key) {
  return Guard(
      [&] {
        Unwrap<ToolHolder>(tool)->Entry(event, Unwrap<Path>(path), Unwrap<Graph>(graph), x, y, key);
      },
      tool);
}

KV_API int KV_CALL KVTool_CanStop(KVTOOL tool, int* canStop) {
  return Guard([&] { *canStop = Answer(Unwrap<ToolHolder>(tool)->CanStop()); }, tool, canStop);
}

KV_API int KV_CALL KVTool_IsOperating(KVTOOL tool, int* operating) {
  return Guard([&] { *operating = Answer(Unwrap<ToolHolder>(tool)->IsOperating()); }, tool,
               operating);
}

KV_API int KV_CALL KVTool_IsCapturing(KVTOOL tool, int* capturing) {
  return Guard([&] { *capturing = Answer(Unwrap<ToolHolder>(tool)->IsCapturing()); }, tool,
               capturing);
}

KV_API int KV_CALL KVTool_GetCondition(KVTOOL tool, int* condition) {
  return Guard([&] { *condition = Unwrap<ToolHolder>(tool)->GetCondition(); }, tool, condition);
}

KV_API int KV_CALL KVTool_GetCurrentIndex(KVTOOL tool, int* index) {
  return Guard([&] { *index = Unwrap<ToolHolder>(tool)->GetCurrentIndex(); }, tool, index);
}

KV_API int KV_CALL KVTool_SelectTool(KVTOOL tool, int index, KVPATH path, KVGRAPH graph) {
  return Guard(
      [&] {
        Unwrap<ToolHolder>(tool)->SelectTool(index, Unwrap<Path>(path), Unwrap<Graph>(graph));
      },
      tool);
}

KV_API int KV_CALL KVTool_Cancel(KVTOOL tool, KVPATH path, KVGRAPH graph) {
  return Guard([&] { Unwrap<ToolHolder>(tool)->Cancel(Unwrap<Path>(path), Unwrap<Graph>(graph)); },
               tool);
}

KV_API int KV_CALL KVTool_SetToolTable(KVTOOL tool, const int* table, int count) {
  return Guard(
      [&] {
        // The count is tested only with a table: a null table passes with any count, even -1, and
        // goes on to SetToolTable.
        if (table && count < 0) kav::Fail(KV_ERROR_BUFFER_TOO_SMALL);
        Unwrap<ToolHolder>(tool)->SetToolTable(table, count);
      },
      tool);
}

KV_API int KV_CALL KVTool_DidModify(KVTOOL tool, int* modified) {
  return Guard([&] { *modified = Answer(Unwrap<ToolHolder>(tool)->DidModify()); }, tool, modified);
}

// Resets what KVTool_DidModify reports, so call it once the change has been dealt with.
KV_API int KV_CALL KVTool_ClearModifiedFlag(KVTOOL tool) {
  return Guard([&] { Unwrap<ToolHolder>(tool)->ClearModifiedFlag(); }, tool);
}

// Despite the name, the host gets nothing back but the result code.
KV_API int KV_CALL KVTool_GetToolOption(KVTOOL tool, int first, int last) {
  return Guard([&] { Unwrap<ToolHolder>(tool)->GetToolOption(first, last); }, tool);
}

}  // extern "C"

#include "tools/tool_holder.h"

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"
#include "tools/key_bindings.h"

namespace kav {

namespace {

// Where a holder's own events point: far outside any view.
constexpr int NoPoint = -3000;

void RequireBoth(const Path* path, const Graph* graph) {
  if (!path || !graph) Fail(KV_ERROR_NULL_POINTER);
}

// The first alternate binding held gives its column; none gives column 0.
int HeldColumn() {
  for (int column = 1; column < ToolColumns; ++column)
    if (IsBindingHeld(ConfigAlternateTool1 + column - 1)) return column;
  return 0;
}

}  // namespace

ToolHolder::ToolHolder(ToolMaker m) : maker(m), currentTool(std::make_unique<ToolNone>()) {}

ToolHolder::~ToolHolder() = default;

void ToolHolder::Send(int event, Path* path, Graph* graph, int x, int y, int key) {
  currentTool->Dispatch(event, path, graph, x, y, key);
}

void ToolHolder::Entry(int event, Path* path, Graph* graph, int x, int y, int key) {
  RequireBoth(path, graph);
  if (event < 0 || event >= EventCount) Fail(KV_ERROR_INDEX);
  Send(event, path, graph, x, y, key);
  if (currentTool->IsOperating()) return;
  const int column = HeldColumn();
  if (column == currentColumn) return;
  SwitchTo(currentIndex, column);
  Send(EventMove, path, graph, x, y, 0);
}

void ToolHolder::SelectTool(int index, Path* path, Graph* graph) {
  if (index < 0 || index >= toolCount) Fail(KV_ERROR_INDEX);
  RequireBoth(path, graph);
  if (currentTool->IsOperating()) Send(EventCancel, path, graph, NoPoint, NoPoint, 0);
  SwitchTo(index, 0);
}

void ToolHolder::Cancel(Path* path, Graph* graph) {
  RequireBoth(path, graph);
  Send(EventCancel, path, graph, NoPoint, NoPoint, 0);
}

void ToolHolder::Draw(Path* path, Graph* graph) {
  RequireBoth(path, graph);
  Send(EventDraw, path, graph, NoPoint, NoPoint, 0);
}

void ToolHolder::SetToolTable(const int* table, int count) {
  if (table) {
    toolTable = table;
    toolCount = count;
  } else {
    toolTable = BuiltInToolTable;
    toolCount = BuiltInToolCount;
  }
  currentIndex = 0;
}

int ToolHolder::GetToolOption(int first, int last) const {
  if (first < 0) first = 0;
  if (last < 0) last = 32;
  if (first >= last) Fail(KV_ERROR_INDEX);
  return currentTool->GetOption(first, last);
}

void ToolHolder::SwitchTo(int index, int column) {
  // A table given with fewer entries than the index in use (a count of 0,
  // say) has no cell to read there.
  if (index < 0 || index >= toolCount) Fail(KV_ERROR_INDEX);
  const int* cell = toolTable + index * ToolEntryInts + 2 * column;
  const int kind = cell[0], option = cell[1];
  if (kind < 0 || kind >= KindCount) Fail(KV_ERROR_TOOL_KIND);
  if (kind != currentKind) {
    std::unique_ptr<ToolBase> tool = maker(kind);
    if (!tool) Fail(KV_ERROR_TOOL_KIND);  // a kind whose tool is not built
    // A change the old tool made and the host has not yet taken (the end of
    // a gesture that lets an alternate in, a cancel before a selection) must
    // still reach the host's undo history.
    tool->SetModified(currentTool->IsModified());
    currentTool = std::move(tool);
    currentKind = kind;
  }
  currentTool->SetOption(option);
  currentIndex = index;
  currentColumn = column;
}

}  // namespace kav

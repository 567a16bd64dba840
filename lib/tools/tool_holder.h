// The one object a host talks to: it owns the current tool, feeds it the
// host's events, and swaps in an entry's alternate tool while one of the
// alternate bindings is held, but only between operations.
#pragma once

#include <memory>

#include "tools/tool_base.h"
#include "tools/tool_table.h"

namespace kav {

class Graph;
class Path;

class ToolHolder {
 public:
  // A holder on the built-in table with ToolNone current. A host linking
  // the classes may bring its own maker to supply further tools.
  explicit ToolHolder(ToolMaker maker = MakeTool);
  ~ToolHolder();
  ToolHolder(const ToolHolder&) = delete;
  ToolHolder& operator=(const ToolHolder&) = delete;

  // 11 for a null path or graph, 20 for an event outside 0..13. After an
  // event that leaves the tool idle the column is chosen afresh from the
  // held bindings, and a change of column sends the tool a move.
  void Entry(int event, Path* path, Graph* graph, int x, int y, int key);
  // 20 for an index outside the table, 11 for a null path or graph; an
  // operating tool is cancelled first, then column 0 of the entry becomes
  // current.
  void SelectTool(int index, Path* path, Graph* graph);
  void Cancel(Path* path, Graph* graph);
  // EventDraw to the current tool; 11 for a null path or graph.
  void Draw(Path* path, Graph* graph);
  // Null installs the built-in table. The host's table is kept, not copied,
  // and read only when a switch happens; the current tool stays and the
  // index becomes 0.
  void SetToolTable(const int* table, int count);

  // A negative first counts as 0, a negative last as 32; 20 unless
  // first < last.
  int GetToolOption(int first, int last) const;
  bool CanStop() const { return currentTool->CanStop(); }
  bool IsOperating() const { return currentTool->IsOperating(); }
  bool IsCapturing() const { return currentTool->IsCapturing(); }
  int GetCondition() const { return currentTool->GetCondition(); }
  // The flag goes over to a new tool when the kind changes, so that a
  // change survives the switch it ends with.
  bool DidModify() const { return currentTool->IsModified(); }
  void ClearModifiedFlag() { currentTool->SetModified(false); }
  int GetCurrentIndex() const { return currentIndex; }
  int GetCurrentColumn() const { return currentColumn; }
  int GetCurrentKind() const { return currentKind; }
  const ToolBase& CurrentTool() const { return *currentTool; }

 private:
  // 24 for a cell whose kind this library has no tool for; 20 for an entry
  // outside the table. Either way nothing changes.
  void SwitchTo(int index, int column);
  void Send(int event, Path* path, Graph* graph, int x, int y, int key);

  ToolMaker maker;
  std::unique_ptr<ToolBase> currentTool;
  int currentIndex = 0;
  int currentColumn = 0;
  int currentKind = KindNone;
  const int* toolTable = BuiltInToolTable;
  int toolCount = BuiltInToolCount;
};

}  // namespace kav

// What the tool tests share: a tool table of one entry, a host of a holder
// over a view, and the pixels a fresh view shows of a path.
#pragma once

#include <vector>

#include "edit/redraw.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/model_table.h"
#include "support/view.h"
#include "tools/tool_holder.h"
#include "tools/tool_table.h"

namespace kavtest {

// A table of one entry whose every column is the same tool, so that keys
// held for the tool do not swap it for an alternate.
struct OneTool {
  int cells[kav::ToolEntryInts];
  OneTool(int kind, int option) {
    for (int c = 0; c < kav::ToolColumns; ++c) {
      cells[2 * c] = kind;
      cells[2 * c + 1] = option;
    }
  }
};

// The host: a view of size × size pixels on paper, a graph that maps path
// units at 1 / scale onto it, the path read from a table, and a holder with
// a tool of the built-in table (SelectEntry) or of a table of one tool
// (SelectOnly).
struct ToolHost {
  ToolHost(const Bytes& start, int size, COLORREF paper, kav::ToolMaker maker = kav::MakeTool,
           int scale = 1)
      : view(size, size, paper), holder(maker) {
    graph.SetViewDC(view.dc());
    graph.SetViewRect({0, 0, size, size});
    graph.SetBoundRect({0, 0, size / scale, size / scale});
    Load(path, start);
  }
  void SelectEntry(int entry) { holder.SelectTool(entry, &path, &graph); }
  void SelectOnly(int kind, int option) {
    table = OneTool(kind, option);
    holder.SetToolTable(table.cells, 1);
    holder.SelectTool(0, &path, &graph);
  }
  void Send(int event, int x, int y, int key = 0) { holder.Entry(event, &path, &graph, x, y, key); }
  // As the editor does it: the event inside a redraw sequence.
  void SendShown(int event, int x, int y, int key = 0) {
    kav::Redraw r;
    r.SetPath(&path);
    r.SetGraph(&graph);
    r.SetTool(&holder);
    r.DrawBefore();
    Send(event, x, y, key);
    r.End();
  }
  // A redraw of everything through the holder, as the editor's paint does.
  void Show() {
    kav::Redraw r;
    r.SetPath(&path);
    r.SetGraph(&graph);
    r.SetTool(&holder);
    r.Draw();
    r.End();
  }

  View view;
  kav::Graph graph;
  kav::Path path;
  kav::ToolHolder holder;
  OneTool table{0, 0};
};

// The pixels of a fresh size × size view on paper with path drawn once,
// path units one to one.
inline std::vector<COLORREF> FreshDrawing(const kav::Path& shown, int size, COLORREF paper) {
  View view(size, size, paper);
  kav::Graph graph;
  graph.SetViewDC(view.dc());
  graph.SetViewRect({0, 0, size, size});
  graph.SetBoundRect({0, 0, size, size});
  kav::Path copy;
  Load(copy, TableOf(shown));
  kav::Redraw r;
  r.SetPath(&copy);
  r.SetGraph(&graph);
  r.Draw();
  r.End();
  return view.Pixels();
}

}  // namespace kavtest

// What the tool tests share: a tool table of one entry, and the pixels a
// fresh view shows of a path.
#pragma once

#include <vector>

#include "model/path.h"
#include "render/graph.h"
#include "render/redraw.h"
#include "support/model_table.h"
#include "support/view.h"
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

// A graph of the exports drawing on a view of its own, for the boundary
// tests: its view rectangle and its bounds the whole view unless told.
#pragma once

#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/view.h"

namespace kavtest {

struct ViewGraph {
  View view;
  KVGRAPH graph = nullptr;

  ViewGraph(int width, int height, COLORREF paper)
      : ViewGraph(width, height, paper, {0, 0, width, height}, {0, 0, width, height}) {}
  ViewGraph(int width, int height, COLORREF paper, const RECT& viewRect, const RECT& bound)
      : view(width, height, paper) {
    EXPECT_EQ(KVGraph_Create(&graph), KV_OK);
    EXPECT_EQ(KVGraph_SetViewDC(graph, view.dc()), KV_OK);
    EXPECT_EQ(KVGraph_SetViewRect(graph, &viewRect), KV_OK);
    EXPECT_EQ(KVGraph_SetBoundRect(graph, &bound), KV_OK);
  }
  ~ViewGraph() { KVGraph_Destroy(graph); }
  ViewGraph(const ViewGraph&) = delete;
  ViewGraph& operator=(const ViewGraph&) = delete;
};

}  // namespace kavtest

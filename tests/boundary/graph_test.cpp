/*
 * Checks the settings of a graph through its exports without drawing: the defaults of a new graph,
 * values read back after being set, and the codes for bad arguments. Each test makes its own graph
 * through a small holder that destroys it at the end of the scope, so no setting carries over from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include "kavrel.h"

namespace {

struct GraphHandle {
  KVGRAPH graph = nullptr;
  GraphHandle() { EXPECT_EQ(KVGraph_Create(&graph), KV_OK); }
  ~GraphHandle() { KVGraph_Destroy(graph); }
};

TEST(GraphExports, NewGraphHasTheDefaults) {
  GraphHandle g;
  int mode = -1;
  ASSERT_EQ(KVGraph_GetDrawMode(g.graph, &mode), KV_OK);
  EXPECT_EQ(mode, 0);
  // The default sizes by part index, 0 to 9. Starting size at -1 in the loop exposes a getter that
  // returns KV_OK without writing.
  const int expected[] = {7, 6, 7, 8, 10, 7, 6, 7, 8, 6};
  for (int i = 0; i < 10; ++i) {
    int size = -1;
    ASSERT_EQ(KVGraph_GetPartsSize(g.graph, i, &size), KV_OK);
    EXPECT_EQ(size, expected[i]) << i;
  }
}

TEST(GraphExports, StoresWhatItIsGiven) {
  GraphHandle g;
  ASSERT_EQ(KVGraph_SetDrawMode(g.graph, 0x1234), KV_OK);
  int mode = 0;
  KVGraph_GetDrawMode(g.graph, &mode);
  EXPECT_EQ(mode, 0x1234);
  // Index 9 is the last valid part; the refusals below try 10 and -1, just outside the range.
  ASSERT_EQ(KVGraph_SetPartsSize(g.graph, 9, 12), KV_OK);
  int size = 0;
  KVGraph_GetPartsSize(g.graph, 9, &size);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(KVGraph_SetColor(g.graph, 0x123456), KV_OK);
  EXPECT_EQ(KVGraph_SetInvertColor(g.graph, 0x0000FF), KV_OK);
}

TEST(GraphExports, RefusesBadArguments) {
  GraphHandle g;
  // A rectangle is empty as soon as one side is zero: flat has left and right both 10, thin has
  // top and bottom both 5. Each is refused although its other side has a length.
  const RECT good = {0, 0, 10, 10}, flat = {10, 10, 10, 50}, thin = {0, 5, 10, 5};
  int out = 77;
  EXPECT_EQ(KVGraph_Create(nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetViewRect(nullptr, &good), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetViewRect(g.graph, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetBoundRect(g.graph, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetViewRect(g.graph, &flat), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(KVGraph_SetBoundRect(g.graph, &thin), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(KVGraph_SetViewDC(g.graph, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetViewDC(nullptr, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_GetDrawMode(g.graph, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetDrawMode(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetColor(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetInvertColor(nullptr, 1), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVGraph_SetPartsSize(g.graph, 10, 1), KV_ERROR_INDEX);
  EXPECT_EQ(KVGraph_SetPartsSize(g.graph, -1, 1), KV_ERROR_INDEX);
  EXPECT_EQ(KVGraph_GetPartsSize(g.graph, 10, &out), KV_ERROR_INDEX);
  EXPECT_EQ(KVGraph_GetPartsSize(g.graph, 0, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(out, 77);  // written only on success
  KVGraph_Destroy(nullptr);
}

}  // namespace

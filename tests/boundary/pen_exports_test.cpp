// The pen as a host drives it through the public header: the built-in
// table's pen entry, a stroke of clicks, and a path changed under an open
// stroke.
#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/keys.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

namespace {

using kavtest::Table;

struct Host : kavtest::ViewGraph {
  kavtest::PathHandle path;
  KVTOOL tool = nullptr;
  kavtest::KeysUp keys;
  Host() : ViewGraph(200, 200, 0xFFFFFF) {
    EXPECT_EQ(KVTool_Create(&tool), KV_OK);
    EXPECT_EQ(KVTool_SelectTool(tool, 2, path.p, graph), KV_OK);
  }
  ~Host() { KVTool_Destroy(tool); }
  int Send(int event, int x, int y, int key = 0) {
    return KVTool_Entry(tool, event, path.p, graph, x, y, key);
  }
  int Ask(int(KV_CALL* query)(KVTOOL, int*)) {
    int out = -1;
    EXPECT_EQ(query(tool, &out), KV_OK);
    return out;
  }
};

// After each release the stroke goes on (0x10001) and the host may record
// a step; a right press ends it over its own last end (0x10002).
TEST(PenExports, ClicksMakeAnOpenCurveKnotByKnot) {
  Host host;
  for (int x : {20, 60, 100}) {
    EXPECT_EQ(host.Send(4, x, 20), KV_OK);
    EXPECT_EQ(host.Ask(KVTool_CanStop), 0) << x;
    EXPECT_EQ(host.Ask(KVTool_IsCapturing), 1) << x;
    EXPECT_EQ(host.Send(6, x, 20), KV_OK);
    EXPECT_EQ(host.Ask(KVTool_GetCondition), 0x10001) << x;
    EXPECT_EQ(host.Ask(KVTool_CanStop), 1) << x;
    EXPECT_EQ(host.Ask(KVTool_IsOperating), 1) << x;
    EXPECT_EQ(host.Ask(KVTool_DidModify), 1) << x;
    EXPECT_EQ(KVTool_ClearModifiedFlag(host.tool), KV_OK);
  }
  EXPECT_EQ(host.Send(8, 100, 20), KV_OK);
  EXPECT_EQ(host.Ask(KVTool_GetCondition), 0x10002);
  EXPECT_EQ(host.Ask(KVTool_IsOperating), 0);
  EXPECT_EQ(kavtest::TableOf(host.path.p), Table()
                                               .Begin(0, 0, 0, 0)
                                               .Curve(true, false)
                                               .Corner(20, 20, 2)
                                               .Corner(60, 20, 2)
                                               .Corner(100, 20, 3)
                                               .End()
                                               .bytes);
}

// The host empties the path under an open stroke: the next event that needs
// the stroke's knot fails with the index error and changes nothing, and a
// cancel still ends the stroke.
TEST(PenExports, APathChangedUnderTheStrokeFailsItsEventsUntilACancel) {
  Host host;
  EXPECT_EQ(host.Send(4, 20, 20), KV_OK);
  EXPECT_EQ(host.Send(6, 20, 20), KV_OK);
  const kavtest::Bytes empty = Table().Begin(0, 0, 200, 200).End().bytes;
  ASSERT_EQ(KVTableToPath(host.path.p, empty.data(), int(empty.size())), KV_OK);
  EXPECT_EQ(host.Send(1, 60, 20), KV_ERROR_INDEX);
  EXPECT_EQ(host.Send(4, 60, 20), KV_ERROR_INDEX);
  EXPECT_EQ(kavtest::TableOf(host.path.p), empty);
  EXPECT_EQ(host.Ask(KVTool_IsOperating), 1);
  EXPECT_EQ(host.Ask(KVTool_CanStop), 1) << "still tracking";
  EXPECT_EQ(KVTool_Cancel(host.tool, host.path.p, host.graph), KV_OK);
  EXPECT_EQ(host.Ask(KVTool_IsOperating), 0);
  EXPECT_EQ(host.Ask(KVTool_GetCondition), 0x10000);
  EXPECT_EQ(kavtest::TableOf(host.path.p), empty);
}

}  // namespace

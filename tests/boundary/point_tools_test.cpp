// The point tools as a host drives them through the public header: events
// into KVTool_Entry on the built-in table, the path read back as a table.
#include <gtest/gtest.h>

#include <vector>

#include "kavrel.h"
#include "support/keys.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

namespace {

using kavtest::Bytes;
using kavtest::Table;

struct Scene : kavtest::ViewGraph {
  KVPATH path = nullptr;
  KVTOOL tool = nullptr;
  kavtest::KeysUp keys;
  explicit Scene(const Bytes& start) : ViewGraph(200, 200, 0xFFFFFF) {
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVTableToPath(path, start.data(), int(start.size())), KV_OK);
    EXPECT_EQ(KVTool_Create(&tool), KV_OK);
  }
  ~Scene() {
    KVTool_Destroy(tool);
    KVPath_Destroy(path);
  }
  int Send(int event, int x, int y) { return KVTool_Entry(tool, event, path, graph, x, y, 0); }
  int Condition() {
    int c = -1;
    EXPECT_EQ(KVTool_GetCondition(tool, &c), KV_OK);
    return c;
  }
  Bytes Read() {
    int size = 0;
    EXPECT_EQ(KVPathToTableSize(path, 0x7f, &size), KV_OK);
    Bytes out(static_cast<std::size_t>(size));
    EXPECT_EQ(KVPathToTable(path, 0x7f, out.data(), size), KV_OK);
    return out;
  }
};

Table Page() { return Table().Begin(0, 0, 200, 200); }

// Add point (entry 3) on a straight segment, then cut (entry 6) at the new
// knot's segment: the events and answers a host sees, and the path after.
TEST(PointToolExports, AddPointThenCutThroughTheEntry) {
  Scene s(Page().Curve(true, false).Corner(20, 20, 2).Corner(100, 20, 2).End().bytes);
  ASSERT_EQ(KVTool_SelectTool(s.tool, 3, s.path, s.graph), KV_OK);
  EXPECT_EQ(s.Send(1, 60, 20), KV_OK);
  EXPECT_EQ(s.Condition(), 0x30001);
  EXPECT_EQ(s.Send(4, 60, 20), KV_OK);
  int operating = -1, modified = -1;
  EXPECT_EQ(KVTool_IsOperating(s.tool, &operating), KV_OK);
  EXPECT_EQ(operating, 1);
  EXPECT_EQ(s.Send(6, 60, 20), KV_OK);
  EXPECT_EQ(KVTool_IsOperating(s.tool, &operating), KV_OK);
  EXPECT_EQ(operating, 0);
  EXPECT_EQ(KVTool_DidModify(s.tool, &modified), KV_OK);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(
      s.Read(),
      Page().Curve(true, false).Corner(20, 20, 2).Corner(60, 20, 3).Corner(100, 20, 2).End().bytes);

  // Segment 1 runs from the new knot to (100,20); cut at its middle.
  ASSERT_EQ(KVTool_SelectTool(s.tool, 6, s.path, s.graph), KV_OK);
  EXPECT_EQ(s.Send(1, 80, 20), KV_OK);
  EXPECT_EQ(s.Condition(), 0x60001);
  EXPECT_EQ(s.Send(4, 80, 20), KV_OK);
  EXPECT_EQ(s.Send(6, 80, 20), KV_OK);
  EXPECT_EQ(s.Read(), Page()
                          .Curve(false, false)
                          .Corner(20, 20, 2)
                          .Corner(60, 20, 2)
                          .Corner(80, 20, 2)
                          .Curve(true, false)
                          .Corner(80, 20, 3)
                          .Corner(100, 20, 2)
                          .End()
                          .bytes);
  EXPECT_EQ(s.Send(14, 80, 20), KV_ERROR_INDEX) << "an event outside 0..13";
}

}  // namespace

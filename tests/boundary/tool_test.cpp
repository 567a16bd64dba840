// The tool family as a host sees it: the holder's answers, its codes, and
// its tables, through the public header.
#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/keys.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

namespace {

struct Scene : kavtest::ViewGraph {
  KVPATH path = nullptr;
  KVTOOL tool = nullptr;
  kavtest::KeysUp keys;
  Scene() : ViewGraph(64, 64, 0xFFFFFF) {
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVTool_Create(&tool), KV_OK);
  }
  ~Scene() {
    KVTool_Destroy(tool);
    KVPath_Destroy(path);
  }
};

struct Answers {
  int condition, index, operating, capturing, canStop, modified;
};

Answers Ask(KVTOOL tool) {
  Answers a = {-1, -1, -1, -1, -1, -1};
  EXPECT_EQ(KVTool_GetCondition(tool, &a.condition), KV_OK);
  EXPECT_EQ(KVTool_GetCurrentIndex(tool, &a.index), KV_OK);
  EXPECT_EQ(KVTool_IsOperating(tool, &a.operating), KV_OK);
  EXPECT_EQ(KVTool_IsCapturing(tool, &a.capturing), KV_OK);
  EXPECT_EQ(KVTool_CanStop(tool, &a.canStop), KV_OK);
  EXPECT_EQ(KVTool_DidModify(tool, &a.modified), KV_OK);
  return a;
}

void ExpectIdle(KVTOOL tool, int index) {
  const Answers a = Ask(tool);
  EXPECT_EQ(a.condition, 0);
  EXPECT_EQ(a.index, index);
  EXPECT_EQ(a.operating, 0);
  EXPECT_EQ(a.capturing, 0);
  EXPECT_EQ(a.canStop, 1);
  EXPECT_EQ(a.modified, 0);
}

TEST(ToolExports, AFreshHolderIsIdleOnEntryZero) {
  Scene s;
  ExpectIdle(s.tool, 0);
  // Every event but the draw reaches ToolNone and changes nothing.
  for (int event = 1; event <= 13; ++event)
    EXPECT_EQ(KVTool_Entry(s.tool, event, s.path, s.graph, 10, 10, 0), KV_OK) << event;
  EXPECT_EQ(KVTool_Cancel(s.tool, s.path, s.graph), KV_OK);
  EXPECT_EQ(KVTool_ClearModifiedFlag(s.tool), KV_OK);
  ExpectIdle(s.tool, 0);
}

TEST(ToolExports, RefusesBadArgumentsAndChangesNothing) {
  Scene s;
  int out = 77;
  EXPECT_EQ(KVTool_Create(nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_Entry(s.tool, 14, s.path, s.graph, 0, 0, 0), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_Entry(s.tool, -1, s.path, s.graph, 0, 0, 0), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_Entry(s.tool, 1, s.path, nullptr, 0, 0, 0), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_Entry(s.tool, 1, nullptr, s.graph, 0, 0, 0), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 10, s.path, s.graph), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_SelectTool(s.tool, -1, s.path, s.graph), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 0, s.path, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_Cancel(s.tool, nullptr, s.graph), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_GetToolOption(s.tool, 5, 5), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_GetToolOption(s.tool, 8, 6), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_GetToolOption(s.tool, -1, -1), KV_OK);
  EXPECT_EQ(KVTool_GetToolOption(s.tool, 6, 8), KV_OK);
  EXPECT_EQ(KVTool_GetToolOption(s.tool, 31, -1), KV_OK);
  // A null holder first, a null out-pointer next; nothing is written.
  EXPECT_EQ(KVTool_Entry(nullptr, 1, s.path, s.graph, 0, 0, 0), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_SelectTool(nullptr, 0, s.path, s.graph), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_Cancel(nullptr, s.path, s.graph), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_SetToolTable(nullptr, nullptr, 0), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_ClearModifiedFlag(nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVTool_GetToolOption(nullptr, 0, 1), KV_ERROR_NULL_POINTER);
  using Query = int(KV_CALL*)(KVTOOL, int*);
  for (Query q : {KVTool_CanStop, KVTool_IsOperating, KVTool_IsCapturing, KVTool_GetCondition,
                  KVTool_GetCurrentIndex, KVTool_DidModify}) {
    EXPECT_EQ(q(nullptr, &out), KV_ERROR_NULL_POINTER);
    EXPECT_EQ(q(s.tool, nullptr), KV_ERROR_NULL_POINTER);
  }
  EXPECT_EQ(out, 77);
  KVTool_Destroy(nullptr);
  ExpectIdle(s.tool, 0);
}

TEST(ToolExports, TablesNameTheToolsAndUnknownKindsAreRefused) {
  Scene s;
  // Entry 1: column 0 kind 9, Ctrl nothing; entry 2: nothing but options.
  int table[3 * 16] = {};
  table[16] = 9;
  table[32 + 1] = 0x80;
  table[32 + 3] = 0x81;  // Ctrl
  ASSERT_EQ(KVTool_SetToolTable(s.tool, table, 3), KV_OK);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 2, s.path, s.graph), KV_OK);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 1, s.path, s.graph), KV_ERROR_TOOL_KIND);
  ExpectIdle(s.tool, 2);  // the previous tool, index and column stay
  EXPECT_EQ(KVTool_SelectTool(s.tool, 3, s.path, s.graph), KV_ERROR_INDEX);
  // Holding Ctrl takes column 1 at the next event: the same kind stays.
  kavtest::SetKeysDown({17});  // Ctrl
  EXPECT_EQ(KVTool_Entry(s.tool, 1, s.path, s.graph, 5, 5, 0), KV_OK);
  kavtest::SetKeysDown({});
  // Back on the built-in table of 10 entries: the index is 0.
  ASSERT_EQ(KVTool_SetToolTable(s.tool, nullptr, 0), KV_OK);
  ExpectIdle(s.tool, 0);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 9, s.path, s.graph), KV_OK);
  EXPECT_EQ(Ask(s.tool).condition, 0x80000);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 10, s.path, s.graph), KV_ERROR_INDEX);
  // Every built-in entry has its tool: entry e selects its column-0 kind,
  // idle (entries 7 and 8 share the shape tool).
  const int kinds[10] = {0, 2, 1, 3, 4, 5, 6, 7, 7, 8};
  for (int entry = 1; entry <= 9; ++entry) {
    EXPECT_EQ(KVTool_SelectTool(s.tool, entry, s.path, s.graph), KV_OK) << entry;
    EXPECT_EQ(Ask(s.tool).index, entry);
    EXPECT_EQ(Ask(s.tool).condition, kinds[entry] << 16) << entry;
  }
  EXPECT_EQ(KVTool_SelectTool(s.tool, 1, s.path, s.graph), KV_OK);
  EXPECT_EQ(Ask(s.tool).index, 1);
  EXPECT_EQ(Ask(s.tool).condition >> 16, 2);  // the move tool's kind
  EXPECT_EQ(KVTool_SelectTool(s.tool, 0, s.path, s.graph), KV_OK);
  ExpectIdle(s.tool, 0);
}

TEST(ToolExports, DrawsThroughARedrawSequence) {
  // The draw event of a sequence with the holder set: ToolNone draws the
  // path, here a lone unselected knot, whose cross is XORed onto white.
  Scene s;
  const kavtest::Table cross =
      kavtest::Table().Begin(0, 0, 64, 64).Curve(false, false).Corner(20, 20, 0).End();
  ASSERT_EQ(KVTableToPath(s.path, cross.bytes.data(), int(cross.bytes.size())), KV_OK);
  KVREDRAW redraw = nullptr;
  ASSERT_EQ(KVRedraw_Create(&redraw), KV_OK);
  ASSERT_EQ(KVRedraw_SetPath(redraw, s.path), KV_OK);
  ASSERT_EQ(KVRedraw_SetGraph(redraw, s.graph), KV_OK);
  ASSERT_EQ(KVRedraw_SetTool(redraw, s.tool), KV_OK);
  ASSERT_EQ(KVRedraw_End(redraw), KV_OK);
  KVRedraw_Destroy(redraw);
  const struct {
    int x, y;
    COLORREF colour;
  } pixels[] = {{20, 20, 0}, {17, 17, 0},        {23, 17, 0},        {17, 23, 0},
                {23, 23, 0}, {24, 24, 0xFFFFFF}, {20, 21, 0xFFFFFF}, {16, 16, 0xFFFFFF}};
  for (const auto& p : pixels) EXPECT_EQ(s.view.At(p.x, p.y), p.colour) << p.x << ", " << p.y;
  // Outside a sequence the draw event has no layer to draw on.
  const std::vector<COLORREF> shown = s.view.Pixels();
  EXPECT_EQ(KVTool_Entry(s.tool, 0, s.path, s.graph, 0, 0, 0), KV_ERROR_ORDER);
  EXPECT_EQ(s.view.Pixels(), shown);
}

TEST(ToolExports, TheMoveToolDragsAKnotAsAHostDrivesIt) {
  // Press on the middle anchor, drag, release: it alone is selected and moved.
  Scene s;
  const kavtest::Bytes start = kavtest::Table()
                                   .Begin(0, 0, 64, 64)
                                   .Curve(true, false)
                                   .Corner(10, 10, 2)
                                   .Corner(30, 10, 2)
                                   .Corner(50, 10, 2)
                                   .End()
                                   .bytes;
  ASSERT_EQ(KVTableToPath(s.path, start.data(), int(start.size())), KV_OK);
  ASSERT_EQ(KVTool_SelectTool(s.tool, 1, s.path, s.graph), KV_OK);
  const struct {
    int event, x, y, operating;
  } steps[] = {{4, 30, 10, 1}, {5, 30, 10, 1}, {1, 36, 20, 1}, {6, 36, 20, 0}};
  for (const auto& e : steps) {
    ASSERT_EQ(KVTool_Entry(s.tool, e.event, s.path, s.graph, e.x, e.y, 0), KV_OK) << e.event;
    EXPECT_EQ(Ask(s.tool).operating, e.operating) << e.event;
  }
  EXPECT_EQ(Ask(s.tool).modified, 1);
  EXPECT_EQ(kavtest::TableOf(s.path), kavtest::Table()
                                          .Begin(0, 0, 64, 64)
                                          .Curve(true, false)
                                          .Corner(10, 10, 2)
                                          .Corner(36, 20, 3)
                                          .Corner(50, 10, 2)
                                          .End()
                                          .bytes);
}

}  // namespace

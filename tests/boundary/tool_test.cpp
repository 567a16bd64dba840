// The tool family as a host sees it: the holder's answers, its codes, and
// its tables, through the public header.
#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/keys.h"
#include "support/path_table.h"
#include "support/view.h"

namespace {

struct Scene {
  kavtest::View view{64, 64, 0xFFFFFF};
  KVGRAPH graph = nullptr;
  KVPATH path = nullptr;
  KVTOOL tool = nullptr;
  kavtest::KeysUp keys;
  Scene() {
    const RECT all = {0, 0, 64, 64};
    EXPECT_EQ(KVGraph_Create(&graph), KV_OK);
    EXPECT_EQ(KVGraph_SetViewDC(graph, view.dc()), KV_OK);
    EXPECT_EQ(KVGraph_SetViewRect(graph, &all), KV_OK);
    EXPECT_EQ(KVGraph_SetBoundRect(graph, &all), KV_OK);
    EXPECT_EQ(KVPath_Create(&path), KV_OK);
    EXPECT_EQ(KVTool_Create(&tool), KV_OK);
  }
  ~Scene() {
    KVTool_Destroy(tool);
    KVPath_Destroy(path);
    KVGraph_Destroy(graph);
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
  // Back on the built-in table of 10 entries: the index is 0 and entry 9
  // exists, but this build has no tool of kind 8 yet, and says so. Entries
  // 1 and 2, the move tool and the pen, exist.
  ASSERT_EQ(KVTool_SetToolTable(s.tool, nullptr, 0), KV_OK);
  ExpectIdle(s.tool, 0);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 9, s.path, s.graph), KV_ERROR_TOOL_KIND);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 10, s.path, s.graph), KV_ERROR_INDEX);
  EXPECT_EQ(KVTool_SelectTool(s.tool, 2, s.path, s.graph), KV_OK);
  EXPECT_EQ(Ask(s.tool).condition, 0x10000);  // the pen, idle
  for (int entry = 3; entry <= 9; ++entry)
    EXPECT_EQ(KVTool_SelectTool(s.tool, entry, s.path, s.graph), KV_ERROR_TOOL_KIND) << entry;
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

}  // namespace

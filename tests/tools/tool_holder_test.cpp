// The tool holder and the tool base against the core: the table, the
// alternates taken only between operations, the event turns of the base.
// Tools that edit are not the subject here; a recording tool stands in for
// them through the holder's maker.
#include "tools/tool_holder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"
#include "support/gesture.h"
#include "support/keys.h"
#include "support/model_table.h"
#include "support/path_table.h"
#include "support/view.h"
#include "tool_host.h"
#include "tool_test.h"

namespace {

using kav::Graph;
using kav::Path;
using kav::ToolHolder;
using kavtest::CodeOf;

// One event as OnEvent got it, so after the base has turned it into another code where it does so.
// The point is in path units, not in the pixels that the test passed to Entry.
struct Seen {
  int event;
  kav::FPoint point;
  int key;
};

// Operates from a press to a release, and keeps what reached it.
class RecordingTool : public kav::ToolBase {
 public:
  explicit RecordingTool(int kind) : ToolBase(kind) {}
  bool IsOperating() const override { return operating; }
  bool IsCapturing() const override { return operating; }

  // In order of arrival. The record lives in the tool, so a tool made by a switch starts with an
  // empty one, while a tool that is kept goes on with its own.
  std::vector<Seen> seen;
  // Public so that a test can put the tool into an operation without sending it a press.
  bool operating = false;

 protected:
  // The event is recorded before the state changes. Only a release marks a modification; a cancel
  // ends the operation without one, so a test that expects DidModify has to finish with a release.
  void OnEvent(int event, const kav::FPoint& point, int key) override {
    seen.push_back({event, point, key});
    if (event == kav::EventPress) operating = true;
    if (event == kav::EventRelease || event == kav::EventCancel) operating = false;
    if (event == kav::EventRelease) SetModified(true);
  }
};

// Tool none still comes from the library's maker. A switch to it therefore gives no RecordingTool,
// and Recording returns null for it.
std::unique_ptr<kav::ToolBase> MakeRecording(int kind) {
  if (kind == kav::KindNone) return kav::MakeTool(kind);
  return std::make_unique<RecordingTool>(kind);
}

// Gives null when the current tool is not a RecordingTool. The pointer belongs to the tool that is
// current at the call, so it has to be fetched again after a switch to another tool.
const RecordingTool* Recording(const ToolHolder& holder) {
  return dynamic_cast<const RecordingTool*>(&holder.CurrentTool());
}

// A view of 100 x 100 pixels onto path units at twice the scale.
struct Scene {
  // Declared before the graph, which is given this view's device context: members are destroyed in
  // reverse order, so the view outlasts the graph.
  kavtest::View view{100, 100, 0xFFFFFF};
  Graph graph;
  Path path;
  kavtest::KeysUp keys;
  Scene() {
    graph.SetViewDC(view.dc());
    graph.SetViewRect(kav::Rect(0, 0, 100, 100));
    // 200 path units lie across 100 pixels, so each pixel coordinate doubles: an event at pixel x
    // 20 reaches the tool at x 40.
    graph.SetBoundRect(kav::Rect(0, 0, 200, 200));
  }
};

TEST(ToolHolder, StartsWithToolNoneOnTheBuiltInTable) {
  ToolHolder holder;
  EXPECT_EQ(holder.GetCondition(), 0);
  EXPECT_EQ(holder.GetCurrentIndex(), 0);
  EXPECT_FALSE(holder.IsOperating());
  EXPECT_FALSE(holder.IsCapturing());
  EXPECT_TRUE(holder.CanStop());
  EXPECT_FALSE(holder.DidModify());
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindNone);
}

// A refused call must leave no trace: the tool has heard nothing at the end and entry 1 is still
// selected. The tool pointer is taken once, before the calls, and is still used after them, which
// also relies on the tool not being replaced.
TEST(ToolHolder, RefusesBadEventsAndMissingObjects) {
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(1, &s.path, &s.graph);
  const RecordingTool* tool = Recording(holder);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(CodeOf([&] { holder.Entry(14, &s.path, &s.graph, 1, 1, 0); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([&] { holder.Entry(-1, &s.path, &s.graph, 1, 1, 0); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([&] { holder.Entry(1, &s.path, nullptr, 1, 1, 0); }), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(CodeOf([&] { holder.Entry(1, nullptr, &s.graph, 1, 1, 0); }), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(CodeOf([&] { holder.Cancel(nullptr, &s.graph); }), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(CodeOf([&] { holder.Draw(&s.path, nullptr); }), KV_ERROR_NULL_POINTER);
  // The index is checked before the objects.
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(10, nullptr, nullptr); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(-1, &s.path, &s.graph); }), KV_ERROR_INDEX);
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(2, nullptr, &s.graph); }), KV_ERROR_NULL_POINTER);
  EXPECT_TRUE(tool->seen.empty());
  EXPECT_EQ(holder.GetCurrentIndex(), 1);
}

// The holder delivers an event first and looks at the held keys afterwards, and only if the tool
// is no longer operating. Ctrl goes down in the middle of the stroke, so the move at 20 leaves the
// pen in place; the release ends the operation, and column 1 is taken within that same call.
TEST(ToolHolder, TakesAlternatesOnlyBetweenOperations) {
  // Entry 2 of the built-in table: the pen, with the move tool under Ctrl.
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(2, &s.path, &s.graph);
  ASSERT_EQ(holder.GetCurrentKind(), kav::KindPen);
  // Kept to compare addresses: an equal kind alone would not show that it is the same tool object.
  const kav::ToolBase* pen = &holder.CurrentTool();
  holder.Entry(kav::EventPress, &s.path, &s.graph, 10, 10, 0);
  kavtest::SetKeysDown({VK_CONTROL});
  holder.Entry(kav::EventMove, &s.path, &s.graph, 20, 10, 0);
  EXPECT_EQ(&holder.CurrentTool(), pen) << "the stroke goes on";
  holder.Entry(kav::EventRelease, &s.path, &s.graph, 20, 10, 0);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindMove);
  EXPECT_EQ(holder.GetCurrentColumn(), 1);
  EXPECT_EQ(holder.GetCurrentIndex(), 2);
  // The new tool hears of the point under the cursor, with key 0.
  const RecordingTool* move = Recording(holder);
  // The release went to the pen, so the one event here is the move that the holder sends after a
  // switch.
  ASSERT_EQ(move->seen.size(), 1u);
  EXPECT_EQ(move->seen[0].event, kav::EventMove);
  // Pixel 20 at two path units a pixel.
  EXPECT_EQ(move->seen[0].point.x, 40.0);
  EXPECT_EQ(move->seen[0].key, 0);
  EXPECT_TRUE(holder.DidModify()) << "the pen's change reaches the host after the switch";
  kavtest::SetKeysDown({});
  // No key is held now and the move tool is not operating, so this one event is enough to bring
  // back column 0.
  holder.Entry(kav::EventMove, &s.path, &s.graph, 21, 10, 0);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindPen);
  EXPECT_EQ(holder.GetCurrentColumn(), 0);
}

// The holder compares kinds, not entries: going from 7 to 8 makes no new tool and only sets the
// option, and the record of one move survives.
TEST(ToolHolder, KeepsAToolOfTheSameKindAndGivesItTheNewOption) {
  // Entries 7 and 8 are both the shape tool, options 0 and 0x10.
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(7, &s.path, &s.graph);
  const kav::ToolBase* shape = &holder.CurrentTool();
  holder.Entry(kav::EventMove, &s.path, &s.graph, 5, 5, 0);
  holder.SelectTool(8, &s.path, &s.graph);
  EXPECT_EQ(&holder.CurrentTool(), shape);
  EXPECT_EQ(Recording(holder)->seen.size(), 1u) << "state kept";
  EXPECT_EQ(holder.GetToolOption(-1, -1), 0x10);
  // An operating tool refuses a new option but is cancelled by a selection.
  holder.Entry(kav::EventPress, &s.path, &s.graph, 5, 5, 0);
  // The order inside this call matters. The press left the tool operating, and an operating tool
  // refuses options, so the cancel must arrive first; only then can option 0 replace 0x10.
  holder.SelectTool(7, &s.path, &s.graph);
  EXPECT_EQ(Recording(holder)->seen.back().event, kav::EventCancel);
  EXPECT_EQ(holder.GetToolOption(-1, -1), 0);
}

// A cell of kind 0 is a valid choice and not an error: the holder takes tool none and still
// reports the column. The press that follows, with S still held, starts no operation.
TEST(ToolHolder, SwitchesToToolNoneOnAnEmptyCell) {
  // Entry 2 under S (column 5) is 0/0.
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(2, &s.path, &s.graph);
  kavtest::SetKeysDown({'S'});
  holder.Entry(kav::EventMove, &s.path, &s.graph, 5, 5, 0);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindNone);
  EXPECT_EQ(holder.GetCurrentColumn(), 5);
  holder.Entry(kav::EventPress, &s.path, &s.graph, 5, 5, 0);
  EXPECT_EQ(holder.GetCondition(), 0);
  EXPECT_FALSE(holder.IsOperating());
}

TEST(ToolHolder, RefusesKindsItHasNoToolFor) {
  Scene s;
  // Two entries of all zeros, which is tool none in every cell. A column takes two ints, kind and
  // then option, so the kind of column 1 lies two ints after that of column 0.
  int table[2 * kav::ToolEntryInts] = {};
  table[kav::ToolEntryInts] = 9;                  // entry 1, column 0: kind 9
  table[kav::ToolEntryInts + 2] = kav::KindNone;  // column 1 (Ctrl): nothing
  ToolHolder holder(MakeRecording);
  holder.SelectTool(2, &s.path, &s.graph);
  // Setting a table puts the index back to 0 but does not touch the tool. Index and tool may thus
  // disagree until the next selection, as the pen beside entry 0 does here.
  holder.SetToolTable(table, 2);
  EXPECT_EQ(holder.GetCurrentIndex(), 0);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindPen) << "the tool stays until a switch";
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(1, &s.path, &s.graph); }), KV_ERROR_TOOL_KIND);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindPen);
  EXPECT_EQ(holder.GetCurrentIndex(), 0);
  table[kav::ToolEntryInts] = -1;
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(1, &s.path, &s.graph); }), KV_ERROR_TOOL_KIND);
  // The table has two entries, so 2 is the first index past its end, though the built-in table has
  // such an entry.
  EXPECT_EQ(CodeOf([&] { holder.SelectTool(2, &s.path, &s.graph); }), KV_ERROR_INDEX);
  // A null table brings back the built-in one, so entry 9 can be selected again.
  holder.SetToolTable(nullptr, 0);
  holder.SelectTool(9, &s.path, &s.graph);
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindSelectKnots);
  // The library's own maker has a tool for every kind of the built-in table.
  ToolHolder plain;
  // The kind expected for each entry; the element at 0 only fills the place, as the loop starts at
  // 1. Entry and kind are not the same number: entry 1 is kind 2, entry 2 is kind 1, and entries 7
  // and 8 share kind 7.
  const int kinds[10] = {0, 2, 1, 3, 4, 5, 6, 7, 7, 8};
  for (int entry = 1; entry <= 9; ++entry) {
    EXPECT_EQ(CodeOf([&] { plain.SelectTool(entry, &s.path, &s.graph); }), 0) << entry;
    EXPECT_EQ(plain.GetCurrentIndex(), entry);
    EXPECT_EQ(plain.GetCurrentKind(), kinds[entry]) << entry;
    // The kind stands in the upper 16 bits and the lower ones are zero while the tool is idle:
    // entry 8 gives 7 << 16, which is 0x70000.
    EXPECT_EQ(plain.GetCondition(), kinds[entry] << 16) << entry;
  }
  EXPECT_EQ(CodeOf([&] { plain.SelectTool(1, &s.path, &s.graph); }), 0);
  EXPECT_EQ(plain.GetCurrentKind(), kav::KindMove);
}

TEST(ToolHolder, ReadsNoCellOfATableWithoutEntries) {
  // A host's table of no entries: an alternate switch has no cell to read.
  Scene s;
  const int cell[2] = {0, 0};
  ToolHolder holder(MakeRecording);
  // A pointer that is not null with a count of 0 is taken as an empty table, unlike a null
  // pointer, which selects the built-in one. Ctrl then asks for column 1 of an entry that does not
  // exist, and the failed switch must leave the column at 0.
  holder.SetToolTable(cell, 0);
  kavtest::SetKeysDown({VK_CONTROL});
  EXPECT_EQ(CodeOf([&] { holder.Entry(kav::EventMove, &s.path, &s.graph, 5, 5, 0); }),
            KV_ERROR_INDEX);
  EXPECT_EQ(holder.GetCurrentColumn(), 0);
}

TEST(ToolHolder, GivesOptionBitsInPlace) {
  // Entry 1 under Ctrl is the move tool with option 0x80.
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(1, &s.path, &s.graph);
  kavtest::SetKeysDown({VK_CONTROL});
  holder.Entry(kav::EventMove, &s.path, &s.graph, 5, 5, 0);
  ASSERT_EQ(holder.GetCurrentColumn(), 1);
  // The range runs from first up to but not including last, and the bits stay where they are. 0x80
  // is bit 7: 6 to 8 covers it and gives 0x80, not 2, while 0 to 7 stops just short and gives 0.
  // An end past 32 is accepted, and -1, -1 asks for the whole option.
  struct Range {
    int first, last, bits;
  } ranges[] = {{6, 8, 0x80},  {-1, -1, 0x80}, {0, 7, 0},
                {7, 32, 0x80}, {8, 40, 0},     {0, 1000, 0x80}};
  for (const Range& r : ranges) EXPECT_EQ(holder.GetToolOption(r.first, r.last), r.bits) << r.first;
  // An empty range, a reversed one, and one that starts past bit 32.
  for (const auto& bad : {std::pair<int, int>{5, 5}, {8, 6}, {33, 32}})
    EXPECT_EQ(CodeOf([&] { holder.GetToolOption(bad.first, bad.second); }), KV_ERROR_INDEX);
}

// One entry whose every column is the move tool: held keys change nothing.
const int MoveOnly[kav::ToolEntryInts] = {2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};

// The base remembers whether the last point was inside the 100 x 100 view. Only a move that
// crosses the edge is turned into a leave or an enter, so the steps depend on their order: 150 is
// a leave, 160 right after it a plain move.
TEST(ToolBase, TurnsCrossingMovesAndTheCancelKey) {
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SetToolTable(MoveOnly, 1);
  holder.SelectTool(0, &s.path, &s.graph);
  const RecordingTool* tool = Recording(holder);
  const struct {
    // The last field is the code the tool should receive for the event sent; key and point must
    // come through unchanged but for the scale.
    int event, x, y, key, delivered;
    const char* why;
  } steps[] = {
      {kav::EventMove, 10, 10, 0, kav::EventMove, "inside"},
      {kav::EventMove, 150, 10, 0, kav::EventLeave, "first move outside"},
      {kav::EventMove, 160, 10, 0, kav::EventMove, "still outside"},
      {kav::EventLeave, 170, 10, 0, kav::EventLeave, "a host's own code goes through"},
      {kav::EventMove, 50, 50, 0, kav::EventEnter, "back inside"},
      {kav::EventPress, 50, 50, 0, kav::EventPress, ""},
      {kav::EventKeyDown, 50, 50, VK_ESCAPE, kav::EventCancel, "Escape"},
      {kav::EventKeyUp, 50, 50, VK_ESCAPE, kav::EventKeyUp, "key-up is no cancel"},
      {kav::EventKeyDown, 50, 50, 'Q', kav::EventKeyDown, "another key"},
  };
  for (const auto& step : steps) {
    holder.Entry(step.event, &s.path, &s.graph, step.x, step.y, step.key);
    ASSERT_FALSE(tool->seen.empty());
    EXPECT_EQ(tool->seen.back().event, step.delivered) << step.why;
    EXPECT_EQ(tool->seen.back().key, step.key) << step.why;
    EXPECT_EQ(tool->seen.back().point.x, 2.0 * step.x) << step.why;
  }
  // One delivery for each step: a turned event replaces the one sent and is not added to it.
  EXPECT_EQ(tool->seen.size(), std::size(steps));
  EXPECT_FALSE(holder.IsOperating()) << "Escape cancelled the press";
  // Shift+Escape does not match the binding; without the binding nothing does.
  kavtest::SetKeysDown({VK_SHIFT});
  holder.Entry(kav::EventKeyDown, &s.path, &s.graph, 50, 50, VK_ESCAPE);
  // Two more: the key-down itself, and the move that follows the change to column 2. That column
  // holds the same kind, so the tool is kept and the pointer still holds.
  ASSERT_EQ(tool->seen.size(), std::size(steps) + 2);
  EXPECT_EQ(tool->seen[std::size(steps)].event, kav::EventKeyDown);
  // Shift is an alternate binding: the column changed, and a move followed.
  EXPECT_EQ(tool->seen.back().event, kav::EventMove);
  EXPECT_EQ(holder.GetCurrentColumn(), 2);
}

TEST(ToolBase, EscapeIsAnOrdinaryKeyWithoutTheCancelBinding) {
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(1, &s.path, &s.graph);
  // The setting belongs to the library and not to this holder, so it is put back for the tests
  // that follow. It is changed after the tool was selected and still counts, as the binding is
  // looked up when the event arrives.
  const int saved = kav::GetConfigInt(kav::ConfigCancelKey);
  kav::SetConfigInt(kav::ConfigCancelKey, 0);
  holder.Entry(kav::EventKeyDown, &s.path, &s.graph, 5, 5, VK_ESCAPE);
  kav::SetConfigInt(kav::ConfigCancelKey, saved);
  EXPECT_EQ(Recording(holder)->seen.back().event, kav::EventKeyDown);
}

// Works on the tool alone, without a holder. The refused option must leave the old one whole, and
// the condition is just the kind, 2 << 16, as the recording tool adds no bits for its operation.
TEST(ToolBase, RefusesANewOptionWhileOperating) {
  RecordingTool tool(kav::KindMove);
  EXPECT_TRUE(tool.SetOption(0x44));
  tool.operating = true;
  EXPECT_FALSE(tool.SetOption(0x80));
  EXPECT_EQ(tool.GetOption(0, 32), 0x44);
  EXPECT_EQ(tool.GetCondition(), 0x20000);
}

// Cancel and Draw take no point, so the tool is given one that no view point comes near: -6000
// path units, or -3000 pixels at this scale. The cancel is delivered even though no operation is
// under way.
TEST(ToolHolder, CancelAndDrawReachTheToolFarOutside) {
  Scene s;
  ToolHolder holder(MakeRecording);
  holder.SelectTool(1, &s.path, &s.graph);
  holder.Cancel(&s.path, &s.graph);
  s.graph.BeginLayer();
  holder.Draw(&s.path, &s.graph);
  s.graph.CancelLayers();
  const RecordingTool* tool = Recording(holder);
  ASSERT_EQ(tool->seen.size(), 2u);
  EXPECT_EQ(tool->seen[0].event, kav::EventCancel);
  EXPECT_EQ(tool->seen[0].point.x, -6000.0);
  EXPECT_EQ(tool->seen[1].event, kav::EventDraw);
  EXPECT_EQ(tool->seen[1].point.y, -6000.0);
}

TEST(ToolNone, DrawsThePathAndIgnoresEverythingElse) {
  Scene s;
  kav::Curve& curve = s.path.GetCurve(s.path.AddCurve(kav::IndexAppend));
  curve.AddKnot({40, 40}, kav::IndexAppend);
  curve.SetSelected(false);  // a cross at (20, 20)
  ToolHolder holder;
  // Code 0 is left out, and codes 9 and 10 carry a key. The knot at (40, 40) lies at pixel (20,
  // 20), so a drawing by one of these events would darken the white pixel checked below.
  for (int event = 1; event < kav::EventCount; ++event)
    holder.Entry(event, &s.path, &s.graph, 20, 20, event == 9 || event == 10 ? 'K' : 0);
  EXPECT_EQ(s.view.At(20, 20), 0xFFFFFFu) << "nothing drawn by other events";
  EXPECT_FALSE(holder.DidModify());
  EXPECT_EQ(holder.GetCondition(), 0);
  // DrawNothing has to come first: once mode 0 has drawn the cross, the pixel is black and could
  // no longer show that nothing was drawn. The cast gives both items of the list one type, which
  // the loop needs.
  for (int mode : {int(kav::DrawNothing), 0}) {
    s.graph.SetDrawMode(mode);
    s.graph.BeginLayer();
    holder.Draw(&s.path, &s.graph);
    s.graph.Show();
    EXPECT_EQ(s.view.At(20, 20), mode ? 0xFFFFFFu : 0u) << mode;
  }
  // Outside a drawing there is no layer to draw on.
  EXPECT_EQ(CodeOf([&] { holder.Draw(&s.path, &s.graph); }), KV_ERROR_ORDER);
}

TEST(ToolHolder, AToolThatCannotBeMadeLeavesTheHolderAsItWas) {
  Scene s;
  // Optional so that the first step can build a new holder in place for each round, untouched by
  // the failure before.
  std::optional<ToolHolder> holder;
  const kav::ToolBase* pen = nullptr;
  // The three functions set up a holder with the pen, try the switch to entry 1, and check the
  // outcome. For the pen to survive a failure, the new tool must be complete before the old one is
  // let go.
  const long failures = kavtest::ForEachFailingAllocation(
      [&] {
        holder.emplace(MakeRecording);
        holder->SelectTool(2, &s.path, &s.graph);
        pen = &holder->CurrentTool();
      },
      [&] { kavtest::ThrowsBadAlloc([&] { holder->SelectTool(1, &s.path, &s.graph); }); },
      [&](long k, bool reached) {
        // No allocation failed in this round, so the switch went through and the move tool is
        // expected.
        if (!reached) {
          EXPECT_EQ(holder->GetCurrentKind(), kav::KindMove);
          return;
        }
        EXPECT_EQ(&holder->CurrentTool(), pen) << k;
        EXPECT_EQ(holder->GetCurrentIndex(), 2) << k;
        EXPECT_EQ(holder->GetCurrentKind(), kav::KindPen) << k;
      });
  // Without at least one failed allocation the checks above would have tested nothing.
  EXPECT_GT(failures, 0);
}

// Gestures of the real tools on the built-in table that end with an
// alternate taken in the same event (or a tool selected over an operating
// one): the change they made reaches the host all the same, as the random
// sessions of the boundary tests found it did not.
struct SwitchGesture {
  const char* name;
  int entry;
  std::vector<kavtest::GestureStep> steps;
  // The kind that is current once the last step is done, which differs from the kind that made the
  // change.
  int kindAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SwitchGesture. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SwitchGesture& g, std::ostream* os) { *os << g.name; }

class ChangeAcrossASwitch : public ::testing::TestWithParam<SwitchGesture> {};

TEST_P(ChangeAcrossASwitch, ReachesTheHost) {
  const SwitchGesture& g = GetParam();
  kavtest::KeysUp keysUp;
  // One open curve of three unselected corners.
  const kavtest::Bytes start =
      tooltest::Page("curve / corner 20 20 2 / corner 60 20 2 / corner 100 20 2");
  // Uses the library's own maker, so real tools run here, and the default scale of 1, so the
  // coordinates in the steps are path units.
  kavtest::ToolHost host(start, 200, 0xFFFFFF);
  host.SelectEntry(g.entry);
  kavtest::RunSteps(host, g.steps, kavtest::StepHoldsListedKeys);
  EXPECT_EQ(host.holder.GetCurrentKind(), g.kindAfter);
  // Shows that the gesture did change the path; otherwise the check of DidModify below would have
  // nothing to report.
  EXPECT_NE(kavtest::TableOf(host.path), start);
  EXPECT_TRUE(host.holder.CanStop());
  EXPECT_TRUE(host.holder.DidModify());
}

using kav::EventDragStart;
using kav::EventMove;
using kav::EventPress;
using kav::EventRelease;

// The hexadecimal values have a tool kind in the upper 16 bits. In each last step it is already
// that of the new tool: the first gesture starts with 0x2000B, kind 2, and ends with 0x50000, kind
// 5. In a SelectEntryStep the number after the code is the entry to select.
INSTANTIATE_TEST_SUITE_P(
    Holder, ChangeAcrossASwitch,
    ::testing::Values(SwitchGesture{"MoveFrameReleasedWithShiftHeld",
                                    1,
                                    {{EventPress, 150, 150, 0x2000B, true, 0, {}},
                                     {EventDragStart, 150, 150, 0x2000B, true, 0, {}},
                                     {EventMove, 10, 10, 0x2000B, true, 0, {}},
                                     {EventRelease, 10, 10, 0x50000, false, 0, {VK_SHIFT}}},
                                    kav::KindChangeControl},
                      SwitchGesture{"ConstrainedDragReleasedWithShiftDown",
                                    1,
                                    {{EventPress, 100, 20, 0x20001, true, 0, {}},
                                     {EventDragStart, 100, 20, 0x20001, true, 0, {}},
                                     {EventMove, 130, 45, 0x20001, true, 0, {VK_SHIFT}},
                                     {EventRelease, 130, 45, 0x50000, false, 0, {VK_SHIFT}}},
                                    kav::KindChangeControl},
                      SwitchGesture{"CutPressWithCtrlHeld",
                                    6,
                                    {{EventMove, 40, 20, 0x60001, false, 0, {}},
                                     {EventPress, 40, 20, 0x20007, false, 0, {VK_CONTROL}}},
                                    kav::KindMove},
                      SwitchGesture{"ConvertClickWithShiftHeldTakesAddPoint",
                                    5,
                                    {{EventPress, 20, 20, 0x50000, true, 0, {VK_SHIFT}},
                                     {EventRelease, 20, 20, 0x30001, false, 0, {VK_SHIFT}}},
                                    kav::KindInsertKnot},
                      SwitchGesture{"ADragThatAnotherToolCancels",
                                    1,
                                    {{EventPress, 60, 20, 0x20005, true, 0, {}},
                                     {EventDragStart, 60, 20, 0x20005, true, 0, {}},
                                     {EventMove, 70, 30, 0x20005, true, 0, {}},
                                     {kavtest::SelectEntryStep, 7, 0, 0x70000, false, 0, {}}},
                                    kav::KindShape},
                      SwitchGesture{"AddPointPressThatTheShapeToolEnds",
                                    3,
                                    {{EventPress, 40, 20, 0x30000, true, 0, {}},
                                     {kavtest::SelectEntryStep, 8, 0, 0x70000, false, 0, {}}},
                                    kav::KindShape}),
    kavtest::GestureName());

}  // namespace

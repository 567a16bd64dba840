// The editor's undo steps of a path, recorded after edits and walked back.
#include "history/path_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/path_difference.h"
#include "formats/table.h"
#include "model/path.h"
#include "support/model_table.h"
#include "support/path_table.h"
#include "support/path_text.h"

namespace {

using kavtest::Bytes;
using kavtest::Load;
using kavtest::TableOf;

// A path on a page of 600 × 400, its items written as path text.
Bytes Page(const std::string& items) {
  return kavtest::PathText("page 0 0 600 400 / " + items).bytes;
}

// A path together with what is needed to make its edits undoable. The recorder keeps the path's
// table as of the last recording, and a new step is the difference between that and the present
// path. Tests edit the path first and then call Record.
struct Editor {
  kav::Path path;
  history::PathRecorder lastState;
  history::History history;

  explicit Editor(const Bytes& table) {
    Load(path, table);
    // Sets the starting point after loading; without it the first step would not be measured from
    // the loaded path.
    lastState.Take(path);
  }
  // What the view does after each edit.
  bool Record() {
    const bool recorded = lastState.Record(history, path);
    // The kept table must match the path whether or not a step was added, because the next
    // difference is taken from it.
    EXPECT_EQ(Bytes(lastState.Table().begin(), lastState.Table().end()), TableOf(path));
    return recorded;
  }
};

TEST(PathSteps, UndoAndRedoWalkTheRecordedEdits) {
  Editor e(Page("curve selected / corner 10 10 / corner 50 10 / corner 50 60"));
  std::vector<Bytes> states{TableOf(e.path)};
  e.path.GetCurve(0).GetKnot(1)->Offset(kav::FPoint(5.0, 5.0));
  ASSERT_TRUE(e.Record());
  states.push_back(TableOf(e.path));
  e.path.GetCurve(0).DeleteKnot(0);
  ASSERT_TRUE(e.Record());
  states.push_back(TableOf(e.path));
  e.path.AddCurve(kav::IndexAppend);
  e.path.GetCurve(1).AddKnot(kav::FPoint(1.0, 2.0), kav::IndexAppend);
  ASSERT_TRUE(e.Record());
  states.push_back(TableOf(e.path));

  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(history::ApplyPathSteps(e.history, e.path, true));
    EXPECT_EQ(TableOf(e.path), states[std::size_t(i)]) << "undo to " << i;
  }
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_FALSE(history::ApplyPathSteps(e.history, e.path, true));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(history::ApplyPathSteps(e.history, e.path, false));
    EXPECT_EQ(TableOf(e.path), states[std::size_t(i)]) << "redo to " << i;
  }
  EXPECT_FALSE(e.history.CanRedo());
}

TEST(PathSteps, AnEditThatChangesNothingAddsNoStep) {
  Editor e(Page("curve selected closed / corner 1 1"));
  EXPECT_FALSE(e.Record());
  EXPECT_FALSE(e.history.CanUndo());
  e.path.GetCurve(0).SetClosed(false);
  e.path.GetCurve(0).SetClosed(true);  // back to where it was
  EXPECT_FALSE(e.Record());
  EXPECT_FALSE(e.history.CanUndo());
}

TEST(PathSteps, RecordsOfOtherKindsArePassedOver) {
  Editor e(Page("curve selected / corner 1 1"));
  const Bytes before = TableOf(e.path);
  e.history.BeginStep();
  std::unique_ptr<history::Record> other(new history::Record(history::MakeKind("note")));
  other->AppendBlock("not a difference", 16);
  e.history.AddRecord(std::move(other));
  e.history.EndStep();
  ASSERT_TRUE(history::ApplyPathSteps(e.history, e.path, true));
  EXPECT_EQ(TableOf(e.path), before);
}

// A step's record holds the library's own difference of the two states
// (an independent route: both tables written afresh and compared), also
// for paths whose shape the recorder must size without writing: nested
// sub-groups, curves of one knot and curves without knots, and edits that
// change the table's length.
TEST(PathSteps, ARecordHoldsTheLibrarysDifferenceOfTheTwoStates) {
  const Bytes start = Page(
      "curve selected / corner 10 10 / curve selected / corner 7 7 / corner 7 7 / corner 7 7 / "
      "group selected / curve closed / corner 1 2 / corner 3 4 / "
      "group / curve selected / corner 5 6 / end / end");
  const struct {
    const char* name;
    void (*edit)(kav::Path&);
  } edits[] = {
      {"a knot moved",
       [](kav::Path& p) {
         p.GetCurve(0).GetKnot(0)->Offset({1, 0});
       }},
      {"a curve without knots and one of one knot added",
       [](kav::Path& p) {
         p.AddCurve(kav::IndexAppend);
         p.GetCurve(p.AddCurve(kav::IndexAppend)).AddKnot({8, 8}, kav::IndexAppend);
       }},
      {"a knot added",
       [](kav::Path& p) {
         p.GetCurve(0).AddKnot({7, 7}, kav::IndexAppend);
       }},
      {"the first knot deleted", [](kav::Path& p) { p.GetCurve(0).DeleteKnot(0); }},
      // The common beginning and end of the tables would overlap here.
      {"a knot taken from among equal ones", [](kav::Path& p) { p.GetCurve(1).DeleteKnot(1); }},
      {"an equal knot added to them",
       [](kav::Path& p) {
         p.GetCurve(1).AddKnot({7, 7}, 0);
       }},
      {"a curve put before the others",
       [](kav::Path& p) {
         p.GetCurve(p.AddCurve(kav::IndexPrepend)).AddKnot({9, 9}, kav::IndexAppend);
       }},
      {"grouped", [](kav::Path& p) { p.PutInGroup(); }},
      {"everything gone", [](kav::Path& p) { p.Clear(); }},
  };
  Editor e(start);
  kav::Path before;
  Load(before, start);
  for (const auto& edit : edits) {
    edit.edit(e.path);
    ASSERT_TRUE(e.Record()) << edit.name;
    std::vector<char> expected(std::size_t(kav::DifferenceSize(before, e.path)));
    expected.resize(
        std::size_t(kav::CreateDifference(before, e.path, expected.data(), int(expected.size()))));
    history::Record* record = e.history.FirstRecord(true);
    ASSERT_NE(record, nullptr) << edit.name;
    int size = 0;
    const char* d = static_cast<const char*>(record->ReadBlock(&size));
    EXPECT_EQ(std::vector<char>(d, d + size), expected) << edit.name;
    e.history.NextRecord();
    for (history::Record* r = e.history.FirstRecord(false); r; r = e.history.NextRecord()) {
    }
    Load(before, TableOf(e.path));
  }
}

}  // namespace

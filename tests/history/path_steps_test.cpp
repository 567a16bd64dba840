// The editor's undo steps of a path, recorded after edits and walked back.
#include "history/path_steps.h"

#include <gtest/gtest.h>

#include "formats/table.h"
#include "model/path.h"
#include "support/model_table.h"
#include "support/path_table.h"

namespace {

using kavtest::Bytes;
using kavtest::Load;
using kavtest::TableOf;

struct Editor {
  kav::Path path, lastState;
  history::History history;

  explicit Editor(const Bytes& table) {
    Load(path, table);
    Load(lastState, table);
  }
  // What the view does after each edit.
  bool Record() {
    const bool recorded = history::RecordPathStep(history, lastState, path);
    Load(lastState, TableOf(path));
    return recorded;
  }
};

TEST(PathSteps, UndoAndRedoWalkTheRecordedEdits) {
  Editor e(kavtest::Table()
               .Begin(0, 0, 600, 400)
               .Curve(true, false)
               .Corner(10, 10)
               .Corner(50, 10)
               .Corner(50, 60)
               .End()
               .bytes);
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
  Editor e(kavtest::Table().Begin(0, 0, 600, 400).Curve(true, true).Corner(1, 1).End().bytes);
  EXPECT_FALSE(e.Record());
  EXPECT_FALSE(e.history.CanUndo());
  e.path.GetCurve(0).SetClosed(false);
  e.path.GetCurve(0).SetClosed(true);  // back to where it was
  EXPECT_FALSE(e.Record());
  EXPECT_FALSE(e.history.CanUndo());
}

TEST(PathSteps, RecordsOfOtherKindsArePassedOver) {
  Editor e(kavtest::Table().Begin(0, 0, 600, 400).Curve(true, false).Corner(1, 1).End().bytes);
  const Bytes before = TableOf(e.path);
  e.history.BeginStep();
  std::unique_ptr<history::Record> other(new history::Record(history::MakeKind("note")));
  other->AppendBlock("not a difference", 16);
  e.history.AddRecord(std::move(other));
  e.history.EndStep();
  ASSERT_TRUE(history::ApplyPathSteps(e.history, e.path, true));
  EXPECT_EQ(TableOf(e.path), before);
}

}  // namespace

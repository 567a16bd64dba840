/*
 * Exercises the undo history as a list of steps, each a group of records, with a position between
 * what can be undone and what can be redone. Records are labelled by their first block, so a walk
 * can be compared as a list of names. A step is built between begin and end calls; a walk asks for
 * a first record and then for further ones until null. Abort serves both cases, dropping a step
 * being built or rewinding a walk that was cut short.
 */
#include "history/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/alloc_failure.h"

namespace {

using history::History;
using history::Record;

std::unique_ptr<Record> Named(const std::string& text) {
  std::unique_ptr<Record> r(new Record(history::KindPath));
  r->AppendBlock(text.data(), int(text.size()));
  return r;
}

std::string Text(Record* r) {
  int n = -1;
  const void* bytes = r->ReadBlock(&n);
  return bytes ? std::string(static_cast<const char*>(bytes), std::size_t(n)) : "<none>";
}

// The records one walk hands out, by their first block.
std::vector<std::string> Walk(History& h, bool undo) {
  // Runs on until null, so the walk is complete; one left midway is what Abort would rewind.
  std::vector<std::string> seen;
  for (Record* r = h.FirstRecord(undo); r; r = h.NextRecord()) seen.push_back(Text(r));
  return seen;
}

void Step(History& h, std::initializer_list<const char*> names) {
  h.BeginStep();
  for (const char* n : names) h.AddRecord(Named(n));
  h.EndStep();
}

using Names = std::vector<std::string>;

TEST(Record, KindAndBlocks) {
  EXPECT_EQ(std::memcmp(&history::KindPath, "path", 4), 0);
  Record r(history::KindPath);
  r.AppendBlock("abc", 3);
  r.AppendBlock("", 0);
  r.AppendBlock("de", 2);
  // A block takes 8 bytes besides its data, even when empty: three blocks with 3 + 0 + 2 bytes of
  // data make 24 + 5 = 29.
  EXPECT_EQ(r.payload().size(), 3 * 8u + 5u);
  EXPECT_EQ(Text(&r), "abc");
  EXPECT_EQ(Text(&r), "");
  EXPECT_EQ(Text(&r), "de");
  EXPECT_EQ(Text(&r), "<none>");  // nothing beyond the payload is read
}

TEST(Record, AppendThatCannotGrowThrowsCode0AndKeepsThePayload) {
  Record r(history::KindPath);
  r.AppendBlock("abc", 3);
  // Starts at -1 because 0 is the code expected, so an append that did not throw would show.
  int code = -1;
  {
    kavtest::FailingAllocation failing(1);
    try {
      r.AppendBlock("defgh", 5);
    } catch (const history::Exception& e) {
      code = e.code();
    }
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Text(&r), "abc");
  EXPECT_EQ(Text(&r), "<none>");
}

TEST(History, StartsWithNothingToUndoOrRedo) {
  History h;
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.FirstRecord(true), nullptr);
  EXPECT_EQ(h.FirstRecord(false), nullptr);
  EXPECT_EQ(h.NextRecord(), nullptr);
}

TEST(History, UndoAndRedoWalkOneStepInOppositeOrders) {
  History h;
  Step(h, {"a"});
  Step(h, {"b1", "b2", "b3"});
  // Undo hands out the newest record first, as later changes rest on earlier ones; redo goes
  // oldest first.
  EXPECT_EQ(Walk(h, true), (Names{"b3", "b2", "b1"}));
  EXPECT_TRUE(h.CanUndo());
  EXPECT_TRUE(h.CanRedo());
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(Walk(h, true), Names{});
  EXPECT_EQ(Walk(h, false), (Names{"a"}));
  EXPECT_EQ(Walk(h, false), (Names{"b1", "b2", "b3"}));  // read positions start over
  EXPECT_FALSE(h.CanRedo());
}

TEST(History, ANewStepAfterUndoDiscardsTheRedoSteps) {
  History h;
  Step(h, {"a"});
  Step(h, {"b"});
  Step(h, {"c"});
  Walk(h, true);
  Walk(h, true);
  EXPECT_TRUE(h.CanRedo());
  // Both b and c were waiting to be redone. The new step replaces the two of them, leaving a and
  // d.
  Step(h, {"d"});
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(Walk(h, true), (Names{"d"}));
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
  EXPECT_EQ(Walk(h, false), (Names{"a"}));
  EXPECT_EQ(Walk(h, false), (Names{"d"}));
  EXPECT_EQ(Walk(h, false), Names{});
}

TEST(History, RecordsAddedDuringAWalkAreDropped) {
  History h;
  Step(h, {"a1", "a2"});
  Record* r = h.FirstRecord(true);
  ASSERT_NE(r, nullptr);
  // Stands for an edit made while a step is being applied. It must neither disturb the walk nor
  // turn up when the step is redone.
  h.AddRecord(Named("x"));
  EXPECT_EQ(Text(h.NextRecord()), "a1");
  EXPECT_EQ(Walk(h, false), (Names{"a1", "a2"}));
}

TEST(History, AbortForgetsTheOpenStep) {
  History h;
  Step(h, {"a"});
  h.BeginStep();
  h.AddRecord(Named("b1"));
  h.AddRecord(Named("b2"));
  h.Abort();
  // The aborted records must not have been turned into a step that can be redone.
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
  EXPECT_FALSE(h.CanUndo());
  // depth is back to 0: the next step is a step of its own.
  Step(h, {"c"});
  EXPECT_EQ(Walk(h, true), (Names{"c"}));
}

TEST(History, AbortReturnsAnInterruptedWalkToItsStart) {
  History h;
  Step(h, {"a"});
  Step(h, {"b1", "b2", "b3"});
  EXPECT_EQ(Text(h.FirstRecord(true)), "b3");
  EXPECT_EQ(Text(h.NextRecord()), "b2");
  h.Abort();
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(Walk(h, true), (Names{"b3", "b2", "b1"}));

  EXPECT_EQ(Text(h.FirstRecord(false)), "b1");
  h.Abort();
  EXPECT_EQ(Walk(h, false), (Names{"b1", "b2", "b3"}));
}

TEST(History, AbortWithNothingOpenOnlyResetsTheDepth) {
  History h;
  Step(h, {"a"});
  h.BeginStep();  // open, but without records
  // With no record added there is nothing to take back, so the finished step a must stay undoable.
  h.Abort();
  EXPECT_TRUE(h.CanUndo());
  Step(h, {"b"});
  EXPECT_EQ(Walk(h, true), (Names{"b"}));
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
}

TEST(History, AStepWithoutRecordsAddsNothing) {
  History h;
  Step(h, {"a"});
  Step(h, {});
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
  EXPECT_FALSE(h.CanUndo());
}

TEST(History, AStrayEndStepDoesNotMergeTheNextSteps) {
  History h;
  // Were the depth to fall below zero here, the following steps could no longer open and close
  // properly.
  h.EndStep();
  Step(h, {"a"});
  Step(h, {"b"});
  EXPECT_EQ(Walk(h, true), (Names{"b"}));
}

TEST(History, MemoryExhaustionWhileAddingLeavesTheHistoryAsItWas) {
  History h;
  Step(h, {"a"});
  Step(h, {"b"});
  Walk(h, true);
  // The body runs repeatedly with allocations made to fail, until a run gets through. Each failed
  // run must therefore leave the history as it found it, with a undoable and b redoable.
  const long failures = kavtest::ForEachFailingAllocation([&] {
    bool failed = false;
    h.BeginStep();
    try {
      h.AddRecord(Named("c"));
    } catch (const std::bad_alloc&) {
      failed = true;
    } catch (const history::Exception&) {
      failed = true;
    }
    if (!failed) {
      h.EndStep();
      return;
    }
    h.Abort();
    EXPECT_TRUE(h.CanRedo());  // the redo step survives a failed add
    EXPECT_EQ(Walk(h, false), (Names{"b"}));
    // Undoes b again, so that the next run starts from the same state.
    Walk(h, true);
  });
  EXPECT_GE(failures, 2);  // the record, its payload, the queue
  EXPECT_FALSE(h.CanRedo());
  // Only c and a remain: the run that succeeded added its step once and discarded b.
  EXPECT_EQ(Walk(h, true), (Names{"c"}));
  EXPECT_EQ(Walk(h, true), (Names{"a"}));
}

}  // namespace

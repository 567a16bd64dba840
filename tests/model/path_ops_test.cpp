// The commands that change a path all at once: whichever allocation fails,
// each either finishes or throws bad_alloc with the path exactly as it was.
// (The boundary tests see the same through the exports, natively only.)
#include "model/path_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "formats/table.h"
#include "model/path.h"
#include "support/alloc_failure.h"
#include "support/path_table.h"

namespace {

using kav::Path;
using kavtest::Bytes;
using kavtest::Table;

Bytes TableOf(const Path& p) {
  kav::TableWriter counter;
  p.Write(counter, kav::FindAll);
  Bytes bytes(std::size_t(counter.GetLength()));
  kav::TableWriter writer;
  writer.SetBuffer(bytes.data(), int(bytes.size()));
  p.Write(writer, kav::FindAll);
  return bytes;
}

void Load(Path& p, const Table& t) {
  kav::TableReader reader;
  reader.SetBuffer(t.bytes.data(), int(t.bytes.size()));
  p.Read(reader);
}

// Four curves and four sub-groups fill their deques (which grow from four by
// doubling), so adding to either needs memory.
Table Document() {
  Table t;
  t.Begin(0, 0, 600, 400)
      .Curve(true, true)
      .Knot(-1, 0, 0, 0, 3, 1, 0xf)
      .Corner(10, 0, 2)
      .Corner(10, 10, 3)
      .Curve(false, false)
      .Corner(700, 700)
      .Curve(true, false)
      .Corner(1, 1)
      .Curve(false, false)
      .Corner(2, 2)
      .Group(true)
      .Curve(true, false)
      .Corner(5, 5)
      .Group(false)
      .Curve(true, false)
      .Corner(6, 6)
      .GroupEnd()
      .GroupEnd()
      .Group(false)
      .GroupEnd()
      .Group(false)
      .GroupEnd()
      .Group(true)
      .Curve(false, false)
      .Corner(7, 7)
      .GroupEnd()
      .End();
  return t;
}

// Wholly outside a 600 x 400 view, so that pasting moves it too.
Table Clipboard() {
  Table t;
  t.Begin(0, 0, 100, 100)
      .Curve(true, false)
      .Corner(800, 800)
      .Corner(900, 800)
      .Group(true)
      .Group(true)
      .Curve(false, true)
      .Corner(850, 850)
      .Corner(860, 870)
      .GroupEnd()
      .GroupEnd()
      .End();
  return t;
}

TEST(PathOps, CommandsChangeAllOrNothingWhenMemoryRunsOut) {
  Path clipboard;
  Load(clipboard, Clipboard());
  const Table document = Document();
  const struct {
    const char* what;
    std::function<void(Path&)> command;
  } cases[] = {
      {"put in group", [](Path& p) { p.PutInGroup(); }},
      {"ungroup", [](Path& p) { p.Ungroup(); }},
      {"paste", [&](Path& p) { kav::Paste(p, clipboard, 600, 400); }},
      {"paste into itself", [](Path& p) { kav::Paste(p, p, 600, 400); }},
      {"move", [](Path& p) { kav::Move(p, 0.5, -3); }},
      {"mirror left to right", [](Path& p) { kav::HReverse(p); }},
      {"mirror top to bottom", [](Path& p) { kav::VReverse(p); }},
  };
  for (const auto& c : cases) {
    Path done;
    Load(done, document);
    c.command(done);
    const Bytes before = document.bytes, after = TableOf(done);
    ASSERT_NE(after, before) << c.what;
    long failures = 0;
    for (bool reached = true; reached;) {
      Path p;
      Load(p, document);
      bool threw = false;
      {
        kavtest::FailingAllocation failing(failures + 1);
        try {
          c.command(p);
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        reached = failing.Reached();
      }
      EXPECT_EQ(threw, reached) << c.what << ", allocation " << failures + 1;
      EXPECT_EQ(TableOf(p), threw ? before : after) << c.what << ", allocation " << failures + 1;
      if (reached) ++failures;
    }
    EXPECT_GE(failures, 1) << c.what;
  }
}

}  // namespace

// Memory exhausted at every allocation in turn through the shared library:
// each call that fails says 2 and leaves its objects whole, and what it
// promises to keep is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/keys.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

#ifdef KAVTEST_SHARED_ALLOCATOR
namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;
using kavtest::TableOf;

Bytes Before() {
  return Table()
      .Begin(0, 0, 200, 200)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Knot(30, 10, 40, 20, 50, 30, 0xF)
      .Corner(90, 20, 2)
      .Group(true)
      .Curve(false, true)
      .Corner(60, 60, 2)
      .Corner(80, 60, 2)
      .GroupEnd()
      .End()
      .bytes;
}

Bytes After() {
  return Table()
      .Begin(0, 0, 200, 200)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Corner(90, 20, 2)
      .Curve(false, false)
      .Corner(150, 150, 2)
      .End()
      .bytes;
}

std::vector<unsigned char> DifferenceOf(KVPATH before, KVPATH after) {
  int size = 0, written = 0;
  EXPECT_EQ(KVDifferenceSize(before, after, &size), KV_OK);
  std::vector<unsigned char> d(static_cast<std::size_t>(size));
  EXPECT_EQ(KVCreateDifference(before, after, d.data(), size, &written), KV_OK);
  d.resize(static_cast<std::size_t>(written));
  return d;
}

// The editor's undo and redo: target and source are one path.
TEST(MemoryExhausted, AnUndoOrRedoInPlaceLeavesTheDocumentAsItWas) {
  PathHandle before(Before()), after(After());
  const std::vector<unsigned char> d = DifferenceOf(before.p, after.p);
  for (const bool undo : {true, false}) {
    const Bytes from = undo ? After() : Before(), to = undo ? Before() : After();
    PathHandle document(from);
    const long failures = kavtest::ForEachFailingAllocation([&] {
      const int code = KVUndoRedoPath(undo, document.p, document.p, d.data(), int(d.size()));
      if (code == KV_OK) return;
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(TableOf(document.p), from) << "a failed step changed the document";
    });
    EXPECT_GT(failures, 2) << undo;
    // The sweep ends with the step done; it is the same step every time.
    EXPECT_EQ(TableOf(document.p), to) << undo;
  }
}

// The sweep of the exports: make() gives each attempt its own objects,
// act(made) says the code of the call that fails, check(made, code, k)
// looks at what it left.
template <class Make, class Act, class Check>
long SweepAct(Make make, Act act, Check check) {
  decltype(make()) made;
  int code = KV_OK;
  return kavtest::ForEachFailingAllocation(
      [&] {
        made.reset();  // one scene at a time
        made = make();
      },
      [&] { code = act(*made); }, [&](long k, bool) { check(*made, code, k); });
}

constexpr int Size = 64;
constexpr COLORREF Paper = 0xFFFFFF;

// Every mark: a selected curve with direction points out (arrows under
// mode 0x10), a one-knot cross, a selected and an unselected sub-group.
Bytes Marks() {
  return Table()
      .Begin(0, 0, Size, Size)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Knot(20, 40, 30, 30, 40, 20, 0xF)
      .Corner(50, 10, 2)
      .Curve(false, false)
      .Corner(10, 55, 2)
      .Group(true)
      .Curve(false, false)
      .Corner(40, 50, 2)
      .Corner(60, 60, 2)
      .GroupEnd()
      .Group(false)
      .Curve(false, false)
      .Corner(5, 30, 2)
      .Corner(15, 45, 2)
      .GroupEnd()
      .End()
      .bytes;
}

struct Scene : kavtest::ViewGraph {
  KVTOOL tool = nullptr;
  PathHandle path;
  kavtest::KeysUp keys;
  explicit Scene(const Bytes& table, int mode = 0) : ViewGraph(Size, Size, Paper), path(table) {
    EXPECT_EQ(KVGraph_SetDrawMode(graph, mode), KV_OK);
    EXPECT_EQ(KVTool_Create(&tool), KV_OK);
  }
  ~Scene() { KVTool_Destroy(tool); }
  // The editor's sequence: draw before, the event, end; the first failure.
  template <class Event>
  int Around(Event event) {
    KVREDRAW r = nullptr;
    if (KVRedraw_Create(&r) != KV_OK) return KV_ERROR_NO_MEMORY;
    KVRedraw_SetPath(r, path.p);
    KVRedraw_SetGraph(r, graph);
    KVRedraw_SetTool(r, tool);
    const int before = KVRedraw_DrawBefore(r);
    const int done = event();
    const int end = KVRedraw_End(r);
    KVRedraw_Destroy(r);
    return before ? before : done ? done : end;
  }
  int Send(int event, int x, int y) {
    return Around([&] { return KVTool_Entry(tool, event, path.p, graph, x, y, 0); });
  }
  int Draw() {
    KVREDRAW r = nullptr;
    if (KVRedraw_Create(&r) != KV_OK) return KV_ERROR_NO_MEMORY;
    KVRedraw_SetPath(r, path.p);
    KVRedraw_SetGraph(r, graph);
    const int drawn = KVRedraw_Draw(r);
    const int end = KVRedraw_End(r);
    KVRedraw_Destroy(r);
    return drawn ? drawn : end;
  }
};

// The picture of a path drawn once on a fresh view.
std::vector<COLORREF> Fresh(const Bytes& table, int mode = 0) {
  Scene s(table, mode);
  EXPECT_EQ(s.Draw(), KV_OK);
  return s.view.Pixels();
}

bool IsMemoryCode(int code) {
  // Exhaustion in the platform's device contexts and bitmaps has codes of
  // its own.
  return code == KV_ERROR_NO_MEMORY || code == KV_ERROR_MEMORY_DC || code == KV_ERROR_LAYER_BITMAPS;
}

TEST(MemoryExhausted, APlainDrawingShowsAllOrNothing) {
  for (const int mode : {0, 0x10}) {
    const std::vector<COLORREF> whole = Fresh(Marks(), mode);
    const std::vector<COLORREF> paper(std::size_t(Size) * Size, Paper);
    const long failures = SweepAct(
        [&] { return std::make_unique<Scene>(Marks(), mode); }, [](Scene& s) { return s.Draw(); },
        [&](Scene& s, int code, long k) {
          if (code == KV_OK) {
            EXPECT_TRUE(s.view.Pixels() == whole) << mode << " " << k;
          } else {
            EXPECT_TRUE(IsMemoryCode(code)) << code << " " << mode << " " << k;
            // End after a failed step tries the drawing once more.
            const std::vector<COLORREF> now = s.view.Pixels();
            EXPECT_TRUE(now == paper || now == whole)
                << "half a drawing " << mode << " " << k << " code " << code;
          }
        });
    EXPECT_GT(failures, 5) << mode;
  }
}

// A drag of the move tool inside the editor's redraw sequence: the view
// shows the picture before the event or the path as the event left it,
// never part of a drawing.
TEST(MemoryExhausted, ARedrawWithAToolNeverShowsPartOfADrawing) {
  std::vector<COLORREF> before;
  const long failures = SweepAct(
      [&] {
        auto s = std::make_unique<Scene>(Marks());
        EXPECT_EQ(KVTool_SelectTool(s->tool, 1, s->path.p, s->graph), KV_OK);
        EXPECT_EQ(s->Draw(), KV_OK);
        EXPECT_EQ(s->Send(4, 30, 30), KV_OK);
        EXPECT_EQ(s->Send(5, 30, 30), KV_OK);
        before = s->view.Pixels();
        return s;
      },
      [](Scene& s) { return s.Send(1, 36, 33); },
      [&](Scene& s, int code, long k) {
        const std::vector<COLORREF> now = s.view.Pixels();
        if (code == KV_OK) {
          EXPECT_TRUE(now == Fresh(TableOf(s.path.p))) << k;
        } else {
          EXPECT_TRUE(IsMemoryCode(code)) << code << " " << k;
          EXPECT_TRUE(now == before || now == Fresh(TableOf(s.path.p))) << k;
        }
      });
  EXPECT_GT(failures, 5);
}

// The shape tool's rubber band: whatever fails while it follows the
// pointer, a cancel afterwards leaves no mark of it.
TEST(MemoryExhausted, TheRubberBandLeavesNoMarkBehind) {
  for (const int entry : {7, 8}) {  // rectangle, ellipse
    const long failures = SweepAct(
        [&] {
          auto s = std::make_unique<Scene>(Marks());
          EXPECT_EQ(KVTool_SelectTool(s->tool, entry, s->path.p, s->graph), KV_OK);
          EXPECT_EQ(s->Draw(), KV_OK);
          EXPECT_EQ(s->Send(4, 10, 12), KV_OK);
          EXPECT_EQ(s->Send(5, 10, 12), KV_OK);
          EXPECT_EQ(s->Send(1, 30, 25), KV_OK);
          return s;
        },
        [](Scene& s) { return s.Send(1, 44, 50); },
        [&](Scene& s, int code, long k) {
          EXPECT_TRUE(code == KV_OK || IsMemoryCode(code)) << code << " " << k;
          EXPECT_EQ(s.Around([&] { return KVTool_Cancel(s.tool, s.path.p, s.graph); }), KV_OK);
          EXPECT_TRUE(s.view.Pixels() == Fresh(Marks())) << "marks left " << entry << " " << k;
        });
    EXPECT_GT(failures, 0) << entry;
  }
}

struct Gesture {
  int entry;
  std::vector<std::vector<int>> events;  // event, x, y
};

// Tool events with every allocation failing in turn: 2 or success, a path
// that stays whole, and a change that a failed event made is reported, so
// that the host's next record takes it in.
TEST(MemoryExhausted, AFailedToolEventKeepsThePathWholeAndReportsItsChange) {
  const std::vector<Gesture> gestures = {
      {1, {{4, 30, 30}, {5, 30, 30}, {1, 38, 36}, {6, 38, 36}}},  // move an anchor
      {1, {{4, 60, 40}, {5, 60, 40}, {1, 2, 2}, {6, 2, 2}}},      // a frame
      {1, {{4, 50, 10}, {5, 50, 10}, {1, 10, 55}, {6, 10, 55}}},  // join two ends
      {2, {{4, 58, 30}, {6, 58, 30}, {4, 58, 50}, {5, 58, 50}, {1, 62, 58}, {6, 62, 58}}},
      {2, {{4, 50, 10}, {6, 50, 10}, {4, 10, 55}, {6, 10, 55}}},  // continue, then join
      {3, {{4, 20, 10}, {5, 20, 10}, {1, 25, 20}, {6, 25, 20}}},  // add a point and pull
      {4, {{4, 30, 30}, {6, 30, 30}, {4, 40, 20}, {6, 40, 20}}},  // delete, retract
      {5, {{4, 10, 10}, {5, 10, 10}, {1, 20, 5}, {6, 20, 5}}},    // convert
      {6, {{4, 20, 10}, {6, 20, 10}}},                            // cut
      {7, {{4, 5, 5}, {5, 5, 5}, {1, 25, 20}, {6, 25, 20}}},      // rectangle
      {8, {{4, 5, 5}, {5, 5, 5}, {1, 25, 20}, {6, 25, 20}}},      // ellipse
      {9, {{4, 20, 10}, {6, 20, 10}}},                            // select points
  };
  for (const Gesture& g : gestures) {
    for (std::size_t at = 0; at < g.events.size(); ++at) {
      Bytes before;
      const std::vector<int>& e = g.events[at];
      SweepAct(
          [&] {
            auto s = std::make_unique<Scene>(Marks());
            EXPECT_EQ(KVTool_SelectTool(s->tool, g.entry, s->path.p, s->graph), KV_OK);
            for (std::size_t i = 0; i < at; ++i)
              EXPECT_EQ(s->Send(g.events[i][0], g.events[i][1], g.events[i][2]), KV_OK);
            KVTool_ClearModifiedFlag(s->tool);  // as a host that has just recorded
            before = TableOf(s->path.p);
            return s;
          },
          [&](Scene& s) { return KVTool_Entry(s.tool, e[0], s.path.p, s.graph, e[1], e[2], 0); },
          [&](Scene& s, int code, long k) {
            const std::string where = "entry " + std::to_string(g.entry) + " event " +
                                      std::to_string(at) + " allocation " + std::to_string(k);
            if (code == KV_OK) return;
            EXPECT_TRUE(IsMemoryCode(code)) << code << " " << where;
            const Bytes now = TableOf(s.path.p);
            PathHandle copy(now);
            EXPECT_EQ(TableOf(copy.p), now) << "a path left broken, " << where;
            int modified = 0;
            KVTool_DidModify(s.tool, &modified);
            if (now != before) {
              const auto differs = std::mismatch(before.begin(), before.end(), now.begin()).first;
              EXPECT_EQ(modified, 1) << "an unreported change at table byte "
                                     << (differs - before.begin()) << ", " << where;
            }
          });
    }
  }
}

// The writers and readers of the three formats through the exports.
TEST(MemoryExhausted, FormatsSayNoMemoryAndKeepThePathWhole) {
  using Count = int(KV_CALL*)(KVPATH, int, int*);
  using Write = int(KV_CALL*)(KVPATH, int, void*, int);
  using Read = int(KV_CALL*)(KVPATH, const void*, int);
  const struct {
    const char* name;
    Count count;
    Write write;
    Read read;
  } formats[] = {{"table", KVPathToTableSize, KVPathToTable, KVTableToPath},
                 {"tagged", KVPathToTagSize, KVPathToTag, KVTagToPath},
                 {"Illustrator", KVPathToAISize, KVPathToAI, KVAIToPath}};
  for (const auto& f : formats) {
    PathHandle source(Marks());
    int n = 0;
    ASSERT_EQ(f.count(source.p, 0x7f, &n), KV_OK);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(n));
    ASSERT_EQ(f.write(source.p, 0x7f, bytes.data(), n), KV_OK);
    std::vector<unsigned char> out(bytes.size());
    const long written = SweepAct([] { return std::make_unique<PathHandle>(Marks()); },
                                  [&](PathHandle& p) {
                                    int size = 0;
                                    const int code = f.count(p.p, 0x7f, &size);
                                    if (code != KV_OK) return code;
                                    EXPECT_EQ(size, n);
                                    return f.write(p.p, 0x7f, out.data(), size);
                                  },
                                  [&](PathHandle& p, int code, long k) {
                                    EXPECT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY)
                                        << f.name << " " << code << " " << k;
                                    EXPECT_EQ(TableOf(p.p), Marks()) << f.name << " " << k;
                                  });
    const Bytes read = [&] {
      PathHandle p;
      EXPECT_EQ(f.read(p.p, bytes.data(), n), KV_OK);
      return TableOf(p.p);
    }();
    const long readings = SweepAct([] { return std::make_unique<PathHandle>(After()); },
                                   [&](PathHandle& p) { return f.read(p.p, bytes.data(), n); },
                                   [&](PathHandle& p, int code, long k) {
                                     const Bytes now = TableOf(p.p);
                                     if (code == KV_OK) {
                                       EXPECT_EQ(now, read) << f.name << " " << k;
                                       return;
                                     }
                                     EXPECT_EQ(code, KV_ERROR_NO_MEMORY) << f.name << " " << k;
                                     PathHandle copy(now);
                                     EXPECT_EQ(TableOf(copy.p), now)
                                         << "a read left the path broken, " << f.name << " " << k;
                                   });
    EXPECT_GT(written + readings, 2) << f.name;
  }
}

}  // namespace
#endif

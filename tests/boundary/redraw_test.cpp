// The redraw sequence as a host drives it, on the pixels of a host's view:
// only the difference between the states before and after an edit reaches
// the view, and the steps keep their order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kavrel.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

namespace {

using kavtest::Table;

// The view and the Begin rectangle of every table here share these numbers, so a knot's
// coordinates in a table can be read directly as pixel positions in the checks.
constexpr int W = 48, H = 32;

// The caller owns the returned handle and must pass it to KVPath_Destroy. A failing call is
// recorded by EXPECT and does not stop the test, so the handle is returned either way.
KVPATH MakePath(const Table& table) {
  KVPATH path = nullptr;
  EXPECT_EQ(KVPath_Create(&path), KV_OK);
  EXPECT_EQ(KVTableToPath(path, table.bytes.data(), int(table.bytes.size())), KV_OK);
  return path;
}

// Before: a selected curve of two knots, the second selected, and a lone
// unselected knot (a cross). After: the curve moved down, the cross gone.
Table Before() {
  return Table()
      .Begin(0, 0, W, H)
      .Curve(true, false)
      .Corner(6, 8, 2)
      .Corner(40, 8, 3)
      .Curve(false, false)
      .Corner(20, 24, 0)
      .End();
}
Table After() {
  // Same x values and knot flags as the curve in Before, with y going from 8 to 14, so the two
  // states differ in the curve's height and in the missing lone knot.
  return Table().Begin(0, 0, W, H).Curve(true, false).Corner(6, 14, 2).Corner(40, 14, 3).End();
}

// A view over a background of stripes, with a graph mapping path units one
// to one onto it.
struct Scene : kavtest::ViewGraph {
  Scene() : ViewGraph(W, H, 0x204060) {
    // Fills start at x = 0, 6, up to 42, so the drawings cross two colours and a pixel comparison
    // also catches a background that was not preserved.
    for (int x = 0; x < W; x += 6) view.Fill(x, 0, x + 3, H, 0xC0A080);
  }
};

// Owns the redraw handle alone; path, graph and tool stay with the caller. The destructor does not
// call End, which lets a test drop a sequence halfway by closing its scope.
struct Sequence {
  KVREDRAW redraw = nullptr;
  Sequence(KVPATH path, KVGRAPH graph, KVTOOL tool = nullptr) {
    EXPECT_EQ(KVRedraw_Create(&redraw), KV_OK);
    // A null path or graph is left unset instead of being passed on, because the setters refuse
    // null with KV_ERROR_NULL_POINTER. This is how a test gets a sequence with an object missing.
    // A null tool is accepted, so it needs no such guard.
    if (path) {
      EXPECT_EQ(KVRedraw_SetPath(redraw, path), KV_OK);
    }
    if (graph) {
      EXPECT_EQ(KVRedraw_SetGraph(redraw, graph), KV_OK);
    }
    EXPECT_EQ(KVRedraw_SetTool(redraw, tool), KV_OK);
  }
  ~Sequence() { KVRedraw_Destroy(redraw); }
};

// A plain drawing: Create, set, End.
void Repaint(KVPATH path, KVGRAPH graph) {
  // The drawing is an XOR, so this toggles: one call on a clean view shows the path, and a second
  // call with the same path removes it.
  Sequence s(path, graph);
  EXPECT_EQ(KVRedraw_End(s.redraw), KV_OK);
}

TEST(RedrawExports, APlainSequenceDrawsThePathOnceAndASecondErasesIt) {
  Scene scene;
  KVPATH path = MakePath(Table().Begin(0, 0, W, H).Curve(false, false).Corner(20, 12, 0).End());
  const std::vector<COLORREF> background = scene.view.Pixels();
  Repaint(path, scene.graph);
  // The cross of 7 x 7 around (20, 12), each pixel XORed with white.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int dx = x - 20, dy = y - 12;
      // The cross is the two diagonals through the centre: (23, 15) has dx = 3, dy = 3 and belongs
      // to it, while (23, 12) has dy = 0 and does not. Bounding dx is enough, since dy must equal
      // dx or -dx.
      const bool cross = dx >= -3 && dx <= 3 && (dy == dx || dy == -dx);
      // Pixels are stored row by row, so (20, 12) is entry 12 * 48 + 20 = 596.
      const COLORREF was = background[y * W + x];
      EXPECT_EQ(scene.view.At(x, y), cross ? was ^ 0xFFFFFF : was) << x << ", " << y;
    }
  Repaint(path, scene.graph);
  EXPECT_EQ(scene.view.Pixels(), background);
  KVPath_Destroy(path);
}

TEST(RedrawExports, AnEditReachesTheViewAsExactlyTheNewState) {
  // Each way of stepping through an edit leaves the view showing the after
  // state over the background, as a repaint of a fresh view shows it.
  struct Way {
    const char* name;
    // The path is edited between the two calls, so before runs on the old contents and after on
    // the new ones.
    std::function<int(KVREDRAW)> before, after;
  };
  const Way ways[] = {
      {"DrawBefore, End", KVRedraw_DrawBefore, KVRedraw_End},
      {"PrepareBefore, DrawBefore, PrepareAfter, DrawAfter, End",
       [](KVREDRAW r) { return KVRedraw_PrepareBefore(r) | KVRedraw_DrawBefore(r); },
       [](KVREDRAW r) {
         return KVRedraw_PrepareAfter(r) | KVRedraw_DrawAfter(r) | KVRedraw_End(r);
       }},
      {"DrawBefore, DrawAfter, End", KVRedraw_DrawBefore,
       [](KVREDRAW r) { return KVRedraw_DrawAfter(r) | KVRedraw_End(r); }},
  };
  KVPATH after = MakePath(After());
  Scene expected;
  Repaint(after, expected.graph);
  // The tool is newly created with nothing selected on it, and the expected pixels are the same
  // with and without it.
  for (bool withTool : {false, true})
    for (const Way& way : ways) {
      Scene scene;
      KVPATH path = MakePath(Before());
      // The old state has to be on the view first. The sequence then applies the XOR of old and
      // new, which turns background ^ old into background ^ new; without this call the old path
      // would be left showing.
      Repaint(path, scene.graph);
      KVTOOL tool = nullptr;
      if (withTool) {
        ASSERT_EQ(KVTool_Create(&tool), KV_OK);
      }
      {
        // The inner scope destroys the sequence before the tool and the path it was given are
        // destroyed.
        Sequence s(path, scene.graph, tool);
        ASSERT_EQ(way.before(s.redraw), KV_OK) << way.name;
        const Table edit = After();
        // The new contents go into the same handle, so the sequence keeps its path while the
        // path's contents change under it.
        ASSERT_EQ(KVTableToPath(path, edit.bytes.data(), int(edit.bytes.size())), KV_OK);
        ASSERT_EQ(way.after(s.redraw), KV_OK) << way.name;
      }
      EXPECT_EQ(scene.view.Pixels(), expected.view.Pixels()) << way.name << " tool " << withTool;
      KVTool_Destroy(tool);
      KVPath_Destroy(path);
    }
  KVPath_Destroy(after);
}

TEST(RedrawExports, SkippedPhasesDrawNothingAndMissingStepsAreRun) {
  struct Case {
    const char* name;
    std::function<int(KVREDRAW)> steps;
    bool changes;
  };
  // Nothing is edited and the path is not painted beforehand, so two drawn phases cancel out, a
  // single one leaves the path visible, and skipped ones leave the background.
  const Case cases[] = {
      {"SkipDraw, End", [](KVREDRAW r) { return KVRedraw_SkipDraw(r) | KVRedraw_End(r); }, false},
      {"SkipBefore, SkipAfter, End",
       [](KVREDRAW r) { return KVRedraw_SkipBefore(r) | KVRedraw_SkipAfter(r) | KVRedraw_End(r); },
       false},
      {"DrawAfter, End: the before phase is drawn first",
       [](KVREDRAW r) { return KVRedraw_DrawAfter(r) | KVRedraw_End(r); }, false},
      {"PrepareBefore, End: both phases drawn",
       [](KVREDRAW r) { return KVRedraw_PrepareBefore(r) | KVRedraw_End(r); }, false},
      {"SkipBefore, End: the path alone",
       [](KVREDRAW r) { return KVRedraw_SkipBefore(r) | KVRedraw_End(r); }, true},
      {"PrepareDraw, End: the path",
       [](KVREDRAW r) { return KVRedraw_PrepareDraw(r) | KVRedraw_End(r); }, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    KVPATH path = MakePath(Before());
    const std::vector<COLORREF> background = scene.view.Pixels();
    {
      Sequence s(path, scene.graph);
      EXPECT_EQ(c.steps(s.redraw), KV_OK) << c.name;
    }
    EXPECT_EQ(scene.view.Pixels() != background, c.changes) << c.name;
    if (c.changes) {
      Repaint(path, scene.graph);  // the path once more erases it
      EXPECT_EQ(scene.view.Pixels(), background) << c.name;
    }
    KVPath_Destroy(path);
  }
}

TEST(RedrawExports, DestroyedBeforeEndLeavesTheViewAndFreesTheLayers) {
  Scene scene;
  KVPATH path = MakePath(Before());
  const std::vector<COLORREF> background = scene.view.Pixels();
  {
    Sequence s(path, scene.graph);
    ASSERT_EQ(KVRedraw_DrawBefore(s.redraw), KV_OK);
    // Work is now pending from both phases, but without End none of it may reach the view.
    ASSERT_EQ(KVRedraw_PrepareAfter(s.redraw), KV_OK);
  }
  EXPECT_EQ(scene.view.Pixels(), background);
  Repaint(path, scene.graph);
  // A drawing left open by the destroyed sequence would keep this one out, as with nested
  // sequences, so changed pixels show that it was closed.
  EXPECT_NE(scene.view.Pixels(), background) << "the next sequence draws";
  KVPath_Destroy(path);
}

TEST(RedrawExports, ASequenceBegunInsideAnotherStaysInactive) {
  Scene scene, other;
  KVPATH path = MakePath(Before());
  Repaint(path, scene.graph);
  // The first view shows the path and the other only its stripes; both must stay like this while
  // the outer sequence is open.
  const std::vector<COLORREF> shown = scene.view.Pixels(), otherShown = other.view.Pixels();
  Sequence outer(path, scene.graph);
  ASSERT_EQ(KVRedraw_DrawBefore(outer.redraw), KV_OK);
  {
    // Never 3: the inner sequence finds the drawing open and keeps out.
    Sequence inner(path, other.graph);
    // The inner steps report success although they draw nothing, and this holds even though the
    // inner sequence targets a different view.
    EXPECT_EQ(KVRedraw_DrawBefore(inner.redraw), KV_OK);
    EXPECT_EQ(KVRedraw_End(inner.redraw), KV_OK);
    // This one uses the outer sequence's own view and goes away without End. Its destruction must
    // not close the drawing that the outer sequence holds.
    Sequence destroyed(path, scene.graph);
    EXPECT_EQ(KVRedraw_Draw(destroyed.redraw), KV_OK);
  }
  EXPECT_EQ(other.view.Pixels(), otherShown);
  EXPECT_EQ(scene.view.Pixels(), shown);
  // The outer sequence still holds its drawing: the edit shows as usual.
  const Table edit = After();
  ASSERT_EQ(KVTableToPath(path, edit.bytes.data(), int(edit.bytes.size())), KV_OK);
  // Only DrawBefore has run on the outer sequence, so End also supplies the after phase, from the
  // edited path.
  ASSERT_EQ(KVRedraw_End(outer.redraw), KV_OK);
  Scene expected;
  Repaint(path, expected.graph);
  EXPECT_EQ(scene.view.Pixels(), expected.view.Pixels());
  KVPath_Destroy(path);
}

TEST(RedrawExports, StepsOutOfOrderFailAndChangeNothing) {
  Scene scene;
  KVPATH path = MakePath(Before());
  using Step = int(KV_CALL*)(KVREDRAW);
  struct Case {
    const char* name;
    // These steps must succeed first; they bring the sequence into the state in which step is
    // refused with code.
    std::vector<Step> done;
    Step step;
    int code;
  };
  const Case cases[] = {
      {"DrawBefore after DrawAfter", {KVRedraw_DrawAfter}, KVRedraw_DrawBefore, KV_ERROR_ORDER},
      {"PrepareDraw after PrepareBefore",
       {KVRedraw_PrepareBefore},
       KVRedraw_PrepareDraw,
       KV_ERROR_ORDER},
      {"PrepareAfter in DrawPrepared",
       {KVRedraw_PrepareDraw},
       KVRedraw_PrepareAfter,
       KV_ERROR_ORDER},
      {"DrawAfter after Draw", {KVRedraw_Draw}, KVRedraw_DrawAfter, KV_ERROR_ORDER},
      {"PrepareBefore twice", {KVRedraw_PrepareBefore}, KVRedraw_PrepareBefore, KV_ERROR_ORDER},
      {"SkipBefore after PrepareAfter",
       {KVRedraw_PrepareAfter},
       KVRedraw_SkipBefore,
       KV_ERROR_ORDER},
      {"Draw after SkipDraw", {KVRedraw_SkipDraw}, KVRedraw_Draw, KV_ERROR_ORDER},
  };
  for (const Case& c : cases) {
    // The same steps without the refused one, on a view of their own.
    Scene tried, reference;
    for (Scene* on : {&tried, &reference}) {
      Sequence s(path, on->graph);
      for (Step step : c.done) ASSERT_EQ(step(s.redraw), KV_OK) << c.name;
      if (on == &tried) {
        EXPECT_EQ(c.step(s.redraw), c.code) << c.name;
      }
      EXPECT_EQ(KVRedraw_End(s.redraw), KV_OK) << c.name;
    }
    // Both runs finish with End, so equal pixels show that the refused step neither drew anything
    // nor altered what End still had to do.
    EXPECT_EQ(tried.view.Pixels(), reference.view.Pixels()) << c.name;
  }
  {
    Sequence s(path, scene.graph);
    ASSERT_EQ(KVRedraw_PrepareBefore(s.redraw), KV_OK);
    // Once a step has run, even setting the same path again is refused, while the tool can still
    // be changed.
    EXPECT_EQ(KVRedraw_SetPath(s.redraw, path), KV_ERROR_REDRAW_RUNNING);
    EXPECT_EQ(KVRedraw_SetGraph(s.redraw, scene.graph), KV_ERROR_REDRAW_RUNNING);
    EXPECT_EQ(KVRedraw_SetTool(s.redraw, nullptr), KV_OK);
    ASSERT_EQ(KVRedraw_End(s.redraw), KV_OK);
    const std::vector<COLORREF> shown = scene.view.Pixels();
    // Ended: only SetTool and Destroy remain; a second End leaves the view.
    EXPECT_EQ(KVRedraw_End(s.redraw), KV_ERROR_ORDER);
    EXPECT_EQ(KVRedraw_SetPath(s.redraw, path), KV_ERROR_REDRAW_RUNNING);
    EXPECT_EQ(KVRedraw_SetGraph(s.redraw, scene.graph), KV_ERROR_REDRAW_RUNNING);
    EXPECT_EQ(KVRedraw_SetTool(s.redraw, nullptr), KV_OK);
    for (Step step : {KVRedraw_PrepareBefore, KVRedraw_DrawBefore, KVRedraw_SkipBefore,
                      KVRedraw_PrepareAfter, KVRedraw_DrawAfter, KVRedraw_SkipAfter,
                      KVRedraw_PrepareDraw, KVRedraw_Draw, KVRedraw_SkipDraw})
      EXPECT_EQ(step(s.redraw), KV_ERROR_ORDER);
    EXPECT_EQ(scene.view.Pixels(), shown);
  }
  KVPath_Destroy(path);
}

TEST(RedrawExports, MissingObjectsGiveTheirCodes) {
  Scene scene;
  KVPATH path = MakePath(Before());
  const std::vector<COLORREF> background = scene.view.Pixels();
  {
    Sequence s(path, nullptr);  // no graph
    EXPECT_EQ(KVRedraw_PrepareBefore(s.redraw), KV_ERROR_NO_GRAPH);
    EXPECT_EQ(KVRedraw_DrawAfter(s.redraw), KV_ERROR_NO_GRAPH);
    EXPECT_EQ(KVRedraw_End(s.redraw), KV_ERROR_NO_GRAPH);
    // A running sequence would answer KV_ERROR_REDRAW_RUNNING here, so KV_OK proves that the three
    // failed steps did not start it.
    EXPECT_EQ(KVRedraw_SetGraph(s.redraw, scene.graph), KV_OK) << "still Ready";
  }
  {
    Sequence s(nullptr, scene.graph);  // no path
    EXPECT_EQ(KVRedraw_Draw(s.redraw), KV_ERROR_NULL_POINTER);
  }
  {
    KVTOOL tool = nullptr;
    ASSERT_EQ(KVTool_Create(&tool), KV_OK);
    Sequence s(nullptr, scene.graph, tool);
    // Having a tool does not make up for the missing path.
    EXPECT_EQ(KVRedraw_DrawBefore(s.redraw), KV_ERROR_NULL_POINTER);
    KVTool_Destroy(tool);
  }
  {
    // A graph without its view DC cannot open a layer: the sequence stays
    // Ready and can still be given another graph.
    KVGRAPH bare = nullptr;
    ASSERT_EQ(KVGraph_Create(&bare), KV_OK);
    Sequence s(path, bare);
    EXPECT_EQ(KVRedraw_DrawBefore(s.redraw), KV_ERROR_NULL_DC);
    EXPECT_EQ(KVRedraw_SetGraph(s.redraw, scene.graph), KV_OK);
    // Skipping lets the sequence finish with its new graph and still leave the view as it was for
    // the background check below.
    EXPECT_EQ(KVRedraw_SkipDraw(s.redraw), KV_OK);
    EXPECT_EQ(KVRedraw_End(s.redraw), KV_OK);
    KVGraph_Destroy(bare);
  }
  EXPECT_EQ(scene.view.Pixels(), background);
  Repaint(path, scene.graph);  // no drawing was left open
  EXPECT_NE(scene.view.Pixels(), background);

  EXPECT_EQ(KVRedraw_Create(nullptr), KV_ERROR_NULL_POINTER);
  Sequence s(nullptr, nullptr);
  EXPECT_EQ(KVRedraw_SetPath(s.redraw, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVRedraw_SetGraph(s.redraw, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVRedraw_SetPath(nullptr, path), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVRedraw_SetGraph(nullptr, scene.graph), KV_ERROR_NULL_POINTER);
  // A null tool is fine on a real sequence, so this error comes from the null sequence handle.
  EXPECT_EQ(KVRedraw_SetTool(nullptr, nullptr), KV_ERROR_NULL_POINTER);
  for (auto step : {KVRedraw_PrepareBefore, KVRedraw_DrawBefore, KVRedraw_SkipBefore,
                    KVRedraw_PrepareAfter, KVRedraw_DrawAfter, KVRedraw_SkipAfter,
                    KVRedraw_PrepareDraw, KVRedraw_Draw, KVRedraw_SkipDraw, KVRedraw_End})
    EXPECT_EQ(step(nullptr), KV_ERROR_NULL_POINTER);
  KVRedraw_Destroy(nullptr);
  KVPath_Destroy(path);
}

}  // namespace

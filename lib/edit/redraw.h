// One update of a view in a fixed order of steps: the path before an edit
// into one layer, after it into the other, and their difference onto the
// view in one transfer; or, for a plain drawing, the path once. Each step
// runs the earlier ones it needs, and the state only moves forward.
#pragma once

namespace kav {

class Graph;
class Path;
class ToolHolder;

class Redraw {
 public:
  enum State {
    Ready = 0,
    BeforePrepared = 1,
    BeforeDone = 2,
    AfterPrepared = 3,
    AfterDone = 4,
    DrawPrepared = 5,
    DrawDone = 6,
    Ended = 7
  };

  Redraw() = default;
  // Cancels the layers of a sequence left between its first step and End.
  ~Redraw();
  Redraw(const Redraw&) = delete;
  Redraw& operator=(const Redraw&) = delete;

  // 11 for null, 16 once the sequence has begun. The objects are borrowed
  // until replaced.
  void SetPath(Path* p);
  void SetGraph(Graph* g);
  // Any time; with a holder set each phase is drawn by its current tool.
  void SetTool(ToolHolder* t) { tool = t; }

  // A step outside its states gives KV_ERROR_ORDER and changes nothing;
  // opening a layer without a graph gives KV_ERROR_NO_GRAPH. A sequence begun while another drawing
  // is open anywhere stays inactive: it draws and shows nothing to its end.
  void PrepareBefore();
  void DrawBefore();
  void SkipBefore();
  void PrepareAfter();
  void DrawAfter();
  void SkipAfter();
  void PrepareDraw();
  void Draw();
  void SkipDraw();
  // Runs the missing steps and shows the result; 23 once ended, without
  // touching the view. A drawing or showing that fails (out of memory, say)
  // cancels the layers: the view keeps what it showed before, and the
  // sequence stays inactive to its end.
  void End();

  int GetState() const { return state; }
  bool IsActive() const { return active; }

 private:
  void Prepare(State next);
  void DrawPhase();
  template <class Step>
  void Abandoning(Step step);

  Path* path = nullptr;
  Graph* graph = nullptr;
  ToolHolder* tool = nullptr;
  State state = Ready;
  bool active = true;
};

}  // namespace kav

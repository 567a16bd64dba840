// What every tool shares: the path and graph of the current event, the
// option word from the tool table, the condition word the host reads and the
// modified flag; and the turn of a raw event into the tool's handler.
#pragma once

#include "geometry/point.h"
#include "tools/events.h"

namespace kav {

class Graph;
class Path;

class ToolBase {
 public:
  // The condition starts as the tool's kind with state 0.
  explicit ToolBase(int kind) : condition(Condition(kind, 0)) {}
  virtual ~ToolBase() = default;
  ToolBase(const ToolBase&) = delete;
  ToolBase& operator=(const ToolBase&) = delete;

  virtual bool IsOperating() const = 0;
  virtual bool IsCapturing() const = 0;
  virtual bool CanStop() const { return !IsOperating(); }

  // The entry from the holder: stores path and graph, makes EventEnter or
  // EventLeave of a move that crosses the visible area's edge and
  // EventCancel of the cancel key, and hands the point in path units on.
  void Dispatch(int event, Path* path, Graph* graph, int x, int y, int key);

  // Refused (false, old option kept) while the tool is operating.
  bool SetOption(int value);
  // The option's bits first..last−1, in place; bits from 32 on are empty.
  int GetOption(int first, int last) const { return OptionBits(option, first, last); }
  int GetOption() const { return option; }
  // The same bits of any option word: the tools' readers of their fields,
  // which a host may use on the word it reads back, are made of these.
  static int OptionBits(int word, int first, int last);
  int GetCondition() const { return condition; }
  bool IsModified() const { return modified; }
  void SetModified(bool on) { modified = on; }

  static bool IsBindingHeld(int index);
  static bool BindingMatches(int index, int key);

 protected:
  // Default: EventDraw draws the path, every other event is ignored.
  virtual void OnEvent(int event, const FPoint& point, int key);
  // The path through the graph, unless the graph shows nothing.
  void Draw();

  Path* path = nullptr;
  Graph* graph = nullptr;
  int option = 0;
  int condition;
  bool outside = false;
  bool modified = false;
};

// The tool that only draws.
class ToolNone : public ToolBase {
 public:
  ToolNone() : ToolBase(KindNone) {}
  bool IsOperating() const override { return false; }
  bool IsCapturing() const override { return false; }
};

}  // namespace kav

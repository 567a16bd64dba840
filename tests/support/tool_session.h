// A host of the tool family through the exports, recording undo steps by the
// editor's rule (after each event: the tool can stop and reports a
// modification → clear the flag, record the difference from the last
// recorded table), with checks after every step: a table that differs from
// the last recorded one is reported as modified, an undo or redo gives back
// the recorded table, the outline and knot bounds hold every anchor; and at
// the end the table reads back as itself, and undoing every step and redoing
// every step give back each recorded table. Shared by the property test and
// the fuzz harness.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/path_table.h"

namespace kavtest {

enum SessionOp : int {
  OpEvent = 0,   // KVTool_Entry (arg: event 1..11, key for 9 and 10)
  OpKeys = 1,    // the keys held from now on (arg: a combination, KeyCombos)
  OpSelect = 2,  // KVTool_SelectTool (arg: entry 0..9)
  OpCancel = 3,  // KVTool_Cancel
  OpUndo = 4,    // the host's undo, then EventUndo (only while the tool can stop)
  OpRedo = 5,    // the host's redo, then EventRedo (likewise)
  OpCount = 6
};

struct SessionStep {
  int op;
  int arg;  // event (low byte) and key (bits 8..), combination or entry
  int x, y;
};

// The held keys a step may choose: none, Ctrl, Shift, Ctrl+Shift, A, S, D,
// F, Shift+Z.
constexpr int KeyComboCount = 9;
inline std::vector<int> KeyCombo(int combo) {
  static const std::vector<int> combos[KeyComboCount] = {{},    {17},  {16},  {17, 16}, {'A'},
                                                         {'S'}, {'D'}, {'F'}, {16, 'Z'}};
  return combos[(combo % KeyComboCount + KeyComboCount) % KeyComboCount];
}

inline std::string ShowStep(const SessionStep& s) {
  static const char* const events[] = {"draw",    "move",   "leave", "enter",   "press", "drag",
                                       "release", "double", "right", "keydown", "keyup", "cancel"};
  static const char* const ops[] = {"event", "keys", "select", "cancel", "undo", "redo"};
  char line[96];
  if (s.op == OpEvent) {
    const int event = s.arg & 0xFF;
    std::snprintf(line, sizeof line, "{OpEvent, %d, %d, %d},  // %s key %d", s.arg, s.x, s.y,
                  event < 12 ? events[event] : "?", s.arg >> 8);
  } else {
    std::snprintf(line, sizeof line, "{Op%s, %d, %d, %d},",
                  s.op == OpKeys     ? "Keys"
                  : s.op == OpSelect ? "Select"
                  : s.op == OpCancel ? "Cancel"
                  : s.op == OpUndo   ? "Undo"
                                     : "Redo",
                  s.arg, s.x, s.y);
    (void)ops;
  }
  return line;
}

inline std::string ShowSteps(const std::vector<SessionStep>& steps) {
  std::string out;
  for (const SessionStep& s : steps) out += "  " + ShowStep(s) + "\n";
  return out;
}

inline Bytes SessionTable(KVPATH path) {
  int size = 0;
  if (KVPathToTableSize(path, 0x7f, &size) != KV_OK || size < 0) return {};
  Bytes out(static_cast<std::size_t>(size));
  if (KVPathToTable(path, 0x7f, out.data(), size) != KV_OK) return {};
  return out;
}

// The anchors of a table's knots, in record order.
inline std::vector<std::pair<double, double>> Anchors(const Bytes& table) {
  std::vector<std::pair<double, double>> out;
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56) {
    std::int32_t type;
    std::memcpy(&type, &table[at], 4);
    if (type != 1) continue;
    double a[2];
    std::memcpy(a, &table[at + 20], 16);
    out.emplace_back(a[0], a[1]);
  }
  return out;
}

class ToolSession {
 public:
  // size × size device pixels on dc, path units one to one. shown: every
  // step runs inside a redraw sequence with the holder, as the editor's
  // view does; otherwise nothing is drawn. setKeys holds exactly the keys
  // it is given.
  ToolSession(const Bytes& drawing, HDC dc, int size, bool shown,
              std::function<void(const std::vector<int>&)> setKeys)
      : shown_(shown), setKeys_(std::move(setKeys)) {
    const RECT all = {0, 0, size, size};
    ok_ = KVPath_Create(&path_) == KV_OK && KVPath_Create(&last_) == KV_OK &&
          KVGraph_Create(&graph_) == KV_OK && KVTool_Create(&tool_) == KV_OK &&
          KVGraph_SetViewDC(graph_, dc) == KV_OK && KVGraph_SetViewRect(graph_, &all) == KV_OK &&
          KVGraph_SetBoundRect(graph_, &all) == KV_OK &&
          KVTableToPath(path_, drawing.data(), int(drawing.size())) == KV_OK &&
          KVPath_CopyAll(last_, path_) == KV_OK;
    now_ = lastTable_ = SessionTable(path_);
    recorded_.push_back(now_);
    setKeys_({});
  }
  ~ToolSession() {
    setKeys_({});
    KVTool_Destroy(tool_);
    KVGraph_Destroy(graph_);
    KVPath_Destroy(last_);
    KVPath_Destroy(path_);
  }
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // Empty when every check after the step holds, else what failed.
  std::string Apply(const SessionStep& s) {
    if (!ok_) return "the session could not be set up";
    int code = KV_OK;
    switch (s.op) {
      case OpEvent:
        code = Around(
            [&] { return KVTool_Entry(tool_, s.arg & 0xFF, path_, graph_, s.x, s.y, s.arg >> 8); });
        break;
      case OpKeys:
        setKeys_(KeyCombo(s.arg));
        return {};
      case OpSelect:
        code = Around([&] { return KVTool_SelectTool(tool_, s.arg, path_, graph_); });
        break;
      case OpCancel:
        code = Around([&] { return KVTool_Cancel(tool_, path_, graph_); });
        break;
      case OpUndo:
      case OpRedo:
        return UndoRedo(s.op == OpUndo, s);
      default:
        return {};
    }
    if (code != KV_OK) return "code " + std::to_string(code);
    return AfterEvent();
  }

  // Ends the tool's operation as a host does before a command, then undoes
  // every step and redoes every step, comparing each table.
  std::string Finish() {
    if (!ok_) return "the session could not be set up";
    const int code = Around([&] { return KVTool_Cancel(tool_, path_, graph_); });
    if (code != KV_OK) return "cancel code " + std::to_string(code);
    const std::string after = AfterEvent();
    if (!after.empty()) return "cancel: " + after;
    if (!CanStop()) return "a cancelled tool that cannot stop";
    // What the tools made is a whole path: its table reads back as itself.
    KVPATH copy = nullptr;
    if (KVPath_Create(&copy) != KV_OK) return "no path";
    const int read = KVTableToPath(copy, now_.data(), int(now_.size()));
    const bool same = read == KV_OK && SessionTable(copy) == now_;
    KVPath_Destroy(copy);
    if (!same) return "a table that does not read back as itself";
    while (applied_ > 0) {
      const std::string f = Step(true);
      if (!f.empty()) return "final undo: " + f;
    }
    while (applied_ < int(steps_.size())) {
      const std::string f = Step(false);
      if (!f.empty()) return "final redo: " + f;
    }
    return {};
  }

  KVPATH path() const { return path_; }
  // The path's table after the latest step that reached the tool.
  const Bytes& Table() const { return now_; }
  int CanStop() const {
    int v = 0;
    KVTool_CanStop(tool_, &v);
    return v;
  }

 private:
  template <class F>
  int Around(F call) {
    if (!shown_) return call();
    KVREDRAW r = nullptr;
    if (KVRedraw_Create(&r) != KV_OK) return -1;
    KVRedraw_SetPath(r, path_);
    KVRedraw_SetGraph(r, graph_);
    KVRedraw_SetTool(r, tool_);
    int code = KVRedraw_DrawBefore(r);
    const int entry = call();
    const int end = KVRedraw_End(r);
    KVRedraw_Destroy(r);
    return entry != KV_OK ? entry : code != KV_OK ? code : end;
  }

  // The editor's rule, then the checks.
  std::string AfterEvent() {
    int canStop = 0, modified = 0;
    KVTool_CanStop(tool_, &canStop);
    KVTool_DidModify(tool_, &modified);
    if (canStop && modified) {
      KVTool_ClearModifiedFlag(tool_);
      const std::string f = Record();
      if (!f.empty()) return f;
      modified = 0;
    }
    now_ = SessionTable(path_);
    if (!modified && now_ != lastTable_) return "a change without its modified flag";
    return Bounded(now_);
  }

  std::string Record() {
    int size = 0, written = 0;
    if (KVDifferenceSize(last_, path_, &size) != KV_OK) return "no difference size";
    std::vector<unsigned char> d(static_cast<std::size_t>(size));
    if (KVCreateDifference(last_, path_, d.data(), size, &written) != KV_OK) return "no difference";
    if (KVPath_CopyAll(last_, path_) != KV_OK) return "no copy";
    lastTable_ = SessionTable(last_);
    if (written == 0) return {};
    d.resize(static_cast<std::size_t>(written));
    steps_.resize(static_cast<std::size_t>(applied_));
    recorded_.resize(static_cast<std::size_t>(applied_) + 1);
    steps_.push_back(d);
    recorded_.push_back(lastTable_);
    ++applied_;
    return {};
  }

  // One undo (or redo) of the history, as the editor applies it.
  std::string Step(bool undo) {
    const int at = undo ? applied_ - 1 : applied_;
    const std::vector<unsigned char>& d = steps_[static_cast<std::size_t>(at)];
    const int code = KVUndoRedoPath(undo, path_, path_, d.data(), int(d.size()));
    if (code != KV_OK) return "undo/redo code " + std::to_string(code);
    applied_ += undo ? -1 : 1;
    now_ = SessionTable(path_);
    if (now_ != recorded_[static_cast<std::size_t>(applied_)])
      return "a history that differs from what was recorded";
    if (KVPath_CopyAll(last_, path_) != KV_OK) return "no copy";
    lastTable_ = now_;
    return {};
  }

  std::string UndoRedo(bool undo, const SessionStep& s) {
    // A host runs its undo command only while the tool can stop.
    if (!CanStop()) return {};
    if (undo ? applied_ == 0 : applied_ == int(steps_.size())) return {};
    std::string f = Step(undo);
    if (!f.empty()) return f;
    const int event = undo ? 12 : 13;
    const int code = Around([&] { return KVTool_Entry(tool_, event, path_, graph_, s.x, s.y, 0); });
    if (code != KV_OK) return "code " + std::to_string(code);
    return AfterEvent();
  }

  // The outline of the path, and its knot boxes, hold every anchor that is
  // a number of any size.
  std::string Bounded(const Bytes& table) {
    const std::vector<std::pair<double, double>> anchors = Anchors(table);
    if (anchors.empty()) return {};
    for (int flags : {0x60, 0x7f}) {
      RECT r;
      if (KVPath_GetOuterRect(path_, &r, flags, 1.0) != KV_OK) return "no outer rect";
      for (const auto& a : anchors) {
        if (std::isnan(a.first) || std::isnan(a.second)) continue;
        const double x = std::fmax(std::fmin(a.first, 2e9), -2e9);
        const double y = std::fmax(std::fmin(a.second, 2e9), -2e9);
        if (!(r.left <= std::floor(x) && std::ceil(x) <= r.right && r.top <= std::floor(y) &&
              std::ceil(y) <= r.bottom))
          return "bounds " + std::to_string(flags) + " miss the anchor (" +
                 std::to_string(a.first) + ", " + std::to_string(a.second) + ")";
      }
    }
    return {};
  }

  bool shown_;
  std::function<void(const std::vector<int>&)> setKeys_;
  bool ok_ = false;
  KVPATH path_ = nullptr;
  KVPATH last_ = nullptr;
  KVGRAPH graph_ = nullptr;
  KVTOOL tool_ = nullptr;
  std::vector<std::vector<unsigned char>> steps_;
  std::vector<Bytes> recorded_;  // the table at each record; [0] at the start
  Bytes now_;                    // the path's table after the latest step
  Bytes lastTable_;              // the table of last_
  int applied_ = 0;
};

// Runs steps on a fresh session; empty when all checks held, else the
// index of the failing step and what failed ("end" for the final walk).
inline std::string RunSession(const Bytes& drawing, HDC dc, int size, bool shown,
                              const std::function<void(const std::vector<int>&)>& setKeys,
                              const std::vector<SessionStep>& steps) {
  ToolSession session(drawing, dc, size, shown, setKeys);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string f = session.Apply(steps[i]);
    if (!f.empty()) return "step " + std::to_string(i) + ": " + f;
  }
  const std::string f = session.Finish();
  return f.empty() ? f : "end: " + f;
}

// The shortest list this finds that still fails: chunks of halving size
// are left out while the failure stays, then single steps.
inline std::vector<SessionStep> ShrinkSteps(
    std::vector<SessionStep> steps,
    const std::function<bool(const std::vector<SessionStep>&)>& fails) {
  for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < steps.size();) {
      std::vector<SessionStep> fewer(steps.begin(), steps.begin() + long(at));
      fewer.insert(fewer.end(), steps.begin() + long(std::min(steps.size(), at + chunk)),
                   steps.end());
      if (fewer.size() < steps.size() && fails(fewer))
        steps = std::move(fewer);
      else
        at += chunk;
    }
  }
  return steps;
}

// A deterministic source of steps that aims at what the path holds: most
// pointer positions lie on or near an anchor of the current table.
class StepSource {
 public:
  explicit StepSource(std::uint32_t seed, int size) : state_(seed * 2654435761u + 1), size_(size) {}

  SessionStep Next(const Bytes& table) {
    const int r = Below(100);
    SessionStep s{OpEvent, 1, 0, 0};
    Point(table, s.x, s.y);
    if (r < 30)
      s.arg = 1;  // move
    else if (r < 44)
      s.arg = 4;  // press
    else if (r < 56)
      s.arg = 6;  // release
    else if (r < 64)
      s.arg = 5;  // drag start
    else if (r < 66)
      s.arg = 8;  // right press
    else if (r < 67)
      s.arg = 7;  // double click
    else if (r < 70)
      s.arg = 9 | Key() << 8;  // key down
    else if (r < 73)
      s.arg = 10 | Key() << 8;  // key up
    else if (r < 74)
      s.arg = 11;  // cancel as an event
    else if (r < 82)
      s = {OpKeys, Keys(), 0, 0};  // held keys change
    else if (r < 86)
      s = {OpSelect, Below(10), s.x, s.y};
    else if (r < 88)
      s = {OpCancel, 0, s.x, s.y};
    else if (r < 95)
      s.op = OpUndo, s.arg = 0;
    else
      s.op = OpRedo, s.arg = 0;
    return s;
  }

 private:
  std::uint32_t Raw() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return int(Raw() % std::uint32_t(n)); }
  int Key() {
    static const int keys[] = {16, 17, 27, 'Z', 'A', 'S', 65};
    return keys[Below(7)];
  }
  int Keys() {
    // No keys most of the time, so that the tools' own gestures run.
    return Below(3) == 0 ? Below(KeyComboCount) : 0;
  }
  void Point(const Bytes& table, int& x, int& y) {
    const std::vector<std::pair<double, double>> anchors = Anchors(table);
    const int r = Below(100);
    if (r < 55 && !anchors.empty()) {
      const auto& a = anchors[std::size_t(Below(int(anchors.size())))];
      const int jitter = r < 40 ? 2 : 12;
      x = int(std::lround(std::fmax(std::fmin(a.first, 1e6), -1e6))) + Below(2 * jitter + 1) -
          jitter;
      y = int(std::lround(std::fmax(std::fmin(a.second, 1e6), -1e6))) + Below(2 * jitter + 1) -
          jitter;
    } else if (r < 97) {
      x = Below(size_);
      y = Below(size_);
    } else {  // outside the view
      x = size_ + Below(50);
      y = -Below(50);
    }
  }

  std::uint32_t state_;
  int size_;
};

// A drawing of several hundred knots in a size × size page: open and closed
// curves, corners and smooth knots with direction points, some selected, and
// sub-groups.
inline Bytes SessionDrawing(std::uint32_t seed, int size, int curves) {
  std::uint32_t s = seed * 747796405u + 2891336453u;
  auto below = [&](int n) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return int(s % std::uint32_t(n));
  };
  Table t;
  t.Begin(0, 0, size, size);
  for (int c = 0; c < curves; ++c) {
    const bool group = below(8) == 0;
    if (group) t.Group(below(2) == 0);
    t.Curve(below(3) == 0, below(4) == 0);
    const int knots = 1 + below(12);
    for (int k = 0; k < knots; ++k) {
      const double ax = below(size), ay = below(size);
      if (below(3) == 0) {
        const double dx = below(41) - 20, dy = below(41) - 20;
        t.Knot(ax - dx, ay - dy, ax, ay, ax + dx, ay + dy, 0xE | std::uint32_t(below(2)));
      } else {
        t.Corner(ax, ay, 2 | std::uint32_t(below(2)));
      }
    }
    if (group) t.GroupEnd();
  }
  t.End();
  return t.bytes;
}

// A small drawing for hand-made sessions: an open curve of three unselected
// corners along y = 20 and a closed selected triangle.
inline Bytes SmallDrawing(int size) {
  return Table()
      .Begin(0, 0, size, size)
      .Curve(false, false)
      .Corner(20, 20, 2)
      .Corner(60, 20, 2)
      .Corner(100, 20, 2)
      .Curve(true, true)
      .Corner(150, 150, 3)
      .Corner(190, 150, 2)
      .Knot(160, 200, 170, 190, 180, 180, 0xF)
      .End()
      .bytes;
}

// Gestures on SmallDrawing that once lost a change: each ends with an
// alternate tool taken in the same event, or with another tool selected
// over an operation. Keys: combination 2 is Shift, 1 Ctrl.
struct NamedSteps {
  const char* name;
  std::vector<SessionStep> steps;
};

inline std::vector<NamedSteps> LostChangeGestures() {
  return {
      {"MoveFrameReleasedWithShiftHeld",
       {{OpSelect, 1, 0, 0},
        {OpEvent, 4, 120, 120},
        {OpEvent, 5, 120, 120},
        {OpEvent, 1, 10, 10},
        {OpKeys, 2, 0, 0},
        {OpEvent, 6, 10, 10}}},
      {"ConstrainedDragReleasedWithShiftDown",
       {{OpSelect, 1, 0, 0},
        {OpEvent, 4, 100, 20},
        {OpEvent, 5, 100, 20},
        {OpKeys, 2, 0, 0},
        {OpEvent, 1, 130, 45},
        {OpEvent, 6, 130, 45}}},
      {"CutPressWithCtrlHeld",
       {{OpSelect, 6, 0, 0}, {OpEvent, 1, 40, 20}, {OpKeys, 1, 0, 0}, {OpEvent, 4, 40, 20}}},
      {"ConvertClickWithShiftHeldTakesAddPoint",
       {{OpSelect, 5, 0, 0}, {OpKeys, 2, 0, 0}, {OpEvent, 4, 20, 20}, {OpEvent, 6, 20, 20}}},
      {"ADragThatAnotherToolCancels",
       {{OpSelect, 1, 0, 0},
        {OpEvent, 4, 60, 20},
        {OpEvent, 5, 60, 20},
        {OpEvent, 1, 70, 30},
        {OpSelect, 7, 0, 0}}},
      {"APenClickAwayFromEveryCurve",
       {{OpSelect, 2, 0, 0}, {OpEvent, 4, 390, 5}, {OpCancel, 0, 0, 0}}},
  };
}

// Steps as bytes, for the fuzz harness and its seeds: per step an op, an
// argument, and x and y as 16-bit numbers offset by 25 (so that a step may
// point a little outside the view), in 6 bytes.
constexpr int StepBytes = 6;
constexpr int EncodedKeys[] = {0, 16, 17, 27, 'Z', 'A', 'S'};

inline SessionStep DecodeStep(const unsigned char* b, int size) {
  SessionStep s;
  s.op = b[0] % OpCount;
  const int arg = b[1];
  if (s.op == OpEvent)
    s.arg = (1 + arg % 11) | EncodedKeys[(arg / 11) % 7] << 8;
  else if (s.op == OpKeys)
    s.arg = arg % KeyComboCount;
  else if (s.op == OpSelect)
    s.arg = arg % 10;
  else
    s.arg = 0;
  const int span = size + 50;
  s.x = (b[2] | b[3] << 8) % span - 25;
  s.y = (b[4] | b[5] << 8) % span - 25;
  return s;
}

// The bytes that DecodeStep turns back into s (a step it can give).
inline void EncodeStep(const SessionStep& s, std::vector<unsigned char>& out) {
  int arg = s.arg;
  if (s.op == OpEvent) {
    int key = 0;
    for (int i = 0; i < 7; ++i)
      if (EncodedKeys[i] == s.arg >> 8) key = i;
    arg = ((s.arg & 0xFF) - 1) + 11 * key;
  }
  const int x = s.x + 25, y = s.y + 25;
  const unsigned char b[StepBytes] = {
      static_cast<unsigned char>(s.op), static_cast<unsigned char>(arg),
      static_cast<unsigned char>(x),    static_cast<unsigned char>(x >> 8),
      static_cast<unsigned char>(y),    static_cast<unsigned char>(y >> 8)};
  out.insert(out.end(), b, b + StepBytes);
}

}  // namespace kavtest

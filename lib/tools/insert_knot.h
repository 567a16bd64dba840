// The add-point tool: a press on a segment puts a new knot there, and a drag
// right after the press pulls its direction points out. Elsewhere it acts
// as the move tool.
#pragma once

#include "geometry/point.h"
#include "tools/extend.h"

namespace kav {

// Option word, besides the move tool's bits (which apply where it acts as
// the move tool):
//   bit 8 (0x100) a knot put into a straight segment gets direction points
//                 along it (a curved segment is always split in place);
//   bit 9 (0x200) anchors and direction points are found too, and handed to
//                 the move tool's gestures before a segment is looked at.
//
// The knot pressed is kept by index until the gesture ends, unchecked, as the
// move tool keeps its item: if the host takes it away meanwhile, the drag that
// needs it fails with KV_ERROR_INDEX and the tool operates on until a cancel.
class ToolInsertKnot : public ToolExtend {
 public:
  enum State {
    Idle = 0,
    Inserted = 1,  // a knot was just put in, the button is still down
    Delegated = 2  // the extension (pulling, or the move tool) has the events
  };

  ToolInsertKnot() : ToolExtend(KindInsertKnot) {}

  bool IsOperating() const override {
    return state == Inserted || (state == Delegated && ToolExtend::IsOperating());
  }
  bool IsCapturing() const override {
    return state == Inserted || (state == Delegated && ToolExtend::IsCapturing());
  }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  bool StraightGetsDirections() const { return GetOption(8, 9) != 0; }
  bool FindsKnotsToo() const { return GetOption(9, 10) != 0; }
  void OwnHover(const FPoint& point);
  void OwnPress(const FPoint& point);

  int state = Idle;
  int toolKnot = IndexNone;  // the knot just put in
  int toolCurve = IndexNone;
};

}  // namespace kav

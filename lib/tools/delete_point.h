// The delete-point tool: a press on an anchor removes its knot, a press on a
// direction point retracts it onto its anchor. Elsewhere it acts as the move
// tool; it has no option bits of its own.
#pragma once

#include "geometry/point.h"
#include "tools/extend.h"

namespace kav {

class ToolDeletePoint : public ToolExtend {
 public:
  enum State {
    Idle = 0,
    Delegated = 1  // acting as the move tool
  };

  ToolDeletePoint() : ToolExtend(KindDeletePoint) {}

  bool IsOperating() const override { return state == Delegated && ToolExtend::IsOperating(); }
  bool IsCapturing() const override { return state == Delegated && ToolExtend::IsCapturing(); }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  void OwnHover(const FPoint& point);
  void OwnPress(const FPoint& point);

  int state = Idle;
};

}  // namespace kav

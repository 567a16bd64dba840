// The cut tool: a press on a segment cuts the curve there, or removes the
// segment. Every event is handled at once; the tool never operates.
#pragma once

#include "geometry/point.h"
#include "tools/tool_base.h"

namespace kav {

// Option word: bit 0 clear cuts at the pressed point (both pieces end on a
// new knot there); set, the pressed segment is taken out whole.
//
// Its condition turns to "over a segment" on the first move over one and
// stays so: both conditions carry the same hint.
class ToolCut : public ToolBase {
 public:
  ToolCut() : ToolBase(KindCut) {}

  bool IsOperating() const override { return false; }
  bool IsCapturing() const override { return false; }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  bool RemovesWholeSegment() const { return GetOption(0, 1) != 0; }
};

}  // namespace kav

// The select-points tool: a click on a segment changes the selection of all
// the knots of its curve at once; elsewhere it is the move tool.
#pragma once

#include "geometry/point.h"
#include "model/find_flags.h"
#include "tools/extend.h"

namespace kav {

// Option word:
//   bits 8-9 command: 0 per curve toggle (select every knot unless the first
//            is selected, then deselect every one), 0x100 select all,
//            0x200 deselect all, 0x300 every other knot;
//   bit 10   segments only: anchors and direction points are not looked for.
// The move behaviour reads the same word with the move tool's meanings
// (bits 0-7).
//
// With bit 10 set the move tool's own press still looks for everything, so
// a press that finds no segment but lies on a direction point, or on the
// anchor of a one-knot curve, hands that to the move behaviour.
class ToolSelectKnots : public ToolExtend {
 public:
  // The commands of bits 8-9.
  enum CommandKind : int {
    CommandPerCurve = 0,
    CommandSelectAll = 1,
    CommandDeselectAll = 2,
    CommandAlternate = 3,
  };

  ToolSelectKnots() : ToolExtend(KindSelectKnots) {}

  bool IsOperating() const override { return state == 1 && ToolExtend::IsOperating(); }
  bool IsCapturing() const override { return state == 1 && ToolExtend::IsCapturing(); }

  // The command of an option word, as CommandKind.
  static int Command(int word) { return OptionBits(word, 8, 10) >> 8; }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  int Command() const { return Command(option); }
  bool SegmentsOnly() const { return GetOption(10, 11) != 0; }
  FindFlags Mask() const { return SegmentsOnly() ? FindCurve : FindKnots | FindCurve; }
  // What a press on a segment of curve would do, as its condition.
  int CommandFor(int curve) const;
  // A segment found under point with the mask: its curve, else IndexNone.
  int SegmentCurve(const FPoint& point) const;
  void SelectHover(const FPoint& point);
  void SelectPress(const FPoint& point);

  int state = 0;  // 1 while acting as the move tool
};

}  // namespace kav

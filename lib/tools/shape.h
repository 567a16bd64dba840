// The shape tool: a new closed curve in the form of a rectangle or an
// ellipse, spanned by the pointer with a live outline on the view.
#pragma once

#include <memory>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "tools/tool_base.h"

namespace kav {

struct ToolShapeMember {
  FPoint startPoint;    // the press
  FPoint currentPoint;  // the latest pointer position
  FRect frameRect;      // the rectangle of the outline now on the view
  // The outline is on the view: a drawing of it that failed left nothing
  // for a later erase to take away (which would draw it instead).
  bool outlineShown = false;
};

// Option word:
//   bits 0-1 grab style: 0 either (a drag spans while the button is held, a
//            click starts spanning by clicks), 1 drag only, 2 clicks only;
//            3 is taken as 0, since both ways are then asked for;
//   bit 2    the press is the centre, the opposite corner mirrored through it;
//   bit 3    always square or circle (so is configuration binding 6 held);
//   bit 4    ellipse; clear, rectangle.
//
// The outline is XORed straight onto the view, so every drawing of it is
// paired with one that takes it away again.
class ToolShape : public ToolBase {
 public:
  enum State {
    Idle = 0,
    Pressed = 1,   // waiting to see whether the press becomes a drag
    Dragging = 2,  // spanning with the button held
    Spanning = 3,  // spanning by clicks
  };

  ToolShape();
  ~ToolShape() override;

  bool IsOperating() const override { return state != Idle; }
  bool IsCapturing() const override { return state != Idle; }

  int GetState() const noexcept { return state; }

  // Whether an option word asks for ellipses (bit 4).
  static bool IsEllipse(int word) { return OptionBits(word, 4, 5) != 0; }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  int GrabStyle() const { return GetOption(0, 2); }
  bool FromCentre() const { return GetOption(2, 3) != 0; }
  bool AlwaysSquare() const { return GetOption(3, 4) != 0; }
  bool IsEllipse() const { return IsEllipse(option); }
  // The normalised frame from startPoint to p, squared and centred as the
  // option and binding 6 say.
  FRect Frame(FPoint p) const;
  // Draws or erases the outline at frameRect unless it is so already.
  void ShowOutline(bool on);
  void Start(const FPoint& point);
  void UpdateOutline(const FPoint& point);
  void Finish(const FPoint& point);
  // Back to idle, the outline taken away.
  void End();

  std::unique_ptr<ToolShapeMember> member;
  int state = Idle;
};

}  // namespace kav

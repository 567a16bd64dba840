// The drawing view's edits by key and command: delete, nudging with the
// arrow keys, clearing the picture, and how an edit is recorded.
#include <new>

#include "edit/path_copy.h"
#include "framework/application.h"
#include "framework/messages.h"
#include "history/path_steps.h"
#include "model/curve.h"
#include "path_compare.h"
#include "sample_document.h"
#include "sample_view.h"
#include "view_commands.h"

namespace sample {

namespace {

constexpr double kNudge = 1.0;        // path units a press
constexpr double kShiftNudge = 10.0;  // with Shift

// Moves what is selected at the path's top level, as copy and cut take it:
// selected curves whole, or byKnots the selected knots of a selected curve
// that has some (the rest whole); selected sub-groups whole.
void MoveSelection(kav::Path& path, const kav::FPoint& delta, bool byKnots) {
  for (int i = 0; i < path.GetCurveCount(); ++i) {
    kav::Curve& curve = path.GetCurve(i);
    if (!curve.IsSelected()) continue;
    if (byKnots && curve.CountSelectedKnots() > 0)
      curve.OffsetSelected(delta);
    else
      curve.Offset(delta);
  }
  path.OffsetSelectedSubGroups(delta);
}

}  // namespace

// A click that only selects is no step of its own: the last state takes it,
// so the next step starts from it. Commands keep their steps (select all
// can be undone). Selection alone never counts as a change to save.
bool SampleView::RecordStep(bool selectionSteps) {
  kav::Path& path = GetPath();
  SampleDocument& document = DrawingDocument();
  const bool selectionOnly = DiffersOnlyInSelection(member_->lastState.Table(), path);
  if (selectionOnly && !selectionSteps) {
    member_->lastState.Take(path);
    return false;
  }
  const bool recorded = member_->lastState.Record(document.GetHistory(), path);
  if (recorded && !selectionOnly) MarkModified();
  return recorded;
}

void SampleView::MarkModified() {
  SampleDocument& document = DrawingDocument();
  if (!document.IsModified()) {
    document.SetModified(true);
    UpdateAllTitles();
  }
}

bool SampleView::OnNudgeKey(int key) {
  if (member_->tools.IsOperating()) return false;
  kav::FPoint delta{0, 0};
  const double step = (GetKeyState(VK_SHIFT) & 0x8000) ? kShiftNudge : kNudge;
  switch (key) {
    case VK_LEFT:
      delta.x = -step;
      break;
    case VK_RIGHT:
      delta.x = step;
      break;
    case VK_UP:
      delta.y = -step;
      break;
    case VK_DOWN:
      delta.y = step;
      break;
    default:
      return false;
  }
  EditCommand(false, [&] { MoveSelection(GetPath(), delta, cutAtSeams_); });
  return true;
}

// What cut leaves, without the clipboard: the setting of cutting at seams
// chooses, for delete and the arrows as for cut and copy, between whole
// selected curves and the runs of selected knots.
void SampleView::DeleteSelection() {
  if (member_->tools.IsOperating()) return;
  EditCommand(false, [&] {
    kav::Path& path = GetPath();
    kav::Cut(path, path, cutAtSeams_);
  });
}

// The painting commands cannot be undone; this takes the picture back to
// white paper in every view of the document.
void SampleView::ClearPicture() {
  PlainCommand([&] {
    SampleDocument& document = DrawingDocument();
    Image& image = document.GetImage();
    if (!image.Create(SampleDocument::PageWidth, SampleDocument::PageHeight))
      throw std::bad_alloc();
    const RECT page{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight};
    SendToEveryView(UM_INVALIDATE, reinterpret_cast<WPARAM>(GetDocument()),
                    reinterpret_cast<LPARAM>(&page));
  });
}

}  // namespace sample

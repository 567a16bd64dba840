// The drawing view's two command wrappers and its redraw around a change,
// for the files that define the view's commands.
#pragma once

#include "base/result.h"
#include "device_context.h"
#include "edit/redraw.h"
#include "framework/application.h"
#include "framework/messages.h"
#include "history/history.h"
#include "history/path_steps.h"
#include "sample_document.h"
#include "sample_view.h"

namespace sample {

// Every change is shown by one redraw sequence on the view's DC: the path
// before the change into one layer, after it into the other, and only their
// difference reaches the window.
template <typename Change>
void SampleView::RedrawAround(Change change) {
  ClientDC dc(hwnd_);
  const POINT scroll = GetScrollPosition();
  SetViewportOrgEx(dc.Handle(), -scroll.x, -scroll.y, nullptr);
  kav::Redraw redraw;
  PrepareRedraw(dc.Handle(), redraw);
  redraw.DrawBefore();
  change();
  member_->graph.SetDrawMode(active_ ? viewOptions_ : int(kav::DrawNothing));
  redraw.End();
}

// The edit wrapper. The edit ends for the other views on a failure too, once
// the path is back in its last recorded state; and a view whose tool goes on
// operating across an undo keeps its edit announced.
template <typename Command>
void SampleView::EditCommand(bool undoKind, Command command) {
  kav::ToolHolder& tools = member_->tools;
  if (!tools.CanStop()) return;
  kav::Path& path = GetPath();
  history::History& history = DrawingDocument().GetHistory();
  const auto document = reinterpret_cast<LPARAM>(GetDocument());
  bool begun = false;
  bool recorded = false;
  const int code = kav::RunForCode([&] {
    SendToEveryView(UM_EDITBEGIN, reinterpret_cast<WPARAM>(hwnd_), document);
    begun = true;
    RedrawAround([&] {
      if (!undoKind && tools.IsOperating()) {
        tools.Cancel(&path, &member_->graph);
        operating_ = false;
      }
      command();
    });
    begun = false;
    if (!operating_) SendEditEnd();
    if (!undoKind) RecordStep(true);
    recorded = true;
    member_->lastState.Take(path);
  });
  if (code) {
    history.Abort();
    // Once the step is in the history the path is right and only the copy
    // of it failed half-way: the path must not be rolled back to that.
    if (recorded)
      kav::RunForCode([&] { member_->lastState.Take(path); });
    else
      kav::RunForCode([&] { member_->lastState.Restore(path); });
    if (begun && !operating_) SendEditEnd();
    ShowError(code);
    Invalidate(nullptr);
  }
  UpdateHover();
}

template <typename Command>
void SampleView::PlainCommand(Command command) {
  const int code = kav::RunForCode(command);
  if (code) {
    ShowError(code);
    Invalidate(nullptr);
  }
}

}  // namespace sample

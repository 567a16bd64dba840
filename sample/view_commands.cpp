// The drawing view's menu commands: what each one does, through the edit
// wrapper that rolls a failed edit back, and when each one is enabled or
// checked.
#include "view_commands.h"

#include "clipboard.h"
#include "edit/path_copy.h"
#include "framework/messages.h"
#include "history/history.h"
#include "history/path_steps.h"
#include "model/path_combine.h"
#include "model/path_ops.h"
#include "paint.h"
#include "resources/ids.h"
#include "sample_document.h"
#include "sample_view.h"

namespace sample {

namespace {

// The Path menu's shapes: what is selected at the top level, closed curves
// and sub-groups, each inside by the non-zero rule; "minus front" cuts the
// topmost out of the others, as editors do.
constexpr kav::FindFlags kCombineChoice =
    kav::FindCurve | kav::FindGroup | kav::FindSelected | kav::FindClosed;

// Called for the four combine ids alone, so the default stands for ID_PATH_UNITE. A new combine
// command needs its own case here, or it would unite.
int CombineOperationOf(UINT id) {
  switch (id) {
    case ID_PATH_INTERSECT:
      return kav::CombineIntersect;
    case ID_PATH_MINUS_FRONT:
      return kav::CombineBackMinusFront;
    case ID_PATH_EXCLUDE:
      return kav::CombineExclude;
    default:
      return kav::CombineUnite;
  }
}

// One row serves both ways: OnCommand sets the zoom of the matching id, UpdateCommand checks the
// item whose zoom equals zoom_. The unit is percent, 100 being actual size.
struct ZoomCommand {
  UINT id;
  int zoom;
};
constexpr ZoomCommand kZooms[] = {{ID_ZOOM_25, 25},   {ID_ZOOM_50, 50},   {ID_ZOOM_75, 75},
                                  {ID_ZOOM_100, 100}, {ID_ZOOM_200, 200}, {ID_ZOOM_400, 400}};

// Each bit must belong to one row only, since OnCommand flips it in viewOptions_ and a shared bit
// would switch two menu items at once.
struct OptionCommand {
  UINT id;
  int bit;
};
constexpr OptionCommand kOptions[] = {{ID_VIEW_CLIP, kav::DrawClipToView},
                                      {ID_VIEW_HIDE_UNSELECTED, kav::DrawHideUnselected},
                                      {ID_VIEW_ARROWS, kav::DrawArrow}};

}  // namespace

// The tool's place in the holder, as SelectTool takes it and GetCurrentIndex gives it back, so the
// numbers must keep to the holder's order. 0 means the command is no tool; callers use it as the
// test.
int SampleView::ToolEntry(UINT command) {
  switch (command) {
    case ID_TOOL_MOVE:
      return 1;
    case ID_TOOL_PEN:
      return 2;
    case ID_TOOL_ADD_POINT:
      return 3;
    case ID_TOOL_DELETE_POINT:
      return 4;
    case ID_TOOL_CONVERT:
      return 5;
    case ID_TOOL_CUT:
      return 6;
    case ID_TOOL_RECTANGLE:
      return 7;
    case ID_TOOL_ELLIPSE:
      return 8;
    case ID_TOOL_SELECT_POINTS:
      return 9;
    default:
      return 0;
  }
}

// An id is looked for in the switch, then among the tools, the zooms and the options; one that
// none of them claims goes on to the base class. Edits run through EditCommand, which does nothing
// while the tool cannot stop.
void SampleView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  kav::Path& path = GetPath();
  kav::ToolHolder& tools = member_->tools;
  switch (id) {
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
      const bool undo = id == ID_EDIT_UNDO;
      // The tool hears of the step inside the same redraw; no step is
      // recorded for it, which would throw away the steps to redo.
      EditCommand(true, [&] {
        history::History& history = DrawingDocument().GetHistory();
        try {
          // Only a step that was really applied marks the document as changed. EditCommand records
          // nothing for an undo, so RecordStep does not do it here.
          if (history::ApplyPathSteps(history, path, undo)) MarkModified();
        } catch (...) {
          // The walk has already moved over the step whose record failed:
          // walk it back unapplied, so the history stays at the state the
          // path is rolled back to, and the step can be tried again.
          while (history.NextRecord()) {
          }
          // The other direction from the failed one: after a failed undo this walks the same step
          // as a redo. The loops have no bodies because the calls themselves move the history.
          for (history::Record* r = history.FirstRecord(!undo); r; r = history.NextRecord()) {
          }
          // EditCommand has to see the failure to restore the path from the last state. Swallowed
          // here, the half-applied path would be taken as the new last state.
          throw;
        }
        // A command carries no pointer position, so the tool gets the present one, in view
        // coordinates with the scroll added, as pointer events do.
        const POINT at = PointerPosition();
        tools.Entry(undo ? kav::EventUndo : kav::EventRedo, &path, &member_->graph, at.x, at.y, 0);
      });
      // The tool may have stopped operating on hearing of the step. EditCommand leaves operating_
      // alone for an undo, so it is here that the edit is ended for the other views, and cursor,
      // hint and capture are brought up to date.
      AfterEvent();
      return;
    }
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_DESELECT:
      // Recorded as a step although only the selection changes, because EditCommand records with
      // selection steps allowed.
      EditCommand(false, [&] { kav::SelectAll(path, id == ID_EDIT_SELECT_ALL); });
      return;
    case ID_PATH_MIRROR_H:
      EditCommand(false, [&] { kav::HReverse(path); });
      return;
    case ID_PATH_MIRROR_V:
      EditCommand(false, [&] { kav::VReverse(path); });
      return;
    case ID_PATH_GROUP:
      EditCommand(false, [&] { path.PutInGroup(); });
      return;
    case ID_PATH_UNGROUP:
      EditCommand(false, [&] { path.Ungroup(); });
      return;
    case ID_PATH_UNITE:
    case ID_PATH_INTERSECT:
    case ID_PATH_MINUS_FRONT:
    case ID_PATH_EXCLUDE:
      // The same choice of shapes as UpdateCommand tests with CanCombine; the two must agree, or
      // the item would be enabled for shapes the operation does not take.
      EditCommand(false, [&] { kav::Combine(path, CombineOperationOf(id), kCombineChoice); });
      return;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
      // Not wrapped here: ClipboardCommand runs its own EditCommand, and a second one around it
      // would announce and record the edit twice.
      ClipboardCommand(id);
      return;
    case ID_FILE_IMPORT:
      Import();
      return;
    case ID_FILE_EXPORT:
      Export();
      return;
    case ID_FILE_OPEN:
      Open();
      return;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      Save(id == ID_FILE_SAVE_AS);
      return;
    case ID_EDIT_DELETE:
      DeleteSelection();
      return;
    case ID_DRAW_CLEAR:
      ClearPicture();
      return;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT: {
      // About the middle of the window.
      const RECT client = ClientRect();
      const int zoom = NextZoom(zoom_, id == ID_ZOOM_IN ? 1 : -1);
      // Nothing moves when NextZoom gives back the current zoom. The client area starts at 0, 0,
      // so half its right and bottom is the middle: 800 by 600 gives 400, 300.
      if (zoom != zoom_) ZoomAbout(zoom, POINT{client.right / 2, client.bottom / 2});
      return;
    }
    case ID_ZOOM_ACTUAL:
      SetZoom(100);
      return;
    case ID_ZOOM_FIT:
      SetZoom(FitZoom());
      return;
    case ID_OPTION_CUT_AT_SEAMS:
      // A setting, not an edit: copy, cut, delete and the arrow keys read it the next time they
      // run, so there is nothing to redraw or record.
      cutAtSeams_ = !cutAtSeams_;
      return;
    case ID_DRAW_LINES:
    case ID_DRAW_FILL:
      // Into the image behind the path: no undo step; every view of the
      // document repaints what changed.
      PlainCommand([&] {
        SampleDocument& document = DrawingDocument();
        const RECT changed = id == ID_DRAW_LINES
                                 ? DrawLines(path, document.GetImage(), document.GetColours())
                                 : FillPath(path, document.GetImage(), document.GetColours());
        // The message carries the address of a local, so the views must read the rectangle before
        // this call returns. The document goes along so that views of other documents ignore it.
        SendToEveryView(UM_INVALIDATE, reinterpret_cast<WPARAM>(GetDocument()),
                        reinterpret_cast<LPARAM>(&changed));
      });
      return;
    default:
      break;
  }
  if (ToolEntry(id)) {
    // Each view that gets the message selects the tool in its own holder through
    // SelectToolCommand.
    SendToEveryView(UM_SELECTTOOL, id, 0);
    return;
  }
  for (const ZoomCommand& zoom : kZooms) {
    if (zoom.id == id) {
      SetZoom(zoom.zoom);
      return;
    }
  }
  for (const OptionCommand& option : kOptions) {
    if (option.id == id) {
      // Flips the one bit and leaves the other options. The whole view is repainted, as an option
      // can change how any part of the path is drawn.
      viewOptions_ ^= option.bit;
      Invalidate(nullptr);
      return;
    }
  }
  View::OnCommand(wParam, lParam);
}

// An id that neither the switch nor the tables know leaves the command as it came.
void SampleView::UpdateCommand(UINT id, Command& command) {
  const kav::ToolHolder& tools = member_->tools;
  const kav::Path& path = GetPath();
  // The test EditCommand starts with. An edit enabled without it could be chosen and then silently
  // do nothing.
  const bool stable = tools.CanStop();
  const history::History& history = DrawingDocument().GetHistory();
  switch (id) {
    case ID_FILE_IMPORT:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_ZOOM_ACTUAL:
    case ID_ZOOM_FIT:
      command.Enable(true);
      return;
    case ID_FILE_OPEN:
      command.Enable(stable);
      return;
    case ID_ZOOM_IN:
      command.Enable(zoom_ < kMaxZoom);
      return;
    case ID_ZOOM_OUT:
      command.Enable(zoom_ > kMinZoom);
      return;
    case ID_EDIT_DELETE:
      // Stricter than cut: DeleteSelection returns at once while a tool operates, whereas cut lets
      // EditCommand cancel the tool first.
      command.Enable(kav::CanCopy(path) && stable && !tools.IsOperating());
      return;
    case ID_FILE_EXPORT:
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_DESELECT:
    case ID_PATH_MIRROR_H:
    case ID_PATH_MIRROR_V:
    case ID_DRAW_LINES:
    case ID_DRAW_FILL:
      command.Enable(!path.IsEmpty() && stable);
      return;
    case ID_EDIT_UNDO:
      command.Enable(history.CanUndo() && stable);
      return;
    case ID_EDIT_REDO:
      command.Enable(history.CanRedo() && stable);
      return;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
      command.Enable(kav::CanCopy(path) && stable);
      return;
    case ID_EDIT_PASTE:
      // The clipboard is asked only when the tool can stop.
      command.Enable(stable && CanPaste());
      return;
    case ID_PATH_GROUP:
      command.Enable(kav::CanGroup(path) && stable);
      return;
    case ID_PATH_UNGROUP:
      command.Enable(kav::CanUngroup(path) && stable);
      return;
    case ID_PATH_UNITE:
    case ID_PATH_INTERSECT:
    case ID_PATH_MINUS_FRONT:
    case ID_PATH_EXCLUDE:
      command.Enable(kav::CanCombine(path, kCombineChoice) && stable);
      return;
    case ID_OPTION_CUT_AT_SEAMS:
      command.Check(cutAtSeams_);
      return;
    default:
      break;
  }
  if (const int entry = ToolEntry(id)) {
    command.Check(entry == tools.GetCurrentIndex());
    return;
  }
  for (const ZoomCommand& zoom : kZooms) {
    if (zoom.id == id) {
      // No item is checked when the zoom is none of the table's, as it may be after fitting to the
      // window: at 60 neither 50 nor 75 matches.
      command.Check(zoom.zoom == zoom_);
      return;
    }
  }
  for (const OptionCommand& option : kOptions) {
    if (option.id == id) {
      command.Check((viewOptions_ & option.bit) != 0);
      return;
    }
  }
}

}  // namespace sample

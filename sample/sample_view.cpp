#include "sample_view.h"

#include <cstdio>
#include <new>
#include <vector>

#include "base/result.h"
#include "clipboard.h"
#include "device_context.h"
#include "edit/path_copy.h"
#include "edit/redraw.h"
#include "files.h"
#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "framework/application.h"
#include "framework/file_dialog.h"
#include "framework/frame.h"
#include "framework/messages.h"
#include "history/path_steps.h"
#include "kavrel.h"
#include "model/path_combine.h"
#include "model/path_ops.h"
#include "resources/ids.h"
#include "sample_document.h"
#include "tools/events.h"
#include "view_commands.h"

namespace sample {

namespace {

int Scaled(int units, int zoom) { return (units * zoom + 99) / 100; }

// The Path menu's shapes: what is selected at the top level, closed curves
// and sub-groups, each inside by the non-zero rule; "minus front" cuts the
// topmost out of the others, as editors do.
constexpr kav::FindFlags kCombineChoice =
    kav::FindCurve | kav::FindGroup | kav::FindSelected | kav::FindClosed;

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

struct ZoomCommand {
  UINT id;
  int zoom;
};
constexpr ZoomCommand kZooms[] = {{ID_ZOOM_25, 25},   {ID_ZOOM_50, 50},   {ID_ZOOM_75, 75},
                                  {ID_ZOOM_100, 100}, {ID_ZOOM_200, 200}, {ID_ZOOM_400, 400}};

struct OptionCommand {
  UINT id;
  int bit;
};
constexpr OptionCommand kOptions[] = {{ID_VIEW_CLIP, kav::DrawClipToView},
                                      {ID_VIEW_HIDE_UNSELECTED, kav::DrawHideUnselected},
                                      {ID_VIEW_ARROWS, kav::DrawArrow}};

}  // namespace

UINT SampleView::currentTool_ = ID_TOOL_PEN;

SampleView::SampleView() : member_(std::make_unique<SampleMember>()) {}

SampleView::~SampleView() = default;

SampleDocument& SampleView::DrawingDocument() const {
  return *static_cast<SampleDocument*>(GetDocument());
}

kav::Path& SampleView::GetPath() const { return DrawingDocument().GetPath(); }

RECT SampleView::PageRect(const RECT& page) const {
  const RECT client = ClientRect();
  const int width = Scaled(SampleDocument::PageWidth, zoom_);
  const int height = Scaled(SampleDocument::PageHeight, zoom_);
  const int clientWidth = client.right - client.left;
  const int clientHeight = client.bottom - client.top;
  const int left =
      client.left + (clientWidth < width + 2 * marginX_ ? marginX_ : (clientWidth - width) / 2);
  const int top =
      client.top + (clientHeight < height + 2 * marginY_ ? marginY_ : (clientHeight - height) / 2);
  return RECT{left + Scaled(page.left, zoom_), top + Scaled(page.top, zoom_),
              left + Scaled(page.right, zoom_), top + Scaled(page.bottom, zoom_)};
}

RECT SampleView::PageRect() const {
  return PageRect(RECT{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight});
}

SIZE SampleView::ContentSize() const {
  return SIZE{Scaled(SampleDocument::PageWidth, zoom_) + 2 * marginX_,
              Scaled(SampleDocument::PageHeight, zoom_) + 2 * marginY_};
}

void SampleView::OnInitialUpdate() {
  const SIZE content = ContentSize();
  SetScrollSizes(content.cx, content.cy);
  kav::Graph& graph = member_->graph;
  graph.SetViewRect(kav::Rect(PageRect()));
  graph.SetBoundRect(kav::Rect{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight});
  graph.SetDrawMode(viewOptions_);
  // A library that cannot make the pen leaves the view without a tool; a
  // box at start-up, before the frame is even shown, would say so to nobody
  // who asked. Choosing the pen later reports it.
  // A new window on a running editor takes the tool every other view uses;
  // the first one starts with the pen.
  SelectToolCommand(Frames().Size() > 1 ? currentTool_ : UINT(ID_TOOL_PEN), false);
  // A document whose page could not be set cannot be copied; the view then
  // starts from an empty last state.
  const int code = kav::RunForCode([&] { member_->lastState.Take(GetPath()); });
  if (code) ShowError(code);
  UpdateTitle();
}

void SampleView::OnSize(UINT type, int width, int height) {
  ForgetHover();  // the page may move
  View::OnSize(type, width, height);
  member_->graph.SetViewRect(kav::Rect(PageRect()));
}

void SampleView::Paint() {
  PaintDC dc(hwnd_);
  const POINT scroll = GetScrollPosition();
  SetViewportOrgEx(dc.Handle(), -scroll.x, -scroll.y, nullptr);
  const RECT page = PageRect();
  Rectangle(dc.Handle(), page.left - 1, page.top - 1, page.right + 1, page.bottom + 1);
  const Image& image = DrawingDocument().GetImage();
  StretchDIBits(dc.Handle(), page.left, page.top, page.right - page.left, page.bottom - page.top, 0,
                0, image.GetWidth(), image.GetHeight(), image.GetPixels(), image.GetInfo(),
                DIB_RGB_COLORS, SRCCOPY);
  // A paint that cannot draw the path (no layer bitmaps) leaves the page
  // bare: a message box from inside WM_PAINT would only ask for more paints.
  kav::RunForCode([&] {
    kav::Graph& graph = member_->graph;
    graph.SetViewDC(dc.Handle());
    graph.SetDrawMode(active_ ? viewOptions_ : int(kav::DrawNothing));
    kav::Redraw redraw;
    redraw.SetPath(&GetPath());
    redraw.SetGraph(&graph);
    redraw.SetTool(&member_->tools);
    redraw.End();
  });
  if (hoverShown_) DrawHover(dc.Handle(), hover_);
}

void SampleView::SendEditEnd() {
  SendToEveryView(UM_EDITEND, reinterpret_cast<WPARAM>(hwnd_),
                  reinterpret_cast<LPARAM>(GetDocument()));
}

// A failing tool event has no caller to report to: it is shown as the plain
// commands show theirs, and the view goes on with what the tool left.
void SampleView::OnEvent(int event, int x, int y, int key) {
  kav::ToolHolder& tools = member_->tools;
  pointer_ = POINT{x, y};
  pointerInside_ = true;
  if (event == kav::EventPress && !operating_) {
    SendToEveryView(UM_EDITBEGIN, reinterpret_cast<WPARAM>(hwnd_),
                    reinterpret_cast<LPARAM>(GetDocument()));
    operating_ = true;
  }
  kav::Path& path = GetPath();
  bool recorded = false;
  const int code = kav::RunForCode([&] {
    RedrawAround([&] { tools.Entry(event, &path, &member_->graph, x, y, key); });
    if (tools.CanStop() && tools.DidModify()) {
      tools.ClearModifiedFlag();
      RecordStep(false);
      recorded = true;
    }
  });
  if (code) {
    DrawingDocument().GetHistory().Abort();
    // A last state left half copied would spoil the next step.
    if (recorded) kav::RunForCode([&] { member_->lastState.Take(path); });
    ShowError(code);
    Invalidate(nullptr);
  }
  AfterEvent();
}

// The cursor, the hint and the capture follow the tool; the other views
// get the document back once the tool's operation is over.
void SampleView::AfterEvent() {
  kav::ToolHolder& tools = member_->tools;
  SetCursorForCondition();
  ShowStatusText(HintText(tools.GetCondition(), tools));
  if (tools.IsCapturing()) {
    if (GetCapture() != hwnd_) Capture();
  } else if (GetCapture() == hwnd_) {
    ReleaseCapture();
  }
  if (operating_ && !tools.IsOperating()) {
    operating_ = false;
    SendEditEnd();
  }
  UpdateHover();
}

bool SampleView::SetCursorForCondition() {
  bool system = false;
  const int id = CursorId(member_->tools.GetCondition(), &system);
  if (!id) return false;
  HCURSOR cursor = system ? LoadCursorA(nullptr, MAKEINTRESOURCEA(id))
                          : LoadCursorA(Instance(), MAKEINTRESOURCEA(id));
  if (!cursor) return false;
  SetCursor(cursor);
  return true;
}

void SampleView::SetActive(bool active) {
  if (active == active_) return;
  if (!active) HideHover();
  const int code = kav::RunForCode([&] { RedrawAround([&] { active_ = active; }); });
  if (code) {
    active_ = active;
    Invalidate(nullptr);
  }
}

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

// A tool the library cannot make (24) leaves the holder's tool current and
// is reported like any failed command. Selecting cancels an operating tool,
// so an edit this view announced ends here too, or the other views would
// keep hiding the path until its next pointer event.
void SampleView::SelectToolCommand(UINT command, bool report) {
  const int entry = ToolEntry(command);
  if (!entry) return;
  kav::ToolHolder& tools = member_->tools;
  const int code = kav::RunForCode([&] {
    RedrawAround([&] {
      if (entry != tools.GetCurrentIndex()) tools.SelectTool(entry, &GetPath(), &member_->graph);
    });
  });
  if (GetCapture() == hwnd_ && !tools.IsCapturing()) ReleaseCapture();
  if (operating_ && !tools.IsOperating()) {
    operating_ = false;
    SendEditEnd();
  }
  if (code) {
    if (report) ShowError(code);
    Invalidate(nullptr);
    return;
  }
  currentTool_ = command;
  // The new tool's hint, not the one the last tool left.
  ShowIdleStatus();
  UpdateHover();
}

void SampleView::ShowIdleStatus() {
  const kav::ToolHolder& tools = member_->tools;
  ShowStatusText(HintText(tools.GetCondition(), tools));
}

void SampleView::SetZoom(int zoom) {
  ForgetHover();
  zoom_ = zoom;
  member_->graph.SetViewRect(kav::Rect(PageRect()));
  const SIZE content = ContentSize();
  SetScrollSizes(content.cx, content.cy);
  Invalidate(nullptr);
  UpdateTitle();
}

POINT SampleView::PointerPosition() const {
  POINT point{0, 0};
  GetCursorPos(&point);
  ToClient(point);
  const POINT scroll = GetScrollPosition();
  return POINT{point.x + scroll.x, point.y + scroll.y};
}

UINT SampleView::ErrorText(int code) {
  switch (code) {
    case KV_ERROR_NO_MEMORY:
      return IDS_ERROR_NO_MEMORY;
    case KV_ERROR_BUFFER_TOO_SMALL:
      return IDS_ERROR_BUFFER_TOO_SMALL;
    case KV_ERROR_TRUNCATED:
    case KV_ERROR_MALFORMED:
      return IDS_ERROR_BAD_FORMAT;
    case KV_ERROR_NEWER_VERSION:
      return IDS_ERROR_NEWER_FORMAT;
    case KV_ERROR_MEMORY_DC:
      return IDS_ERROR_NO_DEVICE_CONTEXT;
    case KV_ERROR_LAYER_BITMAPS:
      return IDS_ERROR_NO_BITMAP;
    case KV_ERROR_NOT_COMBINABLE:
      return IDS_ERROR_NOT_COMBINABLE;
    default:
      return IDS_ERROR_FAILED;
  }
}

void SampleView::ShowError(int code) { ShowMessage(ErrorText(code)); }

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
          if (history::ApplyPathSteps(history, path, undo)) MarkModified();
        } catch (...) {
          // The walk has already moved over the step whose record failed:
          // walk it back unapplied, so the history stays at the state the
          // path is rolled back to, and the step can be tried again.
          while (history.NextRecord()) {
          }
          for (history::Record* r = history.FirstRecord(!undo); r; r = history.NextRecord()) {
          }
          throw;
        }
        const POINT at = PointerPosition();
        tools.Entry(undo ? kav::EventUndo : kav::EventRedo, &path, &member_->graph, at.x, at.y, 0);
      });
      AfterEvent();
      return;
    }
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_DESELECT:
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
      EditCommand(false, [&] { kav::Combine(path, CombineOperationOf(id), kCombineChoice); });
      return;
    case ID_EDIT_COPY:
      EditCommand(false,
                  [&] { CopyToClipboard(hwnd_, member_->clipboardPath, path, cutAtSeams_); });
      return;
    case ID_EDIT_CUT:
      // Only what reached the clipboard leaves the path: a cut without it
      // would throw the selection away.
      EditCommand(false, [&] {
        if (CopyToClipboard(hwnd_, member_->clipboardPath, path, cutAtSeams_))
          kav::Cut(path, path, cutAtSeams_);
      });
      return;
    case ID_EDIT_PASTE:
      EditCommand(false, [&] {
        PasteFromClipboard(hwnd_, path, SampleDocument::PageWidth, SampleDocument::PageHeight);
      });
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
        SendToEveryView(UM_INVALIDATE, reinterpret_cast<WPARAM>(GetDocument()),
                        reinterpret_cast<LPARAM>(&changed));
      });
      return;
    default:
      break;
  }
  if (ToolEntry(id)) {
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
      viewOptions_ ^= option.bit;
      Invalidate(nullptr);
      return;
    }
  }
  View::OnCommand(wParam, lParam);
}

void SampleView::UpdateCommand(UINT id, Command& command) {
  const kav::ToolHolder& tools = member_->tools;
  const kav::Path& path = GetPath();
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

bool SampleView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Pointer events carry view coordinates: client ones plus the scroll.
  const auto at = [&](int event) {
    const POINT scroll = GetScrollPosition();
    OnEvent(event, static_cast<short>(LOWORD(lParam)) + scroll.x,
            static_cast<short>(HIWORD(lParam)) + scroll.y, 0);
  };
  switch (message) {
    case WM_PAINT:
      Paint();
      return true;
    case WM_ERASEBKGND:
      EraseSurroundings(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      OnWheel(wParam, lParam, message == WM_MOUSEHWHEEL);
      return true;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT)
        return SetCursorForCondition();
      return false;
    case WM_MOUSEMOVE:
      at(kav::EventMove);
      return true;
    case WM_LBUTTONDOWN: {
      at(kav::EventPress);
      POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ToScreen(screen);
      at(Drag(screen) ? kav::EventDragStart : kav::EventRelease);
      return true;
    }
    case WM_LBUTTONUP:
      at(kav::EventRelease);
      return true;
    case WM_RBUTTONDOWN:
      at(kav::EventRightPress);
      return true;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      // The arrows nudge the selection while no tool operates.
      if (message == WM_KEYDOWN && OnNudgeKey(static_cast<int>(wParam))) return true;
      const DWORD position = GetMessagePos();
      POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
      ToClient(point);
      const POINT scroll = GetScrollPosition();
      OnEvent(message == WM_KEYDOWN ? kav::EventKeyDown : kav::EventKeyUp, point.x + scroll.x,
              point.y + scroll.y, static_cast<int>(wParam));
      return true;
    }
    case UM_EDITBEGIN:
    case UM_EDITEND:
      if (reinterpret_cast<HWND>(wParam) != hwnd_ &&
          reinterpret_cast<sample::Document*>(lParam) == GetDocument())
        SetActive(message == UM_EDITEND);
      return true;
    // Rendering answers another window: a failure leaves the format
    // without data, which the asker sees as nothing to paste.
    case WM_RENDERFORMAT:
      kav::RunForCode([&] { RenderFormat(member_->clipboardPath, static_cast<UINT>(wParam)); });
      return true;
    case WM_RENDERALLFORMATS: {
      // Opened if it can be: some systems refuse data set while it is
      // closed. Only the owner hears this message, as its window goes.
      const Clipboard clipboard(hwnd_);
      RenderAllFormats(member_->clipboardPath);
      return true;
    }
    case WM_DESTROYCLIPBOARD:
      member_->clipboardPath.Clear();
      return true;
    case UM_SELECTTOOL:
      SelectToolCommand(static_cast<UINT>(wParam), true);
      return true;
    case UM_INVALIDATE:
      if (reinterpret_cast<sample::Document*>(wParam) == GetDocument() && lParam) {
        RECT area = PageRect(*reinterpret_cast<const RECT*>(lParam));
        const POINT scroll = GetScrollPosition();
        area.left -= scroll.x;
        area.right -= scroll.x;
        area.top -= scroll.y;
        area.bottom -= scroll.y;
        Invalidate(&area);
      }
      return true;
    default:
      return View::WindowProc(message, wParam, lParam);
  }
}

UINT SampleView::HintText(int condition, const kav::ToolHolder& tools) {
  using namespace kav;
  const bool toggles = [&] {
    int option = 0;
    kav::RunForCode([&] { option = tools.GetToolOption(6, 8); });
    return option == 0x80;
  }();
  switch (condition) {
    case ConditionPenIdle:
      return IDS_HINT_PEN_IDLE;
    case ConditionPenDrawing:
      return IDS_HINT_PEN_DRAWING;
    case ConditionPenOverEnd:
    case ConditionMoveJoin:
      return IDS_HINT_JOIN;
    case ConditionPenOverStart:
    case ConditionMoveClose:
      return IDS_HINT_CLOSE;
    case ConditionPenBreak:
      return IDS_HINT_PEN_BREAK;
    case ConditionMoveIdle:
      return toggles ? IDS_HINT_TOGGLE : IDS_HINT_MOVE_IDLE;
    case ConditionMoveAnchor:
    case ConditionOverAnchor:
      return toggles ? IDS_HINT_TOGGLE : IDS_HINT_MOVE_ANCHOR;
    case ConditionMoveDirection:
    case ConditionOverDirection:
    case ConditionPullDirection:
    case ConditionConvertOverUnsmooth:
      return IDS_HINT_MOVE_DIRECTION;
    case ConditionMoveSegment:
    case ConditionOverSegment:
      return toggles ? IDS_HINT_TOGGLE : IDS_HINT_MOVE_SEGMENT;
    case ConditionMoveSubGroup:
    case ConditionOverSubGroup:
      return toggles ? IDS_HINT_TOGGLE : IDS_HINT_MOVE_GROUP;
    case ConditionMoveFrame:
      return IDS_HINT_MOVE_FRAME;
    case ConditionInsertIdle:
    case ConditionInsertOverSegment:
      return IDS_HINT_INSERT;
    case ConditionDeleteIdle:
      return IDS_HINT_DELETE_IDLE;
    case ConditionDeleteOverAnchor:
      return IDS_HINT_DELETE_ANCHOR;
    case ConditionDeleteOverDirection:
      return IDS_HINT_DELETE_DIRECTION;
    case ConditionConvertIdle:
      return IDS_HINT_CONVERT_IDLE;
    case ConditionConvertOverPulled:
      return IDS_HINT_CONVERT_PULLED;
    case ConditionConvertOverCorner:
      return IDS_HINT_CONVERT_CORNER;
    case ConditionConvertOverSmooth:
      return IDS_HINT_CONVERT_SMOOTH;
    case ConditionCutIdle:
    case ConditionCutOverSegment:
      return IDS_HINT_CUT;
    case ConditionShapeIdle:
    case ConditionShapeDrawing: {
      int option = 0;
      kav::RunForCode([&] { option = tools.GetToolOption(4, 5); });
      const bool ellipse = option != 0;
      if (condition == ConditionShapeIdle)
        return ellipse ? IDS_HINT_ELLIPSE_IDLE : IDS_HINT_RECTANGLE_IDLE;
      return ellipse ? IDS_HINT_ELLIPSE_DRAWING : IDS_HINT_RECTANGLE_DRAWING;
    }
    case ConditionSelectIdle: {
      int option = 0;
      kav::RunForCode([&] { option = tools.GetToolOption(8, 10); });
      switch (option) {
        case 0x100:
          return IDS_HINT_SELECT_ALL;
        case 0x200:
          return IDS_HINT_DESELECT_ALL;
        case 0x300:
          return IDS_HINT_ALTERNATE;
        default:
          return IDS_HINT_TOGGLE_ALL;
      }
    }
    case ConditionSelectAll:
      return IDS_HINT_SELECT_ALL;
    case ConditionSelectNone:
      return IDS_HINT_DESELECT_ALL;
    case ConditionSelectAlternate:
      return IDS_HINT_ALTERNATE;
    default:
      return 0;
  }
}

int SampleView::CursorId(int condition, bool* system) {
  using namespace kav;
  *system = false;
  switch (condition) {
    case ConditionPenIdle:
    case ConditionPenDrawing:
      return IDC_PEN;
    case ConditionPenOverEnd:
    case ConditionPenOverStart:
      return IDC_PEN_JOIN;
    case ConditionPenBreak:
      return IDC_PEN_BREAK;
    case ConditionMoveIdle:
    case ConditionMoveFrame:
    case ConditionInsertIdle:
    case ConditionDeleteIdle:
    case ConditionConvertIdle:
    case ConditionSelectIdle:
      *system = true;
      return 32512;  // IDC_ARROW
    case ConditionMoveAnchor:
    case ConditionMoveSegment:
    case ConditionMoveSubGroup:
    case ConditionOverAnchor:
    case ConditionOverSegment:
    case ConditionOverSubGroup:
      return IDC_MOVE;
    case ConditionMoveJoin:
    case ConditionMoveClose:
      return IDC_MOVE_JOIN;
    case ConditionMoveDirection:
    case ConditionOverDirection:
    case ConditionPullDirection:
    case ConditionConvertOverUnsmooth:
      return IDC_MOVE_DIRECTION;
    case ConditionInsertOverSegment:
      return IDC_PEN_ADD;
    case ConditionDeleteOverAnchor:
    case ConditionDeleteOverDirection:
      return IDC_PEN_DELETE;
    case ConditionConvertOverPulled:
    case ConditionConvertOverCorner:
      return IDC_CONVERT;
    case ConditionConvertOverSmooth:
      return IDC_CONVERT_DIRECTION;
    case ConditionCutIdle:
    case ConditionCutOverSegment:
      return IDC_CUT;
    case ConditionShapeIdle:
    case ConditionShapeDrawing:
      *system = true;
      return 32515;  // IDC_CROSS
    case ConditionSelectAll:
      return IDC_SELECT_ALL_KNOTS;
    case ConditionSelectNone:
      return IDC_DESELECT_KNOTS;
    case ConditionSelectAlternate:
      return IDC_ALTERNATE_KNOTS;
    default:
      return 0;
  }
}

void UseDrawingDocuments() {
  DocumentKind kind;
  kind.newDocument = [] { return static_cast<Document*>(new SampleDocument); };
  kind.newView = [] { return static_cast<View*>(new SampleView); };
  SetDocumentKind(kind);
}

}  // namespace sample
